#pragma once

#include "engine/base/handle.h"
#include "engine/scene/script.h"
#include "engine/types/type_builder.h"

namespace engine {
class Node;
}
namespace engine::ui {
class RectTransform;
}

namespace game {

// Draws the two halves of the screen-change curtain as far apart as the curtain's root is scaled: at full size they
// wait beyond the screen's left and right edges, at nothing they meet in the middle and hide the screen.
class SwitchPlaneCurtain final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<SwitchPlaneCurtain>& type);

    engine::Handle<engine::Node> root;
    engine::Handle<engine::ui::RectTransform> left;
    engine::Handle<engine::ui::RectTransform> right;

    // Puts the halves where the root's scale says, now.
    void Apply();

protected:
    void OnEnabled() override { Apply(); }
    void OnLateUpdate() override { Apply(); }
};

}  // namespace game

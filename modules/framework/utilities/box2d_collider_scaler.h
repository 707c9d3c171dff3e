#pragma once

#include <optional>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {
class BoxCollider;
template <class T>
class TypeBuilder;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace modules::general {

// Keeps a box collider the size of a control's rectangle, so that what the layout stretches the physics feels the same.
// Without references of its own it takes its node's rectangle and box collider.
class Box2dColliderScaler final : public engine::Script {
public:
    static void Describe(engine::TypeBuilder<Box2dColliderScaler>& type);

protected:
    void OnCreated() override;
    // Before each physics step, so that the step sees the rectangle of the last layout.
    void OnFixedStep() override;

private:
    // The collider takes the rectangle's size, centred where the rectangle is (in the rectangle's own space).
    void Fit();

    engine::Handle<engine::ui::RectTransform> rootTransform_;
    engine::Handle<engine::BoxCollider> rootCollider_;
    std::optional<engine::Rect> fitted_;
};

}  // namespace modules::general

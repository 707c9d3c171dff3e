#pragma once

#include <cstdint>

#include "engine/base/handle.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "game/data/other/tween_params.h"

namespace engine {
class Node;
class TweenRunner;
}  // namespace engine
namespace engine::ui {
class LayoutElement;
}

namespace game {

// Grows a node from nothing to the settings' size in its turn in a list: place 0 after `initialDelay`, each next place
// the settings' delay later. A pop-in still running on the node starts over, and killing the node's tweens stops it.
engine::TweenHandle PopIn(engine::TweenRunner& tweens, engine::Node& node, const ScaleParams& params,
                          float initialDelay, std::int32_t place);

// An element of a scrolled list that grows into the list in its turn when it gets its place there, and takes no room
// while it has none. Each list's own script hears when its element's place comes and goes.
class ActiveInScrollBehaviour : public engine::Script {
public:
    engine::Handle<engine::ui::LayoutElement> layoutElement;
    float initialDelay = 0;
    ScaleParams tweenParams;

protected:
    explicit ActiveInScrollBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}

    // The settings of a list's script, under its own name.
    template <class ListScript>
    static void DescribeSettings(engine::TypeBuilder<ListScript>& type, const char* name) {
        type.Name(name).template Base<engine::Script>();
        type.Field("layoutElement", &ListScript::layoutElement)
            .Required()
            .Field("initialDelay", &ListScript::initialDelay)
            .Field("tweenParams", &ListScript::tweenParams);
    }

    // Takes its room at `place` in the list and grows in.
    void GrowIn(std::int32_t place);
    // Still on its way to its full size.
    bool IsGrowing() const { return growing_.active(); }
    // Takes no room and shows nothing.
    void Collapse();

    engine::TweenRunner& tweens_;

private:
    engine::TweenHandle growing_;
};

}  // namespace game

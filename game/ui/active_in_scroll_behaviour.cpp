/*
 * Makes list elements appear one after another by growing their scale from zero, and collapses
 * them again. GrowIn collapses the element first, then gives it back its room in the layout and
 * starts PopIn, whose handle tells whether the growth still runs.
 */
#include "game/ui/active_in_scroll_behaviour.h"

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_tweens.h"

namespace game {

engine::TweenHandle PopIn(engine::TweenRunner& tweens, engine::Node& node, const ScaleParams& params,
                          float initialDelay, std::int32_t place) {
    tweens.Kill(&node);
    node.SetLocalScale({0, 0, 0});
    engine::TweenHandle grow = engine::ui::Scale(tweens, node, params.target, params.duration);
    params.ApplyTo(grow);
    // With an initialDelay of 0.2 and a delay of 0.1, place 3 starts after 0.2 + 0.1 * 3 = 0.5
    // seconds.
    grow.SetDelay(initialDelay + params.delay * static_cast<float>(place));
    return grow;
}

void ActiveInScrollBehaviour::GrowIn(std::int32_t place) {
    Collapse();
    if (auto* element = layoutElement.get()) element->SetIgnoreLayout(false);
    growing_ = PopIn(tweens_, node(), tweenParams, initialDelay, place);
}

void ActiveInScrollBehaviour::Collapse() {
    tweens_.Kill(&node());
    if (auto* element = layoutElement.get()) element->SetIgnoreLayout(true);
    node().SetLocalScale({0, 0, 0});
}

}  // namespace game

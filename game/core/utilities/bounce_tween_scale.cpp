/*
 * Plays a scale tween on a node and, when return data is given, chains a second one from the first
 * one's completion callback. The handle in currentTweener_ is that of the first phase;
 * CompleteTween ends either path by calling the caller's callback and resetting the handle.
 */
#include "game/core/utilities/bounce_tween_scale.h"

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "game/data/garage/garage_looks_data.h"

namespace game {

BounceTweenScale::BounceTweenScale(engine::TweenRunner& tweens) : tweens_(tweens) {}

engine::TweenHandle BounceTweenScale::ScaleTo(engine::Node& transform, const ScaleFeedbackData& data) {
    // The lambdas outlive this call, so they hold a handle to the node instead of the reference.
    engine::Handle<engine::Node> node(&transform);
    auto tween = tweens_.To<engine::Vec3>(
        engine::Owner(transform), [node] { return node->localScale(); },
        [node](engine::Vec3 scale) { node->SetLocalScale(scale); },
        engine::Vec3{data.toScale, data.toScale, data.toScale}, data.durationScale);
    tween.SetEase(data.ease);
    return tween;
}

void BounceTweenScale::RunBounceScale(engine::Node& transform, const ScaleFeedbackData& toScaleData,
                                      const ScaleFeedbackData* backToScale, bool isCompleteExistTween,
                                      std::function<void()> complete, float delay) {
    if (currentTweener_.active()) currentTweener_.Kill(isCompleteExistTween);
    engine::Handle<engine::Node> node(&transform);
    // The return phase is copied, since the caller's data need not outlive the first phase.
    std::optional<ScaleFeedbackData> back;
    if (backToScale != nullptr) back = *backToScale;
    currentTweener_ = ScaleTo(transform, toScaleData);
    // The callback captures this, so the object must outlive the tweens it starts.
    currentTweener_.SetDelay(delay).OnComplete([this, node, back, complete = std::move(complete)] {
        // If the node is gone by the end of the first phase, the return is skipped but `complete`
        // still runs.
        if (back && node) {
            ScaleTo(*node, *back).OnComplete([this, complete] { CompleteTween(complete); });
        } else {
            CompleteTween(complete);
        }
    });
}

void BounceTweenScale::StopBounce() { currentTweener_.Kill(/*complete=*/true); }

void BounceTweenScale::CompleteTween(const std::function<void()>& complete) {
    if (complete) complete();
    currentTweener_ = {};
}

}  // namespace game

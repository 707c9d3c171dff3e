#pragma once

#include <functional>
#include <optional>

#include "engine/base/handle.h"
#include "engine/tween/tween.h"

namespace engine {
class Node;
class TweenRunner;
}  // namespace engine

namespace game {

class ScaleFeedbackData;

// One scale bounce at a time on an object: out to a scale and, when asked, back to another, as card buttons, pressed
// buttons and the map's marker do. A new bounce replaces the running one.
class BounceTweenScale {
public:
    explicit BounceTweenScale(engine::TweenRunner& tweens);

    // Starts after `delay` seconds. A running first phase is killed, completed first when isCompleteExistTween; the
    // new phases then follow this call's arguments. `complete` runs once the last phase ends.
    void RunBounceScale(engine::Node& transform, const ScaleFeedbackData& toScaleData,
                        const ScaleFeedbackData* backToScale = nullptr, bool isCompleteExistTween = false,
                        std::function<void()> complete = {}, float delay = 0);
    // Ends the running first phase at its end scale.
    void StopBounce();
    void CompleteTween(const std::function<void()>& complete);

    bool isRunning() const { return currentTweener_.active(); }

private:
    engine::TweenHandle ScaleTo(engine::Node& transform, const ScaleFeedbackData& data);

    engine::TweenRunner& tweens_;
    engine::TweenHandle currentTweener_;
};

}  // namespace game

#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
#include "game/model/game.h"

namespace engine {
class Node;
class SkeletonAnimation;
class TweenRunner;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
}

namespace game {

// The tutorial's tapping hand. Each time it is put on a control it starts over from hidden: it fades in, taps the
// control twice (its "tap" clip, played twice over), fades out and waits, and does so again for as long as it stays
// there.
class TutorialHandBehaviour final : public engine::Script, public IEventListener, public IGameParentListener {
public:
    static constexpr float DurationShowHand = 0.5f;
    static constexpr float DurationHideHand = 0.5f;
    // One press of the finger and its release.
    static constexpr const char* TapAnimationName = "tap";

    explicit TutorialHandBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<TutorialHandBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnParent(GameEntity& entity, engine::Handle<engine::Node> value, bool worldPositionStays) override;

    // What fades, and the hand that taps.
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::SkeletonAnimation> handAnimation;

private:
    engine::TweenHandle Fade(float alpha, float duration);
    void Tap();
    void Stop();

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<GameEntity> hand_;
    engine::SequenceHandle sequence_;
    // Two taps, one straight after the other.
    float tapDuration_ = 0;
};

}  // namespace game

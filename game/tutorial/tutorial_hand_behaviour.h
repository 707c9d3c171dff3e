#pragma once

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "engine/ui/item_source.h"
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

// The tutorial's tapping hand. Each time it is put on a control it starts over from hidden: it fades in and then stays
// on the control for as long as the step asks for it, tapping it twice (its "tap" clip, played twice over) and resting
// a moment between, so that a player who looks for what to press finds the hand there whenever he looks.
class TutorialHandBehaviour final : public engine::Script, public IEventListener, public IGameParentListener {
public:
    static constexpr float DurationShowHand = 0.5f;
    // The rest between two double taps.
    static constexpr float DurationRest = 1.0f;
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
    void StartTapping();
    void Stop();

    engine::TweenRunner& tweens_;
    engine::ecs::Ref<GameEntity> hand_;
    engine::SequenceHandle sequence_;
    // Two taps, one straight after the other.
    float tapDuration_ = 0;
};

// The hand's picture as a part of the screen that is found by name, as words and controls are: listed while the hand
// shows, so that where it points and what it covers can be looked at.
class TutorialHandPictureBehaviour final : public engine::Script, public engine::ui::ItemSource {
public:
    static void Describe(engine::TypeBuilder<TutorialHandPictureBehaviour>& type);

    std::string_view itemKind() const override { return "picture"; }
};

}  // namespace game

#include "game/tutorial/tutorial_hand_behaviour.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace game {

namespace {

constexpr float WaitBeforeShow = 0.5f;

}  // namespace

void TutorialHandBehaviour::Describe(engine::TypeBuilder<TutorialHandBehaviour>& type) {
    type.Name("TutorialHandBehaviour").Base<engine::Script>();
    type.Field("canvasGroup", &TutorialHandBehaviour::canvasGroup)
        .Field("handAnimation", &TutorialHandBehaviour::handAnimation);
}

void TutorialHandBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* hand = dynamic_cast<GameEntity*>(&entity);
    if (hand == nullptr) return;
    hand_ = engine::ecs::Ref<GameEntity>(hand);
    hand->AddGameParentListener(engine::Handle<TutorialHandBehaviour>(this));
    const engine::AnimationClip* tap = handAnimation ? handAnimation->FindClip(TapAnimationName) : nullptr;
    tapDuration_ = tap != nullptr ? 2 * tap->length() : 0;
}

void TutorialHandBehaviour::DestroyListeners() {
    if (hand_ && hand_->hasGameParentListener()) {
        hand_->RemoveGameParentListener(engine::Handle<TutorialHandBehaviour>(this));
    }
    hand_.Reset();
    Stop();
}

// Ends the hand's round where it stands. Nothing is completed: a round cut short in its fade-in would run the callback
// that starts the tapping, a loop without end that the next round's handle no longer holds.
void TutorialHandBehaviour::Stop() {
    sequence_.Kill();
    if (canvasGroup) tweens_.Kill(canvasGroup.get());
}

engine::TweenHandle TutorialHandBehaviour::Fade(float alpha, float duration) {
    engine::Handle<engine::ui::CanvasGroup> group = canvasGroup;
    return tweens_
        .To<float>(
            engine::Owner(), [group] { return group ? group->alpha() : 0.0f; },
            [group](float value) {
                if (group) group->SetAlpha(value);
            },
            alpha, duration)
        .SetTarget(group.get());
}

void TutorialHandBehaviour::Tap() {
    if (!handAnimation) return;
    handAnimation->SetAnimation(0, TapAnimationName, /*loop=*/false);
    handAnimation->AddAnimation(0, TapAnimationName, /*loop=*/false);
}

// The hand's fingertip stands on the middle of its control's lower edge, the hand below it, or of its upper edge where
// the hand comes down from above, wherever the control's own pivot lies: so the control's sign, its word or number,
// stays in sight under the tap. It shows once and stays while its step lasts, so that a player who looks for what to
// press never meets a pause with no hand.
void TutorialHandBehaviour::OnParent(GameEntity&, engine::Handle<engine::Node>, bool) {
    if (auto* rect = node().GetScript<engine::ui::RectTransform>()) {
        const bool fromAbove = (node().localRotation() * engine::Vec3(0, 1, 0)).y < 0;
        const engine::Vec2 edge{0.5f, fromAbove ? 1.0f : 0.0f};
        rect->SetAnchors(edge, edge);
        rect->SetAnchoredPosition({0, 0});
    } else {
        node().SetLocalPosition({0, 0, 0});
    }
    Stop();
    if (canvasGroup) canvasGroup->SetAlpha(0);
    node().SetActive(true);
    sequence_ = tweens_.Sequence(engine::Owner(*this));
    sequence_.AppendInterval(WaitBeforeShow).Append(Fade(1, DurationShowHand)).AppendCallback([this] {
        StartTapping();
    });
}

void TutorialHandBehaviour::StartTapping() {
    sequence_ = tweens_.Sequence(engine::Owner(*this));
    sequence_.AppendCallback([this] { Tap(); }).AppendInterval(tapDuration_ + DurationRest).SetLoops(-1);
}

void TutorialHandPictureBehaviour::Describe(engine::TypeBuilder<TutorialHandPictureBehaviour>& type) {
    type.Name("TutorialHandPictureBehaviour").Base<engine::Script>();
}

}  // namespace game

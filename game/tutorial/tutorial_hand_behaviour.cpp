#include "game/tutorial/tutorial_hand_behaviour.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/tutorial/tutorial_announcer_views.h"

namespace game {

namespace {

constexpr float WaitBeforeShow = 0.5f;

// The hand turned over, to come down onto its control from above; turned a quarter to the control's left or right.
constexpr float FromAboveDegrees = 168.0f;
constexpr float FromRightDegrees = 90.0f;
constexpr float FromLeftDegrees = -90.0f;
// How far along an edge the fingertip may stand, its middle first.
constexpr float AlongEdge[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};
// The hand's sizes, its own first: where controls stand close together, as the garage's slots, chests and cards do on
// a narrow window, a smaller hand finds room between their words.
constexpr float Sizes[] = {1.0f, 0.8f, 0.6f};
// What the corner of the turned hand's box may reach over words, in shares of a word: the picture is clear there.
constexpr float ClearShare = 0.05f;
// How much of the hand shows where it reaches in from an edge of the window.
constexpr float MostlyShown = 0.6f;

float Area(const engine::Rect& rect) { return rect.width > 0 && rect.height > 0 ? rect.width * rect.height : 0; }

engine::Rect Between(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 low = glm::min(a, b), high = glm::max(a, b);
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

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

// It shows once and stays while its step lasts, so that a player who looks for what to press never meets a pause with
// no hand.
void TutorialHandBehaviour::OnParent(GameEntity&, engine::Handle<engine::Node>, bool) {
    fromAbove_ = (node().localRotation() * engine::Vec3(0, 1, 0)).y < 0;
    placedAt_.reset();
    StandClear();
    Stop();
    if (canvasGroup) canvasGroup->SetAlpha(0);
    node().SetActive(true);
    sequence_ = tweens_.Sequence(engine::Owner(*this));
    sequence_.AppendInterval(WaitBeforeShow).Append(Fade(1, DurationShowHand)).AppendCallback([this] {
        StartTapping();
    });
}

void TutorialHandBehaviour::OnLateUpdate() {
    const engine::Node* control = node().parent();
    const engine::ui::RectTransform* rect = control ? engine::ui::RectOf(*control) : nullptr;
    if (rect == nullptr || !hand_) return;
    const bool fadingIn = canvasGroup && canvasGroup->alpha() < 1;
    if (fadingIn || placedAt_ != rect->canvasRect()) StandClear();
}

// The words on the screen, but the mechanic's, whose cloud keeps clear of the hand itself.
std::vector<engine::Rect> TutorialHandBehaviour::WordsOnCanvas() const {
    std::vector<engine::Rect> words;
    for (const engine::ui::UiItem& item : ui_.Items()) {
        if (item.kind != "text" || !item.node) continue;
        bool spoken = false;
        for (const engine::Node* up = item.node.get(); up != nullptr && !spoken; up = up->parent())
            spoken = up->GetScript<AnnouncerSpeechBehaviour>() != nullptr;
        if (spoken) continue;
        const engine::Rect& at = item.pixels;
        words.push_back(Between(ui_.PixelToCanvas(node(), {at.x, at.y}),
                                ui_.PixelToCanvas(node(), {at.x + at.width, at.y + at.height})));
    }
    return words;
}

std::optional<engine::Rect> TutorialHandBehaviour::PictureOnCanvas(float degrees, engine::Vec2 tip, float size,
                                                                   const engine::ui::RectTransform& control) const {
    const auto* picture = node().GetScriptInChildren<TutorialHandPictureBehaviour>(/*includeInactive=*/true);
    const engine::ui::RectTransform* drawn = picture ? picture->node().GetScript<engine::ui::RectTransform>() : nullptr;
    if (drawn == nullptr) return std::nullopt;
    const engine::Rect area = control.rect();
    const engine::Vec3 point{area.x + tip.x * area.width, area.y + tip.y * area.height, 0};
    const glm::mat4 hand = control.toCanvas() * glm::translate(glm::mat4(1), point) *
                           glm::mat4_cast(glm::angleAxis(glm::radians(degrees), engine::Vec3(0, 0, 1))) *
                           glm::scale(glm::mat4(1), engine::Vec3(size, size, 1)) * glm::inverse(node().localToWorld()) *
                           picture->node().localToWorld();
    const engine::Vec2 extent = drawn->sizeDelta(), low = -drawn->pivot() * extent;
    std::optional<engine::Rect> box;
    for (const engine::Vec2 corner :
         {low, low + engine::Vec2(extent.x, 0), low + extent, low + engine::Vec2(0, extent.y)}) {
        const engine::Vec2 at(hand * glm::vec4(corner, 0, 1));
        box = box ? Between(glm::min(box->min(), at), glm::max(box->max(), at)) : engine::Rect{at.x, at.y, 0, 0};
    }
    return box;
}

// Among the places that show at least that share of the hand inside the window: the first that covers no words, or
// else the one that covers the fewest.
std::optional<TutorialHandBehaviour::Stand> TutorialHandBehaviour::FindStand(const engine::ui::RectTransform& control,
                                                                             std::span<const engine::Rect> words,
                                                                             const engine::Rect& window,
                                                                             float leastShown) const {
    const float asked = fromAbove_ ? FromAboveDegrees : 0.0f, other = fromAbove_ ? 0.0f : FromAboveDegrees;
    std::optional<Stand> found;
    for (const float size : Sizes) {
        for (const float degrees : {asked, other, FromRightDegrees, FromLeftDegrees}) {
            for (const float along : AlongEdge) {
                const engine::Vec2 tip = degrees == FromAboveDegrees   ? engine::Vec2{along, 1}
                                         : degrees == FromRightDegrees ? engine::Vec2{1, along}
                                         : degrees == FromLeftDegrees  ? engine::Vec2{0, along}
                                                                       : engine::Vec2{along, 0};
                const auto picture = PictureOnCanvas(degrees, tip, size, control);
                // A thousandth for the rounding of a box that stands whole inside.
                if (!picture || Area(picture->Intersection(window)) < (leastShown - 0.001f) * Area(*picture)) continue;
                // Each word counts by the share of it that the hand covers, so that a short one wholly covered
                // weighs more than a corner of a long one.
                float covered = 0;
                for (const engine::Rect& word : words) {
                    if (Area(word) > 0) covered += Area(picture->Intersection(word)) / Area(word);
                }
                if (found && covered >= found->covered) continue;
                found = Stand{degrees, tip, size, covered};
                if (covered < ClearShare) return found;
            }
        }
    }
    return found;
}

void TutorialHandBehaviour::StandClear() {
    auto* rect = node().GetScript<engine::ui::RectTransform>();
    const engine::Node* control = node().parent();
    const engine::ui::RectTransform* target = control ? engine::ui::RectOf(*control) : nullptr;
    if (rect == nullptr || target == nullptr) {
        node().SetLocalPosition({0, 0, 0});
        return;
    }
    placedAt_ = target->canvasRect();
    const std::vector<engine::Rect> words = WordsOnCanvas();
    // The window, or the part of it that a scroll list's view lets show of its cards.
    const engine::Vec2 view = ui_.graphics().viewSize();
    engine::Rect window = Between(ui_.PixelToCanvas(node(), {0, 0}), ui_.PixelToCanvas(node(), view));
    for (const engine::Node* up = control; up != nullptr; up = up->parent()) {
        const engine::ui::RectTransform* clip = up->GetScript<engine::ui::Mask>() ? engine::ui::RectOf(*up) : nullptr;
        if (clip != nullptr) window = window.Intersection(clip->canvasRect());
    }
    // Whole inside the window where it can stand clear so; else reaching in from an edge of the window, clear of the
    // words, rather than over them.
    std::optional<Stand> stand = FindStand(*target, words, window, 1);
    if (!stand || stand->covered >= ClearShare) {
        const auto cut = FindStand(*target, words, window, MostlyShown);
        if (cut && (!stand || cut->covered < ClearShare)) stand = cut;
    }
    if (!stand) stand = Stand{fromAbove_ ? FromAboveDegrees : 0.0f, {0.5f, fromAbove_ ? 1.0f : 0.0f}, 1, 0};
    node().SetLocalScale({stand->size, stand->size, 1});
    node().SetLocalRotation(glm::angleAxis(glm::radians(stand->degrees), engine::Vec3(0, 0, 1)));
    rect->SetAnchors(stand->tip, stand->tip);
    rect->SetAnchoredPosition({0, 0});
}

void TutorialHandBehaviour::StartTapping() {
    sequence_ = tweens_.Sequence(engine::Owner(*this));
    sequence_.AppendCallback([this] { Tap(); }).AppendInterval(tapDuration_ + DurationRest).SetLoops(-1);
}

void TutorialHandPictureBehaviour::Describe(engine::TypeBuilder<TutorialHandPictureBehaviour>& type) {
    type.Name("TutorialHandPictureBehaviour").Base<engine::Script>();
}

}  // namespace game

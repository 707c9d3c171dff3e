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
// a narrow window, or a small button at a card's edge, a smaller hand finds room between their words and pictures
// (under the garage's second slot, over the gap above the car's name; beside a card's info button, off the card).
constexpr float Sizes[] = {1.0f, 0.8f, 0.6f, 0.45f, 0.35f, 0.3f};
// What the corner of the turned-over hand's box may reach over words, in shares of a word: its tilt leaves the picture
// clear there. Straight, hanging or turned a quarter, the hand fills its box to the edges, its wrist across the far
// one, so that only the rounding of a box that touches a word's may reach over it.
constexpr float TiltedClearShare = 0.05f;
constexpr float StraightClearShare = 0.001f;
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

// The words on the screen, but the mechanic's, whose cloud keeps clear of the hand itself; and the controls but the
// one that the hand taps and what stands on it, and but those that it stands on or that lie behind it (a panel or the
// mechanic, which take taps over the whole of it) where it stands wholly inside them: a card's info button at the
// card's side is pointed at from outside the card, which so stays in view.
TutorialHandBehaviour::Shown TutorialHandBehaviour::ShownOnCanvas(const engine::ui::RectTransform& control) const {
    Shown shown;
    const engine::Rect tapped = control.canvasRect();
    const engine::Vec2 middle{tapped.x + tapped.width / 2, tapped.y + tapped.height / 2};
    for (const engine::ui::UiItem& item : ui_.Items()) {
        if (!item.node) continue;
        const engine::Rect& at = item.pixels;
        const engine::Rect area = Between(ui_.PixelToCanvas(node(), {at.x, at.y}),
                                          ui_.PixelToCanvas(node(), {at.x + at.width, at.y + at.height}));
        if (item.kind == "text") {
            bool spoken = false;
            for (const engine::Node* up = item.node.get(); up != nullptr && !spoken; up = up->parent())
                spoken = up->GetScript<AnnouncerSpeechBehaviour>() != nullptr;
            if (!spoken) shown.words.push_back(area);
            continue;
        }
        if (item.kind != "button" && item.kind != "toggle") continue;
        if (item.node->IsSelfOrDescendantOf(control.node())) continue;
        const bool under = control.node().IsSelfOrDescendantOf(*item.node) || area.Contains(middle);
        if (!under || area.Intersection(tapped) != tapped) shown.controls.push_back(area);
    }
    return shown;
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

// Among the places that show at least that share of the hand inside the window: the first that covers no words and no
// other control, or else of those that cover no words the one that covers the least of other controls' pictures, or
// else the one that covers the fewest words.
std::optional<TutorialHandBehaviour::Stand> TutorialHandBehaviour::FindStand(const engine::ui::RectTransform& control,
                                                                             const Shown& shown,
                                                                             const engine::Rect& window,
                                                                             float leastShown) const {
    const float asked = fromAbove_ ? FromAboveDegrees : 0.0f, other = fromAbove_ ? 0.0f : FromAboveDegrees;
    // Each word or control counts by the share of it that the hand covers, so that a short one wholly covered weighs
    // more than a corner of a long one.
    const auto share = [](const engine::Rect& picture, std::span<const engine::Rect> areas) {
        float covered = 0;
        for (const engine::Rect& area : areas) {
            if (Area(area) > 0) covered += Area(picture.Intersection(area)) / Area(area);
        }
        return covered;
    };
    std::optional<Stand> found, leastOverControls;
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
                const float clearShare = degrees == FromAboveDegrees ? TiltedClearShare : StraightClearShare;
                const float covered = share(*picture, shown.words), controlsCovered = share(*picture, shown.controls);
                const Stand stand{
                    degrees, tip, size, covered, controlsCovered, covered < clearShare, controlsCovered < clearShare};
                if (stand.clearOfWords) {
                    if (stand.clearOfControls) return stand;
                    if (!leastOverControls || stand.controlsCovered < leastOverControls->controlsCovered) {
                        leastOverControls = stand;
                    }
                }
                if (!found || stand.covered < found->covered) found = stand;
            }
        }
    }
    return leastOverControls ? leastOverControls : found;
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
    const Shown shown = ShownOnCanvas(*target);
    // The window, or the part of it that a scroll list's view lets show of its cards.
    const engine::Vec2 view = ui_.graphics().viewSize();
    engine::Rect window = Between(ui_.PixelToCanvas(node(), {0, 0}), ui_.PixelToCanvas(node(), view));
    for (const engine::Node* up = control; up != nullptr; up = up->parent()) {
        const engine::ui::RectTransform* clip = up->GetScript<engine::ui::Mask>() ? engine::ui::RectOf(*up) : nullptr;
        if (clip != nullptr) window = window.Intersection(clip->canvasRect());
    }
    // Whole inside the window where it can stand clear of the words so, over another control if it must; else
    // reaching in from an edge of the window, clear of the words, rather than over them.
    const auto clearness = [](const std::optional<Stand>& stand) {
        if (!stand || !stand->clearOfWords) return 2;
        return stand->clearOfControls ? 0 : 1;
    };
    std::optional<Stand> stand = FindStand(*target, shown, window, 1);
    if (clearness(stand) == 2) {
        const auto cut = FindStand(*target, shown, window, MostlyShown);
        if (cut && (!stand || clearness(cut) < clearness(stand))) stand = cut;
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

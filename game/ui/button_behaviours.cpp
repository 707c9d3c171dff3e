/*
 * Makes buttons answer the pointer with sounds, scaling and sprites, and draws the eye to them
 * with gleams and swells that repeat without end. The looping scripts build one tween sequence
 * when they are enabled or started: the light runs, is reset and rests, and then the sequence
 * begins again. The helpers at the top build the tweens, and they reach nodes and images through
 * handles, so that a tween finding its target gone does nothing. The light is reset once before
 * the first run too, because the sequence resets it just at the end of a round.
 */
#include "game/ui/button_behaviours.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/data/data.h"
#include "game/data/sound/audio_keys.h"

namespace game {

namespace {

// A tween of a node's scale to `to`, dropped with the node.
engine::TweenHandle ScaleNode(engine::TweenRunner& tweens, engine::Node& node, engine::Vec3 to, float duration) {
    // The two functions below run while the tween plays, when the node may be gone: then the
    // getter answers a scale of 1 and the setter does nothing.
    engine::Handle<engine::Node> target(&node);
    return tweens.To<engine::Vec3>(
        node, [target] { return target ? target->localScale() : engine::Vec3(1, 1, 1); },
        [target](engine::Vec3 scale) {
            if (target) target->SetLocalScale(scale);
        },
        to, duration);
}

engine::TweenHandle FadeImage(engine::TweenRunner& tweens, const engine::Handle<engine::ui::Image>& image, float to,
                              float duration) {
    // The image must exist when this is called, since its node is read at once to own the tween.
    // The functions below check the handle again because the image may go while the tween plays.
    return tweens.To<float>(
        image->node(), [image] { return image ? image->alpha() : 0.0f; },
        [image](float alpha) {
            if (image) image->SetAlpha(alpha);
        },
        to, duration);
}

// A light on a button starts each run unseen, at the button's left edge.
void ResetHighlight(engine::ui::Image& highlight) {
    // White leaves the sprite's own colours as they are, and the alpha of 0 is what FadeImage
    // raises later.
    highlight.SetColor({1, 1, 1, 0});
    if (auto* rect = highlight.node().GetScript<engine::ui::RectTransform>()) {
        rect->SetAnchoredPosition({0, rect->anchoredPosition().y});
    }
}

// A gleam across a button: a light stretched from the button's left edge that fades in, widens to the right end and
// fades out again.
class LightSweep {
public:
    explicit LightSweep(const engine::Handle<engine::ui::Image>& light)
        : light_(light), band_(light ? light->node().GetScript<engine::ui::RectTransform>() : nullptr) {}

    // InsertInto dereferences the band and, through FadeImage, the light without a check, so
    // callers test this before they insert a run.
    explicit operator bool() const { return light_ && band_; }

    // Unseen, as a sliver at the left edge.
    void Reset() const {
        if (!*this) return;
        ResetHighlight(*light_);
        band_->SetAnchors({0, 0}, {0, 1});
    }
    // One run from `sequence`'s start: in over `fadeIn` while its left side runs to minAnchorX and its right to the
    // end over `move`, then out over `fadeOut`.
    void InsertInto(engine::TweenRunner& tweens, engine::SequenceHandle& sequence, float fadeIn, float fadeOut,
                    float move, float minAnchorX) const {
        // The share goes from 0 to 1 and moves both sides. With a minAnchorX of 0.4, the band
        // reaches from 0.4 * 0.5 = 0.2 to 0.5 of its parent's width halfway through, and from 0.4
        // to 1 at the end.
        auto stretch = tweens.Virtual(*band_, 0, 1, move, [band = band_, minAnchorX](float share) {
            if (band) band->SetAnchors({minAnchorX * share, 0}, {share, 1});
        });
        // The three tweens overlap, as each is placed by time and not after the one before. With a
        // fadeIn of 0.2, a move of 0.5 and a fadeOut of 0.3, the light is full at 0.2 and gone at
        // 0.5, just as the stretch ends.
        sequence.Insert(0, FadeImage(tweens, light_, 1, fadeIn))
            .Insert(0, stretch)
            .Insert(fadeIn, FadeImage(tweens, light_, 0, fadeOut));
    }

private:
    engine::Handle<engine::ui::Image> light_;
    engine::Handle<engine::ui::RectTransform> band_;
};

// Scales a node's x and y by the factor from the scale it was made with, which is noted the first time.
void ScaleFromAuthored(engine::Node* node, std::optional<engine::Vec3>& authored, float factor) {
    if (!node) return;
    // Later calls start from the noted scale, not from the current one. With a factor of 100, a
    // node made at scale 1 comes out at 100 each time; without the note, a second call would make
    // it 10000.
    if (!authored) authored = node->localScale();
    node->SetLocalScale({authored->x * factor, authored->y * factor, authored->z});
}

}  // namespace

void ButtonSoundBehaviour::Describe(engine::TypeBuilder<ButtonSoundBehaviour>& type) {
    type.Name("ButtonSoundBehaviour").Base<engine::Script>();
    type.Field("clickType", &ButtonSoundBehaviour::clickType);
}

std::string_view ButtonSoundBehaviour::SoundKey(SoundButtonClickType type) {
    using Ui = AudioKeys::Ui;
    using Hangar = Ui::Screens::Hangar;
    switch (type) {
        case SoundButtonClickType::Default: return Ui::BUTTON_CLICK_DEFAULT;
        case SoundButtonClickType::Back: return Ui::BUTTON_CLICK_BACK;
        case SoundButtonClickType::Ability: return Hangar::BUTTON_ABILITY;
        case SoundButtonClickType::Chest: return Hangar::BUTTON_CHEST;
        case SoundButtonClickType::Shell: return Hangar::BUTTON_SHELL;
        case SoundButtonClickType::CardUpgrade: return Ui::Popups::Card::BUTTON_CLICK_UPGRADE;
        case SoundButtonClickType::League: return Hangar::BUTTON_LEAGUE;
        case SoundButtonClickType::Buy: return Ui::Screens::Shop::BUTTON_BUY;
        case SoundButtonClickType::CardDestroy: return Hangar::CARD_DESTROY;
        case SoundButtonClickType::DustShellsOn: return Ui::BUTTON_CLICK_DUST_ON;
        case SoundButtonClickType::DustShellsOff: return Ui::BUTTON_CLICK_DUST_OFF;
        case SoundButtonClickType::Tab: return Ui::TAB_CLICK_DEFAULT;
        case SoundButtonClickType::DailyMissionCompleted: return Ui::DAILY_MISSION_COMPLETED;
        case SoundButtonClickType::PrizeChest: return Ui::PRIZE_CHEST;
        case SoundButtonClickType::BuySlot: return Ui::BUTTON_CLICK_BUY_SLOT;
    }
    // A number that no entry has, such as 9, falls through the switch and gets an empty key.
    return {};
}

void ButtonSoundBehaviour::OnPointerClick(const engine::ui::PointerEvent&) {
    // The sound service is looked up at each click and may be missing, as when no game runs; the
    // click is then silent.
    const ViewServices* game = GameController::RunningGame();
    if (SoundService* sound = game ? game->services.soundService() : nullptr) sound->PlaySound(SoundKey(clickType));
}

void ButtonScaleBehaviour::Describe(engine::TypeBuilder<ButtonScaleBehaviour>& type) {
    type.Name("ButtonScaleBehaviour").Base<engine::Script>();
    type.Field("pointerDownScale", &ButtonScaleBehaviour::pointerDownScale)
        .Field("pointerUpScale", &ButtonScaleBehaviour::pointerUpScale);
}

void ButtonScaleBehaviour::ScaleTo(ScaleType type) {
    const ScalesData* scales = Data::Scales();
    const ScaleData* data = scales ? scales->GetScaleData(type) : nullptr;
    // This return stands before the kill, so a type without scale data also leaves a running scale
    // tween alone.
    if (!data) return;
    // A quick press and release would otherwise leave two tweens setting the same scale. The new
    // tween sets out from the scale that the stopped one had reached.
    tweens_.Kill(&node());
    // A button answers in real time, on a paused race too.
    ScaleNode(tweens_, node(), {data->scale.x, data->scale.y, data->scale.x}, data->duration)
        .SetEase(data->ease)
        .SetTarget(&node())
        .SetUpdate(engine::TweenTime::Unscaled);
}

void ButtonScaler::Describe(engine::TypeBuilder<ButtonScaler>& type) {
    type.Name("ButtonScaler").Base<engine::Script>();
    type.Field("scaleTransformRoot", &ButtonScaler::scaleTransformRoot)
        .Field("downScale", &ButtonScaler::downScale)
        .Field("upScale", &ButtonScaler::upScale)
        .Field("isUseUpEvent", &ButtonScaler::isUseUpEvent);
}

void ButtonScaler::Bounce(const ScaleFeedbackData& data) {
    // The bounce goes to the root named in the fields, which need not be this script's own node.
    // Without that root, or without bounce_, nothing happens.
    if (engine::Node* root = scaleTransformRoot.get(); root && bounce_) bounce_->RunBounceScale(*root, data);
}

void ButtonPressBehaviour::Describe(engine::TypeBuilder<ButtonPressBehaviour>& type) {
    type.Name("ButtonPressBehaviour").Base<engine::Script>();
    type.Field("pointerDownSprite", &ButtonPressBehaviour::pointerDownSprite)
        .Field("pointerUpSprite", &ButtonPressBehaviour::pointerUpSprite)
        .Field("pointerDownIcon", &ButtonPressBehaviour::pointerDownIcon)
        .Field("pointerUpIcon", &ButtonPressBehaviour::pointerUpIcon);
}

void ButtonPressBehaviour::Show(bool pressed) {
    if (auto* face = node().GetScript<engine::ui::Image>()) {
        const std::string& sprite = pressed ? pointerDownSprite : pointerUpSprite;
        // An empty name leaves the face's current sprite in place. A button with just one of the
        // two names set therefore keeps that sprite once it has been shown.
        if (!sprite.empty()) face->SetSprite(sprite);
    }
    // The icons take turns: one is active exactly when the other isn't, and either may be left
    // unset.
    if (auto* icon = pointerDownIcon.get()) icon->SetActive(pressed);
    if (auto* icon = pointerUpIcon.get()) icon->SetActive(!pressed);
}

void ButtonFlareBehaviour::Describe(engine::TypeBuilder<ButtonFlareBehaviour>& type) {
    type.Name("ButtonFlareBehaviour").Base<engine::Script>();
    type.Field("buttonType", &ButtonFlareBehaviour::buttonType)
        .Field("highlightImage", &ButtonFlareBehaviour::highlightImage)
        .Field("upFadeDuration", &ButtonFlareBehaviour::upFadeDuration)
        .Field("downFadeDuration", &ButtonFlareBehaviour::downFadeDuration)
        .Field("moveDuration", &ButtonFlareBehaviour::moveDuration)
        .Field("minAnchorX", &ButtonFlareBehaviour::minAnchorX);
}

void ButtonFlareBehaviour::OnEnabled() {
    const LightSweep sweep(highlightImage);
    // Without a light, or with one that has no RectTransform, the button gets no sequence at all.
    if (!sweep) return;
    sweep.Reset();
    auto sequence = tweens_.Sequence(node());
    sweep.InsertInto(tweens_, sequence, upFadeDuration, downFadeDuration, moveDuration, minAnchorX);
    // The reset is appended, so it comes after the longest of the inserted tweens. The light then
    // stays unseen for the rest time, and the loop count of -1 repeats the round without end.
    sweep_ = sequence.AppendCallback([sweep] { sweep.Reset(); })
                 .AppendInterval(ButtonAnimationData::RestSeconds(buttonType))
                 .SetLoops(-1);
}

void ButtonAnimationBehaviour::Describe(engine::TypeBuilder<ButtonAnimationBehaviour>& type) {
    type.Name("ButtonAnimationBehaviour").Base<engine::Script>();
    type.Field("buttonType", &ButtonAnimationBehaviour::buttonType)
        .Field("idleAnimation", &ButtonAnimationBehaviour::idleAnimation)
        .Field("idle", &ButtonAnimationBehaviour::idle)
        .Field("hasFlare", &ButtonAnimationBehaviour::hasFlare)
        .Field("highlightImage", &ButtonAnimationBehaviour::highlightImage)
        .Field("upFadeDuration", &ButtonAnimationBehaviour::upFadeDuration)
        .Field("downFadeDuration", &ButtonAnimationBehaviour::downFadeDuration)
        .Field("minAnchorX", &ButtonAnimationBehaviour::minAnchorX);
}

// The gleam's timings are shares of the idle clip's length, so that it runs with the animation.
void ButtonAnimationBehaviour::OnEnabled() {
    engine::SkeletonAnimation* skeleton = idleAnimation.get();
    const engine::AnimationClip* clip = skeleton ? skeleton->FindClip(idle) : nullptr;
    // The clip's length sets the gleam's timings, so a missing skeleton or an unknown clip name
    // leaves the button without both the idle animation and the gleam.
    if (!clip) return;
    const float length = clip->length();
    auto sequence = tweens_.Sequence(node());
    // The clip is played once per round because the sequence does the repeating. The skeleton's
    // handle and the name are copied into the callback, which runs after this method has returned.
    sequence.InsertCallback(0, [skeleton = idleAnimation, name = idle] {
        if (skeleton) skeleton->SetAnimation(0, name, /*loop=*/false);
    });
    // A missing light turns off the gleam just as hasFlare does, and the idle animation plays
    // without it.
    if (const LightSweep sweep(highlightImage); hasFlare && sweep) {
        sweep.Reset();
        // For a clip of 2 seconds, an upFadeDuration of 0.25 fades the light in over 0.5 seconds,
        // while the stretch takes the whole 2 seconds.
        sweep.InsertInto(tweens_, sequence, length * upFadeDuration, length * downFadeDuration, length, minAnchorX);
        sequence.AppendCallback([sweep] { sweep.Reset(); });
    }
    idle_ = sequence.AppendInterval(ButtonAnimationData::RestSeconds(buttonType)).SetLoops(-1);
}

void ButtonHighlightBehaviour::Describe(engine::TypeBuilder<ButtonHighlightBehaviour>& type) {
    type.Name("ButtonHighlightBehaviour").Base<engine::Script>();
    type.Field("totalTime", &ButtonHighlightBehaviour::totalTime)
        .Field("button", &ButtonHighlightBehaviour::button)
        .Field("highlight", &ButtonHighlightBehaviour::highlight)
        .Field("highlightMoveCurve", &ButtonHighlightBehaviour::highlightMoveCurve)
        .Field("highlightFadeDelay", &ButtonHighlightBehaviour::highlightFadeDelay)
        .Field("scaleCurve", &ButtonHighlightBehaviour::scaleCurve)
        .Field("scaleDelay", &ButtonHighlightBehaviour::scaleDelay)
        .Field("scaleTotalTime", &ButtonHighlightBehaviour::scaleTotalTime)
        .Field("maxScale", &ButtonHighlightBehaviour::maxScale)
        .Field("timeBetweenLoops", &ButtonHighlightBehaviour::timeBetweenLoops);
}

void ButtonHighlightBehaviour::OnStarted() {
    engine::TweenRunner& tweens = ui_.tweens();
    engine::ui::Image* light = highlight.get();
    auto* lightRect = light ? light->node().GetScript<engine::ui::RectTransform>() : nullptr;
    auto* face = button.get();
    auto* faceRect = face ? face->node().GetScript<engine::ui::RectTransform>() : nullptr;
    // The run's length is worked out from both rectangles, so if either is missing the method ends
    // here, and the button doesn't swell either.
    if (!lightRect || !faceRect) return;
    engine::Handle<engine::ui::Image> lightImage = highlight;
    engine::Handle<engine::ui::RectTransform> band(lightRect);
    auto reset = [lightImage] {
        if (lightImage) ResetHighlight(*lightImage);
    };
    reset();
    // The light runs from the button's left edge until it has left the button on the right; the sizes are read before
    // the first frame has laid the button out.
    ui_.Rebuild();
    // A button 200 wide and a light 50 wide give a run of 250 units, counted from an x of 0.
    const float across = faceRect->rect().width + lightRect->rect().width;
    // Just x is driven; y is read back at each step, so the light keeps its height on the button.
    auto run = tweens.Virtual(*lightRect, 0, across, totalTime, [band](float x) {
        if (band) band->SetAnchoredPosition({x, band->anchoredPosition().y});
    });
    run.SetEase(highlightMoveCurve);
    auto swell = ScaleNode(tweens, node(), {maxScale.x, maxScale.y, 0}, scaleTotalTime);
    // The curve shapes the way from the node's own scale to maxScale. One that returns to 0 at its
    // end brings the button back to its first size within the round.
    swell.SetEase(scaleCurve);
    // The light's fade and run start together and the swell keeps its own time; the reset waits
    // for whichever ends last. With a highlightFadeDelay of 0.5, a totalTime of 1, a scaleDelay of
    // 0 and a scaleTotalTime of 0.8, it comes at 1.5 seconds.
    tweens.Sequence(node())
        .Insert(highlightFadeDelay, FadeImage(tweens, lightImage, 1, totalTime))
        .Insert(highlightFadeDelay, run)
        .Insert(scaleDelay, swell)
        .AppendCallback(reset)
        .AppendInterval(timeBetweenLoops)
        .SetLoops(-1);
}

void AnimatedButtonScaleBehaviour::Describe(engine::TypeBuilder<AnimatedButtonScaleBehaviour>& type) {
    type.Name("AnimatedButtonScaleBehaviour").Base<engine::Script>();
    type.Field("animationRoot", &AnimatedButtonScaleBehaviour::animationRoot)
        .Field("imageRoot", &AnimatedButtonScaleBehaviour::imageRoot);
}

void AnimatedButtonScaleBehaviour::OnEnabled() {
    // The two roots get inverse factors: at 100 reference pixels per unit, the animation root
    // grows 100 times and the image root shrinks to a hundredth. This runs at each enabling, which
    // is why both start from their noted scales.
    const float unitsPerWorldUnit = ui_.ScalerOf(node()).referencePixelsPerUnit;
    ScaleFromAuthored(animationRoot.get(), authoredAnimationScale_, unitsPerWorldUnit);
    ScaleFromAuthored(imageRoot.get(), authoredImageScale_, 1 / unitsPerWorldUnit);
}

}  // namespace game

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"
#include "engine/types/type_builder.h"
#include "engine/ui/pointer.h"
#include "game/core/utilities/bounce_tween_scale.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/button_animation_data.h"
#include "game/types/scale_type.h"
#include "game/types/sound_button_click_type.h"

namespace engine {
class Node;
class SkeletonAnimation;
class TweenRunner;
}  // namespace engine
namespace engine::ui {
class Image;
class UiSystem;
}  // namespace engine::ui

namespace game {

// Plays the button's click sound when it is tapped.
class ButtonSoundBehaviour final : public engine::Script, public engine::ui::PointerHandler {
public:
    static void Describe(engine::TypeBuilder<ButtonSoundBehaviour>& type);
    // The sound key of a click type; a type without a sound gives the empty key.
    static std::string_view SoundKey(SoundButtonClickType type);

    unsigned pointerEvents() const override { return kClick; }
    void OnPointerClick(const engine::ui::PointerEvent&) override;

    SoundButtonClickType clickType = SoundButtonClickType::Default;
};

// Shrinks the button while a finger is on it and lets it spring back when the finger lifts or slides off, by the
// game's scale settings for pressed and released buttons. Its tweens belong to the button and go with it.
class ButtonScaleBehaviour final : public engine::Script, public engine::ui::PointerHandler {
public:
    explicit ButtonScaleBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<ButtonScaleBehaviour>& type);

    unsigned pointerEvents() const override { return kDown | kUp | kExit; }
    void OnPointerDown(const engine::ui::PointerEvent&) override { ScaleTo(pointerDownScale); }
    void OnPointerUp(const engine::ui::PointerEvent&) override { ScaleTo(pointerUpScale); }
    void OnPointerExit(const engine::ui::PointerEvent&) override { ScaleTo(pointerUpScale); }

    ScaleType pointerDownScale = ScaleType::ButtonPointerDown;
    ScaleType pointerUpScale = ScaleType::ButtonPointerUp;

private:
    void ScaleTo(ScaleType type);

    engine::TweenRunner& tweens_;
};

// Bounces another object (a card, an icon) when its button is pressed and when it is let go. With isUseUpEvent off
// only a finger sliding off the button bounces it back.
class ButtonScaler final : public engine::Script, public engine::ui::PointerHandler {
public:
    explicit ButtonScaler(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<ButtonScaler>& type);

    unsigned pointerEvents() const override { return kDown | kUp | kExit; }
    void OnPointerDown(const engine::ui::PointerEvent&) override { Bounce(downScale); }
    void OnPointerUp(const engine::ui::PointerEvent&) override {
        if (isUseUpEvent) Bounce(upScale);
    }
    void OnPointerExit(const engine::ui::PointerEvent&) override { Bounce(upScale); }

    engine::Handle<engine::Node> scaleTransformRoot;
    ScaleFeedbackData downScale;
    ScaleFeedbackData upScale;
    bool isUseUpEvent = true;

protected:
    void OnCreated() override { bounce_.emplace(tweens_); }

private:
    void Bounce(const ScaleFeedbackData& data);

    engine::TweenRunner& tweens_;
    std::optional<BounceTweenScale> bounce_;
};

// Gives a button a pressed look: while a finger is on it, its face and icon change to their pressed pictures, and
// they change back when the finger lifts or slides off.
class ButtonPressBehaviour final : public engine::Script, public engine::ui::PointerHandler {
public:
    static void Describe(engine::TypeBuilder<ButtonPressBehaviour>& type);

    unsigned pointerEvents() const override { return kDown | kUp | kExit; }
    void OnPointerDown(const engine::ui::PointerEvent&) override { Show(true); }
    void OnPointerUp(const engine::ui::PointerEvent&) override { Show(false); }
    void OnPointerExit(const engine::ui::PointerEvent&) override { Show(false); }

    // Pictures of the button's own face, by address.
    std::string pointerDownSprite;
    std::string pointerUpSprite;
    engine::Handle<engine::Node> pointerDownIcon;
    engine::Handle<engine::Node> pointerUpIcon;

protected:
    void OnStarted() override { Show(false); }

private:
    void Show(bool pressed);
};

// A gleam that sweeps across the button from left to right, fading in and out, then rests for its kind of button's
// pause and sweeps again, for as long as the button is shown. The highlight is stretched from the button's left edge.
class ButtonFlareBehaviour final : public engine::Script {
public:
    explicit ButtonFlareBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<ButtonFlareBehaviour>& type);

    ButtonAnimationData::ButtonType buttonType = ButtonAnimationData::ButtonType::Default;
    engine::Handle<engine::ui::Image> highlightImage;
    float upFadeDuration = 0.2f;
    float downFadeDuration = 0.3f;
    float moveDuration = 0.5f;
    float minAnchorX = 0.8f;

protected:
    void OnEnabled() override;
    void OnDisabled() override { sweep_.Kill(/*complete=*/true); }

private:
    engine::TweenRunner& tweens_;
    engine::TweenHandle sweep_;
};

// A button that plays its idle clip now and then, with a gleam sweeping across it in step with the clip when it has
// one, resting for its kind of button's pause between two runs, for as long as it is shown.
class ButtonAnimationBehaviour final : public engine::Script {
public:
    explicit ButtonAnimationBehaviour(engine::TweenRunner& tweens) : tweens_(tweens) {}
    static void Describe(engine::TypeBuilder<ButtonAnimationBehaviour>& type);

    ButtonAnimationData::ButtonType buttonType = ButtonAnimationData::ButtonType::Default;
    engine::Handle<engine::SkeletonAnimation> idleAnimation;
    std::string idle;
    bool hasFlare = false;
    engine::Handle<engine::ui::Image> highlightImage;
    // Shares of the idle clip's length.
    float upFadeDuration = 0.4f;
    float downFadeDuration = 0.6f;
    float minAnchorX = 0.8f;

protected:
    void OnEnabled() override;
    void OnDisabled() override { idle_.Kill(); }

private:
    engine::TweenRunner& tweens_;
    engine::TweenHandle idle_;
};

// A light that runs over the button while the button swells a little, then a rest, round and round from the first
// frame until the button goes.
class ButtonHighlightBehaviour final : public engine::Script {
public:
    explicit ButtonHighlightBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<ButtonHighlightBehaviour>& type);

    float totalTime = 0.6f;
    engine::Handle<engine::ui::Image> button;
    engine::Handle<engine::ui::Image> highlight;
    engine::AnimationCurve highlightMoveCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float highlightFadeDelay = 0;
    engine::AnimationCurve scaleCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float scaleDelay = 0;
    float scaleTotalTime = 0.6f;
    engine::Vec2 maxScale{1.1f, 1.1f};
    float timeBetweenLoops = 2;

protected:
    void OnStarted() override;

private:
    engine::ui::UiSystem& ui_;
};

// Keeps a button's skeletal animation, drawn in world units, at the size it was drawn at on the interface: each time
// the button is shown, its animation is scaled up by the canvas's reference units per world unit and the images
// under it down by as much, from the scales the button was made with.
class AnimatedButtonScaleBehaviour final : public engine::Script {
public:
    explicit AnimatedButtonScaleBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<AnimatedButtonScaleBehaviour>& type);

    engine::Handle<engine::Node> animationRoot;
    engine::Handle<engine::Node> imageRoot;

protected:
    void OnEnabled() override;

private:
    engine::ui::UiSystem& ui_;
    // As the button was made, before any compensation: showing it again must not compound the factor.
    std::optional<engine::Vec3> authoredAnimationScale_;
    std::optional<engine::Vec3> authoredImageScale_;
};

}  // namespace game

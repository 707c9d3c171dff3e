#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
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
class RectTransform;
class UiSystem;
}  // namespace engine::ui

namespace game {

// The tutorial's tapping hand. Each time it is put on a control it starts over from hidden: it fades in and then stays
// on the control for as long as the step asks for it, tapping it twice (its "tap" clip, played twice over) and resting
// a moment between, so that a player who looks for what to press finds the hand there whenever he looks. Its fingertip
// stands on an edge of the control, the hand outside it, from the side that its step asks (below, or above when it is
// turned over) where the hand so covers no words and no other control's picture and stays inside the window; else
// from the other side, the right or the left, or further along an edge, whichever first does, smaller where its own
// size finds no such place; else, of those places that cover no words, the one that covers the least of other
// controls' pictures, so that the buttons around it stay known by their pictures; else reaching in from an edge of the
// window, mostly shown, where that covers no words; else where it covers the fewest.
class TutorialHandBehaviour final : public engine::Script, public IEventListener, public IGameParentListener {
public:
    static constexpr float DurationShowHand = 0.5f;
    // The rest between two double taps.
    static constexpr float DurationRest = 1.0f;
    // One press of the finger and its release.
    static constexpr const char* TapAnimationName = "tap";

    TutorialHandBehaviour(engine::TweenRunner& tweens, engine::ui::UiSystem& ui) : tweens_(tweens), ui_(ui) {}
    static void Describe(engine::TypeBuilder<TutorialHandBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnParent(GameEntity& entity, engine::Handle<engine::Node> value, bool worldPositionStays) override;

    // What fades, and the hand that taps.
    engine::Handle<engine::ui::CanvasGroup> canvasGroup;
    engine::Handle<engine::SkeletonAnimation> handAnimation;

protected:
    void OnLateUpdate() override;

private:
    engine::TweenHandle Fade(float alpha, float duration);
    // Where the hand stands on its control: how far it is turned from hanging below its fingertip, the point of the
    // control's rectangle (shares of its width and height from its lower left) that its fingertip taps, its size (a
    // share of its own) and how much of the words around it covers, each word by the share of it covered, and of the
    // other controls, each likewise.
    struct Stand {
        float degrees = 0;
        engine::Vec2 tip{0.5f, 0};
        float size = 1;
        float covered = 0;
        float controlsCovered = 0;
        // Whether it covers no words, and no other control, but where its picture leaves the corners of its box clear.
        bool clearOfWords = true;
        bool clearOfControls = true;
    };
    // What the hand keeps off on the canvas: the words, and the other controls, whose pictures a player would look
    // for under it.
    struct Shown {
        std::vector<engine::Rect> words;
        std::vector<engine::Rect> controls;
    };
    void StandClear();
    std::optional<Stand> FindStand(const engine::ui::RectTransform& control, const Shown& shown,
                                   const engine::Rect& window, float leastShown) const;
    Shown ShownOnCanvas(const engine::ui::RectTransform& control) const;
    // The box of the hand's picture on the canvas were it turned so many degrees from hanging below its fingertip,
    // the fingertip on that point of the control's rectangle (shares of its width and height from its lower left),
    // and drawn at that share of its size.
    std::optional<engine::Rect> PictureOnCanvas(float degrees, engine::Vec2 tip, float size,
                                                const engine::ui::RectTransform& control) const;
    void Tap();
    void StartTapping();
    void Stop();

    engine::TweenRunner& tweens_;
    engine::ui::UiSystem& ui_;
    engine::ecs::Ref<GameEntity> hand_;
    // Whether the step asks for the hand from above, and where the control stood when the hand last chose its place:
    // it chooses again while it fades in, as the screen around it settles, and after that whenever the control moves.
    bool fromAbove_ = false;
    std::optional<engine::Rect> placedAt_;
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

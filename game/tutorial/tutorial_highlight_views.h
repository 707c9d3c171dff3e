#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
#include "game/model/card.h"
#include "game/model/game.h"
#include "game/types/tutorial_step_type.h"

namespace engine {
class Canvas;
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class UiSystem;
}  // namespace engine::ui

namespace game {

class TutorialService;

// Which tutorial step lifts a control above the dimmed screen, whether the control then still takes touches, and
// whether the step's own condition must accept the control's entity first.
struct TutorialHighlightInfo {
    TutorialStepType tutorialType = TutorialStepType::None;
    bool isBlockRaycasts = false;
    bool isUseTutorialStepCondition = false;

    static void Describe(engine::TypeBuilder<TutorialHighlightInfo>& type);
};

// A control that a tutorial step points at (a card button, a slot, a button of a screen): while its step runs it
// draws above the tutorial's dimming, it alone takes the touches that the dimming holds back from everything else,
// and the tapping hand stands on it when the step asks for the hand, unless it is lit only to be seen. A control that
// no entity binds hears the steps of the running game; only a bound one can be asked a step's condition.
class TutorialHighlightBehaviour : public engine::Script,
                                   public IEventListener,
                                   public IAnyTutorialListener,
                                   public IAnyTutorialRemovedListener,
                                   public IAnyTutorialHighlightCandidateListener {
public:
    explicit TutorialHighlightBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<TutorialHighlightBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyTutorial(GameEntity& entity, TutorialType tutorialType, TutorialStepInfo step) override;
    void OnAnyTutorialRemoved(GameEntity& entity) override { RemoveHighlight(); }
    void OnAnyTutorialHighlightCandidate(GameEntity& entity, Ref<engine::ecs::Entity> value) override;

    bool isHighlighted() const { return canvas_ != nullptr; }
    // Where the hand taps: its own spot where one is set, else the lit control.
    const engine::Node* HandTarget() const { return handRoot ? handRoot.get() : highlightedObject.get(); }

    engine::Handle<engine::Node> highlightedObject;
    // A part of the control whose edge the hand taps in place of the control's own, so that the hand keeps off the
    // words that the control shows at that edge (a card's copies under its level); the control when unset.
    engine::Handle<engine::Node> handRoot;
    bool isInverseRotation = false;
    std::vector<TutorialHighlightInfo> highlightInfos;
    // What the mechanic's cloud keeps clear of with the control while it is lit or the hand stands on it, when his
    // line speaks of more than the control (the panel it lies on, the card that it puts to use); the control alone
    // when unset.
    engine::Handle<engine::Node> cloudClearArea;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    virtual void SetTutorialHighlight(const TutorialHighlightInfo& info);
    virtual void RemoveHighlight();
    engine::ecs::Entity* highlightEntity() const { return highlightEntity_.get(); }

private:
    void Listen();
    const TutorialHighlightInfo* InfoFor(TutorialStepType type) const;
    void ShowHandIfAsked(const TutorialHighlightInfo& info, const TutorialStepInfo& step);

    engine::ui::UiSystem& ui_;
    Contexts* contexts_ = nullptr;
    TutorialService* tutorial_ = nullptr;
    // Bound to the entity of its control, or standing on a control that nothing binds (a button of a screen).
    bool isBound_ = false;
    engine::ecs::Ref<engine::ecs::Entity> highlightEntity_;
    engine::ecs::ListenerHolder<GameEntity> holder_;
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::ui::CanvasGroup> touchBlock_;
};

// A card of the garage's list that a step points at: besides standing out, it tells the list, which scrolls to it.
class TutorialScrollCardHighlightBehaviour final : public TutorialHighlightBehaviour {
public:
    using TutorialHighlightBehaviour::TutorialHighlightBehaviour;
    static void Describe(engine::TypeBuilder<TutorialScrollCardHighlightBehaviour>& type);

protected:
    void SetTutorialHighlight(const TutorialHighlightInfo& info) override;
    void RemoveHighlight() override;
};

// Puts the tapping hand on a place of its control's own when another part of the game names the control with the
// hand, as the map names the chapter or race to go to next.
class TutorialHandHoldBehaviour final : public engine::Script,
                                        public IEventListener,
                                        public IAnyTutorialHighlightCandidateListener {
public:
    static void Describe(engine::TypeBuilder<TutorialHandHoldBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyTutorialHighlightCandidate(GameEntity& entity, Ref<engine::ecs::Entity> value) override;

    engine::Handle<engine::Node> holdHandRoot;
    bool isInverseRotation = false;

private:
    TutorialService* tutorial_ = nullptr;
    engine::ecs::Ref<engine::ecs::Entity> boundEntity_;
    engine::ecs::ListenerHolder<GameEntity> holder_;
};

// Dims the list of spare cards while one of them waits for a place in the deck, so that the deck's cards stand out;
// a tap on the dimming puts the waiting card back.
class UseCandidateFadeBehaviour final : public engine::Script,
                                        public IEventListener,
                                        public IAnyUseCandidateListener,
                                        public IAnyUseCandidateRemovedListener {
public:
    explicit UseCandidateFadeBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<UseCandidateFadeBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyUseCandidate(CardEntity& entity) override;
    void OnAnyUseCandidateRemoved(CardEntity& entity) override { Hide(); }

    engine::Handle<engine::ui::Image> fade;
    engine::Handle<engine::ui::Button> unselectButton;
    float duration = 0.2f;
    float alpha = 0.6f;

private:
    void Hide();

    engine::ui::UiSystem& ui_;
    engine::ecs::ListenerHolder<CardEntity> holder_;
};

// The tutorial's dimming over a screen: it darkens everything and holds back its touches during the steps that point
// at one control, and clears when a step points at nothing or the tutorial ends.
class TutorialFadeBehaviour final : public engine::Script,
                                    public IEventListener,
                                    public IAnyTutorialListener,
                                    public IAnyTutorialRemovedListener {
public:
    explicit TutorialFadeBehaviour(engine::ui::UiSystem& ui) : ui_(ui) {}
    static void Describe(engine::TypeBuilder<TutorialFadeBehaviour>& type);

    void CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) override;
    void DestroyListeners() override;
    void OnAnyTutorial(GameEntity& entity, TutorialType tutorialType, TutorialStepInfo step) override;
    void OnAnyTutorialRemoved(GameEntity& entity) override { Fade(false); }

    engine::Handle<engine::ui::CanvasGroup> tutorialCanvas;
    float duration = 0.3f;
    bool isFadeOnTutorialSteps = false;
    std::vector<TutorialStepType> tutorialStepTypes;

private:
    void Apply(const TutorialStepInfo& step);
    void Fade(bool dim);

    engine::ui::UiSystem& ui_;
    engine::ecs::ListenerHolder<GameEntity> holder_;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/listener_holder.h"
#include "engine/ecs/ref.h"
#include "engine/scene/script.h"
#include "engine/tween/tween.h"
#include "game/core/views/event_listener.h"
#include "game/model/game.h"
#include "game/types/tutorial_step_type.h"

namespace engine {
class Canvas;
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class CanvasGroup;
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
// and the tapping hand stands on it when the step asks for the hand.
class TutorialHighlightBehaviour final : public engine::Script,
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

    engine::Handle<engine::Node> highlightedObject;
    bool isInverseRotation = false;
    std::vector<TutorialHighlightInfo> highlightInfos;

protected:
    void OnEnabled() override { Listen(); }
    void OnDisabled() override;

private:
    void SetTutorialHighlight(const TutorialHighlightInfo& info);
    void Listen();
    const TutorialHighlightInfo* InfoFor(TutorialStepType type) const;
    void ShowHandIfAsked(const TutorialStepInfo& step);
    void RemoveHighlight();

    engine::ui::UiSystem& ui_;
    Contexts* contexts_ = nullptr;
    TutorialService* tutorial_ = nullptr;
    engine::ecs::Ref<engine::ecs::Entity> highlightEntity_;
    engine::ecs::ListenerHolder<GameEntity> holder_;
    engine::Handle<engine::Canvas> canvas_;
    engine::Handle<engine::ui::CanvasGroup> touchBlock_;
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

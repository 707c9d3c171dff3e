#include "game/tutorial/tutorial_highlight_views.h"

#include <algorithm>
#include <string_view>

#include "engine/render/canvas.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/contexts.h"
#include "game/tutorial/tutorial_service.h"

namespace game {

namespace {

// The tutorial's own sorting layer, over everything a screen lifts for itself; on it the dimming draws at order -1,
// the mechanic at 0 and a lit control above both.
constexpr std::string_view HighlightSortingLayer = "Tutorial";
constexpr int HighlightSortingOrder = 1;

}  // namespace

void TutorialHighlightInfo::Describe(engine::TypeBuilder<TutorialHighlightInfo>& type) {
    type.Name("TutorialHighlightInfo")
        .Field("tutorialType", &TutorialHighlightInfo::tutorialType)
        .Field("isBlockRaycasts", &TutorialHighlightInfo::isBlockRaycasts)
        .Field("isUseTutorialStepCondition", &TutorialHighlightInfo::isUseTutorialStepCondition);
}

void TutorialHighlightBehaviour::Describe(engine::TypeBuilder<TutorialHighlightBehaviour>& type) {
    type.Name("TutorialHighlightBehaviour").Base<engine::Script>();
    type.Field("highlightedObject", &TutorialHighlightBehaviour::highlightedObject)
        .Required()
        .Field("handRoot", &TutorialHighlightBehaviour::handRoot)
        .Field("isInverseRotation", &TutorialHighlightBehaviour::isInverseRotation)
        .Field("highlightInfos", &TutorialHighlightBehaviour::highlightInfos)
        .Field("cloudClearArea", &TutorialHighlightBehaviour::cloudClearArea);
}

void TutorialHighlightBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    isBound_ = true;
    highlightEntity_ = engine::ecs::Ref<engine::ecs::Entity>(&entity);
    contexts_ = &game.contexts;
    tutorial_ = game.services.tutorialService();
    Listen();
}

void TutorialHighlightBehaviour::DestroyListeners() {
    holder_.Destroy();
    RemoveHighlight();
    highlightEntity_.Reset();
    isBound_ = false;
    contexts_ = nullptr;
    tutorial_ = nullptr;
}

void TutorialHighlightBehaviour::OnEnabled() {
    if (!isBound_) {
        const ViewServices* game = GameController::RunningGame();
        contexts_ = game != nullptr ? &game->contexts : nullptr;
        tutorial_ = game != nullptr ? game->services.tutorialService() : nullptr;
    }
    Listen();
}

// The steps are heard only while the control is shown; a control that comes into view during a step (a screen
// entered, a list filled) takes that step at once.
void TutorialHighlightBehaviour::Listen() {
    if (contexts_ == nullptr || !isActiveAndEnabled()) return;
    engine::Handle<TutorialHighlightBehaviour> self(this);
    GameEntity& holder = holder_.Create(*contexts_->game);
    holder.AddAnyTutorialListener(self);
    holder.AddAnyTutorialRemovedListener(self);
    holder.AddAnyTutorialHighlightCandidateListener(self);
    if (GameEntity* running = contexts_->game->tutorialEntity(); running != nullptr && !running->isFinished()) {
        OnAnyTutorial(*running, running->tutorial().tutorialType, running->tutorial().step);
    }
}

void TutorialHighlightBehaviour::OnDisabled() {
    holder_.Destroy();
    RemoveHighlight();
}

const TutorialHighlightInfo* TutorialHighlightBehaviour::InfoFor(TutorialStepType type) const {
    const auto found = std::ranges::find(highlightInfos, type, &TutorialHighlightInfo::tutorialType);
    return found == highlightInfos.end() ? nullptr : &*found;
}

void TutorialHighlightBehaviour::OnAnyTutorial(GameEntity&, TutorialType, TutorialStepInfo step) {
    const TutorialHighlightInfo* info = InfoFor(step.type);
    const auto accepted = [&] {
        if (!info->isUseTutorialStepCondition) return true;
        const ITutorialStepCondition* condition =
            tutorial_ != nullptr ? tutorial_->TryGetStepCondition(step.type) : nullptr;
        return highlightedObject && condition != nullptr && condition->CanHighlight(highlightEntity_.get(), step);
    };
    if (info == nullptr || !accepted()) {
        RemoveHighlight();
        return;
    }
    SetTutorialHighlight(*info);
    ShowHandIfAsked(*info, step);
}

// Another part of the game names a control for the running step: this one takes the light when it is named (no
// condition is asked), and gives it up when the hand goes to another, so that the hand leads to one lit control at a
// time (the map's chapter, once opened, leaves the light to its race).
void TutorialHighlightBehaviour::OnAnyTutorialHighlightCandidate(GameEntity& candidate,
                                                                 Ref<engine::ecs::Entity> value) {
    if (contexts_ == nullptr || !contexts_->game->hasTutorial()) return;
    if (value.get() != highlightEntity_.get()) {
        if (candidate.isTutorialHand()) RemoveHighlight();
        return;
    }
    const TutorialStepInfo& step = contexts_->game->tutorial().step;
    if (const TutorialHighlightInfo* info = InfoFor(step.type)) {
        SetTutorialHighlight(*info);
        ShowHandIfAsked(*info, step);
    }
}

// The hand shows what to press: a control lit only to be seen, which takes no touch (the car's card places while a
// spare card's Use is asked for), leaves it to the one lit beside it that does.
void TutorialHighlightBehaviour::ShowHandIfAsked(const TutorialHighlightInfo& info, const TutorialStepInfo& step) {
    if (step.isUseTutorialHand && !info.isBlockRaycasts && tutorial_ != nullptr && highlightedObject) {
        tutorial_->ShowTutorialHand(handRoot ? *handRoot : *highlightedObject, isInverseRotation);
    }
}

// The control takes a canvas of its own, sorted above the dimming on the tutorial's layer, and where the step blurs the
// game behind the mechanic, drawn with him over the blur, so that what he speaks of reads sharp; a control that is
// only shown lets the touches through to the dimming, which holds them.
void TutorialHighlightBehaviour::SetTutorialHighlight(const TutorialHighlightInfo& info) {
    engine::Node* object = highlightedObject.get();
    if (object == nullptr) return;
    if (!canvas_) {
        auto& canvas = object->AddScript<engine::Canvas>(ui_.graphics());
        canvas.SetOverrideSorting(true);
        canvas.SetSortingLayer(HighlightSortingLayer);
        canvas.SetSortingOrder(HighlightSortingOrder);
        canvas_ = engine::Handle<engine::Canvas>(&canvas);
    }
    canvas_->SetStage(TutorialData::IsBlurBehindMechanic(info.tutorialType) ? engine::CanvasStage::LateUi
                                                                            : engine::CanvasStage::Ui);
    if (info.isBlockRaycasts && !touchBlock_) {
        auto& group = object->AddScript<engine::ui::CanvasGroup>();
        group.SetBlocksRaycasts(false);
        touchBlock_ = engine::Handle<engine::ui::CanvasGroup>(&group);
    } else if (!info.isBlockRaycasts && touchBlock_) {
        touchBlock_->Destroy();
        touchBlock_ = {};
    }
}

// Only a highlight of its own is undone: a control that a step passed by keeps its scale, so a card that the garage's
// list has folded away stays out of sight instead of standing over the others.
void TutorialHighlightBehaviour::RemoveHighlight() {
    if (!canvas_ && !touchBlock_) return;
    if (touchBlock_) touchBlock_->Destroy();
    if (canvas_) canvas_->Destroy();
    touchBlock_ = {};
    canvas_ = {};
    if (engine::Node* object = highlightedObject.get()) object->SetLocalScale({1, 1, 1});
}

void TutorialScrollCardHighlightBehaviour::Describe(engine::TypeBuilder<TutorialScrollCardHighlightBehaviour>& type) {
    type.Name("TutorialScrollCardHighlightBehaviour").Base<TutorialHighlightBehaviour>();
}

void TutorialScrollCardHighlightBehaviour::SetTutorialHighlight(const TutorialHighlightInfo& info) {
    TutorialHighlightBehaviour::SetTutorialHighlight(info);
    if (auto* card = dynamic_cast<CardEntity*>(highlightEntity())) card->isTutorialHighlight(true);
}

// The mark goes with the highlight, so that the list scrolls to the card again the next time a step points at it.
void TutorialScrollCardHighlightBehaviour::RemoveHighlight() {
    TutorialHighlightBehaviour::RemoveHighlight();
    if (auto* card = dynamic_cast<CardEntity*>(highlightEntity()); card != nullptr && card->entityEnabled()) {
        card->isTutorialHighlight(false);
    }
}

void TutorialHandHoldBehaviour::Describe(engine::TypeBuilder<TutorialHandHoldBehaviour>& type) {
    type.Name("TutorialHandHoldBehaviour").Base<engine::Script>();
    type.Field("holdHandRoot", &TutorialHandHoldBehaviour::holdHandRoot)
        .Required()
        .Field("isInverseRotation", &TutorialHandHoldBehaviour::isInverseRotation);
}

void TutorialHandHoldBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    boundEntity_ = engine::ecs::Ref<engine::ecs::Entity>(&entity);
    tutorial_ = game.services.tutorialService();
    holder_.Create(*game.contexts.game)
        .AddAnyTutorialHighlightCandidateListener(engine::Handle<TutorialHandHoldBehaviour>(this));
}

void TutorialHandHoldBehaviour::DestroyListeners() {
    holder_.Destroy();
    boundEntity_.Reset();
}

void TutorialHandHoldBehaviour::OnAnyTutorialHighlightCandidate(GameEntity& entity, Ref<engine::ecs::Entity> value) {
    if (value.get() != boundEntity_.get() || !entity.isTutorialHand() || tutorial_ == nullptr || !holdHandRoot) return;
    tutorial_->ShowTutorialHand(*holdHandRoot, isInverseRotation);
}

void UseCandidateFadeBehaviour::Describe(engine::TypeBuilder<UseCandidateFadeBehaviour>& type) {
    type.Name("UseCandidateFadeBehaviour").Base<engine::Script>();
    type.Field("fade", &UseCandidateFadeBehaviour::fade)
        .Required()
        .Field("unselectButton", &UseCandidateFadeBehaviour::unselectButton)
        .Required()
        .Field("duration", &UseCandidateFadeBehaviour::duration)
        .Field("alpha", &UseCandidateFadeBehaviour::alpha);
}

void UseCandidateFadeBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    engine::Handle<UseCandidateFadeBehaviour> self(this);
    CardEntity& holder = holder_.Create(*game.contexts.card);
    holder.AddAnyUseCandidateListener(self);
    holder.AddAnyUseCandidateRemovedListener(self);
    Hide();
}

void UseCandidateFadeBehaviour::DestroyListeners() {
    holder_.Destroy();
    Hide();
}

// Only a spare card waiting for a place dims the list: a deck card that waits to be filled leaves it clear.
void UseCandidateFadeBehaviour::OnAnyUseCandidate(CardEntity& entity) {
    engine::ui::Image* image = fade.get();
    if (image == nullptr || entity.hasSlotHandler()) return;
    ui_.tweens().Kill(image);
    image->SetAlpha(0);
    image->node().SetActive(true);
    engine::ui::Fade(ui_.tweens(), *image, alpha, duration);
    if (unselectButton) unselectButton->SetInteractable(true);
}

void UseCandidateFadeBehaviour::Hide() {
    if (engine::ui::Image* image = fade.get()) {
        ui_.tweens().Kill(image);
        image->node().SetActive(false);
    }
    if (unselectButton) unselectButton->SetInteractable(false);
}

void TutorialFadeBehaviour::Describe(engine::TypeBuilder<TutorialFadeBehaviour>& type) {
    type.Name("TutorialFadeBehaviour").Base<engine::Script>();
    type.Field("tutorialCanvas", &TutorialFadeBehaviour::tutorialCanvas)
        .Required()
        .Field("duration", &TutorialFadeBehaviour::duration)
        .Field("isFadeOnTutorialSteps", &TutorialFadeBehaviour::isFadeOnTutorialSteps)
        .Field("tutorialStepTypes", &TutorialFadeBehaviour::tutorialStepTypes);
}

void TutorialFadeBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    engine::Handle<TutorialFadeBehaviour> self(this);
    GameEntity& holder = holder_.Create(*game.contexts.game);
    holder.AddAnyTutorialListener(self);
    holder.AddAnyTutorialRemovedListener(self);
    if (tutorialCanvas) {
        tutorialCanvas->SetAlpha(0);
        tutorialCanvas->SetBlocksRaycasts(false);
    }
    if (game.contexts.game->hasTutorial()) Apply(game.contexts.game->tutorial().step);
}

void TutorialFadeBehaviour::DestroyListeners() { holder_.Destroy(); }

void TutorialFadeBehaviour::OnAnyTutorial(GameEntity&, TutorialType, TutorialStepInfo step) { Apply(step); }

// A step that locks every card or waits for nothing leaves the screen clear; so does, where only some steps dim,
// any other step.
void TutorialFadeBehaviour::Apply(const TutorialStepInfo& step) {
    const bool clear =
        step.type == TutorialStepType::LockAllCards || step.type == TutorialStepType::EmptyStep ||
        (isFadeOnTutorialSteps && std::ranges::find(tutorialStepTypes, step.type) == tutorialStepTypes.end());
    Fade(!clear);
}

void TutorialFadeBehaviour::Fade(bool dim) {
    engine::ui::CanvasGroup* group = tutorialCanvas.get();
    if (group == nullptr) return;
    ui_.tweens().Kill(group);
    engine::ui::Fade(ui_.tweens(), *group, dim ? 1.0f : 0.0f, duration);
    group->SetBlocksRaycasts(dim);
}

}  // namespace game

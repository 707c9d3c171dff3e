/*
 * Turns taps in the garage and on tutorial controls into changes of shared state: the tutorial's
 * step, a lesson's completion flag, or the selection flags on card and shell entities. The
 * handlers are registered by name in Describe and find their target at the moment of the tap. The
 * next-step button goes through the running game, while the unselect buttons use the contexts kept
 * from CreateListeners until DestroyListeners clears them. Without a service, contexts or a chosen
 * entity, a tap changes nothing.
 */
#include "game/tutorial/tutorial_step_buttons.h"

#include "engine/types/type_builder.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/shell.h"
#include "game/tutorial/tutorial_announcer_views.h"
#include "game/tutorial/tutorial_service.h"

namespace game {

void LearnTutorialAhead(Services& services, TutorialType tutorialType) {
    TutorialService* tutorial = services.tutorialService();
    if (tutorial == nullptr) return;
    TutorialPrefsStorage& storage = tutorial->GetTutorialStorage(tutorialType);
    // Leaving early keeps the "skip" event to the call that sets the flag; a repeated call reports
    // nothing.
    if (storage.IsComplete()) return;
    storage.SetComplete();
    if (AnalyticsService* analytics = services.analyticsService()) {
        analytics->CreateTutorialFirebaseEvent(tutorialType, "skip");
    }
}

void TutorialNextStepBehaviour::Describe(engine::TypeBuilder<TutorialNextStepBehaviour>& type) {
    type.Name("TutorialNextStepBehaviour").Base<engine::Script>();
    type.Field("tutorialType", &TutorialNextStepBehaviour::tutorialType)
        .Field("stepIndex", &TutorialNextStepBehaviour::stepIndex);
    type.Handler("NextTutorialStep", &TutorialNextStepBehaviour::NextTutorialStep);
}

void TutorialNextStepBehaviour::NextTutorialStep() {
    const ViewServices* game = GameController::RunningGame();
    TutorialService* tutorial = game != nullptr ? game->services.tutorialService() : nullptr;
    if (tutorial == nullptr) return;
    // With (Map, 0) set, a tap while (Map, 1) runs stops here. At the default -1 the comparison is
    // skipped.
    if (stepIndex >= 0 && tutorial->RunningStep() != TutorialStateSave{tutorialType, stepIndex}) return;
    SetNextTutorialStep(game->contexts, *tutorial);
}

void UnselectBehaviour::Describe(engine::TypeBuilder<UnselectBehaviour>& type) {
    type.Name("UnselectBehaviour").Base<engine::Script>();
    type.Handler("UnselectCard", &UnselectBehaviour::UnselectCard)
        .Handler("RemoveUseCandidate", &UnselectBehaviour::RemoveUseCandidate)
        .Handler("UnselectShell", &UnselectBehaviour::UnselectShell);
}

// The entity is not kept, since each handler looks up the current choice when tapped.
void UnselectBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) { contexts_ = &game.contexts; }

void UnselectBehaviour::UnselectCard() {
    if (contexts_ == nullptr) return;
    if (CardEntity* card = contexts_->card->selectedEntity()) card->isSelected(false);
}

void UnselectBehaviour::RemoveUseCandidate() {
    if (contexts_ == nullptr) return;
    if (CardEntity* card = contexts_->card->useCandidateEntity()) card->isUseCandidate(false);
}

void UnselectBehaviour::UnselectShell() {
    if (contexts_ == nullptr) return;
    if (ShellEntity* shell = contexts_->shell->selectedEntity()) shell->isSelected(false);
}

}  // namespace game

/*
 * Connects two view scripts to the start sequence. A tap on the play button passes a row of guards
 * and hands the marker's race to StartMapRace; the level warning's two handlers advance or stop
 * the sequence running on the map context. Each script borrows its contexts when its listeners are
 * created and drops them when they are destroyed, so a tap outside that span does nothing.
 */
#include "game/progression/race_start/race_start_views.h"

#include "engine/resources/script_types.h"
#include "engine/ui/button.h"
#include "game/model/contexts.h"
#include "game/progression/race_start/race_start_sequence.h"

namespace game {

void RaceStartButtonBehaviour::Describe(engine::TypeBuilder<RaceStartButtonBehaviour>& type) {
    type.Name("RaceStartButtonBehaviour").Base<engine::Script>();
    type.Field("startButton", &RaceStartButtonBehaviour::startButton);
    type.Handler("StartButton_OnClick", &RaceStartButtonBehaviour::StartButton_OnClick);
}

// The cast is to a reference, so an entity that is not a MapEntity throws std::bad_cast here
// instead of leaving the marker empty.
void RaceStartButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    marker_ = engine::ecs::Ref<MapEntity>(&dynamic_cast<MapEntity&>(entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
    if (startButton) startButton->SetInteractable(!marker_->isUnavailable());
}

void RaceStartButtonBehaviour::DestroyListeners() {
    marker_.Reset();
    contexts_ = nullptr;
    services_ = nullptr;
}

void RaceStartButtonBehaviour::StartButton_OnClick() {
    if (!contexts_ || !marker_ || !marker_->entityEnabled() || !marker_->hasRaceData()) return;
    if (marker_->isUnavailable()) return;
    if (contexts_->map->hasStartSequence()) return;
    StartMapRace(*contexts_, *services_, *marker_->raceData().value);
}

void ShellLevelWarningPopupBehaviour::Describe(engine::TypeBuilder<ShellLevelWarningPopupBehaviour>& type) {
    type.Name("ShellLevelWarningPopupBehaviour").Base<engine::Script>();
    type.Handler("ContinueButton_OnClick", &ShellLevelWarningPopupBehaviour::ContinueButton_OnClick)
        .Handler("StopStartSequence", &ShellLevelWarningPopupBehaviour::StopStartSequence);
}

void ShellLevelWarningPopupBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    map_ = game.contexts.map.get();
}

void ShellLevelWarningPopupBehaviour::ContinueButton_OnClick() {
    if (map_) AdvanceStartSequence(*map_);
}

void ShellLevelWarningPopupBehaviour::StopStartSequence() {
    // The qualifier is needed: inside the class the bare name finds this member, which takes no
    // argument, and hides the free function.
    if (map_) game::StopStartSequence(*map_);
}

void RegisterRaceStartScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<RaceStartButtonBehaviour>(types);
    engine::AddScriptType<ShellLevelWarningPopupBehaviour>(types);
}

}  // namespace game

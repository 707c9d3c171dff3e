/*
 * Keeps features in three owning lists and runs each list in the order its features were added.
 * Life-cycle calls walk all three lists, whereas Execute and Cleanup walk the one for the given
 * update. Features registered to follow the physics steps also run behind the fixed list, and a
 * flag set by the fixed Cleanup and cleared by the frame's Execute tells CatchUpBeforeFixedStep
 * whether a step has already ended.
 */
#include "game/core/game_state_features_controller.h"

#include "engine/ecs/systems.h"

namespace game {

GameStateFeaturesController::GameStateFeaturesController(std::size_t capacity) {
    fixedUpdateFeatures_.reserve(capacity);
    updateFeatures_.reserve(capacity);
    lateUpdateFeatures_.reserve(capacity);
}

GameStateFeaturesController::~GameStateFeaturesController() = default;

// The returned reference stays good when the list grows past its reserved capacity: the vector
// moves the owning pointers, not the features.
engine::ecs::System& GameStateFeaturesController::AddFixedUpdateFeature(std::unique_ptr<engine::ecs::System> feature) {
    return *fixedUpdateFeatures_.emplace_back(std::move(feature));
}

engine::ecs::System& GameStateFeaturesController::AddUpdateFeature(std::unique_ptr<engine::ecs::System> feature) {
    return *updateFeatures_.emplace_back(std::move(feature));
}

engine::ecs::System& GameStateFeaturesController::AddLateUpdateFeature(std::unique_ptr<engine::ecs::System> feature) {
    return *lateUpdateFeatures_.emplace_back(std::move(feature));
}

void GameStateFeaturesController::AlsoRunAfterFixedSteps(engine::ecs::System& feature) {
    afterFixedSteps_.push_back(&feature);
}

template <class Step>
void GameStateFeaturesController::ForEachFeature(Step step) {
    // TearDown goes forward through the lists too, not in reverse. The entries of afterFixedSteps_
    // are not walked here, since their owning list already covers them and they would be
    // initialised twice.
    for (Features* list : {&fixedUpdateFeatures_, &updateFeatures_, &lateUpdateFeatures_}) {
        for (const auto& feature : *list) step(*feature);
    }
}

GameStateFeaturesController::Features& GameStateFeaturesController::ListOf(UpdateType updateType) {
    switch (updateType) {
        case UpdateType::Fixed: return fixedUpdateFeatures_;
        case UpdateType::Update: return updateFeatures_;
        case UpdateType::Late: break;
    }
    return lateUpdateFeatures_;
}

void GameStateFeaturesController::ActivateReactiveSystems() {
    ForEachFeature([](engine::ecs::System& feature) { feature.ActivateReactiveSystems(); });
}

void GameStateFeaturesController::DeactivateReactiveSystems() {
    ForEachFeature([](engine::ecs::System& feature) { feature.DeactivateReactiveSystems(); });
}

void GameStateFeaturesController::Initialize() {
    ForEachFeature([](engine::ecs::System& feature) { feature.Initialize(); });
}

void GameStateFeaturesController::TearDown() {
    ForEachFeature([](engine::ecs::System& feature) { feature.TearDown(); });
}

void GameStateFeaturesController::Execute(UpdateType updateType) {
    if (updateType == UpdateType::Update) stepEndedInFrame_ = false;
    for (const auto& feature : ListOf(updateType)) feature->Execute();
    if (updateType != UpdateType::Fixed) return;
    for (engine::ecs::System* feature : afterFixedSteps_) feature->Execute();
}

void GameStateFeaturesController::Cleanup(UpdateType updateType) {
    for (const auto& feature : ListOf(updateType)) feature->Cleanup();
    if (updateType != UpdateType::Fixed) return;
    for (engine::ecs::System* feature : afterFixedSteps_) feature->Cleanup();
    stepEndedInFrame_ = true;
}

// With two steps in one frame, the first finds the flag false and returns; its Cleanup sets the
// flag, so the second runs the features again.
void GameStateFeaturesController::CatchUpBeforeFixedStep() {
    if (!stepEndedInFrame_) return;
    for (engine::ecs::System* feature : afterFixedSteps_) feature->Execute();
}

}  // namespace game

/*
 * Passes every lifecycle step on to the child systems in the order they were added, and runs
 * systems whose entities come from several collectors. Such a run filters each collector's
 * entities into one shared buffer, empties that collector, and then hands the whole buffer to the
 * subclass's step in a single call.
 */
#include "engine/ecs/systems.h"

#include <algorithm>

#include "engine/ecs/reactive_system.h"

namespace engine::ecs {

System& Systems::Add(std::unique_ptr<System> system) {
    children_.push_back(std::move(system));
    return *children_.back();
}

void Systems::Initialize() {
    for (auto& system : children_) system->Initialize();
}

void Systems::Execute() {
    for (auto& system : children_) system->Execute();
}

void Systems::Cleanup() {
    for (auto& system : children_) system->Cleanup();
}

void Systems::TearDown() {
    for (auto& system : children_) system->TearDown();
}

void Systems::ActivateReactiveSystems() {
    for (auto& system : children_) system->ActivateReactiveSystems();
}

void Systems::DeactivateReactiveSystems() {
    for (auto& system : children_) system->DeactivateReactiveSystems();
}

void Systems::ClearReactiveSystems() {
    for (auto& system : children_) system->ClearReactiveSystems();
}

MultiReactiveSystem::MultiReactiveSystem(std::vector<std::unique_ptr<CollectorBase>> collectors)
    : collectors_(std::move(collectors)) {}

void MultiReactiveSystem::Execute() {
    for (auto& collector : collectors_) {
        if (collector->count() == 0) continue;
        // Entities kept from earlier collectors lie before this index and have already passed the
        // filter. With 3 kept and 2 appended, only positions 3 and 4 are tested.
        const std::size_t first = buffer_.size();
        collector->AppendCollected(buffer_);
        auto kept = std::remove_if(buffer_.begin() + static_cast<std::ptrdiff_t>(first), buffer_.end(),
                                   [this](const Ref<Entity>& entity) { return !Filter(*entity); });
        buffer_.erase(kept, buffer_.end());
        // Emptied before the step runs, so that what the step itself causes to be collected waits
        // for the next run.
        collector->ClearCollectedEntities();
    }
    detail::ClearOnExit<std::vector<Ref<Entity>>> clear{buffer_};
    if (!buffer_.empty()) Execute(std::span<const Ref<Entity>>(buffer_));
}

void MultiReactiveSystem::ActivateReactiveSystems() {
    for (auto& collector : collectors_) collector->Activate();
}

void MultiReactiveSystem::DeactivateReactiveSystems() {
    for (auto& collector : collectors_) collector->Deactivate();
}

void MultiReactiveSystem::ClearReactiveSystems() {
    for (auto& collector : collectors_) collector->ClearCollectedEntities();
}

}  // namespace engine::ecs

/*
 * Turns group events into a list of distinct entities: while active, each watch observes its group
 * and passes matching entities to Collect, which drops repeats by entity slot.
 */
#include "engine/ecs/collector.h"

namespace engine::ecs {

CollectorBase::CollectorBase(std::vector<std::pair<std::shared_ptr<GroupBase>, GroupEvent>> triggers) {
    for (auto& [group, event] : triggers) {
        auto watch = std::make_unique<Watch>();
        watch->collector = this;
        watch->group = std::move(group);
        watch->event = event;
        watches_.push_back(std::move(watch));
    }
}

// Does not clear, because Drop is pure virtual here; the derived destructor does that through
// Deactivate.
CollectorBase::~CollectorBase() {
    if (!active_) return;
    for (auto& watch : watches_) watch->group->RemoveObserver(*watch);
}

void CollectorBase::Activate() {
    if (active_) return;
    active_ = true;
    for (auto& watch : watches_) watch->group->AddObserver(*watch);
}

void CollectorBase::Deactivate() {
    if (!active_) return;
    active_ = false;
    for (auto& watch : watches_) watch->group->RemoveObserver(*watch);
    ClearCollectedEntities();
}

void CollectorBase::ClearCollectedEntities() {
    // Resets just the flags that were set, so slots_ must still be filled here.
    for (auto slot : slots_) collected_[slot] = false;
    slots_.clear();
    Drop();
}

void CollectorBase::Collect(Entity& entity) {
    const auto slot = entity.entitySlot();
    // Slot 5 on an empty vector grows it to six flags.
    if (slot >= collected_.size()) collected_.resize(slot + 1, false);
    if (collected_[slot]) return;
    collected_[slot] = true;
    slots_.push_back(slot);
    Keep(entity);
}

}  // namespace engine::ecs

/*
 * Keeps the set of matching entities and tells observers about changes. HandleEntity asks the
 * matcher again after a change, UpdateEntity reports a replace on a member without touching the
 * set, and RemoveEntity drops a member without asking the matcher. Where membership changes, the
 * set is altered first, so observers already see the new state.
 */
#include "engine/ecs/group.h"

#include <algorithm>

#include "engine/ecs/error.h"

namespace engine::ecs {

GroupBase::GroupBase(Matcher matcher) : matcher_(std::move(matcher)) {}

std::string GroupBase::ToString() const { return "Group(" + matcher_.ToString() + ")"; }

void GroupBase::AddObserver(GroupObserver& observer) { observers_.push_back(&observer); }

void GroupBase::RemoveObserver(GroupObserver& observer) { std::erase(observers_, &observer); }

void GroupBase::HandleEntitySilently(Entity& entity) {
    if (matcher_.Matches(entity)) {
        entities_.Add(entity);
    } else {
        entities_.Remove(entity);
    }
}

void GroupBase::HandleEntity(Entity& entity, int index, Component* component) {
    if (matcher_.Matches(entity)) {
        // Stopping here when the set did not change means observers hear of real joins only.
        if (!entities_.Add(entity)) return;
        // Walking by index stays valid if an observer registers another one and the vector
        // reallocates; the newcomer is called in this same pass.
        for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnEntityAdded(entity, index, component);
    } else {
        if (!entities_.Remove(entity)) return;
        for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnEntityRemoved(entity, index, component);
    }
}

void GroupBase::UpdateEntity(Entity& entity, int index, Component* previous, Component* next) {
    if (!entities_.Contains(entity)) return;
    // Each phase reaches all observers before the next begins: with A and B, both hear the
    // removal, then both the addition, then both the update.
    for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnEntityRemoved(entity, index, previous);
    for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnEntityAdded(entity, index, next);
    for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnEntityUpdated(entity, index, previous, next);
}

void GroupBase::RemoveEntity(Entity& entity) {
    if (!entities_.Remove(entity)) return;
    // Index -1 and a null component show that no particular component caused the removal.
    for (std::size_t i = 0; i < observers_.size(); ++i) observers_[i]->OnEntityRemoved(entity, -1, nullptr);
}

Entity* GroupBase::SingleEntityBase() const {
    if (entities_.size() > 1) {
        throw EntityError("Cannot get the single entity from " + ToString() + "!\nGroup contains " +
                              std::to_string(entities_.size()) + " entities.",
                          "Make sure that only one entity of the context carries the component.");
    }
    return entities_.First();
}

}  // namespace engine::ecs

#include "engine/ecs/entity_set.h"

#include "engine/ecs/entity.h"

namespace engine::ecs::detail {

bool EntitySet::Add(Entity& entity) {
    const auto slot = entity.entitySlot();
    if (slot >= positions_.size()) positions_.resize(slot + 1, 0);
    if (positions_[slot] != 0) return false;
    items_.push_back(&entity);
    positions_[slot] = static_cast<std::uint32_t>(items_.size());
    ++count_;
    return true;
}

bool EntitySet::Remove(Entity& entity) {
    const auto slot = entity.entitySlot();
    if (slot >= positions_.size() || positions_[slot] == 0) return false;
    items_[positions_[slot] - 1] = nullptr;
    positions_[slot] = 0;
    --count_;
    if (walking_ == 0) CompactIfSparse();
    return true;
}

bool EntitySet::Contains(const Entity& entity) const {
    const auto slot = entity.entitySlot();
    return slot < positions_.size() && positions_[slot] != 0;
}

Entity* EntitySet::First() const {
    for (Entity* entity : items_) {
        if (entity) return entity;
    }
    return nullptr;
}

void EntitySet::CompactIfSparse() const {
    const std::size_t holes = items_.size() - count_;
    if (holes == 0) return;
    if (count_ != 0 && (holes < 32 || holes < count_)) return;
    std::size_t kept = 0;
    for (Entity* entity : items_) {
        if (!entity) continue;
        items_[kept++] = entity;
        positions_[entity->entitySlot()] = static_cast<std::uint32_t>(kept);
    }
    items_.resize(kept);
}

}  // namespace engine::ecs::detail

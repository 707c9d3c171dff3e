#pragma once

#include <cstddef>
#include <span>
#include <unordered_set>
#include <vector>

#include "engine/ecs/entity.h"
#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"

namespace game {

// Several contexts' groups read as one, for systems that treat entities of many kinds alike (everything that can be
// slowed down, everything that aims at a car). Entities come as the base of every entity; a caller reaches its
// capability through the entity's own class.
class MultiContextGroup {
public:
    // Groups are added once, when the system is built; they must outlive this object.
    void Add(const engine::ecs::GroupBase& group) { groups_.push_back(&group); }

    std::size_t count() const {
        std::size_t total = 0;
        for (const auto* group : groups_) total += group->count();
        return total;
    }

    // Every entity of every group once, in no fixed order, in the caller's buffer (emptied first): walk it while
    // changing the groups.
    std::span<const engine::ecs::Ref<engine::ecs::Entity>> GetEntities(
        std::vector<engine::ecs::Ref<engine::ecs::Entity>>& buffer) {
        seen_.clear();
        buffer.clear();
        ForEach([&](engine::ecs::Entity& entity) {
            if (seen_.insert(&entity).second) buffer.emplace_back(entity);
        });
        return buffer;
    }

    // Group after group, each in its own order; the groups must not change meanwhile.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        for (const auto* group : groups_) group->members().ForEach([&](engine::ecs::Entity& entity) { visit(entity); });
    }

private:
    std::vector<const engine::ecs::GroupBase*> groups_;
    std::unordered_set<const engine::ecs::Entity*> seen_;
};

}  // namespace game

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::ecs {

class Entity;

namespace detail {

// The entities of a group or a context, in the order they joined. Adding, removing and testing cost a constant time;
// a removal leaves a hole that is closed later, never while someone walks the set, so a walk may add and remove.
class EntitySet {
public:
    bool Add(Entity& entity);
    bool Remove(Entity& entity);
    bool Contains(const Entity& entity) const;
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Entity* First() const;

    // Calls `visit` on each member in order, members added meanwhile included.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        ++walking_;
        struct Done {
            const EntitySet& set;
            ~Done() {
                if (--set.walking_ == 0) set.CompactIfSparse();
            }
        } done{*this};
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (Entity* entity = items_[i]) visit(*entity);
        }
    }

private:
    void CompactIfSparse() const;

    mutable std::vector<Entity*> items_;
    mutable std::vector<std::uint32_t> positions_;  // by entity slot: position in items_ plus one, 0 when absent
    std::size_t count_ = 0;
    mutable int walking_ = 0;
};

}  // namespace detail
}  // namespace engine::ecs

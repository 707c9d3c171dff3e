#pragma once

#include <vector>

#include "engine/ecs/group.h"
#include "engine/ecs/ref.h"

namespace game {

// Queries over an entity group in its own order. The predicate and action must not change the group's membership;
// a caller that does collects with FindAll first.
class IGroupExtension {
public:
    template <class E, class Predicate>
    static int Count(const engine::ecs::Group<E>& group, const Predicate& predicate) {
        int count = 0;
        group.ForEach([&](E& entity) {
            if (predicate(entity)) ++count;
        });
        return count;
    }

    // The first entity for which the predicate holds; none when there is none.
    template <class E, class Predicate>
    static engine::ecs::Ref<E> Find(const engine::ecs::Group<E>& group, const Predicate& predicate) {
        engine::ecs::Ref<E> found;
        group.ForEach([&](E& entity) {
            if (!found && predicate(entity)) found = engine::ecs::Ref<E>(entity);
        });
        return found;
    }

    template <class E, class Predicate>
    static std::vector<engine::ecs::Ref<E>>& FindAll(const engine::ecs::Group<E>& group, const Predicate& predicate,
                                                     std::vector<engine::ecs::Ref<E>>& buffer) {
        buffer.clear();
        group.ForEach([&](E& entity) {
            if (predicate(entity)) buffer.emplace_back(entity);
        });
        return buffer;
    }
    template <class E, class Predicate>
    static std::vector<engine::ecs::Ref<E>> FindAll(const engine::ecs::Group<E>& group, const Predicate& predicate) {
        std::vector<engine::ecs::Ref<E>> found;
        FindAll(group, predicate, found);
        return found;
    }

    template <class E, class Predicate, class Action>
    static void PerformActionForAll(const engine::ecs::Group<E>& group, const Predicate& predicate,
                                    const Action& action) {
        group.ForEach([&](E& entity) {
            if (predicate(entity)) action(entity);
        });
    }
};

}  // namespace game

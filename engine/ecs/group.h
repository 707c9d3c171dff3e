#pragma once

#include <span>
#include <vector>

#include "engine/ecs/entity.h"
#include "engine/ecs/entity_set.h"
#include "engine/ecs/matcher.h"

namespace engine::ecs {

// Hears a group's changes: collectors and entity indices. A replace on an entity that stays in the group comes as a
// removal with the old component, an addition with the new one, and an update with both.
class GroupObserver {
public:
    virtual void OnEntityAdded(Entity& entity, int index, Component* component) = 0;
    virtual void OnEntityRemoved(Entity& entity, int index, Component* component) = 0;
    virtual void OnEntityUpdated(Entity& entity, int index, Component* previous, Component* next) {}

protected:
    ~GroupObserver() = default;
};

// The entities of a context that match one matcher, kept current by the context, in the order they joined.
class GroupBase {
public:
    explicit GroupBase(Matcher matcher);
    GroupBase(const GroupBase&) = delete;
    GroupBase& operator=(const GroupBase&) = delete;
    virtual ~GroupBase() = default;

    const Matcher& matcher() const { return matcher_; }
    std::size_t count() const { return entities_.size(); }
    bool ContainsEntity(const Entity& entity) const { return entities_.Contains(entity); }
    std::string ToString() const;

    void AddObserver(GroupObserver& observer);
    void RemoveObserver(GroupObserver& observer);

    // Kept current by the context.
    void HandleEntitySilently(Entity& entity);
    void HandleEntity(Entity& entity, int index, Component* component);
    void UpdateEntity(Entity& entity, int index, Component* previous, Component* next);
    void RemoveEntity(Entity& entity);

    // The members in order, as the base of every entity.
    const detail::EntitySet& members() const { return entities_; }

protected:
    Entity* SingleEntityBase() const;

private:
    Matcher matcher_;
    detail::EntitySet entities_;
    std::vector<GroupObserver*> observers_;
};

template <class E>
class Group final : public GroupBase {
public:
    using GroupBase::GroupBase;

    // The one entity of the group, or null when it is empty; more than one is an EntityError.
    E* GetSingleEntity() const { return static_cast<E*>(SingleEntityBase()); }

    // A snapshot in the caller's buffer, which is emptied first: walk it while adding, removing and destroying.
    std::span<const Ref<E>> GetEntities(std::vector<Ref<E>>& buffer) const {
        buffer.clear();
        members().ForEach([&](Entity& entity) { buffer.emplace_back(static_cast<E&>(entity)); });
        return buffer;
    }

    // Walks the members in order without a copy; members added meanwhile are visited, removed ones skipped.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        members().ForEach([&](Entity& entity) { visit(static_cast<E&>(entity)); });
    }
};

}  // namespace engine::ecs

#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ecs/collector.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/entity_set.h"
#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"

namespace engine::ecs {

class EntityIndexBase;

// Marks the components of one context; each context has one, named after it.
struct ContextAttribute {
    std::string_view contextName;
};

// A context's name and its components' names by index; errors and text forms use them.
struct ContextInfo {
    std::string name;
    std::span<const std::string_view> componentNames;
};

// The base of every context: it creates, owns and reuses its entities, pools their components per index, and keeps
// one group per distinct matcher current as components come and go.
class ContextBase {
public:
    ContextBase(int totalComponents, int startCreationIndex, ContextInfo info);
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;
    virtual ~ContextBase();

    const ContextInfo& contextInfo() const { return info_; }
    const std::string& ToString() const { return info_.name; }
    int totalComponents() const { return totalComponents_; }
    std::string_view ComponentName(int index) const;
    std::size_t entityCount() const { return entities_.size(); }
    int reusableEntitiesCount() const { return static_cast<int>(reusable_.size()); }
    int retainedEntitiesCount() const;
    bool HasEntity(const Entity& entity) const { return entities_.Contains(entity); }

    std::vector<Component*>& GetComponentPool(int index) { return pools_.at(static_cast<std::size_t>(index)); }

    void AddEntityIndex(std::unique_ptr<EntityIndexBase> index);
    EntityIndexBase& GetEntityIndex(std::string_view name) const;

    void DestroyAllEntities();
    // Destroys every entity and starts the creation index over.
    void Reset();

protected:
    Entity& CreateEntityBase();
    std::shared_ptr<GroupBase> GetGroupBase(const Matcher& matcher);
    const detail::EntitySet& liveEntities() const { return entities_; }

private:
    friend class Entity;
    friend void detail::Release(Entity*) noexcept;

    virtual std::unique_ptr<Entity> MakeEntity() const = 0;
    virtual std::shared_ptr<GroupBase> MakeGroup(const Matcher& matcher) const = 0;

    void ComponentAdded(Entity& entity, int index, Component* component);
    void ComponentRemoved(Entity& entity, int index, Component* component);
    void ComponentReplaced(Entity& entity, int index, Component* previous, Component* next);
    void EntityDestroyed(Entity& entity);
    void Recycle(Entity& entity);
    Component& Adopt(std::unique_ptr<Component> component);

    struct MatcherHash {
        std::size_t operator()(const Matcher& matcher) const { return matcher.Hash(); }
    };

    int totalComponents_;
    int startCreationIndex_;
    int creationIndex_;
    ContextInfo info_;
    std::vector<std::unique_ptr<Entity>> owned_;  // by slot
    std::vector<Entity*> reusable_;
    detail::EntitySet entities_;
    std::vector<std::vector<Component*>> pools_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unordered_map<Matcher, std::shared_ptr<GroupBase>, MatcherHash> groups_;
    std::vector<std::vector<GroupBase*>> groupsForIndex_;
    std::vector<std::unique_ptr<EntityIndexBase>> indices_;
};

// A context over one entity class.
template <class E>
class Context : public ContextBase {
public:
    using ContextBase::ContextBase;

    E& CreateEntity() { return static_cast<E&>(CreateEntityBase()); }

    // The group for a matcher: one per distinct matcher, made on the first request and kept current.
    Group<E>& GetGroup(const Matcher& matcher) { return static_cast<Group<E>&>(*GetGroupBase(matcher)); }
    std::shared_ptr<Group<E>> GetSharedGroup(const Matcher& matcher) {
        return std::static_pointer_cast<Group<E>>(GetGroupBase(matcher));
    }

    std::unique_ptr<Collector<E>> CreateCollector(std::initializer_list<Trigger> triggers) {
        std::vector<std::pair<std::shared_ptr<GroupBase>, GroupEvent>> groups;
        for (const Trigger& trigger : triggers) groups.emplace_back(GetGroupBase(*trigger.matcher), trigger.event);
        return std::make_unique<Collector<E>>(std::move(groups));
    }

    std::span<const Ref<E>> GetEntities(std::vector<Ref<E>>& buffer) const {
        buffer.clear();
        liveEntities().ForEach([&](Entity& entity) { buffer.emplace_back(static_cast<E&>(entity)); });
        return buffer;
    }

private:
    std::unique_ptr<Entity> MakeEntity() const override { return std::make_unique<E>(); }
    std::shared_ptr<GroupBase> MakeGroup(const Matcher& matcher) const override {
        return std::make_shared<Group<E>>(matcher);
    }
};

}  // namespace engine::ecs

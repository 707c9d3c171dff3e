#include "engine/ecs/context.h"

#include <algorithm>

#include "engine/ecs/entity_index.h"
#include "engine/ecs/error.h"

namespace engine::ecs {

ContextBase::ContextBase(int totalComponents, int startCreationIndex, ContextInfo info)
    : totalComponents_(totalComponents),
      startCreationIndex_(startCreationIndex),
      creationIndex_(startCreationIndex),
      info_(std::move(info)),
      pools_(static_cast<std::size_t>(totalComponents)),
      groupsForIndex_(static_cast<std::size_t>(totalComponents)) {}

ContextBase::~ContextBase() {
    indices_.clear();
    DestroyAllEntities();
    // Entities that Refs still name outlive the context; the last Ref frees them.
    for (auto& entity : owned_) {
        if (entity && entity->retainCount_ > 0) {
            entity->context_ = nullptr;
            entity.release();
        }
    }
}

std::string_view ContextBase::ComponentName(int index) const {
    const auto at = static_cast<std::size_t>(index);
    return at < info_.componentNames.size() ? info_.componentNames[at] : std::string_view("?");
}

int ContextBase::retainedEntitiesCount() const {
    int count = 0;
    for (const auto& entity : owned_) count += (entity && !entity->enabled_ && entity->retainCount_ > 0) ? 1 : 0;
    return count;
}

Entity& ContextBase::CreateEntityBase() {
    Entity* entity;
    if (!reusable_.empty()) {
        entity = reusable_.back();
        reusable_.pop_back();
    } else {
        owned_.push_back(MakeEntity());
        entity = owned_.back().get();
        entity->slot_ = static_cast<std::uint32_t>(owned_.size() - 1);
        entity->context_ = this;
        entity->components_.assign(static_cast<std::size_t>(totalComponents_), nullptr);
    }
    entity->creationIndex_ = creationIndex_++;
    entity->enabled_ = true;
    entities_.Add(*entity);
    return *entity;
}

void ContextBase::Recycle(Entity& entity) { reusable_.push_back(&entity); }

Component& ContextBase::Adopt(std::unique_ptr<Component> component) {
    components_.push_back(std::move(component));
    return *components_.back();
}

void ContextBase::DestroyAllEntities() {
    std::vector<Ref<Entity>> all;
    entities_.ForEach([&](Entity& entity) { all.emplace_back(&entity); });
    for (const auto& entity : all) {
        if (entity->entityEnabled()) entity->Destroy();
    }
}

void ContextBase::Reset() {
    DestroyAllEntities();
    creationIndex_ = startCreationIndex_;
}

std::shared_ptr<GroupBase> ContextBase::GetGroupBase(const Matcher& matcher) {
    auto found = groups_.find(matcher);
    if (found != groups_.end()) return found->second;
    auto group = MakeGroup(matcher);
    entities_.ForEach([&](Entity& entity) { group->HandleEntitySilently(entity); });
    for (int index : matcher.indices()) groupsForIndex_.at(static_cast<std::size_t>(index)).push_back(group.get());
    groups_.emplace(matcher, group);
    return group;
}

void ContextBase::ComponentAdded(Entity& entity, int index, Component* component) {
    for (GroupBase* group : groupsForIndex_[static_cast<std::size_t>(index)])
        group->HandleEntity(entity, index, component);
}

void ContextBase::ComponentRemoved(Entity& entity, int index, Component* component) {
    for (GroupBase* group : groupsForIndex_[static_cast<std::size_t>(index)])
        group->HandleEntity(entity, index, component);
}

void ContextBase::ComponentReplaced(Entity& entity, int index, Component* previous, Component* next) {
    for (GroupBase* group : groupsForIndex_[static_cast<std::size_t>(index)]) {
        group->UpdateEntity(entity, index, previous, next);
    }
}

void ContextBase::EntityDestroyed(Entity& entity) {
    entities_.Remove(entity);
    // Groups that match an entity without components (none-of matchers) let it go as well.
    for (auto& [matcher, group] : groups_) {
        if (group->ContainsEntity(entity)) group->RemoveEntity(entity);
    }
}

void ContextBase::AddEntityIndex(std::unique_ptr<EntityIndexBase> index) {
    for (const auto& existing : indices_) {
        if (existing->name() == index->name()) {
            throw EntityError("Cannot add entity index '" + index->name() + "' to context '" + info_.name + "'!",
                              "An entity index with this name has already been added.");
        }
    }
    indices_.push_back(std::move(index));
}

EntityIndexBase& ContextBase::GetEntityIndex(std::string_view name) const {
    for (const auto& index : indices_) {
        if (index->name() == name) return *index;
    }
    throw EntityError("Cannot get entity index '" + std::string(name) + "' from context '" + info_.name + "'!",
                      "No entity index with this name has been added.");
}

}  // namespace engine::ecs

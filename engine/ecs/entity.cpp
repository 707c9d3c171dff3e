#include "engine/ecs/entity.h"

#include <string>

#include "engine/ecs/context.h"
#include "engine/ecs/error.h"

namespace engine::ecs {

namespace detail {

void Retain(Entity* entity) noexcept {
    if (entity) ++entity->retainCount_;
}

void Release(Entity* entity) noexcept {
    if (!entity || --entity->retainCount_ > 0 || entity->enabled_) return;
    if (entity->context_) {
        entity->context_->Recycle(*entity);
    } else {
        delete entity;  // its context is gone and this was the last reference
    }
}

}  // namespace detail

namespace {

std::string NameOf(const Entity& entity, int index) {
    if (auto* context = entity.entityContext()) return std::string(context->ComponentName(index));
    return std::to_string(index);
}

}  // namespace

bool Entity::HasComponents(std::span<const int> indices) const {
    for (int index : indices) {
        if (!HasComponent(index)) return false;
    }
    return true;
}

bool Entity::HasAnyComponent(std::span<const int> indices) const {
    for (int index : indices) {
        if (HasComponent(index)) return true;
    }
    return false;
}

Component& Entity::GetComponent(int index) const {
    if (!HasComponent(index)) {
        throw EntityError("Cannot get component '" + NameOf(*this, index) + "' from " + ToString() + "!",
                          "You should check if an entity has the component before getting it.");
    }
    return *components_[static_cast<std::size_t>(index)];
}

std::vector<int> Entity::GetComponentIndices() const {
    std::vector<int> indices;
    for (int index = 0; index < totalComponents(); ++index) {
        if (components_[static_cast<std::size_t>(index)]) indices.push_back(index);
    }
    return indices;
}

std::vector<Component*>& Entity::GetComponentPool(int index) const {
    if (!context_) throw EntityError("Cannot pool components of " + ToString() + "!", "Its context is gone.");
    return context_->GetComponentPool(index);
}

Component* Entity::PopPooled(int index) {
    auto& pool = GetComponentPool(index);
    if (pool.empty()) return nullptr;
    Component* component = pool.back();
    pool.pop_back();
    return component;
}

Component& Entity::Adopt(std::unique_ptr<Component> component) { return context_->Adopt(std::move(component)); }

void Entity::CheckEnabled(const char* action, int index) const {
    if (enabled_) return;
    throw EntityError(
        std::string("Cannot ") + action + " component '" + NameOf(*this, index) + "' on " + ToString() + "!",
        "The entity has already been destroyed. You cannot change a destroyed entity.");
}

void Entity::GiveBack(int index, Component& component) {
    component.Reset();
    if (context_) context_->GetComponentPool(index).push_back(&component);
}

void Entity::AddComponent(int index, Component& component) {
    try {
        CheckEnabled("add", index);
        if (HasComponent(index)) {
            throw EntityError("Cannot add component '" + NameOf(*this, index) + "' to " + ToString() + "!",
                              "You should check if an entity already has the component before adding it or use "
                              "entity.ReplaceComponent().");
        }
    } catch (...) {
        GiveBack(index, component);
        throw;
    }
    components_.at(static_cast<std::size_t>(index)) = &component;
    context_->ComponentAdded(*this, index, &component);
}

void Entity::ReplaceComponent(int index, Component* component) {
    try {
        CheckEnabled("replace", index);
    } catch (...) {
        if (component) GiveBack(index, *component);
        throw;
    }
    if (HasComponent(index)) {
        Replace(index, components_[static_cast<std::size_t>(index)], component);
    } else if (component) {
        AddComponent(index, *component);
    }
}

void Entity::Replace(int index, Component* previous, Component* next) {
    if (!next) {
        RemoveComponent(index);
        return;
    }
    components_[static_cast<std::size_t>(index)] = next;
    context_->ComponentReplaced(*this, index, previous, next);
    if (previous != next) GiveBack(index, *previous);
}

void Entity::RemoveComponent(int index) {
    CheckEnabled("remove", index);
    if (!HasComponent(index)) {
        throw EntityError("Cannot remove component '" + NameOf(*this, index) + "' from " + ToString() + "!",
                          "You should check if an entity has the component before removing it.");
    }
    Component* previous = components_[static_cast<std::size_t>(index)];
    components_[static_cast<std::size_t>(index)] = nullptr;
    context_->ComponentRemoved(*this, index, previous);
    GiveBack(index, *previous);
}

void Entity::RemoveAllComponents() {
    for (int index = 0; index < totalComponents(); ++index) {
        if (HasComponent(index)) RemoveComponent(index);
    }
}

void Entity::Destroy() {
    if (!enabled_) {
        throw EntityError("Cannot destroy " + ToString() + "!", "The entity has already been destroyed.");
    }
    // A Ref held for the duration keeps the object from being reused while its removals are reported.
    Ref<Entity> self(this);
    RemoveAllComponents();
    enabled_ = false;
    context_->EntityDestroyed(*this);
}

std::string Entity::ToString() const {
    std::string text = "Entity_" + std::to_string(creationIndex_) + "(";
    bool first = true;
    for (int index = 0; index < totalComponents(); ++index) {
        if (!components_[static_cast<std::size_t>(index)]) continue;
        if (!first) text += ", ";
        text += NameOf(*this, index);
        first = false;
    }
    return text + ")";
}

}  // namespace engine::ecs

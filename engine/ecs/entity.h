#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/ecs/component.h"
#include "engine/ecs/ref.h"

namespace engine::ecs {

class ContextBase;

// The base of every context's entity class: a row of component slots addressed by index. The context owns the
// entity; others hold a Ref. Destroying it removes its components one by one, in index order, each reported to the
// groups; the object stays valid, without components, while a Ref names it, and is reused only after.
class Entity {
public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    bool entityEnabled() const { return enabled_; }
    int creationIndex() const { return creationIndex_; }
    // A number that stays with this object for its whole life; sets and collectors index by it.
    std::uint32_t entitySlot() const { return slot_; }
    int totalComponents() const { return static_cast<int>(components_.size()); }
    int retainCount() const { return retainCount_; }
    // The context, or null once the context is gone and only Refs keep the entity.
    ContextBase* entityContext() const { return context_; }

    bool HasComponent(int index) const {
        return index >= 0 && index < totalComponents() && components_[index] != nullptr;
    }
    bool HasComponents(std::span<const int> indices) const;
    bool HasAnyComponent(std::span<const int> indices) const;
    Component& GetComponent(int index) const;
    std::vector<int> GetComponentIndices() const;

    // Takes a component object for the index from the context's pool of that index, or makes one.
    template <class C>
    C& CreateComponent(int index) {
        if (Component* pooled = PopPooled(index)) return static_cast<C&>(*pooled);
        return static_cast<C&>(Adopt(std::make_unique<C>()));
    }
    std::vector<Component*>& GetComponentPool(int index) const;

    void AddComponent(int index, Component& component);
    // Adds when absent; otherwise puts `component` in place of the old one, reports the change even when it is the
    // same object, and pools the old one. A null component removes the one present and does nothing otherwise.
    void ReplaceComponent(int index, Component* component);
    void RemoveComponent(int index);
    void RemoveAllComponents();
    void Destroy();

    std::string ToString() const;

protected:
    Entity() = default;

private:
    friend class ContextBase;
    friend void detail::Retain(Entity*) noexcept;
    friend void detail::Release(Entity*) noexcept;

    Component* PopPooled(int index);
    Component& Adopt(std::unique_ptr<Component> component);
    void CheckEnabled(const char* action, int index) const;
    void Replace(int index, Component* previous, Component* next);
    void GiveBack(int index, Component& component);

    ContextBase* context_ = nullptr;
    std::vector<Component*> components_;
    int creationIndex_ = 0;
    std::uint32_t slot_ = 0;
    int retainCount_ = 0;
    bool enabled_ = false;
};

}  // namespace engine::ecs

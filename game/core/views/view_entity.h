#pragma once

#include <memory>
#include <string>

#include "engine/base/handle.h"
#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "game/model/entity_capabilities.h"

namespace engine {
class Node;
}

namespace game {

class IView;

// An entity of any context that can have a view, seen through what the view service and the views need of it: the
// template path, the pool mark, the bound view and, where its context has them, its parent, position, place among
// siblings and the entity that its listeners hear instead. Holding one keeps the entity counted (the object's link to
// its entity); the entity's own classes stay untouched, so every viewable context is served by one code path.
class ViewEntity {
public:
    virtual ~ViewEntity() = default;

    virtual std::unique_ptr<ViewEntity> Clone() const = 0;
    virtual engine::ecs::Entity& entity() const = 0;

    virtual std::string assetName() const = 0;
    virtual bool isPoolView() const = 0;
    virtual void isPoolView(bool value) = 0;
    virtual bool isAssetLoaded() const = 0;
    virtual void isAssetLoaded(bool value) = 0;
    virtual bool hasView() const = 0;
    virtual engine::Handle<IView> view() const = 0;
    virtual void AddView(engine::Handle<IView> view) = 0;
    virtual void RemoveView() = 0;

    // Each false when the entity's context has no such component.
    virtual bool hasParent() const = 0;
    virtual engine::Node* parent() const = 0;
    virtual bool parentWorldPositionStays() const = 0;
    virtual void RemoveParent() = 0;
    virtual bool hasPosition() const = 0;
    virtual engine::Vec3 position() const = 0;
    virtual bool hasSiblingIndex() const = 0;
    virtual int siblingIndex() const = 0;
    virtual void RemoveSiblingIndex() = 0;
    // The entity named by the entity's view override, or null without one.
    virtual engine::ecs::Entity* viewOverride() const = 0;

    // Destroys the entity itself (all components removed, released to its context).
    virtual void Destroy() = 0;
};

template <IViewableEntity E>
class ViewEntityOf final : public ViewEntity {
public:
    explicit ViewEntityOf(E& entity) : entity_(entity) {}

    std::unique_ptr<ViewEntity> Clone() const override { return std::make_unique<ViewEntityOf>(*entity_); }
    engine::ecs::Entity& entity() const override { return *entity_; }

    std::string assetName() const override { return entity_->hasAsset() ? entity_->asset().name : std::string(); }
    bool isPoolView() const override { return entity_->isPoolView(); }
    void isPoolView(bool value) override { entity_->isPoolView(value); }
    bool isAssetLoaded() const override { return entity_->isAssetLoaded(); }
    void isAssetLoaded(bool value) override { entity_->isAssetLoaded(value); }
    bool hasView() const override { return entity_->hasView(); }
    engine::Handle<IView> view() const override {
        return entity_->hasView() ? entity_->view().value : engine::Handle<IView>();
    }
    void AddView(engine::Handle<IView> view) override { entity_->AddView(std::move(view)); }
    void RemoveView() override { entity_->RemoveView(); }

    bool hasParent() const override {
        if constexpr (IParentableEntity<E>) return entity_->hasParent();
        return false;
    }
    engine::Node* parent() const override {
        if constexpr (IParentableEntity<E>) return entity_->parent().value.get();
        return nullptr;
    }
    bool parentWorldPositionStays() const override {
        if constexpr (IParentableEntity<E>) return entity_->parent().worldPositionStays;
        return false;
    }
    void RemoveParent() override {
        if constexpr (IParentableEntity<E>) entity_->RemoveParent();
    }
    bool hasPosition() const override {
        if constexpr (IPositionableEntity<E>) return entity_->hasPosition();
        return false;
    }
    engine::Vec3 position() const override {
        if constexpr (IPositionableEntity<E>) return entity_->position().value;
        return {};
    }
    bool hasSiblingIndex() const override {
        if constexpr (ISiblingIndexEntity<E>) return entity_->hasSiblingIndex();
        return false;
    }
    int siblingIndex() const override {
        if constexpr (ISiblingIndexEntity<E>) return entity_->siblingIndex().value;
        return 0;
    }
    void RemoveSiblingIndex() override {
        if constexpr (ISiblingIndexEntity<E>) entity_->RemoveSiblingIndex();
    }
    engine::ecs::Entity* viewOverride() const override {
        if constexpr (IViewOverridableEntity<E>) {
            if (entity_->hasViewOverride()) return entity_->viewOverride().value.get();
        }
        return nullptr;
    }

    void Destroy() override { entity_->Destroy(); }

private:
    engine::ecs::Ref<E> entity_;
};

}  // namespace game

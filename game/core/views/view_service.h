#pragma once

#include <string>

#include "game/core/views/view_entity.h"

namespace engine::ecs {
class ContextBase;
}

namespace game {

// Loads object templates ahead of their use, so that the first view of a race's abilities, chunks or figures does
// not stall a frame.
class IViewPreloader {
public:
    virtual ~IViewPreloader() = default;
    virtual void Preload(const std::string& assetPath) = 0;
    virtual void Clear() = 0;
};

// Makes, places and removes the scene objects that show entities. The typed forms take an entity of any viewable
// context; each wraps it once and calls the form below it.
class IViewService {
public:
    virtual ~IViewService() = default;

    virtual IViewPreloader& viewPreloader() = 0;

    virtual void CreateView(engine::ecs::ContextBase& context, ViewEntity& entity) = 0;
    virtual void SetParent(ViewEntity& entity) = 0;
    virtual void SetPosition(ViewEntity& entity) = 0;
    virtual void SetSiblingIndex(ViewEntity& entity) = 0;
    // Removes the view, then destroys the entity, view or not.
    virtual void DestroyViewAndEntity(ViewEntity& entity) = 0;
    // Removes the view; the entity lives on.
    virtual void DestroyView(ViewEntity& entity) = 0;

    template <IViewableEntity E>
    void CreateView(engine::ecs::ContextBase& context, E& entity) {
        ViewEntityOf<E> wrapped(entity);
        CreateView(context, static_cast<ViewEntity&>(wrapped));
    }
    template <IParentableEntity E>
    requires IViewableEntity<E>
    void SetParent(E& entity) {
        ViewEntityOf<E> wrapped(entity);
        SetParent(static_cast<ViewEntity&>(wrapped));
    }
    template <IPositionableEntity E>
    requires IViewableEntity<E>
    void SetPosition(E& entity) {
        ViewEntityOf<E> wrapped(entity);
        SetPosition(static_cast<ViewEntity&>(wrapped));
    }
    template <ISiblingIndexEntity E>
    requires IViewableEntity<E>
    void SetSiblingIndex(E& entity) {
        ViewEntityOf<E> wrapped(entity);
        SetSiblingIndex(static_cast<ViewEntity&>(wrapped));
    }
    template <IDestroyableViewEntity E>
    requires IViewableEntity<E>
    void DestroyViewAndEntity(E& entity) {
        ViewEntityOf<E> wrapped(entity);
        DestroyViewAndEntity(static_cast<ViewEntity&>(wrapped));
    }
    template <IViewableEntity E>
    void DestroyView(E& entity) {
        ViewEntityOf<E> wrapped(entity);
        DestroyView(static_cast<ViewEntity&>(wrapped));
    }
};

}  // namespace game

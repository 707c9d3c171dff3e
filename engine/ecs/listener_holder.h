#pragma once

#include "engine/ecs/ref.h"

namespace engine::ecs {

template <class E>
class Context;

// The entity that a view script makes to hear about any entity of a context: it carries nothing but the script's
// any-listener components, and lives from the script's binding to its unbinding. The holder destroys it then, or when
// the holder itself dies, and does nothing once the entity is gone some other way.
template <class E>
class ListenerHolder {
public:
    ListenerHolder() = default;
    ~ListenerHolder() { Destroy(); }
    ListenerHolder(const ListenerHolder&) = delete;
    ListenerHolder& operator=(const ListenerHolder&) = delete;

    // A fresh holder entity in the context; the previous one, if any, is destroyed first.
    E& Create(Context<E>& context) {
        Destroy();
        E& entity = context.CreateEntity();
        entity_ = Ref<E>(entity);
        return entity;
    }

    void Destroy() {
        if (entity_ && entity_->entityEnabled() && entity_->entityContext()) entity_->Destroy();
        entity_.Reset();
    }

    // The holder entity, or null when there is none.
    E* entity() const { return entity_.get(); }

private:
    Ref<E> entity_;
};

}  // namespace engine::ecs

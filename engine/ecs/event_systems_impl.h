/*
 * Turns collected component changes into listener calls. Each constructor sets up a collector on
 * the watched matcher, Filter decides whether an entity still qualifies, and Execute makes the
 * calls. The calls pass through CallAll into the untyped loop CallListeners, which hands each live
 * listener to CallOne to get its types back. The Any systems also keep a group of listener holders
 * and go through it for each changed entity.
 */
#pragma once

// The bodies of the event-system templates. Only the generated sources include this, once per context, where they
// instantiate each event's system; everything else sees the declarations and `extern template`.

#include <optional>

#include "engine/ecs/event_systems.h"

namespace engine::ecs {

namespace detail {
// Calls an event's method on one listener, with the values when the event passes them.
template <class Event>
void CallOne(ListenerInterface& listener, Entity& changed, const Component* values) {
    // Only this event's listeners are in its list, so the entry is of its interface.
    auto& typed = static_cast<typename Event::Listener&>(listener);
    // CallAll passed this entity in as Event::Entity, so the cast only restores its type.
    auto& entity = static_cast<typename Event::Entity&>(changed);
    // An event that passes fields dereferences `values`, so it must not be null here; other events
    // ignore it and may be given null.
    if constexpr (Event::kPassesFields) {
        Event::Call(typed, entity, *static_cast<const typename Event::Component*>(values));
    } else {
        Event::Call(typed, entity);
    }
}

// The holder supplies the list, while `changed` is the entity the listeners are told about; the
// Entity systems pass the same one for both. CallOne travels as a plain function pointer, so the
// loop itself needs no template.
template <class Event>
void CallAll(std::vector<Handle<ListenerInterface>>& buffer, typename Event::Entity& holder,
             typename Event::Entity& changed, const typename Event::Component* values) {
    CallListeners(buffer, Event::ListenersOf(holder).shared(), changed, values, &CallOne<Event>);
}

// Take returns a pointer into this object, so the object must outlive the calls, and a second Take
// replaces the values behind the earlier pointer. For an event without fields nothing is copied
// and the result is null.
template <class Event>
struct FieldCopy {
    std::optional<typename Event::Component> values;
    const typename Event::Component* Take(typename Event::Entity& entity) {
        if constexpr (Event::kPassesFields) {
            values.emplace(static_cast<const typename Event::Component&>(entity.GetComponent(Event::kComponent)));
            return &*values;
        }
        return nullptr;
    }
};
}  // namespace detail

template <class Event>
EntityAddedEventSystem<Event>::EntityAddedEventSystem(typename Event::Contexts& contexts)
    : ReactiveSystem<Entity>(Event::Context(contexts).CreateCollector({Event::Watched().Added()})) {}

// An entity is dropped if the component was added and then removed before the check, or if nobody
// listens on it.
template <class Event>
bool EntityAddedEventSystem<Event>::Filter(Entity& entity) {
    return entity.HasComponent(Event::kComponent) && entity.HasComponent(Event::kListener);
}

template <class Event>
void EntityAddedEventSystem<Event>::Execute(std::span<const Ref<Entity>> entities) {
    detail::FieldCopy<Event> copy;
    for (const Ref<Entity>& ref : entities) {
        Entity& entity = *ref;
        // A listener called earlier in this loop may have removed either component from a later
        // entity, and Take needs the component to be present.
        if (!entity.HasComponent(Event::kComponent) || !entity.HasComponent(Event::kListener)) continue;
        detail::CallAll<Event>(listenerBuffer_, entity, entity, copy.Take(entity));
    }
}

template <class Event>
EntityRemovedEventSystem<Event>::EntityRemovedEventSystem(typename Event::Contexts& contexts)
    : ReactiveSystem<Entity>(Event::Context(contexts).CreateCollector({Event::Watched().Removed()})) {}

// A group reports a replace as a removal too, so the first test drops entities that still have the
// component.
template <class Event>
bool EntityRemovedEventSystem<Event>::Filter(Entity& entity) {
    return !entity.HasComponent(Event::kComponent) && entity.HasComponent(Event::kListener);
}

template <class Event>
void EntityRemovedEventSystem<Event>::Execute(std::span<const Ref<Entity>> entities) {
    for (const Ref<Entity>& ref : entities) {
        Entity& entity = *ref;
        // Only the listener component is tested again: if an earlier call put the watched
        // component back, this removal is still announced.
        if (!entity.HasComponent(Event::kListener)) continue;
        detail::CallAll<Event>(listenerBuffer_, entity, entity, nullptr);
    }
}

// The shared pointer keeps the holder group for the system's lifetime, so Execute reads its
// current members without looking it up again.
template <class Event>
AnyAddedEventSystem<Event>::AnyAddedEventSystem(typename Event::Contexts& contexts)
    : ReactiveSystem<Entity>(Event::Context(contexts).CreateCollector({Event::Watched().Added()})),
      listeners_(Event::Context(contexts).GetSharedGroup(Event::Listeners())) {}

// The changed entity needs no listener of its own, because the holders come from listeners_.
template <class Event>
bool AnyAddedEventSystem<Event>::Filter(Entity& entity) {
    return entity.HasComponent(Event::kComponent);
}

template <class Event>
void AnyAddedEventSystem<Event>::Execute(std::span<const Ref<Entity>> entities) {
    detail::FieldCopy<Event> copy;
    detail::ClearOnExit<std::vector<Ref<Entity>>> clear{entityBuffer_};
    for (const Ref<Entity>& ref : entities) {
        Entity& changed = *ref;
        if (!changed.HasComponent(Event::kComponent)) continue;
        const auto* values = copy.Take(changed);
        // The snapshot is renewed for each changed entity, so a holder that joins during one
        // entity's calls is reached from the next entity on. Two changed entities and three steady
        // holders give six CallAll calls.
        listeners_->GetEntities(entityBuffer_);
        for (const Ref<Entity>& holder : entityBuffer_) {
            // A holder that lost its listener component during an earlier call has left the group
            // but is still in the snapshot.
            if (!holder->HasComponent(Event::kListener)) continue;
            detail::CallAll<Event>(listenerBuffer_, *holder, changed, values);
        }
    }
}

template <class Event>
AnyRemovedEventSystem<Event>::AnyRemovedEventSystem(typename Event::Contexts& contexts)
    : ReactiveSystem<Entity>(Event::Context(contexts).CreateCollector({Event::Watched().Removed()})),
      listeners_(Event::Context(contexts).GetSharedGroup(Event::Listeners())) {}

template <class Event>
bool AnyRemovedEventSystem<Event>::Filter(Entity& entity) {
    return !entity.HasComponent(Event::kComponent);
}

template <class Event>
void AnyRemovedEventSystem<Event>::Execute(std::span<const Ref<Entity>> entities) {
    detail::ClearOnExit<std::vector<Ref<Entity>>> clear{entityBuffer_};
    for (const Ref<Entity>& ref : entities) {
        Entity& changed = *ref;
        listeners_->GetEntities(entityBuffer_);
        for (const Ref<Entity>& holder : entityBuffer_) {
            if (!holder->HasComponent(Event::kListener)) continue;
            // The component is gone, so there are no values to pass.
            detail::CallAll<Event>(listenerBuffer_, *holder, changed, nullptr);
        }
    }
}

}  // namespace engine::ecs

#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/base/handle.h"
#include "engine/ecs/context.h"
#include "engine/ecs/listener_list.h"
#include "engine/ecs/reactive_system.h"

namespace engine::ecs {

// The four kinds of event system. Each is instantiated once per event, in the generated sources, over a description
// `Event` of that event:
//   Entity, Listener, Contexts: the types; Component: the watched component's class (for events that pass fields);
//   kComponent, kListener: the lookup indices of the watched component and of the listener component;
//   kPassesFields: whether the listener receives the component's fields;
//   Context(contexts), Watched(), Listeners(): the context and the two matchers;
//   Listeners(entity): the listener list of an entity's listener component;
//   Call(listener, entity[, component]): calls the listener's method.
// The values passed are those the component holds when the system runs, copied before the first call, so a listener
// that replaces the component does not change what the others of that pass receive.

// Calls the listeners on the changed entity itself when the component was added or replaced.
template <class Event>
class EntityAddedEventSystem final : public ReactiveSystem<typename Event::Entity> {
public:
    using Entity = typename Event::Entity;
    explicit EntityAddedEventSystem(typename Event::Contexts& contexts);

private:
    bool Filter(Entity& entity) override;
    void Execute(std::span<const Ref<Entity>> entities) override;

    std::vector<Handle<ListenerInterface>> listenerBuffer_;
};

// Calls the listeners on the changed entity itself when the component is gone.
template <class Event>
class EntityRemovedEventSystem final : public ReactiveSystem<typename Event::Entity> {
public:
    using Entity = typename Event::Entity;
    explicit EntityRemovedEventSystem(typename Event::Contexts& contexts);

private:
    bool Filter(Entity& entity) override;
    void Execute(std::span<const Ref<Entity>> entities) override;

    std::vector<Handle<ListenerInterface>> listenerBuffer_;
};

// Calls the listeners on every entity of the context that carries the listener component, for a component added or
// replaced on any entity.
template <class Event>
class AnyAddedEventSystem final : public ReactiveSystem<typename Event::Entity> {
public:
    using Entity = typename Event::Entity;
    explicit AnyAddedEventSystem(typename Event::Contexts& contexts);

private:
    bool Filter(Entity& entity) override;
    void Execute(std::span<const Ref<Entity>> entities) override;

    std::shared_ptr<Group<Entity>> listeners_;
    std::vector<Ref<Entity>> entityBuffer_;
    std::vector<Handle<ListenerInterface>> listenerBuffer_;
};

// The same for a component gone from any entity; a destroyed entity is passed as the notice, without components.
template <class Event>
class AnyRemovedEventSystem final : public ReactiveSystem<typename Event::Entity> {
public:
    using Entity = typename Event::Entity;
    explicit AnyRemovedEventSystem(typename Event::Contexts& contexts);

private:
    bool Filter(Entity& entity) override;
    void Execute(std::span<const Ref<Entity>> entities) override;

    std::shared_ptr<Group<Entity>> listeners_;
    std::vector<Ref<Entity>> entityBuffer_;
    std::vector<Handle<ListenerInterface>> listenerBuffer_;
};

}  // namespace engine::ecs

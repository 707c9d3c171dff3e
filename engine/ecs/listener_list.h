#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/handle.h"

namespace engine::ecs {

// What every listener interface of the entity model derives from, so that one list type, compiled once, holds the
// listeners of any event; an event system turns an entry back into its own interface.
class ListenerInterface {
protected:
    ~ListenerInterface() = default;
};

// The listeners of one event on one entity, in the order they registered; one registered twice is called twice. The
// list object is shared by the listener component's successive instances, so registering replaces the component
// without copying the list. Listeners are held weakly; a dead one is skipped.
class Listeners {
public:
    void Append(Handle<ListenerInterface> listener);
    // Removes the first registration of a listener, if any; returns whether there was one.
    bool Remove(const Handle<ListenerInterface>& listener);
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<Handle<ListenerInterface>>& entries() const { return entries_; }

    // The list with a listener appended: `list` itself, or a new one when there is none yet.
    static std::shared_ptr<Listeners> Appended(std::shared_ptr<Listeners> list, Handle<ListenerInterface> listener);

private:
    std::vector<Handle<ListenerInterface>> entries_;
};

namespace detail {
// The untyped part of a listener component's value, with its copies and its end compiled once.
class SharedListeners {
public:
    SharedListeners() noexcept;
    SharedListeners(const SharedListeners& other) noexcept;
    SharedListeners(SharedListeners&& other) noexcept;
    SharedListeners& operator=(const SharedListeners& other) noexcept;
    SharedListeners& operator=(SharedListeners&& other) noexcept;
    ~SharedListeners();

    Listeners* get() const noexcept { return list_.get(); }
    const std::shared_ptr<Listeners>& shared() const noexcept { return list_; }
    void reset() noexcept;

protected:
    explicit SharedListeners(std::shared_ptr<Listeners> list) noexcept;
    // The list with a listener appended: this one, or a new one when there is none yet.
    std::shared_ptr<Listeners> Appended(Handle<ListenerInterface> listener) const;

private:
    std::shared_ptr<Listeners> list_;
};
}  // namespace detail

// The value of a listener component: the shared list, typed by the event's interface so that one event's list cannot
// be handed to another's component. All the work is the untyped list's, compiled once.
template <class Listener>
class ListenerList : public detail::SharedListeners {
public:
    ListenerList() = default;
    ListenerList(std::nullptr_t) {}

    // The list with a listener appended: `list` itself, or a new one when there is none yet.
    static ListenerList Appended(const ListenerList& list, Handle<Listener> listener) {
        return ListenerList(list.SharedListeners::Appended(std::move(listener)));
    }

    Listeners* operator->() const noexcept { return get(); }
    Listeners& operator*() const noexcept { return *get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }

private:
    explicit ListenerList(std::shared_ptr<Listeners> list) noexcept : SharedListeners(std::move(list)) {}
};

class Component;
class Entity;

namespace detail {
// Copies a holder's listeners into `buffer` and calls each live one through `call`, with the changed entity and the
// values the event passes (null when it passes none): the one loop that every event system shares.
void CallListeners(std::vector<Handle<ListenerInterface>>& buffer, const std::shared_ptr<Listeners>& list,
                   Entity& changed, const Component* values,
                   void (*call)(ListenerInterface& listener, Entity& changed, const Component* values));
}  // namespace detail

}  // namespace engine::ecs

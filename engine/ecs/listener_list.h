#pragma once

#include <cstddef>
#include <memory>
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

// The value of a listener component; the parameter names the event's interface for the reader.
template <class Listener>
using ListenerList = std::shared_ptr<Listeners>;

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

/*
 * Keeps listener handles in registration order, shares the list between component values, and
 * calls the listeners from a copy.
 */
#include "engine/ecs/listener_list.h"

#include <algorithm>
#include <utility>

namespace engine::ecs {

void Listeners::Append(Handle<ListenerInterface> listener) { entries_.push_back(std::move(listener)); }

// Erasing keeps the order of the rest: with A, B, A registered, removing A leaves B, A.
bool Listeners::Remove(const Handle<ListenerInterface>& listener) {
    auto found = std::find(entries_.begin(), entries_.end(), listener);
    if (found == entries_.end()) return false;
    entries_.erase(found);
    return true;
}

// An existing list grows in place, so every owner sees the new entry. Given null, only the
// returned pointer owns the new list, so the caller must keep it.
std::shared_ptr<Listeners> Listeners::Appended(std::shared_ptr<Listeners> list, Handle<ListenerInterface> listener) {
    if (!list) list = std::make_shared<Listeners>();
    list->Append(std::move(listener));
    return list;
}

namespace detail {

SharedListeners::SharedListeners() noexcept = default;
// A copy shares the same list object, so entries added through one are seen through the other.
SharedListeners::SharedListeners(const SharedListeners& other) noexcept = default;
SharedListeners::SharedListeners(SharedListeners&& other) noexcept = default;
SharedListeners& SharedListeners::operator=(const SharedListeners& other) noexcept = default;
SharedListeners& SharedListeners::operator=(SharedListeners&& other) noexcept = default;
SharedListeners::~SharedListeners() = default;
SharedListeners::SharedListeners(std::shared_ptr<Listeners> list) noexcept : list_(std::move(list)) {}

void SharedListeners::reset() noexcept { list_.reset(); }

// Const protects the pointer, not the list behind it; a null list_ stays null here.
std::shared_ptr<Listeners> SharedListeners::Appended(Handle<ListenerInterface> listener) const {
    return Listeners::Appended(list_, std::move(listener));
}

void CallListeners(std::vector<Handle<ListenerInterface>>& buffer, const std::shared_ptr<Listeners>& list,
                   Entity& changed, const Component* values,
                   void (*call)(ListenerInterface& listener, Entity& changed, const Component* values)) {
    // The copy lets a listener register or remove others while the loop runs; such changes to the
    // list count from the next pass.
    buffer.clear();
    if (list) buffer.assign(list->entries().begin(), list->entries().end());
    for (const auto& handle : buffer) {
        // Each handle is resolved just before its call, so a listener that died during an earlier
        // call is skipped.
        if (auto* listener = handle.get()) call(*listener, changed, values);
    }
}

}  // namespace detail

}  // namespace engine::ecs

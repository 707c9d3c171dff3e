/*
 * Keeps values in a tree of nodes and tells listeners about writes. Each node has two separate
 * maps, one for values and one for child nodes; the segments before the last dot choose the node
 * and the last one names the value in it. Reads and removals share one walk that creates nothing,
 * while a write adds the nodes it lacks. SetAny is the path that notifies: it reads the old value,
 * stores the new one, then calls copies of the matching listeners.
 */
#include "modules/framework/runtime/data_state.h"

#include <algorithm>

#include "modules/framework/ioc/framework_errors.h"

namespace modules::general {

// For "a.b.c" this steps into child "a", then "b", and returns that node with `last` as "c".
// `last` is a view into the caller's path and is left unset when a child is missing.
const DataState::StateLeaf* DataState::StateLeaf::Walk(std::string_view path, std::string_view& last) const {
    const StateLeaf* node = this;
    while (true) {
        const auto dot = path.find('.');
        if (dot == std::string_view::npos) {
            last = path;
            return node;
        }
        node = node->GetLeaf(path.substr(0, dot));
        if (!node) return nullptr;
        path.remove_prefix(dot + 1);
    }
}

bool DataState::StateLeaf::TryGet(std::string_view path, const std::type_info& type, std::any& value) const {
    std::string_view last;
    const StateLeaf* node = Walk(path, last);
    if (!node) return false;
    const auto found = node->values_.find(last);
    if (found == node->values_.end()) return false;
    // The types must match exactly, without conversion: a stored int asked for as a double throws.
    if (found->second.type() != type) throw CastError("Specified cast is not valid.");
    value = found->second;
    return true;
}

void DataState::StateLeaf::Set(std::string_view path, std::any value) {
    StateLeaf* node = this;
    for (auto dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.')) {
        const std::string_view segment = path.substr(0, dot);
        StateLeaf* child = node->GetLeaf(segment);
        if (!child) {
            auto fresh = std::make_unique<StateLeaf>();
            child = fresh.get();
            node->AddLeaf(std::string(segment), std::move(fresh));
        }
        node = child;
        path.remove_prefix(dot + 1);
    }
    node->values_.insert_or_assign(std::string(path), std::move(value));
}

void DataState::StateLeaf::Remove(std::string_view path) {
    std::string_view last;
    auto* node = const_cast<StateLeaf*>(Walk(path, last));
    if (!node) return;
    const auto found = node->values_.find(last);
    if (found == node->values_.end()) return;
    node->values_.erase(found);
    if (const auto leaf = node->leaves_.find(last); leaf != node->leaves_.end()) node->leaves_.erase(leaf);
}

DataState::StateLeaf* DataState::StateLeaf::GetLeaf(std::string_view name) const {
    const auto found = leaves_.find(name);
    return found == leaves_.end() ? nullptr : found->second.get();
}

void DataState::StateLeaf::AddLeaf(std::string name, std::unique_ptr<StateLeaf> leaf) {
    // A refused leaf is destroyed on return. Set keeps a raw pointer to the leaf it passes, which
    // stays valid because it has first checked that the name is free.
    if (leaves_.contains(name)) return;
    leaf->SetParent(this);
    leaves_.emplace(std::move(name), std::move(leaf));
}

void DataState::SetAny(std::string_view path, std::any newValue, std::any defaultOld) {
    std::any oldValue;
    // A stored value of another type throws here, before the tree is changed or a listener called.
    if (!leaf_.TryGet(path, newValue.type(), oldValue)) oldValue = std::move(defaultOld);
    // A separate copy keeps the new value steady for all listeners, even if one of them writes to
    // the same path.
    const std::any stored = newValue;
    leaf_.Set(path, std::move(newValue));
    // A listener may add or remove listeners, or set values itself: each notification walks its own snapshot.
    std::vector<StateListener> local;
    // The outermost call reuses the member's capacity. A nested call needs its own list, since
    // clearing the member would destroy the callbacks being run.
    auto& snapshot = notifying_ ? local : snapshot_;
    snapshot.clear();
    for (const auto& listener : listeners_) {
        if (listener.ListenValue == path) snapshot.push_back(listener);
    }
    ++notifying_;
    // Counts down even when a listener throws; otherwise later calls would go on being treated as
    // nested.
    struct Done {
        int& notifying;
        ~Done() { --notifying; }
    } done{notifying_};
    // A listener removed during this loop is still called in this round, and one added waits for
    // the next write.
    for (const auto& listener : snapshot) listener.UpdateCallback(oldValue, stored);
}

void DataState::AddListener(std::string_view path, Callback callback) {
    // The group is fixed when the listener is added; a later Listen does not move it.
    listeners_.push_back({std::move(callback), currentGroup_, std::string(path)});
}

void DataState::RemoveListener(std::string_view path) {
    const auto found = std::find_if(listeners_.begin(), listeners_.end(),
                                    [&](const StateListener& listener) { return listener.ListenValue == path; });
    if (found != listeners_.end()) listeners_.erase(found);
}

std::vector<DataState::StateListener> DataState::GetListeners(std::string_view path) const {
    std::vector<StateListener> found;
    for (const auto& listener : listeners_) {
        if (listener.ListenValue == path) found.push_back(listener);
    }
    return found;
}

void DataState::Stop(std::string_view groupName) {
    std::erase_if(listeners_, [&](const StateListener& listener) { return listener.GroupName == groupName; });
}

}  // namespace modules::general

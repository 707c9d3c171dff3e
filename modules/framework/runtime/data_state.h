#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace modules::general {

// A tree of values by dot-separated path ("analytics.shown_interstitials") with listeners on exact paths: the modules'
// shared blackboard. A segment may name a value and a child node at once: "a" and "a.b" do not interfere. A path holds
// one value of the type of its last write; asking for it as another type throws CastError.
class DataState {
public:
    using Callback = std::function<void(const std::any& oldValue, const std::any& newValue)>;

    struct StateListener {
        Callback UpdateCallback;
        std::string GroupName;
        std::string ListenValue;
    };

    class StateLeaf {
    public:
        StateLeaf() = default;
        StateLeaf(const StateLeaf&) = delete;
        StateLeaf& operator=(const StateLeaf&) = delete;

        // The stored value, or an empty any when the path has none; a stored value of another type throws CastError.
        bool TryGet(std::string_view path, const std::type_info& type, std::any& value) const;
        void Set(std::string_view path, std::any value);
        // Removes the value and the child of the same name with all below it; a path without a value removes nothing.
        void Remove(std::string_view path);
        StateLeaf* GetLeaf(std::string_view name) const;
        // Does nothing when a child of that name exists.
        void AddLeaf(std::string name, std::unique_ptr<StateLeaf> leaf);
        void SetParent(StateLeaf* parent) { parent_ = parent; }
        StateLeaf* parent() const { return parent_; }

    private:
        const StateLeaf* Walk(std::string_view path, std::string_view& last) const;

        std::map<std::string, std::any, std::less<>> values_;
        std::map<std::string, std::unique_ptr<StateLeaf>, std::less<>> leaves_;
        StateLeaf* parent_ = nullptr;
    };

    template <class T>
    T Get(std::string_view path) const {
        T value{};
        TryGet(path, value);
        return value;
    }
    template <class T>
    bool TryGet(std::string_view path, T& value) const {
        std::any stored;
        if (!TryGetAny(path, typeid(T), stored)) {
            value = T{};
            return false;
        }
        value = std::any_cast<T>(stored);
        return true;
    }
    bool TryGetAny(std::string_view path, const std::type_info& type, std::any& value) const {
        return leaf_.TryGet(path, type, value);
    }
    // Stores the value and then calls the listeners of exactly this path with the old value (the default of T when
    // there was none) and the new one, also when it did not change.
    template <class T>
    void Set(std::string_view path, T value) {
        SetAny(path, std::any(std::move(value)), std::any(T{}));
    }
    // The same for a value held in an any; `defaultOld` is what listeners get as the old value when there was none.
    void SetAny(std::string_view path, std::any value, std::any defaultOld);
    void Remove(std::string_view path) { leaf_.Remove(path); }

    void AddListener(std::string_view path, Callback callback);
    // Removes the first listener of the path, if any.
    void RemoveListener(std::string_view path);
    std::vector<StateListener> GetListeners(std::string_view path) const;
    // Listeners added from now on belong to the group; Stop removes every listener of a group.
    void Listen(std::string_view groupName) { currentGroup_ = groupName; }
    void Stop(std::string_view groupName);

    const StateLeaf& root() const { return leaf_; }

private:
    StateLeaf leaf_;
    std::vector<StateListener> listeners_;
    std::vector<StateListener> snapshot_;  // reused by each notification
    int notifying_ = 0;
    std::string currentGroup_ = "default";
};

}  // namespace modules::general

#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine::ecs {

// A map that keeps its entries in the order their keys were first added, for the components whose maps the player
// or a report sees in order (a car's cards, an analytics event's parameters). Setting a present key keeps its place;
// erasing one keeps the order of the rest. The maps that components hold are small, so a key is found by a walk.
template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const auto& [key, value] : entries) Set(key, value);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    // The value of a key, or null when the map lacks it.
    V* Find(const K& key) {
        auto found = Position(key);
        return found == entries_.end() ? nullptr : &found->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap&>(*this).Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // The value of a key that must be there.
    V& At(const K& key) {
        if (V* value = Find(key)) return *value;
        throw std::out_of_range("the map has no such key");
    }
    const V& At(const K& key) const { return const_cast<OrderedMap&>(*this).At(key); }

    // The value of a key, added at the end with a default value when absent.
    V& operator[](const K& key) {
        if (V* value = Find(key)) return *value;
        return entries_.emplace_back(key, V{}).second;
    }

    // Gives a key its value: in its place when present, at the end otherwise. Returns whether the key was new.
    bool Set(const K& key, V value) {
        if (V* present = Find(key)) {
            *present = std::move(value);
            return false;
        }
        entries_.emplace_back(key, std::move(value));
        return true;
    }

    // Removes a key; returns whether it was there.
    bool Erase(const K& key) {
        auto found = Position(key);
        if (found == entries_.end()) return false;
        entries_.erase(found);
        return true;
    }
    void Clear() { entries_.clear(); }

    // Equal when both hold the same keys with equal values in the same order.
    bool operator==(const OrderedMap& other) const = default;

private:
    iterator Position(const K& key) {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.first == key; });
    }

    std::vector<Entry> entries_;
};

}  // namespace engine::ecs

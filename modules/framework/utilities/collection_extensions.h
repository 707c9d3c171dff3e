#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/handle.h"
#include "engine/base/random.h"

namespace modules::general {

// Small operations over lists that game code repeats: adding without duplicates, picking and shuffling at random,
// first and last elements. A "none" result of a value type is its default value.
class ArrayExtension {
public:
    template <class T>
    static bool AddExclusive(std::vector<T>& list, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) return false;
        list.push_back(element);
        return true;
    }
    template <class T, class Range>
    static void AddRangeExclusive(std::vector<T>& list, const Range& elements) {
        for (const auto& element : elements) AddExclusive(list, element);
    }
    // The index is clamped to the list; at its end the element is appended.
    template <class T>
    static bool InsertExclusive(std::vector<T>& list, int index, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) return false;
        const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
        list.insert(list.begin() + at, element);
        return true;
    }
    // Whether a live object is in the list.
    template <class T>
    static bool ArrayContains(const std::vector<engine::Handle<T>>& list, const engine::Handle<T>& value) {
        if (!value) return false;
        return std::find(list.begin(), list.end(), value) != list.end();
    }
    // Equal counts, and equal objects wherever the first list holds a live one.
    template <class T>
    static bool ArrayEqual(const std::vector<engine::Handle<T>>& list1, const std::vector<engine::Handle<T>>& list2) {
        if (list1.size() != list2.size()) return false;
        for (std::size_t i = 0; i < list1.size(); ++i) {
            if (list1[i] && list1[i] != list2[i]) return false;
        }
        return true;
    }
    // The elements of each list that the other lacks, the first list's first; duplicates stay.
    template <class T>
    static std::vector<T> Diff(const std::vector<T>& list1, const std::vector<T>& list2) {
        std::vector<T> result;
        for (const auto& item : list1) {
            if (std::find(list2.begin(), list2.end(), item) == list2.end()) result.push_back(item);
        }
        for (const auto& item : list2) {
            if (std::find(list1.begin(), list1.end(), item) == list1.end()) result.push_back(item);
        }
        return result;
    }
    // The array itself when its length fits, otherwise a fresh one of the desired length (the old contents are not
    // copied).
    template <class T>
    static std::vector<T> EnsureLength(std::vector<T> array, std::size_t desiredLength, bool ensureAtLeast = false) {
        if (array.size() == desiredLength || (ensureAtLeast && array.size() >= desiredLength)) return array;
        return std::vector<T>(desiredLength);
    }
    template <class T, class Fill>
    static std::vector<T>& FillWith(std::vector<T>& array, const Fill& fill) {
        for (std::size_t i = 0; i < array.size(); ++i) array[i] = Make<T>(fill, i);
        return array;
    }
    // [i][j] over the second index in the outer loop; a factory may take (i, j).
    template <class T, class Fill>
    static std::vector<std::vector<T>>& FillWith(std::vector<std::vector<T>>& array, const Fill& fill) {
        const std::size_t columns = array.empty() ? 0 : array[0].size();
        for (std::size_t j = 0; j < columns; ++j) {
            for (std::size_t i = 0; i < array.size(); ++i) {
                if constexpr (std::is_invocable_v<Fill, std::size_t, std::size_t>)
                    array[i][j] = fill(i, j);
                else
                    array[i][j] = Make<T>(fill, i);
            }
        }
        return array;
    }
    template <class Collection, class Fill>
    static Collection& InitWith(Collection& collection, const Fill& fill, std::size_t count) {
        collection.clear();
        for (std::size_t i = 0; i < count; ++i) collection.push_back(Make<typename Collection::value_type>(fill, i));
        return collection;
    }
    template <class T>
    static T FirstObject(const std::vector<T>& list) {
        return list.empty() ? T{} : list.front();
    }
    template <class T>
    static T LastObject(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }
    // randomFactory(0, n) gives an integer in [0, n); it is not asked for an empty list.
    template <class T, class Factory>
    static T RandomObject(const std::vector<T>& list, const Factory& randomFactory) {
        if (list.empty()) return T{};
        return list[static_cast<std::size_t>(randomFactory(0, static_cast<int>(list.size())))];
    }
    template <class T>
    static T RandomObject(const std::vector<T>& list, engine::Random& random) {
        return RandomObject(list, [&random](int min, int max) { return random.Range(min, max); });
    }
    // k elements in a random order, k = 1 below a count of 1 and at most the sequence's length: each element gets a
    // fresh identifier and the sequence is ordered by them.
    template <class T>
    static std::vector<T> RandomObjects(const std::vector<T>& sequence, int elementsCount, engine::Random& random) {
        std::vector<std::pair<engine::Guid, const T*>> keyed;
        for (const auto& item : sequence) keyed.emplace_back(random.NewGuid(), &item);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const std::size_t count = std::min<std::size_t>(elementsCount < 1 ? 1 : elementsCount, keyed.size());
        std::vector<T> result;
        for (std::size_t i = 0; i < count; ++i) result.push_back(*keyed[i].second);
        return result;
    }
    // A copy without the element at the index, or the array itself for an index outside it.
    template <class T>
    static std::vector<T> RemoveAt(std::vector<T> array, int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < array.size()) array.erase(array.begin() + index);
        return array;
    }
    // A Fisher-Yates pass from the end: k = randomFactory(0, n), n = n − 1, swap the elements at k and n.
    template <class T, class Factory>
    static void Shuffle(std::vector<T>& list, const Factory& randomFactory) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = randomFactory(0, n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& list, engine::Random& random) {
        Shuffle(list, [&random](int min, int max) { return random.Range(min, max); });
    }
    // Walks the sequence until breakFunc returns true.
    template <class Range, class Break>
    static void ForEach(const Range& sequence, const Break& breakFunc) {
        for (const auto& item : sequence) {
            if (breakFunc(item)) return;
        }
    }

private:
    template <class T, class Fill>
    static T Make(const Fill& fill, std::size_t index) {
        if constexpr (std::is_invocable_v<Fill, std::size_t>)
            return fill(index);
        else if constexpr (std::is_invocable_v<Fill>)
            return fill();
        else
            return fill;
    }
};

// Grows and shrinks an array held by the caller, as the developer menu's editors do.
class ArrayHelper {
public:
    template <class T>
    static T& AddArrayElement(std::vector<T>& array, T element = T{}) {
        array.push_back(std::move(element));
        return array.back();
    }
    // Logs a warning and leaves the array for an index outside it.
    template <class T>
    static void DeleteArrayElement(std::vector<T>& array, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= array.size()) return WarnInvalidIndex(index);
        array.erase(array.begin() + index);
    }

private:
    static void WarnInvalidIndex(int index);
};

class ListExtensions {
public:
    template <class T>
    static void Enqueue(std::vector<T>& list, T item) {
        list.push_back(std::move(item));
    }
    // An empty list throws std::out_of_range.
    template <class T>
    static T Dequeue(std::vector<T>& list) {
        T first = Peek(list);
        list.erase(list.begin());
        return first;
    }
    template <class T>
    static const T& Peek(const std::vector<T>& list) {
        if (list.empty())
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        return list.front();
    }
    template <class T>
    static T First(const std::vector<T>* list) {
        return list && !list->empty() ? list->front() : T{};
    }
    template <class T>
    static T Last(const std::vector<T>* list) {
        return list && !list->empty() ? list->back() : T{};
    }
    template <class Collection>
    static bool IsNullOrEmpty(const Collection* collection) {
        return !collection || collection->empty();
    }
};

class LinkedListExtensions {
public:
    template <class T, class Range>
    static void AddRangeAsLast(std::list<T>& list, const Range& sequence) {
        for (const auto& item : sequence) list.push_back(item);
    }
};

template <class T>
using HashSet_Flash = std::unordered_set<T>;

class HashSetExtensions {
public:
    template <class Set, class T>
    static void AddIfNotContains(Set& set, const T& item) {
        set.insert(item);
    }
    template <class Set, class Range>
    static void AddRange(Set& set, const Range& sequence) {
        for (const auto& item : sequence) set.insert(item);
    }
    template <class Set, class Range>
    static void AddRangeIfNotContains(Set& set, const Range& sequence) {
        AddRange(set, sequence);
    }
    // The element at that position of the set's own order, or the default for an index outside it.
    template <class Set>
    static typename Set::value_type ItemAtIndexLinear(const Set* set, int index) {
        if (!set || index < 0 || static_cast<std::size_t>(index) >= set->size()) return {};
        return *std::next(set->begin(), index);
    }
};

// Callbacks waiting for one answer per key (a download, a purchase): each fires once, then the key is forgotten.
// A callback is known by its pointer, so adding the same one twice keeps it once.
template <class T>
class CallbackCache {
public:
    using Callback = std::shared_ptr<const std::function<void(const T&)>>;

    void AddCallback(const std::string& key, Callback callback) {
        auto& list = callbacks_[key];
        if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(std::move(callback));
    }
    // False when the key has none; a callback that throws leaves the key in place.
    bool Call(const std::string& key, const T& argument) {
        const auto found = callbacks_.find(key);
        if (found == callbacks_.end()) return false;
        const auto list = found->second;
        for (const auto& callback : list) (*callback)(argument);
        callbacks_.erase(key);
        return true;
    }
    bool DoesCallersExist(const std::string& key) const { return callbacks_.contains(key); }
    void RemoveAll(const std::string& key) { callbacks_.erase(key); }

private:
    std::map<std::string, std::vector<Callback>> callbacks_;
};

}  // namespace modules::general

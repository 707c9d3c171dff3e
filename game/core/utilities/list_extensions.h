#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "modules/framework/utilities/collection_extensions.h"

namespace game {

// Small operations on lists that the screens and systems repeat: filling a list anew, inserting without duplicates,
// the last element, and a random pick of several.
class IListExtensions {
public:
    // Clears the list and fills it with `count` copies of the value, results of factory(), or factory(i).
    template <class T, class Fill>
    static std::vector<T>& InitWith(std::vector<T>& list, const Fill& fill, int count) {
        list.clear();
        for (int i = 0; i < count; ++i) {
            if constexpr (std::is_invocable_v<const Fill&, int>) {
                list.push_back(fill(i));
            } else if constexpr (std::is_invocable_v<const Fill&>) {
                list.push_back(fill());
            } else {
                list.push_back(fill);
            }
        }
        return list;
    }

    // False, leaving the list as it is, when it holds the element; otherwise inserts it at idx clamped to the list.
    template <class T>
    static bool InsertExclusive(std::vector<T>& list, int idx, const T& element) {
        if (std::find(list.begin(), list.end(), element) != list.end()) return false;
        const auto at = std::clamp<std::ptrdiff_t>(idx, 0, static_cast<std::ptrdiff_t>(list.size()));
        list.insert(list.begin() + at, element);
        return true;
    }

    // Throws std::out_of_range for an empty list.
    template <class T>
    static const T& LastItem(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("LastItem of an empty list");
        return list.back();
    }
    template <class T>
    static T LastItemOrDefault(const std::vector<T>& list, T defaultValue) {
        return list.empty() ? std::move(defaultValue) : list.back();
    }

    // elementsCount elements in random order, or all of them shuffled when there are fewer.
    template <class T>
    static std::vector<T> GetRandomElements(const std::vector<T>& sequence, int elementsCount, engine::Random& random) {
        if (elementsCount < 1) return {};
        return modules::general::ArrayExtension::RandomObjects(sequence, elementsCount, random);
    }
};

}  // namespace game

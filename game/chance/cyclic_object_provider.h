#pragma once

#include <cstddef>
#include <ranges>
#include <stdexcept>
#include <vector>

namespace game {

// Hands out its objects in turn, starting again from the first after the last: the round-robin behind rotating
// choices such as the next announcer line.
template <class T>
class CyclicObjectProvider {
public:
    explicit CyclicObjectProvider(T object) : objectsArray_{std::move(object)} {}
    template <std::ranges::input_range Range>
    explicit CyclicObjectProvider(const Range& objects)
        : objectsArray_(std::ranges::begin(objects), std::ranges::end(objects)) {
        if (objectsArray_.empty()) throw std::invalid_argument("objects: a cyclic provider needs at least one object");
    }

    const T& Yield() {
        const T& object = objectsArray_[pointerIdx_];
        pointerIdx_ = (pointerIdx_ + 1) % objectsArray_.size();
        return object;
    }

private:
    std::vector<T> objectsArray_;
    std::size_t pointerIdx_ = 0;
};

}  // namespace game

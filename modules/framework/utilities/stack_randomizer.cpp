/*
 * Draws a value from those absent from a short history of picks, rebuilding the candidates on each
 * call and then recording the new pick.
 */
#include "modules/framework/utilities/stack_randomizer.h"

#include <algorithm>

#include "engine/base/random.h"

namespace modules::general {

StackRandomizer::StackRandomizer(engine::Random& random, std::int32_t count, std::int32_t stackSize)
    : StackRandomizer(random, 0, count, stackSize) {}

// The cap of count - 1 leaves a candidate for each draw: with 3 values, a stackSize of 5 becomes
// 2.
StackRandomizer::StackRandomizer(engine::Random& random, std::int32_t startValue, std::int32_t count,
                                 std::int32_t stackSize)
    : random_(random), stackSize_(stackSize < count ? stackSize : count - 1) {
    for (std::int32_t i = 0; i < count; ++i) objects_.push_back(startValue + i);
}

std::int32_t StackRandomizer::GetRandomIndex() {
    copyArray_.clear();
    for (const auto value : objects_) {
        if (std::find(stack_.begin(), stack_.end(), value) == stack_.end()) copyArray_.push_back(value);
    }
    const std::int32_t pick =
        copyArray_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(copyArray_.size())))];
    stack_.push_back(pick);
    // The oldest pick drops out first; with a size of 0 even the new one goes, so repeats are
    // possible.
    if (static_cast<std::int32_t>(stack_.size()) > stackSize_) stack_.erase(stack_.begin());
    return pick;
}

}  // namespace modules::general

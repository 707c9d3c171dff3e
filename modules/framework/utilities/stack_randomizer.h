#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class Random;
}

namespace modules::general {

// Picks values at random without repeating any of the last few picks: announcer lines, tips, idle animations. At
// least one value is always allowed, since the history is shorter than the number of values.
class StackRandomizer {
public:
    // Values 0 … count − 1, or startValue … startValue + count − 1; count must be at least 1.
    StackRandomizer(engine::Random& random, std::int32_t count, std::int32_t stackSize);
    StackRandomizer(engine::Random& random, std::int32_t startValue, std::int32_t count, std::int32_t stackSize);

    std::int32_t GetRandomIndex();
    std::int32_t stackSize() const { return stackSize_; }

private:
    engine::Random& random_;
    std::vector<std::int32_t> objects_;
    std::vector<std::int32_t> stack_;
    std::int32_t stackSize_;
    std::vector<std::int32_t> copyArray_;
};

}  // namespace modules::general

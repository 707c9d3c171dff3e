#pragma once

#include <vector>

#include "engine/math/math.h"

namespace engine {

template <class T>
class TypeBuilder;

// Colours along a span from 0 to 1: keys at times, blended straight between neighbours and held beyond the first
// and the last. A new one is white from end to end.
struct ColorGradient {
    struct Key {
        float time = 0;
        Color color{1, 1, 1, 1};

        static void Describe(TypeBuilder<Key>& type);
    };

    std::vector<Key> keys{{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 1}}};

    // The colour at a time; keys need not be in order.
    Color Evaluate(float time) const;

    static void Describe(TypeBuilder<ColorGradient>& type);
};

}  // namespace engine

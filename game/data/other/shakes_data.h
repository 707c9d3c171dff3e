#pragma once

#include <map>

#include "game/types/shake_type.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// How hard and how long the race camera shakes on each kind of hit.
class ShakesData {
public:
    struct ShakeInfo {
        float duration = 0;
        float strength = 0;
        int vibrato = 0;
        float randomness = 0;

        static void Describe(engine::TypeBuilder<ShakeInfo>& type);
    };

    static void Describe(engine::TypeBuilder<ShakesData>& type);

    std::map<ShakeType, ShakeInfo> shakes;
};

}  // namespace game

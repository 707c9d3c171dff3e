#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The fuel tank that races draw on: its size, which is also what a new player starts with, and the least that a
// rewarded video refills.
class FuelData {
public:
    static void Describe(engine::TypeBuilder<FuelData>& type);

    int maxFuel = 0;
    // A video refills what the chosen race lacks, or this much when it lacks less than one.
    int constantCountFuelByAds = 0;
};

}  // namespace game

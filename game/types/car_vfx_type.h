#pragma once

namespace game {

// The effects of a car.
enum class CarVfxType : int {
    None = 0,
    PoliceFlasher = 2,
    HangarWheelDust = 3,
    ExplosionPartsCamera = 6,
};

}  // namespace game

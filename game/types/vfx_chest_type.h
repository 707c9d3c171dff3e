#pragma once

namespace game {

// The shine effects on a chest.
enum class VfxChestType : int {
    None = 0,
    ShineIdle = 1,
    ShineInside = 2,
};

}  // namespace game

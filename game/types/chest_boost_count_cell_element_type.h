#pragma once

namespace game {

// What a count cell of the chest-boost popup shows: a number of cards or a shell.
enum class ChestBoostCountCellElementType : int {
    Count = 1,
    Shell = 2,
};

}  // namespace game

#pragma once

namespace game {

// The ribbon shown on a shop cell.
enum class BankCellRibbonType : int {
    None = 0,
    MostPopular = 1,
    BestValue = 2,
};

}  // namespace game

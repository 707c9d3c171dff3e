#pragma once

namespace game {

// The currencies: coins, gems and gears.
enum class CurrencyType : int {
    None = 0,
    Coin = 1,
    Gem = 2,
    Gear = 3,
};

}  // namespace game

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/types/currency_type.h"

namespace game {

class Shell;

// A car that the shop's car list offers, as it is generated and saved until the list is renewed.
struct SavedShopCar {
    std::string id;
    CurrencyType currencyType = CurrencyType::None;
    std::shared_ptr<Shell> shell;
    std::int32_t price = 0;
    bool isBought = false;
    bool isHidden = false;
};

}  // namespace game

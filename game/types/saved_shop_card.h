#pragma once

#include <cstdint>
#include <string>

#include "game/types/card_type.h"
#include "game/types/currency_type.h"
#include "game/types/shop_card_type.h"

namespace game {

// A card that the shop's card list offers, as it is generated and saved until the list is renewed.
struct SavedShopCard {
    std::string id;
    CardType type = CardType::None;
    ShopCardType shopCardType = ShopCardType::None;
    CurrencyType currencyType = CurrencyType::None;
    std::int32_t quantity = 0;
    std::int32_t pricePerCard = 0;
    float openingTime = 0;  // seconds until a card given for a video can be taken again
    bool isBought = false;
};

}  // namespace game

#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/types/type_builder.h"
#include "game/types/currency_type.h"
#include "game/types/rarity_type.h"

namespace game {

inline constexpr RarityType kShopRarities[] = {RarityType::Common, RarityType::Uncommon, RarityType::Rare,
                                               RarityType::Epic, RarityType::Legendary};

// Any offer place may draw any rarity, so a currency that prices the shop's cards or cars must price every rarity;
// the content check says so rather than the shop failing when such an offer comes up.
template <class Price>
void RequirePriceForEveryRarity(const std::map<CurrencyType, std::map<RarityType, Price>>& prices,
                                std::string_view field, engine::RuleSink& sink) {
    for (RarityType rarity : kShopRarities) {
        for (const auto& [currency, byRarity] : prices) {
            if (byRarity.contains(rarity)) continue;
            sink.Fail(field,
                      "no price for " + engine::TypeOf<RarityType>().EnumName(static_cast<std::int64_t>(rarity)));
        }
    }
}

}  // namespace game

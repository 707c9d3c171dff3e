#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/data/content_draw.h"
#include "game/types/car_type.h"
#include "game/types/currency_type.h"
#include "game/types/rarity_type.h"
#include "game/types/saved_shop_car.h"

namespace game {

// One car place of the shop: the rarity of its car in successive sets, and whether the car is a mystery offer,
// replaced by a new one as soon as it is bought.
class ShopCarSlotGenerationData {
public:
    static void Describe(engine::TypeBuilder<ShopCarSlotGenerationData>& type);

    CurrencyType currencyType = CurrencyType::None;
    std::vector<RarityType> raritySequence;
    bool isHidden = false;
};

// The shop's car offers as the designer tunes them: the car places, their prices, and how long a set lasts. The set
// the player is shown is the shop's saved progress (`ShopCarsOffers`).
class ShopCarsGenerationData {
public:
    static constexpr const char* SlotsFolder = "Data/Shop/Generation/Car";

    int PriceSkipRefreshTime() const { return priceSkipRefreshTime; }

    // The car places, in the folder's order, loaded once.
    const std::vector<const ShopCarSlotGenerationData*>& GenerationData() const;
    // One offer per place for the set of a period (counted from the first set; negative for a clock set back before
    // it), whose number picks each place's rarity from its sequence. The places offer different car models while
    // the player has that many unlocked.
    std::vector<SavedShopCar> GenerateShopCars(const ContentDraw& draw, std::int64_t generationOrder) const;
    // The offer of one place, of another model than `otherCars`, those of the set's other places, where it can be.
    SavedShopCar GenerateShopCarWithData(const ShopCarSlotGenerationData& data, const ContentDraw& draw,
                                         std::int64_t generationOrder, std::span<const CarType> otherCars) const;

    static void Describe(engine::TypeBuilder<ShopCarsGenerationData>& type);

    // Price of a mystery car, by currency and rarity.
    std::map<CurrencyType, std::map<RarityType, int>> cardPrice;
    // Price of a car shown as it is, by currency, rarity and level (the list is indexed by the level itself).
    std::map<CurrencyType, std::map<RarityType, std::vector<int>>> cardPricePerLevel;
    std::int64_t refreshTime = 3600;
    int priceSkipRefreshTime = 0;

private:
    mutable std::optional<std::vector<const ShopCarSlotGenerationData*>> generationDataCache_;
};

void Describe(engine::TypeBuilder<SavedShopCar>& type);

}  // namespace game

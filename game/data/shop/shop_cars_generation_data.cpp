/*
 * Makes the shop's car offers for a period and declares how their data and saved form are read and
 * checked. The period number picks a rarity from each place's sequence, the shell generator makes
 * a car of that rarity, and the price is looked up last because it can depend on the car's level.
 * The models already taken are passed along from place to place. Unlike a card place, a car place
 * gives an offer in each set.
 */
#include "game/data/shop/shop_cars_generation_data.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/resources/resources.h"
#include "game/data/data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/data/shop/shop_price_rules.h"

namespace game {

const std::vector<const ShopCarSlotGenerationData*>& ShopCarsGenerationData::GenerationData() const {
    // The list is kept even when it is empty, since the optional, not the list's size, records
    // that loading was done.
    if (!generationDataCache_) {
        engine::Resources* resources = engine::Resources::Current();
        generationDataCache_ = resources ? resources->LoadFolder<ShopCarSlotGenerationData>(SlotsFolder)
                                         : std::vector<const ShopCarSlotGenerationData*>{};
    }
    return *generationDataCache_;
}

std::vector<SavedShopCar> ShopCarsGenerationData::GenerateShopCars(const ContentDraw& draw,
                                                                   std::int64_t generationOrder) const {
    std::vector<SavedShopCar> cars;
    std::vector<CarType> offered;
    for (const ShopCarSlotGenerationData* slot : GenerationData()) {
        // Each call sees the models of the places before it, so the order of the places decides
        // which one has the free choice.
        cars.push_back(GenerateShopCarWithData(*slot, draw, generationOrder, offered));
        offered.push_back(cars.back().shell->carType);
    }
    return cars;
}

SavedShopCar ShopCarsGenerationData::GenerateShopCarWithData(const ShopCarSlotGenerationData& data,
                                                             const ContentDraw& draw, std::int64_t generationOrder,
                                                             std::span<const CarType> otherCars) const {
    // A device clock set back before the first set gives a negative period, which still names a place in the cycle.
    const auto sequence = static_cast<std::int64_t>(data.raritySequence.size());
    // The remainder of a negative number is negative or zero in C++, so the length is added and
    // the remainder taken again. With three rarities, period 4 gives step 1, and period -1 gives
    // -1, then 2, the last rarity. The length is signed for this reason, and it must not be 0, as
    // the division would be undefined.
    const std::int64_t step = (generationOrder % sequence + sequence) % sequence;
    const RarityType rarity = data.raritySequence.at(static_cast<std::size_t>(step));
    SavedShopCar offer;
    offer.id = draw.random.NewGuid().ToString();
    offer.currencyType = data.currencyType;
    // The shell is made with the rarity picked above, the same one that the price lookup below
    // uses.
    offer.shell = std::make_shared<Shell>(Data::ShellsGeneration()->GenerateShellWithRarity(
        rarity, draw.league, draw.collection, draw.random, otherCars));
    // A hidden car is priced by rarity alone, so two of the same rarity and currency cost the same
    // at different levels. In both branches a currency without a table gives 0.
    if (data.isHidden) {
        const auto prices = cardPrice.find(data.currencyType);
        offer.price = prices == cardPrice.end() ? 0 : prices->second.at(rarity);
    } else {
        // The level is the index, with no shift: level 2 reads the third price. A list of three
        // prices covers levels 0 to 2, and at() throws beyond it.
        const auto prices = cardPricePerLevel.find(data.currencyType);
        offer.price = prices == cardPricePerLevel.end()
                          ? 0
                          : prices->second.at(rarity).at(static_cast<std::size_t>(offer.shell->level));
    }
    offer.isHidden = data.isHidden;
    return offer;
}

void ShopCarSlotGenerationData::Describe(engine::TypeBuilder<ShopCarSlotGenerationData>& type) {
    type.Name("ShopCarSlotGenerationData")
        .Constructor<>()
        .Field("currencyType", &ShopCarSlotGenerationData::currencyType)
        .Field("raritySequence", &ShopCarSlotGenerationData::raritySequence)
        .Field("isHidden", &ShopCarSlotGenerationData::isHidden);
    // An empty sequence would make GenerateShopCarWithData divide by zero.
    type.Rule([](const ShopCarSlotGenerationData& slot, engine::RuleSink& sink) {
        if (slot.raritySequence.empty()) sink.Fail("raritySequence", "a car place needs at least one rarity");
    });
}

void ShopCarsGenerationData::Describe(engine::TypeBuilder<ShopCarsGenerationData>& type) {
    type.Name("ShopCarsGenerationData")
        .Constructor<>()
        .Field("cardPrice", &ShopCarsGenerationData::cardPrice)
        .Field("cardPricePerLevel", &ShopCarsGenerationData::cardPricePerLevel)
        .Field("refreshTime", &ShopCarsGenerationData::refreshTime)
        .Field("priceSkipRefreshTime", &ShopCarsGenerationData::priceSkipRefreshTime);
    type.Rule([](const ShopCarsGenerationData& data, engine::RuleSink& sink) {
        if (data.refreshTime <= 0) sink.Fail("refreshTime", "a set must last a while");
        RequirePriceForEveryRarity(data.cardPrice, "cardPrice", sink);
        RequirePriceForEveryRarity(data.cardPricePerLevel, "cardPricePerLevel", sink);
        // A rarity can be listed and still have no prices, in which case the lookup by level would
        // throw for any level. Each such list gives its own failure.
        for (const auto& [currency, byRarity] : data.cardPricePerLevel) {
            for (const auto& [rarity, levels] : byRarity) {
                if (levels.empty()) sink.Fail("cardPricePerLevel", "a rarity without prices by level");
            }
        }
    });
}

// The price is saved with the offer as it was when the car was drawn, so it is not looked up again
// from the tables here. isBought is left at its default by the generator.
void Describe(engine::TypeBuilder<SavedShopCar>& type) {
    type.Name("SavedShopCar")
        .Constructor<>()
        .Field("id", &SavedShopCar::id)
        .Field("currencyType", &SavedShopCar::currencyType)
        .Field("shell", &SavedShopCar::shell)
        .Field("price", &SavedShopCar::price)
        .Field("isBought", &SavedShopCar::isBought)
        .Field("isHidden", &SavedShopCar::isHidden);
}

}  // namespace game

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/data/content_draw.h"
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

// The shop's car offers: a set drawn for every period of `refreshTime` seconds counted from the first set. The set
// is renewed only when the car offers are shown (TryRegenerateCars), or when the player pays for a new one.
class ShopCarsGenerationData {
public:
    static constexpr const char* GeneratedShopCarTypes = "generated_shop_car_types";
    static constexpr const char* FirstCarsGenerationTime = "first_cars_generation_time";
    static constexpr const char* SavedCarsGenerationOrder = "saved_cars_generation_order";
    static constexpr const char* SlotsFolder = "Data/Shop/Generation/Car";

    std::vector<SavedShopCar> SavedCars(const PrefsService& prefs) const;
    void SetSavedCars(PrefsService& prefs, const std::vector<SavedShopCar>& cars) const;

    // `now` is the device's Unix time in seconds.
    std::int64_t CurrentGenerationOrder(const PrefsService& prefs, std::int64_t now) const;
    int SavedGenerationOrder(const PrefsService& prefs) const;
    void SetSavedGenerationOrder(PrefsService& prefs, int order) const;
    std::int64_t FirstGenerationTime(const PrefsService& prefs) const;
    std::int64_t TimeSinceFirstGeneration(const PrefsService& prefs, std::int64_t now) const;
    std::int64_t RemainingTime(const PrefsService& prefs, std::int64_t now) const;
    int PriceSkipRefreshTime() const { return priceSkipRefreshTime; }

    // The car places, in the folder's order, loaded once.
    const std::vector<const ShopCarSlotGenerationData*>& GenerationData() const;
    // Draws and stores a new set when none is stored or its period has ended.
    void TryRegenerateCars(const ContentDraw& draw, std::int64_t now) const;
    // One offer per place.
    std::vector<SavedShopCar> GenerateShopCars(const ContentDraw& draw, std::int64_t now) const;
    SavedShopCar GenerateShopCarWithData(const ShopCarSlotGenerationData& data, const ContentDraw& draw,
                                         std::int64_t now) const;
    // Replaces a bought mystery car with a new one of its place and gives it; when no stored car has that id,
    // nothing changes and the car given comes back.
    SavedShopCar TryRegenerateHiddenCar(const SavedShopCar& previousData, const ContentDraw& draw,
                                        std::int64_t now) const;
    // Starts a new period at the next TryRegenerateCars.
    void ResetFirstGenerationTime(PrefsService& prefs) const;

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

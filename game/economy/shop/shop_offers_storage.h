#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/types/card_type.h"
#include "game/types/saved_shop_car.h"
#include "game/types/saved_shop_card.h"

namespace game {

class PrefsService;
class ShopCardsGenerationData;
class ShopCarsGenerationData;
struct ContentDraw;

// The shop's card offers as the player's settings keep them: a set drawn for every period of the tuning's
// `refreshTime` seconds counted from the first set, kept until the period ends or the player pays for a new one.
class ShopCardsOffers {
public:
    static constexpr const char* GeneratedShopCardTypes = "generated_shop_card_types";
    static constexpr const char* FirstCardsGenerationTime = "first_cards_generation_time";
    static constexpr const char* SavedCardsGenerationOrder = "saved_cards_generation_order";

    ShopCardsOffers(const ShopCardsGenerationData& tuning, PrefsService& prefs) : tuning_(tuning), prefs_(prefs) {}

    // The current set: the stored one while its period lasts, otherwise a new one, stored. `now` is Unix seconds.
    std::vector<SavedShopCard> SavedCards(const ContentDraw& draw, std::int64_t now);
    void SetSavedCards(const std::vector<SavedShopCard>& cards);

    int CurrentGenerationOrder(std::int64_t now) const;
    int SavedGenerationOrder() const;
    void SetSavedGenerationOrder(int order);
    std::int64_t FirstGenerationTime() const;
    void SetFirstGenerationTime(std::int64_t time);
    std::int32_t TimeSinceFirstGeneration(std::int64_t now) const;
    // Seconds until the next set.
    int RemainingTime(std::int64_t now) const;
    // Replaces the stored card for a video by a new one other than `previousCard`, and gives the stored new record.
    SavedShopCard RegenerateAdsCard(CardType previousCard, const ContentDraw& draw);
    // Starts a new period at the next read, with a new set.
    void ResetFirstGenerationTime();
    // Marks the stored card of that id bought; nothing changes when none has it.
    void MarkBought(const std::string& id);

private:
    std::vector<SavedShopCard> StoredCards() const;

    const ShopCardsGenerationData& tuning_;
    PrefsService& prefs_;
};

// The shop's car offers as the player's settings keep them: a set drawn for every period of the tuning's
// `refreshTime` seconds counted from the first set, renewed only when the car offers are shown (TryRegenerateCars)
// or when the player pays for a new one.
class ShopCarsOffers {
public:
    static constexpr const char* GeneratedShopCarTypes = "generated_shop_car_types";
    static constexpr const char* FirstCarsGenerationTime = "first_cars_generation_time";
    static constexpr const char* SavedCarsGenerationOrder = "saved_cars_generation_order";

    ShopCarsOffers(const ShopCarsGenerationData& tuning, PrefsService& prefs) : tuning_(tuning), prefs_(prefs) {}

    std::vector<SavedShopCar> SavedCars() const;
    void SetSavedCars(const std::vector<SavedShopCar>& cars);

    // `now` is the device's Unix time in seconds.
    std::int64_t CurrentGenerationOrder(std::int64_t now) const;
    int SavedGenerationOrder() const;
    void SetSavedGenerationOrder(int order);
    std::int64_t FirstGenerationTime() const;
    std::int64_t TimeSinceFirstGeneration(std::int64_t now) const;
    std::int64_t RemainingTime(std::int64_t now) const;
    // Draws and stores a new set when none is stored or its period has ended.
    void TryRegenerateCars(const ContentDraw& draw, std::int64_t now);
    // Replaces a bought mystery car with a new one of its place and gives it; when no stored car has that id,
    // nothing changes and the car given comes back.
    SavedShopCar TryRegenerateHiddenCar(const SavedShopCar& previousData, const ContentDraw& draw, std::int64_t now);
    // Starts a new period at the next TryRegenerateCars.
    void ResetFirstGenerationTime();
    // Marks the stored car of that id bought; nothing changes when none has it.
    void MarkBought(const std::string& id);

private:
    const ShopCarsGenerationData& tuning_;
    PrefsService& prefs_;
};

}  // namespace game

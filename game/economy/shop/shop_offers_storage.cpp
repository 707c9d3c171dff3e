/*
 * Keeps the card and car offers in the settings and decides when a set is out of date. Time since
 * the stored start, divided by the refresh time, gives a period number; a set is kept while this
 * equals the number saved with it. Both classes read and write the settings on each call and hold
 * no copy, so a change to a list must be written back to last. They mark an unstarted clock
 * differently: the cards by a zero start time, the cars by a missing key.
 */
#include "game/economy/shop/shop_offers_storage.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_value.h"
#include "game/core/prefs/saved_values.h"
#include "game/data/shop/shop_cards_generation_data.h"
#include "game/data/shop/shop_cars_generation_data.h"
#include "game/types/shell.h"

namespace game {

std::vector<SavedShopCard> ShopCardsOffers::StoredCards() const {
    return ReadSavedValue<std::vector<SavedShopCard>>(prefs_, GeneratedShopCardTypes)
        .value_or(std::vector<SavedShopCard>{});
}

// After a reset the start is zero, so the period is counted from the Unix epoch: at 1700000000
// with a refresh time of 86400 it is 19675, which does not match a small saved number and leads to
// a new draw.
std::vector<SavedShopCard> ShopCardsOffers::SavedCards(const ContentDraw& draw, std::int64_t now) {
    std::vector<SavedShopCard> cards = StoredCards();
    if (!cards.empty() && CurrentGenerationOrder(now) == SavedGenerationOrder()) return cards;
    // The start must be stored before the period number is worked out, since
    // CurrentGenerationOrder reads it back; a fresh start then gives period 0.
    if (FirstGenerationTime() == 0) SetFirstGenerationTime(now);
    SetSavedGenerationOrder(CurrentGenerationOrder(now));
    cards = tuning_.GenerateShopCards(draw);
    SetSavedCards(cards);
    return cards;
}

void ShopCardsOffers::SetSavedCards(const std::vector<SavedShopCard>& cards) {
    WriteSavedValue(prefs_, GeneratedShopCardTypes, cards);
}

// Integer division, so with a refresh time of 100 the seconds 0 to 99 are period 0 and second 250
// is in period 2. The refresh time must not be zero.
int ShopCardsOffers::CurrentGenerationOrder(std::int64_t now) const {
    return TimeSinceFirstGeneration(now) / tuning_.refreshTime;
}

int ShopCardsOffers::SavedGenerationOrder() const { return ReadSavedCount(prefs_, SavedCardsGenerationOrder, "Shop"); }

void ShopCardsOffers::SetSavedGenerationOrder(int order) { prefs_.SetInt(SavedCardsGenerationOrder, order); }

std::int64_t ShopCardsOffers::FirstGenerationTime() const {
    return ReadSavedMoment(prefs_, FirstCardsGenerationTime, 0, "Shop");
}

void ShopCardsOffers::SetFirstGenerationTime(std::int64_t time) { prefs_.SetLong(FirstCardsGenerationTime, time); }

// The card offers keep their clock in 32 bits.
std::int32_t ShopCardsOffers::TimeSinceFirstGeneration(std::int64_t now) const {
    return static_cast<std::int32_t>(now - FirstGenerationTime());
}

// With a refresh time of 100 and 250 seconds gone, 100 - 50 leaves 50. Exactly on a boundary the
// result is the full 100, not 0.
int ShopCardsOffers::RemainingTime(std::int64_t now) const {
    return tuning_.refreshTime - TimeSinceFirstGeneration(now) % tuning_.refreshTime;
}

SavedShopCard ShopCardsOffers::RegenerateAdsCard(CardType previousCard, const ContentDraw& draw) {
    std::vector<SavedShopCard> cards = StoredCards();
    const auto isAds = [](const auto& item) { return item.shopCardType == ShopCardType::Ads; };
    const auto saved = std::ranges::find_if(cards, isAds);
    const auto& places = tuning_.GenerationData();
    const auto slot = std::ranges::find_if(places, [&](const auto* data) { return isAds(*data); });
    // Both the stored card and its place in the tuning are needed: one is overwritten, the other
    // says how to draw.
    if (saved == cards.end() || slot == places.end()) {
        throw std::logic_error("ShopCardsGenerationData: the shop has no card for a video to renew");
    }
    const auto index = saved - cards.begin();
    // If no card can be drawn, the stored one stays and is what the caller gets back.
    if (auto card = tuning_.GenerateCardWithData(**slot, previousCard, {}, draw)) *saved = std::move(*card);
    SetSavedCards(cards);
    // Read back from the settings, so the caller holds the record exactly as it was stored.
    return StoredCards().at(static_cast<std::size_t>(index));
}

void ShopCardsOffers::ResetFirstGenerationTime() { SetFirstGenerationTime(0); }

// Only the first card with the id is marked, and without a match nothing is written.
void ShopCardsOffers::MarkBought(const std::string& id) {
    std::vector<SavedShopCard> cards = StoredCards();
    const auto found = std::ranges::find(cards, id, &SavedShopCard::id);
    if (found == cards.end()) return;
    found->isBought = true;
    SetSavedCards(cards);
}

std::vector<SavedShopCar> ShopCarsOffers::SavedCars() const {
    return ReadSavedValue<std::vector<SavedShopCar>>(prefs_, GeneratedShopCarTypes)
        .value_or(std::vector<SavedShopCar>{});
}

void ShopCarsOffers::SetSavedCars(const std::vector<SavedShopCar>& cars) {
    WriteSavedValue(prefs_, GeneratedShopCarTypes, cars);
}

std::int64_t ShopCarsOffers::CurrentGenerationOrder(std::int64_t now) const {
    return TimeSinceFirstGeneration(now) / tuning_.refreshTime;
}

int ShopCarsOffers::SavedGenerationOrder() const { return ReadSavedCount(prefs_, SavedCarsGenerationOrder, "Shop"); }

void ShopCarsOffers::SetSavedGenerationOrder(int order) { prefs_.SetInt(SavedCarsGenerationOrder, order); }

std::int64_t ShopCarsOffers::FirstGenerationTime() const {
    return ReadSavedMoment(prefs_, FirstCarsGenerationTime, 0, "Shop");
}

std::int64_t ShopCarsOffers::TimeSinceFirstGeneration(std::int64_t now) const { return now - FirstGenerationTime(); }

// The end of the current period less the time gone: with a refresh time of 100 and 250 seconds
// gone, 100 * 3 - 250 leaves 50.
std::int64_t ShopCarsOffers::RemainingTime(std::int64_t now) const {
    return tuning_.refreshTime * (CurrentGenerationOrder(now) + 1) - TimeSinceFirstGeneration(now);
}

void ShopCarsOffers::TryRegenerateCars(const ContentDraw& draw, std::int64_t now) {
    // The presence of the key, not its value, tells whether the clock runs, which is why the reset
    // deletes it.
    const bool started = prefs_.HasKey(FirstCarsGenerationTime);
    if (started && !SavedCars().empty() && SavedGenerationOrder() == CurrentGenerationOrder(now)) return;
    // Stored before the period is computed, as both lines below count from it. A running clock
    // keeps its start, so later periods stay aligned to it.
    if (!started) prefs_.SetLong(FirstCarsGenerationTime, now);
    SetSavedGenerationOrder(static_cast<int>(CurrentGenerationOrder(now)));
    SetSavedCars(tuning_.GenerateShopCars(draw, CurrentGenerationOrder(now)));
}

SavedShopCar ShopCarsOffers::TryRegenerateHiddenCar(const SavedShopCar& previousData, const ContentDraw& draw,
                                                    std::int64_t now) {
    std::vector<SavedShopCar> cars = SavedCars();
    const auto found = std::ranges::find(cars, previousData.id, &SavedShopCar::id);
    // A car's position in the stored list is also its place in the tuning, so a new car has to go
    // back to the same index.
    const auto index = static_cast<std::size_t>(found - cars.begin());
    const auto& places = tuning_.GenerationData();
    if (found == cars.end() || index >= places.size()) return previousData;
    // The car types of the other offers are passed to the draw; offers without a shell have no
    // type to give.
    std::vector<CarType> otherCars;
    for (const SavedShopCar& other : cars) {
        if (other.id != previousData.id && other.shell) otherCars.push_back(other.shell->carType);
    }
    *found = tuning_.GenerateShopCarWithData(*places[index], draw, CurrentGenerationOrder(now), otherCars);
    SetSavedCars(cars);
    return cars[index];
}

void ShopCarsOffers::ResetFirstGenerationTime() { prefs_.DeleteKey(FirstCarsGenerationTime); }

// A car is found by its id alone, and the whole list is written back with the one flag changed.
void ShopCarsOffers::MarkBought(const std::string& id) {
    std::vector<SavedShopCar> cars = SavedCars();
    const auto found = std::ranges::find(cars, id, &SavedShopCar::id);
    if (found == cars.end()) return;
    found->isBought = true;
    SetSavedCars(cars);
}

}  // namespace game

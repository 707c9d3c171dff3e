#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/data/content_draw.h"
#include "game/types/card_type.h"
#include "game/types/currency_type.h"
#include "game/types/rarity_type.h"
#include "game/types/saved_shop_card.h"
#include "game/types/shop_card_type.h"

namespace game {

// How many cards of a rarity one offer of a slot holds, by league (element 0 for league 1).
struct ShopCardSlotGenerationRarityData {
    std::vector<int> quantityPerLeague;

    static void Describe(engine::TypeBuilder<ShopCardSlotGenerationRarityData>& type);
};

// One card place of the shop: how its card is had (for a video or for currency) and how its rarity and amount are
// drawn.
class ShopCardSlotGenerationData {
public:
    static void Describe(engine::TypeBuilder<ShopCardSlotGenerationData>& type);

    ShopCardType shopCardType = ShopCardType::None;
    CurrencyType currencyType = CurrencyType::None;
    std::map<RarityType, int> generationProbabilities;
    std::map<RarityType, ShopCardSlotGenerationRarityData> generationData;
    float openingTime = 0;  // seconds until a card claimed for a video is replaced
};

// Whether a card place offers a card the player has yet to collect, or one they already have.
enum class ShopCardGenerationType : int {
    UnlockedNotCollected = 0,
    Collected = 1,
};

// The shop's card offers: a set drawn for every period of `refreshTime` seconds counted from the first set, kept in
// the settings until the period ends or the player pays for a new one.
class ShopCardsGenerationData {
public:
    static constexpr const char* GeneratedShopCardTypes = "generated_shop_card_types";
    static constexpr const char* FirstCardsGenerationTime = "first_cards_generation_time";
    static constexpr const char* SavedCardsGenerationOrder = "saved_cards_generation_order";
    static constexpr const char* SlotsFolder = "Data/Shop/Generation/Card";

    // The current set: the stored one while its period lasts, otherwise a new one, stored. `now` is Unix seconds.
    std::vector<SavedShopCard> SavedCards(const ContentDraw& draw, std::int64_t now) const;
    void SetSavedCards(PrefsService& prefs, const std::vector<SavedShopCard>& cards) const;

    int CurrentGenerationOrder(const PrefsService& prefs, std::int64_t now) const;
    int SavedGenerationOrder(const PrefsService& prefs) const;
    void SetSavedGenerationOrder(PrefsService& prefs, int order) const;
    std::int64_t FirstGenerationTime(const PrefsService& prefs) const;
    void SetFirstGenerationTime(PrefsService& prefs, std::int64_t time) const;
    std::int32_t TimeSinceFirstGeneration(const PrefsService& prefs, std::int64_t now) const;
    // Seconds until the next set.
    int RemainingTime(const PrefsService& prefs, std::int64_t now) const;
    int PriceSkipRefreshTime() const { return priceSkipRefreshTime; }

    // The card places, in the folder's order, loaded once.
    const std::vector<const ShopCardSlotGenerationData*>& GenerationData() const;
    // One offer per place that has a card to give.
    std::vector<SavedShopCard> GenerateShopCards(const ContentDraw& draw) const;
    // The offer of one place, never `excludedType` while another unlocked card of the drawn rarity exists; none when
    // no rarity of the place has an unlocked card.
    std::optional<SavedShopCard> GenerateCardWithData(const ShopCardSlotGenerationData& data, CardType excludedType,
                                                      const ContentDraw& draw) const;
    // Replaces the stored card for a video by a new one other than `previousCard`, and gives the stored new record.
    SavedShopCard RegenerateAdsCard(CardType previousCard, const ContentDraw& draw) const;
    // Starts a new period at the next read, with a new set.
    void ResetFirstGenerationTime(PrefsService& prefs) const;

    static void Describe(engine::TypeBuilder<ShopCardsGenerationData>& type);

    std::map<CurrencyType, std::map<RarityType, int>> cardPrice;
    std::map<RarityType, std::map<ShopCardGenerationType, int>> unlockWeights;
    int refreshTime = 3600;
    int priceSkipRefreshTime = 0;

private:
    std::vector<SavedShopCard> StoredCards(const PrefsService& prefs) const;

    mutable std::optional<std::vector<const ShopCardSlotGenerationData*>> generationDataCache_;
};

void Describe(engine::TypeBuilder<ShopCardGenerationType>& type);
void Describe(engine::TypeBuilder<SavedShopCard>& type);

}  // namespace game

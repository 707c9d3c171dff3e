#pragma once

#include <map>
#include <optional>
#include <span>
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

// The shop's card offers as the designer tunes them: the card places, their prices and how a card is chosen, and how
// long a set lasts. The set the player is shown is the shop's saved progress (`ShopCardsOffers`).
class ShopCardsGenerationData {
public:
    static constexpr const char* SlotsFolder = "Data/Shop/Generation/Card";

    int PriceSkipRefreshTime() const { return priceSkipRefreshTime; }

    // The card places, in the folder's order, loaded once.
    const std::vector<const ShopCardSlotGenerationData*>& GenerationData() const;
    // One offer per place that has a card to give, each of another card: a place whose rarities hold no card that the
    // places before it left gives none, as two cells selling one card would only differ in the number of copies.
    std::vector<SavedShopCard> GenerateShopCards(const ContentDraw& draw) const;
    // The offer of one place: an unlocked card that a car of the player's can take and that is not among `offered`,
    // never `excludedType` while another such card of the drawn rarity exists; none when no rarity of the place has
    // one.
    std::optional<SavedShopCard> GenerateCardWithData(const ShopCardSlotGenerationData& data, CardType excludedType,
                                                      std::span<const CardType> offered, const ContentDraw& draw) const;

    static void Describe(engine::TypeBuilder<ShopCardsGenerationData>& type);

    std::map<CurrencyType, std::map<RarityType, int>> cardPrice;
    std::map<RarityType, std::map<ShopCardGenerationType, int>> unlockWeights;
    int refreshTime = 3600;
    int priceSkipRefreshTime = 0;

private:
    mutable std::optional<std::vector<const ShopCardSlotGenerationData*>> generationDataCache_;
};

void Describe(engine::TypeBuilder<ShopCardGenerationType>& type);
void Describe(engine::TypeBuilder<SavedShopCard>& type);

}  // namespace game

/*
 * Draws the shop's card offers and declares how their data and saved form are read and checked. A
 * set is made by walking the card places in order: each draws a rarity, then a card of it, and the
 * cards already taken are handed on so that a later place passes them over. The place list is
 * loaded once and shared by later calls. The rules in the descriptions back the draw, which looks
 * up weights, amounts and prices with at() and would throw on a missing entry.
 */
#include "game/data/shop/shop_cards_generation_data.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/resources/resources.h"
#include "game/chance/probability_calculator.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/shop/shop_price_rules.h"
#include "game/types/player_collection.h"
#include "modules/framework/utilities/collection_extensions.h"

namespace game {

namespace {

// The cards of a rarity that the shop may offer beside those already `offered`: unlocked ones that a car of the
// player's can take. Copies of a card built into every car the player owns would buy nothing until another car comes,
// so they wait for it.
std::vector<CardType> OfferableCards(RarityType rarity, const IPlayerCollection& collection,
                                     std::span<const CardType> offered) {
    const CardsData* cards = Data::Cards();
    std::vector<CardType> offerable;
    // The linear searches here are repeated for each rarity of each place, and the result keeps
    // the order that GetCardsByRarity gives.
    for (CardType card : cards->GetCardsByRarity(rarity)) {
        const bool notOffered = std::ranges::find(offered, card) == offered.end();
        if (notOffered && collection.IsCardUnlocked(card) && collection.HasCarForCard(card)) offerable.push_back(card);
    }
    return offerable;
}

// One weighted draw over a map's entries in the map's order; none when no entry can be drawn.
template <class Key>
std::optional<Key> Draw(const std::map<Key, int>& weights, engine::Random& random) {
    if (weights.empty()) return std::nullopt;
    std::vector<int> values;
    // The weights are listed in the map's order so that the drawn index leads back to its key.
    // With weights 70 for UnlockedNotCollected and 30 for Collected, index 1 gives Collected.
    for (const auto& [key, weight] : weights) values.push_back(weight);
    const int index = ProbabilityCalculator::GetChoiceIndexWithWeights(std::span<const int>(values), random);
    // A negative index means that nothing was drawn. It must be caught here, as std::next would
    // otherwise step back from begin().
    if (index < 0) return std::nullopt;
    return std::next(weights.begin(), index)->first;
}

}  // namespace

const std::vector<const ShopCardSlotGenerationData*>& ShopCardsGenerationData::GenerationData() const {
    // The optional tells "not loaded yet" from "loaded and empty", so an empty folder is not read
    // again on each call. The list made when there is no current Resources is kept in the same
    // way.
    if (!generationDataCache_) {
        engine::Resources* resources = engine::Resources::Current();
        generationDataCache_ = resources ? resources->LoadFolder<ShopCardSlotGenerationData>(SlotsFolder)
                                         : std::vector<const ShopCardSlotGenerationData*>{};
    }
    return *generationDataCache_;
}

std::vector<SavedShopCard> ShopCardsGenerationData::GenerateShopCards(const ContentDraw& draw) const {
    std::vector<SavedShopCard> cards;
    std::vector<CardType> offered;
    for (const ShopCardSlotGenerationData* slot : GenerationData()) {
        // None is passed as the excluded card because a new set replaces no single card. A place
        // that yields nothing is left out, so the result can be shorter than the place list and
        // its indexes need not match the places.
        if (auto card = GenerateCardWithData(*slot, CardType::None, offered, draw)) {
            // The type is noted before the offer is moved into the result, and the next place then
            // sees it among the offered cards.
            offered.push_back(card->type);
            cards.push_back(std::move(*card));
        }
    }
    return cards;
}

std::optional<SavedShopCard> ShopCardsGenerationData::GenerateCardWithData(const ShopCardSlotGenerationData& data,
                                                                           CardType excludedType,
                                                                           std::span<const CardType> offered,
                                                                           const ContentDraw& draw) const {
    // Rarities without an offerable card are dropped before the draw, so the others share their
    // chance. With weights 70, 20 and 10 and no card of the first rarity, the draw is between 20
    // and 10. The excluded card still counts here, so a rarity holding nothing else stays in.
    std::map<RarityType, int> rarities;
    for (const auto& [rarity, weight] : data.generationProbabilities) {
        if (!OfferableCards(rarity, draw.collection, offered).empty()) rarities.emplace(rarity, weight);
    }
    const std::optional<RarityType> rarity = Draw(rarities, draw.random);
    if (!rarity) return std::nullopt;

    // This list starts non-empty, as the drawn rarity passed the same test above. If removing the
    // excluded card empties it, that card was the only one, and the offer falls back to it.
    std::vector<CardType> candidates = OfferableCards(*rarity, draw.collection, offered);
    std::erase(candidates, excludedType);
    CardType card = excludedType;
    if (!candidates.empty()) {
        const std::optional<ShopCardGenerationType> kind = Draw(unlockWeights.at(*rarity), draw.random);
        // When no kind is drawn, the empty optional compares unequal to Collected, so the card is
        // sought among those not collected.
        const bool wantsCollected = kind == ShopCardGenerationType::Collected;
        const std::vector<CardType> collected = draw.collection.CollectedCards();
        std::vector<CardType> narrowed;
        // A candidate stays when being collected agrees with the wish. Of three candidates with
        // only the second collected, a wish for collected leaves the second, and the opposite wish
        // leaves the first and third.
        std::ranges::copy_if(candidates, std::back_inserter(narrowed), [&](CardType candidate) {
            return (std::ranges::count(collected, candidate) > 0) == wantsCollected;
        });
        // The kind is only a preference: when no candidate fits it, the card comes from all the
        // candidates, so the place still has an offer.
        card = modules::general::ArrayExtension::RandomObject(narrowed.empty() ? candidates : narrowed, draw.random);
    }

    // A currency without a price table gives a price of 0, while a table that lacks the drawn
    // rarity makes at() throw.
    const auto prices = cardPrice.find(data.currencyType);
    const std::vector<int>& quantities = data.generationData.at(*rarity).quantityPerLeague;
    // Leagues count from 1 and elements from 0, and leagues outside the list take its nearest end.
    // With five amounts, league 1 reads element 0, league 7 reads element 4, and league 0 reads
    // element 0. The list must not be empty, or the upper bound would be -1, below the lower one.
    const int league = std::clamp(draw.league - 1, 0, static_cast<int>(quantities.size()) - 1);
    SavedShopCard offer;
    // The id comes from the same random source as the draws, so moving this line above them would
    // change which card a given random sequence leads to.
    offer.id = draw.random.NewGuid().ToString();
    offer.type = card;
    offer.shopCardType = data.shopCardType;
    offer.currencyType = data.currencyType;
    offer.quantity = quantities.at(static_cast<std::size_t>(league));
    offer.pricePerCard = prices == cardPrice.end() ? 0 : prices->second.at(*rarity);
    offer.openingTime = data.openingTime;
    return offer;
}

void ShopCardSlotGenerationRarityData::Describe(engine::TypeBuilder<ShopCardSlotGenerationRarityData>& type) {
    type.Name("ShopCardSlotGenerationRarityData")
        .Constructor<>()
        .Field("quantityPerLeague", &ShopCardSlotGenerationRarityData::quantityPerLeague);
    // GenerateCardWithData clamps the league to this list's last element, which needs at least one
    // to exist.
    type.Rule([](const ShopCardSlotGenerationRarityData& data, engine::RuleSink& sink) {
        if (data.quantityPerLeague.empty()) sink.Fail("quantityPerLeague", "no amount for any league");
    });
}

void ShopCardSlotGenerationData::Describe(engine::TypeBuilder<ShopCardSlotGenerationData>& type) {
    type.Name("ShopCardSlotGenerationData")
        .Constructor<>()
        .Field("shopCardType", &ShopCardSlotGenerationData::shopCardType)
        .Field("currencyType", &ShopCardSlotGenerationData::currencyType)
        .Field("generationProbabilities", &ShopCardSlotGenerationData::generationProbabilities)
        .Field("generationData", &ShopCardSlotGenerationData::generationData)
        .Field("openingTime", &ShopCardSlotGenerationData::openingTime);
    // Each rarity that a place can draw needs its amounts. The reverse is allowed: amounts for a
    // rarity without a weight are just not used.
    type.Rule([](const ShopCardSlotGenerationData& slot, engine::RuleSink& sink) {
        for (const auto& [rarity, weight] : slot.generationProbabilities) {
            if (!slot.generationData.contains(rarity)) {
                sink.Fail("generationData", "no amounts for the rarity " + engine::TypeOf<RarityType>().EnumName(
                                                                               static_cast<std::int64_t>(rarity)));
            }
        }
    });
}

void ShopCardsGenerationData::Describe(engine::TypeBuilder<ShopCardsGenerationData>& type) {
    type.Name("ShopCardsGenerationData")
        .Constructor<>()
        .Field("cardPrice", &ShopCardsGenerationData::cardPrice)
        .Field("unlockWeights", &ShopCardsGenerationData::unlockWeights)
        .Field("refreshTime", &ShopCardsGenerationData::refreshTime)
        .Field("priceSkipRefreshTime", &ShopCardsGenerationData::priceSkipRefreshTime);
    type.Rule([](const ShopCardsGenerationData& data, engine::RuleSink& sink) {
        if (data.refreshTime <= 0) sink.Fail("refreshTime", "a set must last a while");
        // The loop goes on after a failure, so each missing rarity is reported by name.
        for (RarityType rarity : kShopRarities) {
            if (data.unlockWeights.contains(rarity)) continue;
            sink.Fail("unlockWeights",
                      "no weights for " + engine::TypeOf<RarityType>().EnumName(static_cast<std::int64_t>(rarity)));
        }
        RequirePriceForEveryRarity(data.cardPrice, "cardPrice", sink);
    });
}

void Describe(engine::TypeBuilder<ShopCardGenerationType>& type) {
    type.Name("ShopCardGenerationType")
        .Value("UnlockedNotCollected", ShopCardGenerationType::UnlockedNotCollected)
        .Value("Collected", ShopCardGenerationType::Collected);
}

// GenerateCardWithData fills these fields except isBought, which keeps its default in a new offer.
void Describe(engine::TypeBuilder<SavedShopCard>& type) {
    type.Name("SavedShopCard")
        .Constructor<>()
        .Field("id", &SavedShopCard::id)
        .Field("type", &SavedShopCard::type)
        .Field("shopCardType", &SavedShopCard::shopCardType)
        .Field("currencyType", &SavedShopCard::currencyType)
        .Field("quantity", &SavedShopCard::quantity)
        .Field("pricePerCard", &SavedShopCard::pricePerCard)
        .Field("openingTime", &SavedShopCard::openingTime)
        .Field("isBought", &SavedShopCard::isBought);
}

}  // namespace game

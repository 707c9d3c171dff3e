#include "game/data/shop/shop_cards_generation_data.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/resources/resources.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_value.h"
#include "game/core/utilities/probability_calculator.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/shop/shop_price_rules.h"
#include "game/garage/card_storage.h"
#include "modules/framework/utilities/collection_extensions.h"

namespace game {

namespace {

std::vector<CardType> UnlockedCards(RarityType rarity, PrefsService& prefs) {
    const CardsData* cards = Data::Cards();
    std::vector<CardType> unlocked;
    for (CardType card : cards->GetCardsByRarity(rarity)) {
        if (CardsProgress::GetPrefsStorage(card, prefs).IsUnlocked()) unlocked.push_back(card);
    }
    return unlocked;
}

// One weighted draw over a map's entries in the map's order; none when no entry can be drawn.
template <class Key>
std::optional<Key> Draw(const std::map<Key, int>& weights, engine::Random& random) {
    if (weights.empty()) return std::nullopt;
    std::vector<int> values;
    for (const auto& [key, weight] : weights) values.push_back(weight);
    const int index = ProbabilityCalculator::GetChoiceIndexWithWeights(std::span<const int>(values), random);
    if (index < 0) return std::nullopt;
    return std::next(weights.begin(), index)->first;
}

}  // namespace

std::vector<SavedShopCard> ShopCardsGenerationData::StoredCards(const PrefsService& prefs) const {
    return ReadSavedValue<std::vector<SavedShopCard>>(prefs, GeneratedShopCardTypes)
        .value_or(std::vector<SavedShopCard>{});
}

std::vector<SavedShopCard> ShopCardsGenerationData::SavedCards(const ContentDraw& draw, std::int64_t now) const {
    std::vector<SavedShopCard> cards = StoredCards(draw.prefs);
    if (!cards.empty() && CurrentGenerationOrder(draw.prefs, now) == SavedGenerationOrder(draw.prefs)) return cards;
    if (FirstGenerationTime(draw.prefs) == 0) SetFirstGenerationTime(draw.prefs, now);
    SetSavedGenerationOrder(draw.prefs, CurrentGenerationOrder(draw.prefs, now));
    cards = GenerateShopCards(draw);
    SetSavedCards(draw.prefs, cards);
    return cards;
}

void ShopCardsGenerationData::SetSavedCards(PrefsService& prefs, const std::vector<SavedShopCard>& cards) const {
    WriteSavedValue(prefs, GeneratedShopCardTypes, cards);
}

int ShopCardsGenerationData::CurrentGenerationOrder(const PrefsService& prefs, std::int64_t now) const {
    return TimeSinceFirstGeneration(prefs, now) / refreshTime;
}

int ShopCardsGenerationData::SavedGenerationOrder(const PrefsService& prefs) const {
    return prefs.GetInt(SavedCardsGenerationOrder, 0);
}

void ShopCardsGenerationData::SetSavedGenerationOrder(PrefsService& prefs, int order) const {
    prefs.SetInt(SavedCardsGenerationOrder, order);
}

std::int64_t ShopCardsGenerationData::FirstGenerationTime(const PrefsService& prefs) const {
    return prefs.GetLong(FirstCardsGenerationTime, 0);
}

void ShopCardsGenerationData::SetFirstGenerationTime(PrefsService& prefs, std::int64_t time) const {
    prefs.SetLong(FirstCardsGenerationTime, time);
}

// The card offers keep their clock in 32 bits.
std::int32_t ShopCardsGenerationData::TimeSinceFirstGeneration(const PrefsService& prefs, std::int64_t now) const {
    return static_cast<std::int32_t>(now - FirstGenerationTime(prefs));
}

int ShopCardsGenerationData::RemainingTime(const PrefsService& prefs, std::int64_t now) const {
    return refreshTime - TimeSinceFirstGeneration(prefs, now) % refreshTime;
}

const std::vector<const ShopCardSlotGenerationData*>& ShopCardsGenerationData::GenerationData() const {
    if (!generationDataCache_) {
        engine::Resources* resources = engine::Resources::Current();
        generationDataCache_ = resources ? resources->LoadFolder<ShopCardSlotGenerationData>(SlotsFolder)
                                         : std::vector<const ShopCardSlotGenerationData*>{};
    }
    return *generationDataCache_;
}

std::vector<SavedShopCard> ShopCardsGenerationData::GenerateShopCards(const ContentDraw& draw) const {
    std::vector<SavedShopCard> cards;
    for (const ShopCardSlotGenerationData* slot : GenerationData()) {
        if (auto card = GenerateCardWithData(*slot, CardType::None, draw)) cards.push_back(std::move(*card));
    }
    return cards;
}

std::optional<SavedShopCard> ShopCardsGenerationData::GenerateCardWithData(const ShopCardSlotGenerationData& data,
                                                                           CardType excludedType,
                                                                           const ContentDraw& draw) const {
    std::map<RarityType, int> rarities;
    for (const auto& [rarity, weight] : data.generationProbabilities) {
        if (!UnlockedCards(rarity, draw.prefs).empty()) rarities.emplace(rarity, weight);
    }
    const std::optional<RarityType> rarity = Draw(rarities, draw.random);
    if (!rarity) return std::nullopt;

    std::vector<CardType> candidates = UnlockedCards(*rarity, draw.prefs);
    std::erase(candidates, excludedType);
    CardType card = excludedType;
    if (!candidates.empty()) {
        const std::optional<ShopCardGenerationType> kind = Draw(unlockWeights.at(*rarity), draw.random);
        const bool wantsCollected = kind == ShopCardGenerationType::Collected;
        std::vector<CardType> narrowed;
        std::ranges::copy_if(candidates, std::back_inserter(narrowed), [&](CardType candidate) {
            return CardsProgress::GetPrefsStorage(candidate, draw.prefs).IsCollected() == wantsCollected;
        });
        card = modules::general::ArrayExtension::RandomObject(narrowed.empty() ? candidates : narrowed, draw.random);
    }

    const auto prices = cardPrice.find(data.currencyType);
    const std::vector<int>& quantities = data.generationData.at(*rarity).quantityPerLeague;
    const int league = std::clamp(draw.league - 1, 0, static_cast<int>(quantities.size()) - 1);
    SavedShopCard offer;
    offer.id = draw.random.NewGuid().ToString();
    offer.type = card;
    offer.shopCardType = data.shopCardType;
    offer.currencyType = data.currencyType;
    offer.quantity = quantities.at(static_cast<std::size_t>(league));
    offer.pricePerCard = prices == cardPrice.end() ? 0 : prices->second.at(*rarity);
    offer.openingTime = data.openingTime;
    return offer;
}

SavedShopCard ShopCardsGenerationData::RegenerateAdsCard(CardType previousCard, const ContentDraw& draw) const {
    std::vector<SavedShopCard> cards = StoredCards(draw.prefs);
    const auto isAds = [](const auto& item) { return item.shopCardType == ShopCardType::Ads; };
    const auto saved = std::ranges::find_if(cards, isAds);
    const auto slot = std::ranges::find_if(GenerationData(), [&](const auto* data) { return isAds(*data); });
    if (saved == cards.end() || slot == GenerationData().end()) {
        throw std::logic_error("ShopCardsGenerationData: the shop has no card for a video to renew");
    }
    const auto index = saved - cards.begin();
    if (auto card = GenerateCardWithData(**slot, previousCard, draw)) *saved = std::move(*card);
    SetSavedCards(draw.prefs, cards);
    return StoredCards(draw.prefs).at(static_cast<std::size_t>(index));
}

void ShopCardsGenerationData::ResetFirstGenerationTime(PrefsService& prefs) const { SetFirstGenerationTime(prefs, 0); }

void ShopCardSlotGenerationRarityData::Describe(engine::TypeBuilder<ShopCardSlotGenerationRarityData>& type) {
    type.Name("ShopCardSlotGenerationRarityData")
        .Constructor<>()
        .Field("quantityPerLeague", &ShopCardSlotGenerationRarityData::quantityPerLeague);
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

/*
 * Draws the rewards of a chest. GetSlotEntity picks one alternative of a reward position by
 * weight, and GetRewardForSlot turns it into a shell, card or money result. The caller passes the
 * same received list for all positions of one opening, which keeps a card from being given twice.
 * A null result means that the position gives nothing, so callers must allow for it.
 * CandidateCards serves both the draw and CanCardRarityBeRewarded, so the chest's description and
 * its contents follow the same filter.
 */
#include "game/data/chests/chest_data.h"

#include <algorithm>

#include "engine/base/random.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/types/player_collection.h"

namespace game {

// The bound passed on is max + 1 so that max itself can come up: 2 to 5 asks for Range(2, 6).
int MinMaxQuantity::Draw(engine::Random& random) const { return random.Range(min, max + 1); }

// A weight of 0 reads as 1, so alternatives with no weight set are equally likely: 0, 0 and 3
// become 1, 1 and 3. A weight of 0 therefore does not switch an alternative off.
float ChestGiverSlot::GetWeightAtIdx(int idx) const {
    const int weight = entitiesSlot[static_cast<std::size_t>(idx)].weight;
    return weight == 0 ? 1.0f : static_cast<float>(weight);
}

// The position itself serves as the list of weights. It must hold at least one alternative, which
// the rule in Describe demands.
const ChestGiverSlotEntity& ChestGiverSlot::GetSlotEntity(engine::Random& random) const {
    return entitiesSlot[static_cast<std::size_t>(ProbabilityCalculator::GetChoiceIndexWithWeights(*this, random))];
}

std::shared_ptr<BaseRewardCardResult> ChestData::GetRewardForSlot(const ChestGiverSlotEntity& slotEntity,
                                                                  std::vector<CardType>& received,
                                                                  const ContentDraw& draw) const {
    switch (slotEntity.rewardEntityType) {
        case RewardEntityType::Shell: {
            // A chest with a fixed shell hands out the same shared object each time, with no draw;
            // changing the result would change the chest's data too.
            if (chestShell) return chestShell;
            const ShellGenerationData* generation = Data::ShellsGeneration();
            auto shell = std::make_shared<ShellRewardCardResult>();
            shell->quantity = 1;
            // The alternative's shell rarity counts only when this flag is set; otherwise it is
            // ignored and the generator gets just the league, collection and random source.
            shell->shell = slotEntity.generateWithFixedRarity
                               ? generation->GenerateShellWithRarity(slotEntity.shellRarityType, draw.league,
                                                                     draw.collection, draw.random)
                               : generation->GenerateShell(draw.league, draw.collection, draw.random);
            return shell;
        }
        case RewardEntityType::AbilityCard: return CardReward(slotEntity.cardRarityType, received, draw);
        case RewardEntityType::Money: return MoneyReward(slotEntity.moneyType, draw.random);
        default: return nullptr;
    }
}

// The cards of a rarity that this chest may give, unlocked or still locked as asked, in the card data's order: none
// that is built into every car the player owns, whose copies would count for nothing.
std::vector<CardType> ChestData::CandidateCards(RarityType rarityType, const IPlayerCollection& collection,
                                                bool unlocked) const {
    const CardsData* cards = Data::Cards();
    std::vector<CardType> candidates;
    for (CardType card : cards->GetCardsByRarity(rarityType)) {
        // With the limit switched on and an empty pool, no card qualifies.
        if (shouldUseLimitedAbilitiesPool && std::ranges::count(limitAbilitiesPool, card) == 0) continue;
        // The unlocked state must match exactly, so the unlocked and the locked candidates never
        // overlap.
        if (collection.IsCardUnlocked(card) == unlocked && collection.HasCarForCard(card)) candidates.push_back(card);
    }
    return candidates;
}

std::shared_ptr<BaseRewardCardResult> ChestData::CardReward(RarityType rarityType, std::vector<CardType>& received,
                                                            const ContentDraw& draw) const {
    // Leaves out the cards that earlier positions of this opening have already given.
    const auto notYetGiven = [&](bool unlocked) {
        std::vector<CardType> cards = CandidateCards(rarityType, draw.collection, unlocked);
        std::erase_if(cards, [&](CardType card) { return std::ranges::count(received, card) > 0; });
        return cards;
    };
    std::vector<CardType> candidates = notYetGiven(/*unlocked=*/true);
    // Locked cards are a fallback: they come in only when no unlocked card of the rarity is left
    // and the draw allows it, so the two groups never compete in one draw.
    if (candidates.empty() && draw.opensLockedCards) candidates = notYetGiven(/*unlocked=*/false);
    if (candidates.empty()) return nullptr;

    std::vector<int> collected;
    for (CardType card : candidates) collected.push_back(draw.collection.GatheredCopies(card));
    // The early return above guarantees at least one element, which std::ranges::max needs.
    const float most = static_cast<float>(std::ranges::max(collected));
    const float unowned = Data::Chests()->cardWeightLimit;
    std::vector<ChestAbilityWeight> weights;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // The fewer copies the player has, the greater the weight: 10, 4 and 0 copies give 1, 2.5
        // and cardWeightLimit. Cards with no copies take that fixed weight, which also avoids
        // dividing by zero.
        weights.emplace_back(candidates[i], collected[i] >= 1 ? most / static_cast<float>(collected[i]) : unowned);
    }
    const int chosen = ProbabilityCalculator::GetChoiceIndexWithWeights(weights, draw.random);
    // A negative index from the calculator falls back to the first candidate.
    const CardType card = weights[static_cast<std::size_t>(std::max(chosen, 0))].cardType;
    // Recorded in the caller's list, so that later positions skip this card.
    received.push_back(card);

    auto reward = std::make_shared<AbilityRewardCardResult>();
    reward->abilityType = card;
    // at() throws for a rarity without a quantity range, so each rarity that a card alternative
    // names needs an entry in rangeQuantityCards.
    reward->quantity = chestAbilities.rangeQuantityCards.at(rarityType).Draw(draw.random);
    return reward;
}

std::shared_ptr<BaseRewardCardResult> ChestData::MoneyReward(CurrencyType currency, engine::Random& random) const {
    const auto range = moneyQuantity.find(currency);
    // A currency for which the chest has no range gives no reward.
    if (range == moneyQuantity.end()) return nullptr;
    // For coins a draw of 250 becomes 200 and a draw of 40 becomes 100; other currencies keep the
    // drawn amount.
    int amount = range->second.Draw(random);
    // Coins come in whole hundreds, at least one hundred.
    if (currency == CurrencyType::Coin) amount = std::max(1, amount / 100) * 100;
    auto reward = std::make_shared<MoneyRewardCardResult>();
    reward->currencyType = currency;
    reward->quantity = amount;
    return reward;
}

// Looks only at unlocked cards, though CardReward may fall back to locked ones, and takes no
// account of cards already received. SlotBasedChestContentDescriptionFactory relies on the range
// check before it reads the range with at().
bool ChestData::CanCardRarityBeRewarded(RarityType rarityType, const IPlayerCollection& collection) const {
    return chestAbilities.rangeQuantityCards.contains(rarityType) &&
           !CandidateCards(rarityType, collection, /*unlocked=*/true).empty();
}

void MinMaxQuantity::Describe(engine::TypeBuilder<MinMaxQuantity>& type) {
    type.Name("MinMaxQuantity").Constructor<>().Field("min", &MinMaxQuantity::min).Field("max", &MinMaxQuantity::max);
    type.Rule([](const MinMaxQuantity& range, engine::RuleSink& sink) {
        // Equal ends are allowed and give a fixed quantity: 3 to 3 draws from Range(3, 4).
        if (range.max < range.min) sink.Fail("max", "the range ends below its start");
    });
}

void ChestAbilities::Describe(engine::TypeBuilder<ChestAbilities>& type) {
    type.Name("ChestAbilities").Constructor<>().Field("rangeQuantityCards", &ChestAbilities::rangeQuantityCards);
}

void ChestGiverSlotEntity::Describe(engine::TypeBuilder<ChestGiverSlotEntity>& type) {
    type.Name("ChestGiverSlotEntity")
        .Constructor<>()
        .Field("rewardEntityType", &ChestGiverSlotEntity::rewardEntityType)
        .Field("weight", &ChestGiverSlotEntity::weight)
        .Field("moneyType", &ChestGiverSlotEntity::moneyType)
        .Field("cardRarityType", &ChestGiverSlotEntity::cardRarityType)
        .Field("generateWithFixedRarity", &ChestGiverSlotEntity::generateWithFixedRarity)
        .Field("shellRarityType", &ChestGiverSlotEntity::shellRarityType);
}

void ChestGiverSlot::Describe(engine::TypeBuilder<ChestGiverSlot>& type) {
    type.Name("ChestGiverSlot").Constructor<>().Field("entitiesSlot", &ChestGiverSlot::entitiesSlot);
    type.Rule([](const ChestGiverSlot& slot, engine::RuleSink& sink) {
        // KindOf and GetSlotEntity both count on this: one would have no kind to report, the other
        // nothing to pick.
        if (slot.entitiesSlot.empty()) sink.Fail("entitiesSlot", "a reward position needs at least one alternative");
    });
}

void ChestData::Describe(engine::TypeBuilder<ChestData>& type) {
    type.Name("ChestData")
        .Constructor<>()
        .Field("isFreeChest", &ChestData::isFreeChest)
        .Field("chestType", &ChestData::chestType)
        .Field("timeRemaining", &ChestData::timeRemaining)
        .Field("isChestBoostPopupForced", &ChestData::isChestBoostPopupForced)
        .Field("moneyQuantity", &ChestData::moneyQuantity)
        .Field("chestAbilities", &ChestData::chestAbilities)
        .Field("shouldUseLimitedAbilitiesPool", &ChestData::shouldUseLimitedAbilitiesPool)
        .Field("limitAbilitiesPool", &ChestData::limitAbilitiesPool)
        .Field("chestShell", &ChestData::chestShell);
    type.Rule([](const ChestData& chest, engine::RuleSink& sink) {
        // A time of 0 is accepted; only negative values fail.
        if (chest.timeRemaining < 0) sink.Fail("timeRemaining", "a chest cannot open before it is given");
    });
}

// No constructor is listed for the base, unlike for the three results that build on it. They take
// over its quantity field through Base, so it is described just once.
void Describe(engine::TypeBuilder<BaseRewardCardResult>& type) {
    type.Name("BaseRewardCardResult").Field("quantity", &BaseRewardCardResult::quantity);
}

void Describe(engine::TypeBuilder<MoneyRewardCardResult>& type) {
    type.Name("MoneyRewardCardResult")
        .Base<BaseRewardCardResult>()
        .Constructor<>()
        .Field("currencyType", &MoneyRewardCardResult::currencyType);
}

void Describe(engine::TypeBuilder<AbilityRewardCardResult>& type) {
    type.Name("AbilityRewardCardResult")
        .Base<BaseRewardCardResult>()
        .Constructor<>()
        .Field("abilityType", &AbilityRewardCardResult::abilityType);
}

void Describe(engine::TypeBuilder<ShellRewardCardResult>& type) {
    type.Name("ShellRewardCardResult")
        .Base<BaseRewardCardResult>()
        .Constructor<>()
        .Field("shell", &ShellRewardCardResult::shell);
}

}  // namespace game

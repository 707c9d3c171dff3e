#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/chance/probability_calculator.h"
#include "game/data/content_draw.h"
#include "game/types/card_type.h"
#include "game/types/chest_type.h"
#include "game/types/currency_type.h"
#include "game/types/rarity_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/reward_entity_type.h"

namespace engine {
class Random;
}

namespace game {

class IPlayerCollection;

// An inclusive range of amounts; a draw may land on either end.
struct MinMaxQuantity {
    int min = 0;
    int max = 0;

    int Draw(engine::Random& random) const;

    static void Describe(engine::TypeBuilder<MinMaxQuantity>& type);
};

// How many copies a card slot of each rarity gives.
struct ChestAbilities {
    std::map<RarityType, MinMaxQuantity> rangeQuantityCards;

    static void Describe(engine::TypeBuilder<ChestAbilities>& type);
};

// One alternative of a chest's reward position: money of a currency, a card of a rarity or a shell.
struct ChestGiverSlotEntity {
    RewardEntityType rewardEntityType = RewardEntityType::None;
    int weight = 0;
    CurrencyType moneyType = CurrencyType::None;
    RarityType cardRarityType = RarityType::Common;
    bool generateWithFixedRarity = false;
    RarityType shellRarityType = RarityType::Common;

    // The shell rarity counts only for a shell of fixed rarity.
    bool IsShowShellRarityField() const {
        return rewardEntityType == RewardEntityType::Shell && generateWithFixedRarity;
    }

    static void Describe(engine::TypeBuilder<ChestGiverSlotEntity>& type);
};

// One reward position of a chest: one of its alternatives is drawn by weight each time the chest is filled.
class ChestGiverSlot final : public IWeightProvider {
public:
    int Count() const override { return static_cast<int>(entitiesSlot.size()); }
    // An alternative without a weight is as likely as one of weight 1.
    float GetWeightAtIdx(int idx) const override;
    const ChestGiverSlotEntity& GetSlotEntity(engine::Random& random) const;

    static void Describe(engine::TypeBuilder<ChestGiverSlot>& type);

    std::vector<ChestGiverSlotEntity> entitiesSlot;
};

// A card that a chest may give, weighted so that cards the player has fewer copies of come up more often.
struct ChestAbilityWeight final : IWeight {
    CardType cardType = CardType::None;
    float weight = 0;

    ChestAbilityWeight() = default;
    ChestAbilityWeight(CardType card, float w) : cardType(card), weight(w) {}
    float GetWeight() const override { return weight; }
};

// One chest as the designer describes it: its kind, how long it takes to open, and the money, card copies and
// shells its reward positions give.
class ChestData {
public:
    // The reward of one drawn alternative, or null when it gives nothing: no card left to give, no money range, or
    // a fixed shell stored without a quantity. A card given is added to `received`, so that a chest never repeats one.
    std::shared_ptr<BaseRewardCardResult> GetRewardForSlot(const ChestGiverSlotEntity& slotEntity,
                                                           std::vector<CardType>& received,
                                                           const ContentDraw& draw) const;
    // Whether a card slot of this rarity can give anything to this player.
    bool CanCardRarityBeRewarded(RarityType rarityType, const IPlayerCollection& collection) const;

    static void Describe(engine::TypeBuilder<ChestData>& type);

    bool isFreeChest = false;
    ChestType chestType = ChestType::Common;
    float timeRemaining = 0;
    bool isChestBoostPopupForced = false;
    std::map<CurrencyType, MinMaxQuantity> moneyQuantity;
    ChestAbilities chestAbilities;
    bool shouldUseLimitedAbilitiesPool = false;
    std::vector<CardType> limitAbilitiesPool;
    std::shared_ptr<ShellRewardCardResult> chestShell;

private:
    std::vector<CardType> CandidateCards(RarityType rarityType, const IPlayerCollection& collection,
                                         bool unlocked) const;
    std::shared_ptr<BaseRewardCardResult> CardReward(RarityType rarityType, std::vector<CardType>& received,
                                                     const ContentDraw& draw) const;
    std::shared_ptr<BaseRewardCardResult> MoneyReward(CurrencyType currency, engine::Random& random) const;
};

void Describe(engine::TypeBuilder<BaseRewardCardResult>& type);
void Describe(engine::TypeBuilder<MoneyRewardCardResult>& type);
void Describe(engine::TypeBuilder<AbilityRewardCardResult>& type);
void Describe(engine::TypeBuilder<ShellRewardCardResult>& type);

}  // namespace game

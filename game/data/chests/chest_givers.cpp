/*
 * Fills chests for the two kinds of giver and checks that their content fits together. Both givers
 * end in GenerateChest and differ only in where the ChestData comes from: one fixed member, or a
 * table looked up by the league in the draw. Filling leaves the giver unchanged, so one giver can
 * fill many chests. The rules attached in the Describe functions compare the reward positions with
 * the chest they will be used with.
 */
#include "game/data/chests/chest_givers.h"

#include <stdexcept>
#include <string>

namespace game {

ChestGiverResult GenerateChest(const ChestData& chest, const std::vector<ChestGiverSlot>& slots,
                               const ContentDraw& draw) {
    // Starts empty for each chest, so cards are kept from repeating within one chest but not
    // between two.
    std::vector<CardType> received;
    std::vector<std::shared_ptr<BaseRewardCardResult>> rewards;
    for (const ChestGiverSlot& slot : slots) {
        const ChestGiverSlotEntity& entity = slot.GetSlotEntity(draw.random);
        auto reward = chest.GetRewardForSlot(entity, received, draw);
        // A position may come to nothing, so three slots can yield two rewards; a reward's index
        // therefore does not tell its slot.
        if (reward && reward->quantity > 0) rewards.push_back(std::move(reward));
    }
    return ChestGiverResult(chest.chestType, chest.timeRemaining, std::move(rewards), chest.isChestBoostPopupForced);
}

ChestGiverResult FixedChestGiverData::GenerateResult(const ContentDraw& draw) const {
    return GenerateChest(chestData, slots, draw);
}

ChestGiverResult LeagueBasedChestGiverData::GenerateResult(const ContentDraw& draw) const {
    return GenerateChest(GetChestData(draw.league), slots, draw);
}

const ChestData& LeagueBasedChestGiverData::GetChestData(int league) const {
    // Only an exact league matches: with chests for leagues 1 and 2, asking for 3 throws instead
    // of falling back to 2.
    const auto found = leaguesChestContents.find(league);
    if (found == leaguesChestContents.end()) {
        throw std::out_of_range("LeagueBasedChestGiverData: leaguesChestContents: no chest for league " +
                                std::to_string(league));
    }
    return found->second;
}

namespace {

// A card position's rarity without an amount in the chest would fail only when the chest is opened.
void CheckCardAmounts(const std::vector<ChestGiverSlot>& slots, const ChestData& chest, const std::string& field,
                      engine::RuleSink& sink) {
    for (const ChestGiverSlot& slot : slots) {
        for (const ChestGiverSlotEntity& entity : slot.entitiesSlot) {
            // Only card alternatives look up an amount by card rarity, so money and shells are
            // passed over.
            if (entity.rewardEntityType != RewardEntityType::AbilityCard ||
                chest.chestAbilities.rangeQuantityCards.contains(entity.cardRarityType)) {
                continue;
            }
            sink.Fail(field,
                      "no amount of cards for the rarity " +
                          engine::TypeOf<RarityType>().EnumName(static_cast<std::int64_t>(entity.cardRarityType)));
        }
    }
}

}  // namespace

void IChestGiver::Describe(engine::TypeBuilder<IChestGiver>& type) { type.Name("IChestGiver"); }

void FixedChestGiverData::Describe(engine::TypeBuilder<FixedChestGiverData>& type) {
    type.Name("FixedChestGiverData")
        .Base<IChestGiver>()
        .Constructor<>()
        .Field("slots", &FixedChestGiverData::slots)
        .Field("chestData", &FixedChestGiverData::chestData);
    type.Rule([](const FixedChestGiverData& giver, engine::RuleSink& sink) {
        CheckCardAmounts(giver.slots, giver.chestData, "chestData", sink);
    });
}

void LeagueBasedChestGiverData::Describe(engine::TypeBuilder<LeagueBasedChestGiverData>& type) {
    type.Name("LeagueBasedChestGiverData")
        .Base<IChestGiver>()
        .Constructor<>()
        .Field("slots", &LeagueBasedChestGiverData::slots)
        .Field("leaguesChestContents", &LeagueBasedChestGiverData::leaguesChestContents);
    type.Rule([](const LeagueBasedChestGiverData& giver, engine::RuleSink& sink) {
        // The loop below finds nothing to complain about in an empty table, so that case needs its
        // own check.
        if (giver.leaguesChestContents.empty()) sink.Fail("leaguesChestContents", "no league has a chest");
        for (const auto& [league, chest] : giver.leaguesChestContents) {
            // All leagues share the same slots, so each league's chest needs an amount for every
            // card rarity they name.
            CheckCardAmounts(giver.slots, chest, "leaguesChestContents", sink);
        }
    });
}

}  // namespace game

/*
 * Chooses the reward of a daily mission, tells whether a given player can be paid for it and can
 * complete it, and checks the configured mission lists. GetReward and CanPay share one filter, so
 * they agree on which rewards a collection allows. Reward multipliers are read from the loaded
 * MissionsData at the moment of the call, not stored in the reward. The rules in
 * MissionsData::Describe examine the lists and slot counts as content, before the methods above
 * rely on them.
 */
#include "game/data/missions/missions_data.h"

#include <algorithm>

#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"
#include "game/types/player_collection.h"

namespace game {

namespace {

Data::CacheSlot missionsData;

// A key without an entry leaves the amount unscaled. An entry of 0 is returned as it stands, which
// makes SetCount store 0.
template <class Key>
int MultiplierOf(const std::map<Key, int>& multipliers, Key key) {
    const auto found = multipliers.find(key);
    return found == multipliers.end() ? 1 : found->second;
}

}  // namespace

const MissionsData* Data::Missions() { return Cached<MissionsData>(&Data::missions, missionsData); }

// Without missions data the factor is 1, so SetCount still stores the plain worth. With a currency
// multiplier of 3, SetCount(50) stores 150.
int MissionRewardWeight::Multiplier() const {
    const MissionsData* missions = Data::Missions();
    if (!missions) return 1;
    switch (type) {
        // The reward's type decides which of its two keys is read; the other key is ignored,
        // whatever it holds.
        case MissionRewardWeightType::Card: return MultiplierOf(missions->rarityMultipliers, rarityType);
        case MissionRewardWeightType::Currency: return MultiplierOf(missions->currencyMultipliers, currencyType);
        default: return 1;
    }
}

// One shared object that lives until the program ends, so GetReward can return it by reference
// like a configured reward. Its type is None and its count 0, which is how a caller can recognise
// it.
const MissionRewardWeight& MissionRewardWeight::Empty() {
    static const MissionRewardWeight empty;
    return empty;
}

namespace {

// Cards are given among the collected ones of the reward's rarity that the player's cars can take.
bool CanGive(const MissionRewardWeight& reward, const IPlayerCollection& collection) {
    // Only card rewards can be turned down. Any other type passes without a look at the
    // collection, because the test for the type comes first.
    return reward.type != MissionRewardWeightType::Card ||
           !collection.UsableCollectedCardsByRarity(reward.rarityType).empty();
}

}  // namespace

// Filters first and draws afterwards, so a card reward the player cannot use takes no part in the
// draw. The result refers into rewardWeights, or to the shared empty reward, so it must not
// outlive the mission or a change to that list.
const MissionRewardWeight& BaseMission::GetReward(const ContentDraw& draw) const {
    std::vector<const MissionRewardWeight*> rewards;
    for (const MissionRewardWeight& reward : rewardWeights) {
        // Pointers are collected instead of copies, so that the caller gets the configured record
        // itself.
        if (CanGive(reward, draw.collection)) rewards.push_back(&reward);
    }
    // This must come before the draw, since the last line reads an element even when the draw
    // gives no usable index.
    if (rewards.empty()) return MissionRewardWeight::Empty();
    const int chosen = ProbabilityCalculator::GetChoiceIndexWithWeights(rewards, draw.random);
    // The index counts the filtered list, not rewardWeights: if the second of three rewards was
    // left out, index 1 means the third. A negative index is raised to 0 and so gives the first
    // remaining reward; cast directly, it would become a huge position.
    return *rewards[static_cast<std::size_t>(std::max(chosen, 0))];
}

// Uses the same filter as GetReward, without drawing. A mission with no configured rewards gives
// false.
bool BaseMission::CanPay(const IPlayerCollection& collection) const {
    return std::ranges::any_of(rewardWeights,
                               [&](const MissionRewardWeight& reward) { return CanGive(reward, collection); });
}

// Both comparisons are strict. With a bound of 4, a card of energy 5 serves the "more" goal and
// one of 3 the "less" goal, while a card of exactly 4 serves neither. A player without collected
// cards cannot reach either energy goal.
bool BaseMission::CanBeDone(const IPlayerCollection& collection) const {
    // Goals without an energy bound are answered here, before the card data is needed.
    if (!HasEnergy()) return true;
    const CardsData& cards = *Data::Cards();
    return std::ranges::any_of(collection.CollectedCards(), [&](CardType card) {
        const float cost = cards.GetCardData(card)->energy;
        return missionType == MissionType::AbilityMoreEnergyUse ? cost > energy : cost < energy;
    });
}

void MissionRewardWeight::Describe(engine::TypeBuilder<MissionRewardWeight>& type) {
    type.Name("MissionRewardWeight")
        .Constructor<>()
        .Field("type", &MissionRewardWeight::type)
        .Field("currencyType", &MissionRewardWeight::currencyType)
        .Field("rarityType", &MissionRewardWeight::rarityType)
        .Field("count", &MissionRewardWeight::count)
        .Field("weight", &MissionRewardWeight::weight);
}

// Configuration and progress share this one description, so a configured mission and a saved one
// have the same shape. The quoted names are separate from the member names: renaming a member does
// not rename its field.
void BaseMission::Describe(engine::TypeBuilder<BaseMission>& type) {
    type.Name("BaseMission")
        .Constructor<>()
        .Field("missionType", &BaseMission::missionType)
        .Field("count", &BaseMission::count)
        .Field("fullfilledCount", &BaseMission::fullfilledCount)
        .Field("rewardWeights", &BaseMission::rewardWeights)
        .Field("reloadTime", &BaseMission::reloadTime)
        .Field("index", &BaseMission::index)
        .Field("reward", &BaseMission::reward)
        .Field("missionState", &BaseMission::missionState)
        .Field("gameMode", &BaseMission::gameMode)
        .Field("energy", &BaseMission::energy)
        .Field("classType", &BaseMission::classType)
        .Field("isRandomClass", &BaseMission::isRandomClass);
}

void Describe(engine::TypeBuilder<DailyMissionReward>& type) {
    type.Name("DailyMissionReward")
        .Constructor<>()
        .Field("missionsCount", &DailyMissionReward::missionsCount)
        .Field("fullfilledMissions", &DailyMissionReward::fullfilledMissions)
        .Field("chestType", &DailyMissionReward::chestType)
        .Field("chestGiverID", &DailyMissionReward::chestGiverID);
}

namespace {

// What a configured mission must say for its kind.
void CheckMissions(const std::vector<BaseMission>& missions, const char* field, engine::RuleSink& sink) {
    for (const BaseMission& mission : missions) {
        if (!mission.IsMissionTypeNotNone()) sink.Fail(field, "a mission without a goal");
        if (mission.count <= 0) sink.Fail(field, "a mission without a target count");
        // The mode matters only for a goal of playing a mode; other missions may leave it at None.
        if (mission.HasGameMode() && mission.gameMode == GameMode::None)
            sink.Fail(field, "a mode mission names no mode");
        // A class goal with isRandomClass set passes here with the class still None, because only
        // a fixed class has to be named.
        if (mission.IsNotRandomClass() && mission.classType == CarClassType::None) {
            sink.Fail(field, "a class mission names no class");
        }
        if (mission.rewardWeights.empty()) sink.Fail(field, "a mission without a reward");
    }
}

}  // namespace

void MissionsData::Describe(engine::TypeBuilder<MissionsData>& type) {
    type.Name("MissionsData")
        .Constructor<>()
        .Field("missionsSequence", &MissionsData::missionsSequence)
        .Field("loopedMissions", &MissionsData::loopedMissions)
        .Field("dailyRewardsSequence", &MissionsData::dailyRewardsSequence)
        .Field("loopedDailyRewards", &MissionsData::loopedDailyRewards)
        .Field("dailyMissionsCount", &MissionsData::dailyMissionsCount)
        .Field("activeMissionsCount", &MissionsData::activeMissionsCount)
        .Field("missionReloadTime", &MissionsData::missionReloadTime)
        .Field("rarityMultipliers", &MissionsData::rarityMultipliers)
        .Field("currencyMultipliers", &MissionsData::currencyMultipliers)
        .Field("priceRefresh", &MissionsData::priceRefresh);
    type.Rule([](const MissionsData& data, engine::RuleSink& sink) {
        CheckMissions(data.missionsSequence, "missionsSequence", sink);
        CheckMissions(data.loopedMissions, "loopedMissions", sink);
        // The cast keeps the comparison signed; against an unsigned size, a negative
        // dailyMissionsCount would turn into a huge number. With 4 slots, 3 missions fail and 4
        // pass.
        if (static_cast<int>(data.missionsSequence.size()) < data.dailyMissionsCount) {
            sink.Fail("missionsSequence", "fewer missions than slots");
        }
        if (data.loopedMissions.empty()) sink.Fail("loopedMissions", "nothing to give once the sequence is used up");
        if (data.dailyRewardsSequence.empty()) sink.Fail("dailyRewardsSequence", "no first reward");
        if (data.loopedDailyRewards.empty())
            sink.Fail("loopedDailyRewards", "nothing to give once the sequence is used up");
        // With 3 slots, values from 1 to 3 pass while 0 and 4 fail. With no slots, no value can
        // pass.
        if (data.activeMissionsCount < 1 || data.activeMissionsCount > data.dailyMissionsCount) {
            sink.Fail("activeMissionsCount", "between one and the number of slots are in play");
        }
    });
}

// Types are added from the inside out: BaseMission holds MissionRewardWeight records, and
// MissionsData holds lists of missions and daily rewards.
void RegisterMissionsDataTypes(engine::TypeRegistry& types) {
    RegisterModelEnumerations(types);
    types.Add<MissionRewardWeight>();
    types.Add<BaseMission>();
    types.Add<DailyMissionReward>();
    types.Add<MissionsData>();
    Data::RequestSubAsset<MissionsData>("missions", &Data::missions);
}

}  // namespace game

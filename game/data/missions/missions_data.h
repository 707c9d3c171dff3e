#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/chance/probability_calculator.h"
#include "game/data/content_draw.h"
#include "game/types/car_class_type.h"
#include "game/types/currency_type.h"
#include "game/types/daily_mission_reward.h"
#include "game/types/game_mode.h"
#include "game/types/mission_reward_weight_type.h"
#include "game/types/mission_state.h"
#include "game/types/mission_type.h"
#include "game/types/rarity_type.h"

namespace engine {
class TypeRegistry;
}

namespace game {

// A reward a mission may give: an amount of a currency, or copies of a card of a rarity, with its chance among the
// mission's rewards.
class MissionRewardWeight final : public IWeight {
public:
    float GetWeight() const override { return weight; }
    // How much the designer scales a reward of this currency or card rarity; 1 for any other reward.
    int Multiplier() const;
    void SetCount(int worth) { count = worth * Multiplier(); }

    // The reward of a mission that has none to give.
    static const MissionRewardWeight& Empty();

    static void Describe(engine::TypeBuilder<MissionRewardWeight>& type);

    MissionRewardWeightType type = MissionRewardWeightType::None;
    CurrencyType currencyType = CurrencyType::None;
    RarityType rarityType = RarityType::Common;
    int count = 0;
    float weight = 0;
};

// A daily mission: its goal and target, and as the missions service saves it, its slot, progress, chosen reward and
// cooldown.
class BaseMission {
public:
    bool HasGameMode() const { return missionType == MissionType::GameModePlay; }
    bool HasEnergy() const {
        return missionType == MissionType::AbilityMoreEnergyUse || missionType == MissionType::AbilityLessEnergyUse;
    }
    bool HasClassType() const {
        return missionType == MissionType::AbilityClassUse || missionType == MissionType::EnemyClassDestroy;
    }
    bool IsNotRandomClass() const { return HasClassType() && !isRandomClass; }
    bool IsMissionTypeNotNone() const { return missionType != MissionType::None; }

    // One of the rewards by weight, card rewards of a rarity the player has collected no card of left out; the
    // empty reward when none is left. The reward given is the configured record itself.
    const MissionRewardWeight& GetReward(const ContentDraw& draw) const;
    // Whether the draw above finds a reward to give this player: a currency, or cards of a rarity they hold.
    bool CanPay(const IPlayerCollection& collection) const;
    // Whether the cards the player has collected can reach the goal: a goal of skill costs needs a card whose energy,
    // as the card states it, lies past the bound. Any cards can reach the other goals.
    bool CanBeDone(const IPlayerCollection& collection) const;

    static void Describe(engine::TypeBuilder<BaseMission>& type);

    MissionType missionType = MissionType::None;
    int count = 0;
    int fullfilledCount = 0;
    std::vector<MissionRewardWeight> rewardWeights;
    std::int64_t reloadTime = 0;
    int index = 0;
    MissionRewardWeight reward;
    MissionState missionState = MissionState::None;
    GameMode gameMode = GameMode::None;
    float energy = 0;
    CarClassType classType = CarClassType::None;
    bool isRandomClass = false;
};

// The daily missions: the order in which missions are handed out and then repeat, the chests for finishing a number
// of them, and how many are in play at once.
class MissionsData {
public:
    static void Describe(engine::TypeBuilder<MissionsData>& type);

    std::vector<BaseMission> missionsSequence;
    std::vector<BaseMission> loopedMissions;
    std::vector<DailyMissionReward> dailyRewardsSequence;
    std::vector<DailyMissionReward> loopedDailyRewards;
    int dailyMissionsCount = 0;
    int activeMissionsCount = 0;
    float missionReloadTime = 0;  // seconds before a new mission takes a claimed one's place
    std::map<RarityType, int> rarityMultipliers;
    std::map<CurrencyType, int> currencyMultipliers;
    int priceRefresh = 0;  // gems for renewing the cooling-down missions at once
};

void Describe(engine::TypeBuilder<DailyMissionReward>& type);

// Describes the missions' assets and saved records, so that content and the settings can hold them.
void RegisterMissionsDataTypes(engine::TypeRegistry& types);

}  // namespace game

#include "game/data/missions/missions_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/map/map_data.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class MissionsDataTest : public testsupport::ShippedContentTest {
protected:
    MissionsDataTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterMissionsDataTypes(engine::Types());
    }

    PlayerCollection collection_{prefs_};

    static MissionRewardWeight Reward(MissionRewardWeightType type, RarityType rarity, float weight) {
        MissionRewardWeight reward;
        reward.type = type;
        reward.rarityType = rarity;
        reward.currencyType = CurrencyType::Coin;
        reward.weight = weight;
        return reward;
    }
};

// A mission never offers cards of a rarity the player has collected none of; the reward is the configured record.
TEST_F(MissionsDataTest, CardRewardsNeedACollectedCardOfTheirRarity) {
    BaseMission mission;
    mission.rewardWeights = {Reward(MissionRewardWeightType::Card, RarityType::Rare, 5),
                             Reward(MissionRewardWeightType::Currency, RarityType::Common, 1)};
    std::set<const MissionRewardWeight*> given;
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random random(seed);
        given.insert(&mission.GetReward({1, collection_, random}));
    }
    EXPECT_EQ(given, std::set<const MissionRewardWeight*>{&mission.rewardWeights[1]});

    CardsProgress::GetPrefsStorage(CardType::Emp, prefs_).SetLevel(1);  // a rare card, now collected
    engine::Random random(2);
    bool rareSeen = false;
    for (int i = 0; i < 50; ++i) rareSeen |= &mission.GetReward({1, collection_, random}) == &mission.rewardWeights[0];
    EXPECT_TRUE(rareSeen);

    mission.rewardWeights.erase(mission.rewardWeights.begin() + 1);
    CardsProgress::GetPrefsStorage(CardType::Emp, prefs_).SetLevel(0);
    const MissionRewardWeight& none = mission.GetReward({1, collection_, random});
    EXPECT_EQ(none.type, MissionRewardWeightType::None);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.weight, 0);
}

// A player who has collected only the Turbo and the Rocket, built into his only car, is offered no common cards by a
// mission, as their copies would count for nothing, until he collects one that the car can take, such as the Mine.
TEST_F(MissionsDataTest, CardRewardsNeedACollectedCardThatACarCanTake) {
    BaseMission mission;
    mission.rewardWeights = {Reward(MissionRewardWeightType::Card, RarityType::Common, 1)};
    for (CardType spare : {CardType::Shield, CardType::Mine}) CardsProgress::GetPrefsStorage(spare, prefs_).SetLevel(0);
    ASSERT_EQ(collection_.CollectedCardsByRarity(RarityType::Common),
              (std::vector<CardType>{CardType::Turbo, CardType::Rocket}));
    engine::Random random(1);
    EXPECT_EQ(mission.GetReward({1, collection_, random}).type, MissionRewardWeightType::None);
    CardsProgress::GetPrefsStorage(CardType::Mine, prefs_).SetLevel(1);
    EXPECT_EQ(&mission.GetReward({1, collection_, random}), &mission.rewardWeights[0]);
    EXPECT_EQ(collection_.UsableCollectedCardsByRarity(RarityType::Common), std::vector<CardType>{CardType::Mine});
}

// Which rewards a mission can pay follows the rarities of the cards the player holds that a car of theirs can take:
// the Turbo and the Rocket, built into the only car, count for none. The draw gives only what CanPay finds.
TEST_F(MissionsDataTest, AMissionPaysOnlyInCardsOfARarityThePlayerHolds) {
    using enum RarityType;
    constexpr auto Card = MissionRewardWeightType::Card;
    constexpr auto Coins = MissionRewardWeightType::Currency;
    struct Case {
        std::vector<CardType> held;
        std::vector<MissionRewardWeight> rewards;
        std::set<std::size_t> payable;  // the places of the rewards that may be drawn
    };
    const std::vector<Case> cases = {
        {{}, {Reward(Card, Uncommon, 1)}, {}},
        {{CardType::Mine}, {Reward(Card, Uncommon, 1)}, {}},
        {{CardType::Roll}, {Reward(Card, Uncommon, 1)}, {0}},
        {{CardType::Mine}, {Reward(Card, Uncommon, 3), Reward(Card, Common, 1)}, {1}},
        {{CardType::Mine, CardType::Roll}, {Reward(Card, Uncommon, 3), Reward(Card, Common, 1)}, {0, 1}},
        {{CardType::Emp}, {Reward(Card, Uncommon, 3), Reward(Card, Rare, 1)}, {1}},
        {{}, {Reward(Card, Rare, 5), Reward(Coins, Common, 1)}, {1}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& test = cases[i];
        for (CardType card : {CardType::Shield, CardType::Mine, CardType::Roll, CardType::Emp}) {
            CardsProgress::GetPrefsStorage(card, prefs_).SetLevel(std::ranges::count(test.held, card) > 0 ? 1 : 0);
        }
        BaseMission mission;
        mission.rewardWeights = test.rewards;
        EXPECT_EQ(mission.CanPay(collection_), !test.payable.empty()) << "case " << i;
        std::set<std::size_t> drawn;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            engine::Random random(seed);
            const MissionRewardWeight& reward = mission.GetReward({1, collection_, random});
            if (reward.type != MissionRewardWeightType::None) {
                drawn.insert(static_cast<std::size_t>(&reward - mission.rewardWeights.data()));
            }
        }
        EXPECT_EQ(drawn, test.payable) << "case " << i;
    }
}

// A goal of skill costs can be reached only with a collected card whose energy lies past its bound, as the Turbo (2),
// the Mine (2), the Rocket and the Shield (3) and the Smart Rocket (4) never cost more than 5 nor less than 2.
TEST_F(MissionsDataTest, ASkillCostGoalNeedsACardPastItsBound) {
    CardsProgress::GetPrefsStorage(CardType::SmartRocket, prefs_).SetLevel(1);
    struct Case {
        MissionType type;
        float bound;
        std::vector<CardType> alsoHeld;
        bool canBeDone;
    };
    const std::vector<Case> cases = {
        {MissionType::AbilityMoreEnergyUse, 5, {}, false},
        {MissionType::AbilityMoreEnergyUse, 5, {CardType::Drone}, false},  // costs 5: not more
        {MissionType::AbilityMoreEnergyUse, 5, {CardType::SelfDestruction}, true},
        {MissionType::AbilityMoreEnergyUse, 3, {}, true},
        {MissionType::AbilityLessEnergyUse, 2, {}, false},
        {MissionType::AbilityLessEnergyUse, 3, {}, true},
        {MissionType::EnemyDestroy, 0, {}, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& test = cases[i];
        for (CardType card : {CardType::Drone, CardType::SelfDestruction}) {
            CardsProgress::GetPrefsStorage(card, prefs_).SetLevel(std::ranges::count(test.alsoHeld, card) > 0 ? 1 : 0);
        }
        BaseMission mission;
        mission.missionType = test.type;
        mission.energy = test.bound;
        EXPECT_EQ(mission.CanBeDone(collection_), test.canBeDone) << "case " << i;
    }
}

TEST_F(MissionsDataTest, CountsAreScaledByTheDesignersMultipliers) {
    const MissionsData* missions = Data::Missions();
    ASSERT_NE(missions, nullptr);
    MissionRewardWeight card = Reward(MissionRewardWeightType::Card, RarityType::Uncommon, 1);
    card.SetCount(3);
    EXPECT_EQ(card.count, 3 * missions->rarityMultipliers.at(RarityType::Uncommon));
    MissionRewardWeight coins = Reward(MissionRewardWeightType::Currency, RarityType::Common, 1);
    coins.SetCount(3);
    EXPECT_EQ(coins.count, 3 * missions->currencyMultipliers.at(CurrencyType::Coin));
    MissionRewardWeight nothing;
    nothing.SetCount(3);
    EXPECT_EQ(nothing.count, 3);
}

// The missions that fill a new player's slots ask for nothing that the game still holds back: online races open only
// once some map races are won, so none of them asks for online races.
TEST_F(MissionsDataTest, TheFirstMissionsAskForNoOnlineRaceBeforeOnlineRacesOpen) {
    RegisterMapDataTypes(engine::Types());
    ASSERT_NE(Data::Map(), nullptr);
    ASSERT_GT(Data::Map()->TotalFinishedRacesForOnlineUnlock(), 0);
    const std::vector<BaseMission>& first = Data::Missions()->missionsSequence;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_FALSE(first[i].missionType == MissionType::GameModePlay && first[i].gameMode == GameMode::Online)
            << "mission " << i;
    }
}

TEST(DailyMissionRewardTest, ProgressDoesNotMakeARewardDifferent) {
    DailyMissionReward a{3, 0, ChestType::Rare, "Data/Chests/Givers/Rare"};
    DailyMissionReward b = a;
    b.fullfilledMissions = 2;
    EXPECT_EQ(a, b);
    b.chestType = ChestType::Epic;
    EXPECT_NE(a, b);
    EXPECT_EQ(DailyMissionReward{}.chestGiverID, "empty");
}

}  // namespace
}  // namespace game

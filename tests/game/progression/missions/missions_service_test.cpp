#include "game/progression/missions/missions_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/storage/settings_store.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/missions/missions_data.h"
#include "game/model/contexts.h"
#include "game/model/mission.h"
#include "game/model/ui.h"
#include "game/storage/card_storage.h"
#include "game/types/currency_type.h"
#include "game/types/mission_state.h"
#include "game/types/time_validation_status.h"
#include "tests/game/support/server_clock.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

class MissionsServiceTest : public testsupport::ShippedContentTest {
protected:
    MissionsServiceTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterMissionsDataTypes(engine::Types());
    }

    std::vector<MissionEntity*> Slots() {
        std::vector<MissionEntity*> slots;
        contexts_.mission->GetGroup(MissionMatcher::MissionState()).ForEach([&](MissionEntity& slot) {
            slots.push_back(&slot);
        });
        return slots;
    }
    // The game started again in the same settings: the entities are made anew from what is saved.
    void Restart() {
        std::vector<engine::ecs::Ref<MissionEntity>> all;
        contexts_.mission->GetEntities(all);
        for (const auto& entity : all) entity->Destroy();
        service_.InitializeMissions();
    }

    MissionEntity& Slot(int index, MissionState state, std::optional<float> timeRemaining = std::nullopt) {
        MissionEntity& slot = contexts_.mission->CreateEntity();
        slot.AddMissionState(state);
        slot.AddInteger(index);
        if (timeRemaining) slot.AddTimeRemaining(*timeRemaining);
        return slot;
    }

    testsupport::StepTime clock_;
    MissionsService service_{contexts_, prefs_, clock_};
};

TEST_F(MissionsServiceTest, CountersLiveInTheSettingsStore) {
    EXPECT_EQ(service_.savedMissionIndex(), 0);
    EXPECT_FALSE(service_.isMissionsLooped());
    service_.SetSavedMissionIndex(5);
    service_.SetIsMissionsLooped(true);
    service_.SetIsDailyRewardsLooped(true);
    service_.SetCompletedMissionsCounter(3);
    service_.SetCurrentDailyRewardIndex(2);
    EXPECT_EQ(prefs_.GetInt("saved_mission_index", -1), 5);
    EXPECT_TRUE(prefs_.GetBool("is_missions_looped", false));
    EXPECT_TRUE(prefs_.GetBool("is_daily_rewards_looped", false));
    EXPECT_EQ(prefs_.GetInt("completed_missions_counter", -1), 3);
    EXPECT_EQ(prefs_.GetInt("current_daily_reward_index", -1), 2);
    MissionsService again(contexts_, prefs_, clock_);
    EXPECT_EQ(again.completedMissionsCounter(), 3);
    EXPECT_TRUE(again.isDailyRewardsLooped());
}

TEST_F(MissionsServiceTest, CountsAndTimeChecksOverTheSlots) {
    Slot(0, MissionState::Active);
    Slot(1, MissionState::Completed);
    MissionEntity& cooling = Slot(2, MissionState::Inactive, 30.0f);
    Slot(3, MissionState::Active);
    EXPECT_EQ(service_.activeMissionsCount(), 2);
    EXPECT_EQ(service_.completedMissionsCount(), 1);
    EXPECT_TRUE(service_.isAllMissionsTimeVerified());

    cooling.AddTimeValidationStatus(TimeValidationStatus::NoInternet);
    EXPECT_TRUE(service_.isAllMissionsTimeVerified());  // no check asked for
    cooling.isTimeValidationRequested(true);
    EXPECT_FALSE(service_.isAllMissionsTimeVerified());
    cooling.ReplaceTimeValidationStatus(TimeValidationStatus::Success);
    EXPECT_TRUE(service_.isAllMissionsTimeVerified());
}

TEST_F(MissionsServiceTest, AFreedPlaceTakesAWaitingSlotFirstThenTheShortestCooldown) {
    Slot(0, MissionState::Active);
    Slot(1, MissionState::Inactive, 50.0f);
    MissionEntity& shorter = Slot(2, MissionState::Inactive, 20.0f);
    Slot(3, MissionState::Inactive, 20.0f);  // a tie keeps the first
    EXPECT_EQ(service_.GetNewMission(), &shorter);

    MissionEntity& unavailable = Slot(4, MissionState::Unavailable);
    EXPECT_EQ(service_.GetNewMission(), &unavailable);
    unavailable.ReplaceMissionState(MissionState::Active);
    MissionEntity& waiting = Slot(5, MissionState::Inactive);
    EXPECT_EQ(service_.GetNewMission(), &waiting);
}

TEST_F(MissionsServiceTest, NoSlotToFillWhenAllAreInPlay) {
    Slot(0, MissionState::Active);
    Slot(1, MissionState::Completed);
    EXPECT_EQ(service_.GetNewMission(), nullptr);
}

TEST_F(MissionsServiceTest, TheDailyRewardIsSavedWithItsProgressAndReadBack) {
    EXPECT_FALSE(service_.GetDailyMissionReward());
    EXPECT_FALSE(service_.isDailyRewardFullfilled());
    auto reward = std::make_shared<DailyMissionReward>();
    reward->chestType = ChestType::Epic;
    reward->chestGiverID = "epic_giver";
    MissionEntity& entity = contexts_.mission->SetDailyMissionReward(reward);
    entity.AddQuantity(2, 3);
    EXPECT_FALSE(service_.isDailyRewardFullfilled());
    service_.SaveDailyMissionReward(entity);
    const auto saved = service_.GetDailyMissionReward();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->missionsCount, 3);
    EXPECT_EQ(saved->fullfilledMissions, 2);
    EXPECT_EQ(saved->chestType, ChestType::Epic);
    EXPECT_EQ(saved->chestGiverID, "epic_giver");
    entity.ReplaceQuantity(4, 3);
    EXPECT_TRUE(service_.isDailyRewardFullfilled());

    prefs_.SetString("saved_daily_reward", "");
    EXPECT_FALSE(service_.GetDailyMissionReward());
    prefs_.SetString("saved_daily_reward", "{\"missionsCount\": []}");
    testsupport::ExpectedError damaged("saved_daily_reward");
    EXPECT_FALSE(service_.GetDailyMissionReward());
}

TEST_F(MissionsServiceTest, ClosingThePanelTakesOnlyItsCellsAway) {
    UiEntity& panel = contexts_.ui->CreateEntity();
    UiEntity& other = contexts_.ui->CreateEntity();
    MissionEntity& shown = Slot(0, MissionState::Active);
    shown.AddUiHandler(engine::ecs::Ref<UiEntity>(panel));
    shown.AddAsset("GUI/Cell");
    MissionEntity& elsewhere = Slot(1, MissionState::Active);
    elsewhere.AddUiHandler(engine::ecs::Ref<UiEntity>(other));
    service_.ClearViewCellsMissionsPopup(panel);
    EXPECT_FALSE(shown.hasUiHandler());
    EXPECT_FALSE(shown.hasAsset());
    EXPECT_TRUE(elsewhere.hasUiHandler());

    MissionEntity& button = service_.CreateDailyMissionsButton();
    EXPECT_EQ(button.asset().name, MissionsService::DailyMissionsButtonAsset);
    EXPECT_TRUE(button.isButton() && button.isPoolView());
}

// A saved list that no longer reads is reported and the player starts as a new one, with slots that save and read
// back again.
TEST_F(MissionsServiceTest, ADamagedSavedListStartsTheSlotsAfresh) {
    prefs_.SetString("saved_missions", "[{\"missionType\": \"FirstPlace\", \"count\": ");
    testsupport::ExpectedError damaged("saved_missions");
    service_.InitializeMissions();
    const MissionsData& data = *Data::Missions();
    const auto slots = Slots();
    ASSERT_EQ(slots.size(), static_cast<std::size_t>(data.dailyMissionsCount));
    EXPECT_EQ(slots[0]->missionType().value, data.missionsSequence[0].missionType);
    EXPECT_EQ(slots[0]->missionState().value, MissionState::Active);
    const auto saved = service_.GetSavedMissions();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->size(), slots.size());
}

TEST(MissionsTexts, CurrencyNamesAndEndings) {
    EXPECT_EQ(MissionsService::GetCurrencyName(CurrencyType::Coin), "Coins");
    EXPECT_EQ(MissionsService::GetCurrencyName(CurrencyType::Gem), "Gems");
    EXPECT_EQ(MissionsService::GetCurrencyName(CurrencyType::Gear), "Gears");
    EXPECT_EQ(MissionsService::GetCurrencyName(CurrencyType::None), "");
    EXPECT_EQ(MissionsService::GetEnding(0), '\0');
    EXPECT_EQ(MissionsService::GetEnding(1), '\0');
    EXPECT_EQ(MissionsService::GetEnding(2), 's');
}

// A first start fills every slot from the sequence, the first ones in play, and saves them at once; the saved slots
// come back as they were, a drawn car class too.
TEST_F(MissionsServiceTest, AFirstStartFillsTheSlotsAndARestartReadsThemBack) {
    const MissionsData& data = *Data::Missions();
    service_.InitializeMissions();
    const auto slots = Slots();
    ASSERT_EQ(slots.size(), static_cast<std::size_t>(data.dailyMissionsCount));
    for (int i = 0; i < data.dailyMissionsCount; ++i) {
        const MissionEntity& slot = *slots[static_cast<std::size_t>(i)];
        EXPECT_EQ(slot.integer().value, i);
        EXPECT_EQ(slot.missionState().value,
                  i < data.activeMissionsCount ? MissionState::Active : MissionState::Unavailable);
        EXPECT_EQ(slot.missionType().value, data.missionsSequence[static_cast<std::size_t>(i)].missionType);
        EXPECT_EQ(slot.quantity().maxValue, data.missionsSequence[static_cast<std::size_t>(i)].count);
        ASSERT_TRUE(slot.hasMissionReward());
    }
    const auto saved = service_.GetSavedMissions();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->size(), slots.size());
    EXPECT_EQ(service_.savedMissionIndex(), data.dailyMissionsCount);
    const MissionEntity* reward = contexts_.mission->dailyMissionRewardEntity();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(*reward->dailyMissionReward().value, data.dailyRewardsSequence[0]);
    EXPECT_EQ(reward->quantity().maxValue, data.dailyRewardsSequence[0].missionsCount);
    EXPECT_EQ(contexts_.mission->completedMissionsCountEntity()->integer().value, 0);

    // The fourth mission of the shipped sequence draws its car class.
    const auto drawn = std::ranges::find(slots, MissionType::AbilityClassUse,
                                         [](const MissionEntity* slot) { return slot->missionType().value; });
    ASSERT_NE(drawn, slots.end());
    const CarClassType carClass = (*drawn)->carClass().type;
    EXPECT_NE(carClass, CarClassType::None);
    (*drawn)->ReplaceQuantity(4, (*drawn)->quantity().maxValue);
    service_.SaveMissions(std::vector<MissionEntity*>{*drawn});

    Restart();
    const auto again = Slots();
    ASSERT_EQ(again.size(), slots.size());
    const MissionEntity& kept = *again[3];
    EXPECT_EQ(kept.carClass().type, carClass);
    EXPECT_EQ(kept.quantity().value, 4);
    EXPECT_EQ(again[4]->missionState().value, MissionState::Unavailable);
}

// A saved cooldown whose end has passed is a negative time that waits for the server's clock.
TEST_F(MissionsServiceTest, ACooldownThatEndedWhileAwayWaitsForServerTime) {
    service_.InitializeMissions();
    MissionEntity& slot = *Slots()[0];
    slot.ReplaceMissionState(MissionState::Inactive);
    slot.AddTimeRemaining(30);
    service_.SaveMissions(std::vector<MissionEntity*>{&slot});
    Restart();
    const MissionEntity& back = *Slots()[0];
    ASSERT_TRUE(back.hasTimeRemaining());
    EXPECT_EQ(back.timeRemaining().value, 30.0f);  // no server time yet: the saved end is the remaining time itself
    EXPECT_TRUE(back.isTimeValidationRequested());
    EXPECT_FALSE(Slots()[1]->isTimeValidationRequested());
}

// Once the server's clock is known, a saved cooldown ends at its time plus what is left.
TEST_F(MissionsServiceTest, ACooldownIsSavedToEndByTheServersClockOnceItIsKnown) {
    testsupport::ServerClock server;
    service_.UseServerClock(server);
    service_.InitializeMissions();
    MissionEntity& slot = *Slots()[0];
    slot.ReplaceMissionState(MissionState::Inactive);
    slot.AddTimeRemaining(30);
    service_.SaveMissions(std::vector<MissionEntity*>{&slot});
    EXPECT_EQ(service_.GetSavedMissions()->at(0).reloadTime, 30) << "not fetched yet: counted from 0";
    server.server = 1'700'000'000;
    service_.SaveMissions(std::vector<MissionEntity*>{&slot});
    EXPECT_EQ(service_.GetSavedMissions()->at(0).reloadTime, 1'700'000'030);
}

// A new mission never takes a goal that a slot holds; the first after a fresh start is at the place after the slots'
// count in that filtered list, and once the sequence is used up the looped list starts with its first mission.
TEST_F(MissionsServiceTest, NewMissionsTakeFreeGoalsThenLoop) {
    const MissionsData& data = *Data::Missions();
    service_.InitializeMissions();
    MissionEntity& renewed = *Slots()[0];
    for (int round = 0; round < 12; ++round) {
        std::set<MissionType> held;
        for (const MissionEntity* slot : Slots()) held.insert(slot->missionType().value);
        const bool looped = service_.isMissionsLooped();
        service_.GenerateNewMission(renewed);
        if (looped || !service_.isMissionsLooped()) {
            EXPECT_FALSE(held.contains(renewed.missionType().value)) << round;
        } else {
            EXPECT_EQ(renewed.missionType().value, data.loopedMissions[0].missionType);
        }
        EXPECT_EQ(renewed.quantity().value, 0);
        EXPECT_EQ(renewed.missionState().value, MissionState::Active);
        EXPECT_EQ(renewed.hasCarClass(), renewed.missionType().value == MissionType::AbilityClassUse ||
                                             renewed.missionType().value == MissionType::EnemyClassDestroy);
    }
    EXPECT_TRUE(service_.isMissionsLooped());
}

// A player in the looped missions who holds the Turbo, the Rocket, the Shield, the Mine and the Smart Rocket: no
// uncommon card, and none that costs more than 4 or less than 2.
class MissionsForAFewCardsTest : public MissionsServiceTest {
protected:
    MissionsForAFewCardsTest() {
        CardsProgress::GetPrefsStorage(CardType::SmartRocket, prefs_).SetLevel(1);
        service_.SetIsMissionsLooped(true);
        service_.SetSavedMissionIndex(1);
    }

    static std::string Saved(std::string_view type, std::string_view state, std::string_view reward, int index) {
        const std::string energy = type == "AbilityLessEnergyUse" ? "3" : "5";
        return R"({"missionType":")" + std::string(type) + R"(","count":5,"energy":)" + energy + R"(,"index":)" +
               std::to_string(index) + R"(,"missionState":")" + std::string(state) +
               R"(","reloadTime":4102444800,"reward":)" + std::string(reward) + "}";
    }
    static constexpr std::string_view Coins = R"({"type":"Currency","currencyType":"Coin","count":900,"weight":1})";
    static constexpr std::string_view Nothing = R"({"type":"None","count":0})";
};

// A mission drawn before the player held a card of its rewards' rarity was saved paying nothing; as it loads it takes
// a mission that pays, in play as it was, or in play again if it was done, and is saved so.
TEST_F(MissionsForAFewCardsTest, ASavedMissionThatPaysNothingTakesANewOneAsItLoads) {
    for (std::string_view state : {"Active", "Completed"}) {
        prefs_.SetString("saved_missions", "[" + Saved("StayingAlive", "Active", Coins, 0) + "," +
                                               Saved("EnemyClassDestroy", "Inactive", Coins, 1) + "," +
                                               Saved("AbilityMoreEnergyUse", "Active", Coins, 2) + "," +
                                               Saved("AbilityLessEnergyUse", state, Nothing, 3) + "," +
                                               Saved("OpenChest", "Inactive", Coins, 4) + "]");
        Restart();
        const MissionEntity& mended = *Slots()[3];
        EXPECT_NE(mended.missionReward().value->type, MissionRewardWeightType::None) << state;
        EXPECT_GT(mended.missionReward().value->count, 0) << state;
        EXPECT_NE(mended.missionType().value, MissionType::AbilityLessEnergyUse) << state;
        EXPECT_EQ(mended.missionState().value, MissionState::Active) << state;
        EXPECT_EQ(mended.quantity().value, 0) << state;
        const BaseMission& saved = service_.GetSavedMissions()->at(3);
        EXPECT_EQ(saved.missionType, mended.missionType().value) << state;
        EXPECT_EQ(saved.reward.type, mended.missionReward().value->type) << state;
        EXPECT_EQ(Slots()[0]->missionReward().value->count, 900) << "a mission that pays keeps its reward";
    }
}

// A goal of skill costs that no card the player holds reaches past ("more than 5 energy" with cards of 2 to 4) was
// drawn before new missions had to be doable; in play or waiting for a place it would hold that place until the
// player collects a costlier card, since only a claim renews a slot. As it loads it takes a mission that can be
// done; a done one, and one the player's cards can do, stay.
TEST_F(MissionsForAFewCardsTest, ASavedMissionThatTheCardsHeldCannotDoTakesANewOneAsItLoads) {
    const struct {
        std::string_view state;
        bool costlierCard;
        bool renewed;
    } cases[] = {
        {"Active", false, true}, {"Unavailable", false, true}, {"Completed", false, false}, {"Active", true, false}};
    for (const auto& test : cases) {
        CardsProgress::GetPrefsStorage(CardType::SelfDestruction, prefs_).SetLevel(test.costlierCard ? 1 : 0);
        prefs_.SetString("saved_missions", "[" + Saved("StayingAlive", "Active", Coins, 0) + "," +
                                               Saved("EnemyClassDestroy", "Inactive", Coins, 1) + "," +
                                               Saved("AbilityMoreEnergyUse", test.state, Coins, 2) + "," +
                                               Saved("OpenChest", "Unavailable", Coins, 3) + "," +
                                               Saved("FirstPlace", "Inactive", Coins, 4) + "]");
        Restart();
        const MissionEntity& slot = *Slots()[2];
        const std::string label = std::string(test.state) + (test.costlierCard ? " with a costlier card" : "");
        EXPECT_EQ(slot.missionType().value != MissionType::AbilityMoreEnergyUse, test.renewed) << label;
        EXPECT_EQ(service_.GetSavedMissions()->at(2).missionType, slot.missionType().value) << label;
        EXPECT_EQ(slot.missionState().value, test.state == "Unavailable" ? MissionState::Unavailable
                                             : test.state == "Completed" ? MissionState::Completed
                                                                         : MissionState::Active)
            << label;
    }
}

// New missions pay the player and can be done with their cards: neither goal of skill costs comes while no card costs
// past its bound, nor one whose only reward is cards of a rarity they hold none of; both come once they can be done.
TEST_F(MissionsForAFewCardsTest, NewMissionsPayAndCanBeDoneWithTheCardsHeld) {
    service_.InitializeMissions();
    MissionEntity& renewed = *Slots()[0];
    const auto offered = [&] {
        std::set<MissionType> types;
        for (int round = 0; round < 30; ++round) {
            service_.GenerateNewMission(renewed);
            EXPECT_NE(renewed.missionReward().value->type, MissionRewardWeightType::None) << round;
            types.insert(renewed.missionType().value);
        }
        return types;
    };
    const std::set<MissionType> withFewCards = offered();
    EXPECT_FALSE(withFewCards.contains(MissionType::AbilityMoreEnergyUse));
    EXPECT_FALSE(withFewCards.contains(MissionType::AbilityLessEnergyUse));  // its reward: uncommon cards
    EXPECT_TRUE(withFewCards.contains(MissionType::StayingAlive));

    CardsProgress::GetPrefsStorage(CardType::Roll, prefs_).SetLevel(1);             // uncommon, costs 2
    CardsProgress::GetPrefsStorage(CardType::SelfDestruction, prefs_).SetLevel(1);  // costs 6
    const std::set<MissionType> withMore = offered();
    EXPECT_TRUE(withMore.contains(MissionType::AbilityMoreEnergyUse));
    EXPECT_TRUE(withMore.contains(MissionType::AbilityLessEnergyUse));
}

// Completions beyond a claimed reward's need carry over to the next reward, and the rewards then loop.
TEST_F(MissionsServiceTest, AClaimedDailyRewardGivesWayToTheNext) {
    const MissionsData& data = *Data::Missions();
    service_.SetCompletedMissionsCounter(5);
    service_.InitializeMissions();
    MissionEntity& reward = *contexts_.mission->dailyMissionRewardEntity();
    ASSERT_EQ(reward.quantity().maxValue, 3);
    service_.RenewDailyMissionReward(reward);
    EXPECT_EQ(service_.completedMissionsCounter(), 2);
    EXPECT_EQ(contexts_.mission->completedMissionsCountEntity()->integer().value, 2);
    EXPECT_EQ(*reward.dailyMissionReward().value, data.dailyRewardsSequence[1]);
    EXPECT_EQ(reward.quantity().value, 2);
    EXPECT_EQ(service_.currentDailyRewardIndex(), 1);

    service_.RenewDailyMissionReward(reward);
    EXPECT_TRUE(service_.isDailyRewardsLooped());
    EXPECT_EQ(service_.currentDailyRewardIndex(), 0);
    EXPECT_EQ(*reward.dailyMissionReward().value, data.loopedDailyRewards[0]);
    EXPECT_EQ(service_.GetDailyMissionReward()->missionsCount, data.loopedDailyRewards[0].missionsCount);
}

}  // namespace
}  // namespace game

#include "game/progression/missions/missions_service.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/settings_store.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/model/contexts.h"
#include "game/model/mission.h"
#include "game/model/ui.h"
#include "game/data/missions/missions_data.h"
#include "game/types/currency_type.h"
#include "game/types/mission_state.h"
#include "game/types/time_validation_status.h"
#include "tests/game/support/service_test.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

class MissionsServiceTest : public testsupport::ServiceTest {
protected:
    MissionsServiceTest() {
        RegisterMissionsDataTypes(types_);
    }

    MissionEntity& Slot(int index, MissionState state, std::optional<float> timeRemaining = std::nullopt) {
        MissionEntity& slot = contexts_.mission->CreateEntity();
        slot.AddMissionState(state);
        slot.AddInteger(index);
        if (timeRemaining) slot.AddTimeRemaining(*timeRemaining);
        return slot;
    }

    engine::TypeRegistry types_;
    MissionsService service_{contexts_, prefs_};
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
    MissionsService again(contexts_, prefs_);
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
    testsupport::ExpectedError damaged("saved daily-missions reward");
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

TEST(MissionsTexts, CurrencyNamesAndEndings) {
    EXPECT_EQ(MissionsService::GetCurrencyName(CurrencyType::Coin), "Coins");
    EXPECT_EQ(MissionsService::GetCurrencyName(CurrencyType::Gem), "Gems");
    EXPECT_EQ(MissionsService::GetCurrencyName(CurrencyType::Gear), "Gears");
    EXPECT_EQ(MissionsService::GetCurrencyName(CurrencyType::None), "");
    EXPECT_EQ(MissionsService::GetEnding(0), '\0');
    EXPECT_EQ(MissionsService::GetEnding(1), '\0');
    EXPECT_EQ(MissionsService::GetEnding(2), 's');
}

}  // namespace
}  // namespace game

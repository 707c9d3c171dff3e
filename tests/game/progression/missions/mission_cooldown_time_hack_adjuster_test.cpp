/*
 * Checks that mission cooldowns are recomputed from the saved reload times once the server's time
 * is known. Each slot made by the helper exists twice, as an entity with a wrong timer and as a
 * saved record, and the adjuster matches the two by index. A slot that is not cooling, or has no
 * record, must come through unchanged.
 */
#include "game/progression/missions/mission_cooldown_time_hack_adjuster.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_value.h"
#include "game/data/missions/missions_data.h"
#include "game/model/contexts.h"
#include "game/model/mission.h"
#include "game/progression/missions/missions_service.h"
#include "game/types/mission_state.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

constexpr std::int64_t kServerTime = 1'700'000'000;

class MissionCooldownTimeHackAdjusterTest : public testsupport::ServiceTest {
protected:
    MissionCooldownTimeHackAdjusterTest() { RegisterMissionsDataTypes(engine::Types()); }

    // A slot of the panel, saved as reloading at `reloadTime`.
    MissionEntity& Slot(int index, MissionState state, std::int64_t reloadTime) {
        // The whole list is written again at each call, so the records of earlier slots stay saved
        // beside the new one.
        MissionEntity& slot = contexts_.mission->CreateEntity();
        slot.AddMissionState(state);
        slot.AddInteger(index);
        slot.AddTimeRemaining(9999);  // what the device clock made of it
        slot.isTimeValidationRequested(true);
        BaseMission record;
        record.index = index;
        record.missionState = state;
        record.reloadTime = reloadTime;
        saved_.push_back(record);
        WriteSavedValue(prefs_, MissionsService::SavedMissionsKey, saved_);
        return slot;
    }

    std::vector<BaseMission> saved_;
    testsupport::StepTime clock_;
    MissionsService missions_{contexts_, prefs_, clock_};
    MissionCooldownTimeHackAdjuster adjuster_{contexts_, missions_};
};

TEST_F(MissionCooldownTimeHackAdjusterTest, CoolingSlotsFollowTheirSavedReloadTimes) {
    // The four slots cover the cases: 300 seconds left, exactly 0 left, a future reload time on a
    // slot that is not Inactive, and no saved record.
    MissionEntity& cooling = Slot(0, MissionState::Inactive, kServerTime + 300);
    MissionEntity& reloaded = Slot(1, MissionState::Inactive, kServerTime);
    MissionEntity& active = Slot(2, MissionState::Active, kServerTime + 300);
    // Made without the helper, so that index 7 has no record to take a time from.
    MissionEntity& unsaved = contexts_.mission->CreateEntity();
    unsaved.AddMissionState(MissionState::Inactive);
    unsaved.AddInteger(7);
    unsaved.AddTimeRemaining(40);

    adjuster_.Adjust(kServerTime);

    EXPECT_FLOAT_EQ(cooling.timeRemaining().value, 300.0f);
    EXPECT_FALSE(cooling.isTimeValidationRequested());
    EXPECT_FALSE(cooling.isReplaced());
    // A reload time equal to the server's time leaves 0 seconds, which already counts as over: the
    // timer is removed, not kept at zero.
    EXPECT_FALSE(reloaded.hasTimeRemaining());
    EXPECT_TRUE(reloaded.isReplaced());  // due for a new mission
    EXPECT_FLOAT_EQ(active.timeRemaining().value, 9999.0f);
    EXPECT_TRUE(active.isTimeValidationRequested());
    EXPECT_FLOAT_EQ(unsaved.timeRemaining().value, 40.0f);
}

}  // namespace
}  // namespace game

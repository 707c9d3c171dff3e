#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "game/core/lifecycle/adjust_paused_app_time_system.h"
#include "game/core/lifecycle/application_state_behaviour.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/proposal.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace game {
namespace {

// A device clock that the test sets, counting how often the frame's deltas were blanked.
class StoppedClock final : public ITimeService {
public:
    float DeltaTime() const override { return 0; }
    float UnscaledDeltaTime() const override { return 0; }
    float FixedDeltaTime() const override { return 0; }
    float RealtimeSinceStartup() const override { return 0; }
    float GameTime() const override { return 0; }
    std::int64_t Timestamp() const override { return now; }
    void SetTimeScale(float) override {}
    void ResetDeltaTime() override { ++resets; }

    std::int64_t now = 0;
    int resets = 0;
};

class AdjustPausedAppTime : public ::testing::Test {
protected:
    AdjustPausedAppTime() { modules::general::CustomPlayerPrefs::UseStore(&store); }
    ~AdjustPausedAppTime() override { modules::general::CustomPlayerPrefs::UseStore(nullptr); }

    // Away and back, then the next frame of the pause features.
    void ComeBack() {
        contexts.game->isGamePause(true);
        contexts.game->isGamePause(false);
        system.Execute();
    }

    engine::storage::SettingsStore store;
    Contexts contexts;
    StoppedClock clock;
    PrefsService prefs{contexts};
    AdjustPausedAppTimeSystem system{contexts, clock, prefs};
    ProposalEntity& offer = contexts.proposal->CreateEntity();
};

TEST_F(AdjustPausedAppTime, TheTimeAwayIsTakenOffTheTimersAndTheFrameCountsNoTime) {
    offer.AddTimeRemaining(300);
    prefs.SetLong(ApplicationStateBehaviour::kAppPauseTimestamp, 1000);
    clock.now = 1120;
    ComeBack();
    EXPECT_FLOAT_EQ(offer.timeRemaining().value, 180);
    EXPECT_EQ(clock.resets, 1);
}

TEST_F(AdjustPausedAppTime, WithoutANotedPauseNothingMoves) {
    offer.AddTimeRemaining(300);
    clock.now = 1120;
    ComeBack();
    EXPECT_FLOAT_EQ(offer.timeRemaining().value, 300);
}

TEST_F(AdjustPausedAppTime, GoingAwayAloneShiftsNothing) {
    offer.AddTimeRemaining(300);
    prefs.SetLong(ApplicationStateBehaviour::kAppPauseTimestamp, 1000);
    clock.now = 1120;
    contexts.game->isGamePause(true);
    system.Execute();
    EXPECT_FLOAT_EQ(offer.timeRemaining().value, 300);
    EXPECT_EQ(clock.resets, 0);
}

}  // namespace
}  // namespace game

/*
 * Runs the vibration systems over request entities and checks which requests survive a frame. A
 * request comes either straight from the service or from the systems, when an ability result lands
 * on the player's car. The surviving request counts down by the clock's delta and holds back new
 * ones until it has run out.
 */
#include "game/core/sound/vibration_systems.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/settings_store.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/time/time_service.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/vibration.h"
#include "game/types/ability_result_type.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/platform/vibration_type.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

using modules::platform::VibrationType;

// The device's vibrator is switched off, so that playing reaches no native call and the requests alone show what
// the systems decided.
class VibrationSystemsTest : public testing::Test {
protected:
    // The store is installed first because SetIsEnabled writes the switch to it.
    VibrationSystemsTest() {
        modules::general::CustomPlayerPrefs::UseStore(&store_);
        vibration_.SetIsEnabled(false);
        systems_.Initialize();
    }
    // store_ is destroyed after this body, so the global pointer to it is cleared here.
    ~VibrationSystemsTest() override { modules::general::CustomPlayerPrefs::UseStore(nullptr); }

    std::vector<VibrationType> Requests() {
        std::vector<VibrationType> types;
        contexts_.vibration->GetGroup(VibrationMatcher::VibrationType()).ForEach([&](VibrationEntity& entity) {
            types.push_back(entity.vibrationType().value);
        });
        return types;
    }

    engine::storage::SettingsStore store_;
    Contexts contexts_;
    testsupport::StepTime time_;
    VibrationService vibration_{contexts_};
    VibrationSystems systems_{contexts_, vibration_, time_};
};

TEST_F(VibrationSystemsTest, OfRequestsInOneFrameTheLastPlaysAndItHoldsBackOthersUntilItEnds) {
    vibration_.CreateVibrationEntity(VibrationType::ImpactLight);
    vibration_.CreateVibrationEntity(VibrationType::ImpactMedium);
    VibrationEntity& last = vibration_.CreateVibrationEntity(VibrationType::ImpactHeavy);
    const float length = last.timeRemaining().value;
    ASSERT_GT(length, 0.01f);
    // Two frames of a quarter length each leave the heavy request running when the light one is
    // refused. The full length then ends it, and the empty list shows that the refused request was
    // dropped, not queued.
    time_.delta = length / 4;
    systems_.Execute();
    EXPECT_EQ(Requests(), std::vector<VibrationType>{VibrationType::ImpactHeavy});

    vibration_.CreateVibrationEntity(VibrationType::ImpactLight);
    systems_.Execute();
    EXPECT_EQ(Requests(), std::vector<VibrationType>{VibrationType::ImpactHeavy});

    time_.delta = length;
    systems_.Execute();
    EXPECT_TRUE(Requests().empty());
    vibration_.CreateVibrationEntity(VibrationType::ImpactLight);
    time_.delta = 0;
    systems_.Execute();
    EXPECT_EQ(Requests(), std::vector<VibrationType>{VibrationType::ImpactLight});
}

TEST_F(VibrationSystemsTest, OnlyResultsOnTheUnfinishedPlayersCarBuzz) {
    CarEntity& player = contexts_.car->CreateEntity();
    player.isPlayer(true);
    CarEntity& bot = contexts_.car->CreateEntity();
    const auto result = [this](CarEntity& target, AbilityResultType type) {
        AbilityEntity& ability = contexts_.ability->CreateEntity();
        ability.AddTarget(target);
        ability.AddAbilityResult(type);
    };
    result(bot, AbilityResultType::Success);
    systems_.Execute();
    EXPECT_TRUE(Requests().empty());
    result(player, AbilityResultType::Success);
    systems_.Execute();
    EXPECT_EQ(Requests(), std::vector<VibrationType>{VibrationType::ImpactMedium});
    // Ten seconds clear the request of the step before, which would hold back the next one; delta
    // then returns to 0 so that the new request does not run down in its first frame.
    time_.delta = 10;
    systems_.Execute();
    time_.delta = 0;
    result(player, AbilityResultType::Blocked);
    systems_.Execute();
    EXPECT_EQ(Requests(), std::vector<VibrationType>{VibrationType::ImpactLight});
    time_.delta = 10;
    systems_.Execute();
    time_.delta = 0;
    // The same result gave ImpactMedium before the car finished, so the empty list comes from the
    // finish alone.
    player.isFinished(true);
    result(player, AbilityResultType::Success);
    systems_.Execute();
    EXPECT_TRUE(Requests().empty());
}

}  // namespace
}  // namespace game

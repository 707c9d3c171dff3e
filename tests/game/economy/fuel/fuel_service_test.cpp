#include "game/economy/fuel/fuel_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ecs/systems.h"
#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/other/other_data_types.h"
#include "game/economy/fuel/fuel_systems.h"
#include "game/model/analytics.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/tutorial/tutorial_service.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

constexpr std::int64_t kStart = 1'800'000'000;
constexpr float kUnit = 360;  // seconds a unit takes to refill, by default

// The shipped tank of ten units on a clock that the test moves, with the fuel entity as the game keeps it.
class FuelServiceTest : public testsupport::ShippedContentTest {
protected:
    FuelServiceTest() {
        RegisterOtherDataTypes(engine::Types());
        time_.timestamp = kStart;
    }

    FuelService& Fuel() {
        if (!fuel_) fuel_.emplace(contexts_, prefs_, time_, analytics_);
        return *fuel_;
    }
    // Stores `amount` as valid at `at`, as a saved game would hold it, and starts the service over it.
    void Saved(float amount, std::int64_t at) {
        prefs_.SetFloat(FuelService::ValidatedAmountKey, amount);
        prefs_.SetLong(FuelService::ValidationTimestampKey, at);
        fuel_.reset();
    }
    MetaEntity& Whole() {
        if (!contexts_.meta->isFuelWhole()) contexts_.meta->isFuelWhole(true);
        MetaEntity& entity = *contexts_.meta->fuelWholeEntity();
        Fuel().SetupFuelWholeEntity(entity);
        return entity;
    }
    std::optional<std::string> LastFuelLeft() {
        std::optional<std::string> last;
        std::vector<engine::ecs::Ref<AnalyticsEntity>> buffer;
        for (const auto& entity : contexts_.analytics->GetEntities(buffer)) {
            if (entity->hasFirebaseUserProperty() && entity->firebaseUserProperty().name == "fuel_left") {
                last = entity->firebaseUserProperty().value;
            }
        }
        return last;
    }

    testsupport::StepTime time_;
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    std::optional<FuelService> fuel_;
};

TEST_F(FuelServiceTest, AFirstStartHasAFullTankValidFromNow) {
    EXPECT_EQ(FuelService::MaxFuel(), 10);
    EXPECT_FLOAT_EQ(Fuel().GetFuel(), 10);
    EXPECT_EQ(prefs_.GetLong(FuelService::ValidationTimestampKey, 0), kStart);
    EXPECT_EQ(LastFuelLeft(), "10");
    EXPECT_FALSE(Whole().hasTimeRemaining()) << "a full tank has no countdown";
    EXPECT_FLOAT_EQ(Fuel().GetTimeBeforeFullTank(), 0);
}

// The tank refills a unit each 360 s from the stored moment, up to full; the whole units follow on recomputation.
TEST_F(FuelServiceTest, TheTankRefillsWithTheClock) {
    Saved(3, kStart);
    time_.timestamp = kStart + 1080;
    EXPECT_FLOAT_EQ(Fuel().GetFuel(), 6);
    EXPECT_EQ(Whole().integer().value, 6);
    EXPECT_FLOAT_EQ(Fuel().GetTimeBeforeFullTank(), 1440);
    EXPECT_FLOAT_EQ(Whole().timeRemaining().value, 1440);

    time_.timestamp = kStart + 10'000;
    EXPECT_FLOAT_EQ(Fuel().GetFuel(), 10);
    EXPECT_EQ(Whole().integer().value, 10);
    EXPECT_FALSE(Whole().hasTimeRemaining());

    Saved(2.5f, kStart);
    time_.timestamp = kStart;
    EXPECT_EQ(Whole().integer().value, 2) << "whole units are the amount truncated";
    EXPECT_FLOAT_EQ(Whole().timeRemaining().value, 7.5f * kUnit);
}

TEST_F(FuelServiceTest, AClockSetBackRefillsNothingAndTakesNothing) {
    Saved(4, kStart);
    time_.timestamp = kStart - 5000;
    EXPECT_FLOAT_EQ(Fuel().GetFuel(), 4);
    time_.timestamp = kStart + 360;
    EXPECT_FLOAT_EQ(Fuel().GetFuel(), 5);
}

// Taking fuel banks what refilled until then; more than there is changes nothing.
TEST_F(FuelServiceTest, ConsumingBanksTheRefillAndRefusesMoreThanThereIs) {
    Saved(6.4f, kStart);
    MetaEntity& whole = Whole();
    time_.timestamp = kStart + 20;
    Fuel().ConsumeFuelValidated(5, time_.timestamp);
    EXPECT_NEAR(prefs_.GetFloat(FuelService::ValidatedAmountKey, 0), 1.4f + 20 / kUnit, 1e-4);
    EXPECT_EQ(prefs_.GetLong(FuelService::ValidationTimestampKey, 0), kStart + 20);
    EXPECT_NEAR(whole.timeRemaining().value, (10 - 1.4f - 20 / kUnit) * kUnit, 0.05);
    EXPECT_EQ(LastFuelLeft(), "1");

    EXPECT_THROW(Fuel().ConsumeFuelValidated(3, kStart + 20), std::out_of_range);
    EXPECT_NEAR(Fuel().GetFuel(), 1.4f + 20 / kUnit, 1e-4) << "a refused take changes nothing";
}

TEST_F(FuelServiceTest, ARefillIsCappedAtAFullTank) {
    Saved(3, kStart);
    Fuel().IncreaseFuel(2);
    EXPECT_FLOAT_EQ(Fuel().GetFuel(), 5);
    Fuel().IncreaseFuel(100);
    EXPECT_FLOAT_EQ(prefs_.GetFloat(FuelService::ValidatedAmountKey, 0), 10);
}

// A damaged or hand-edited amount reads as the nearest of an empty and a full tank, is logged once and stored so.
TEST_F(FuelServiceTest, AStoredAmountOutsideTheTankIsClamped) {
    for (const auto& [stored, sound] : {std::pair{-7.0f, 0.0f}, std::pair{55.0f, 10.0f}}) {
        Saved(stored, kStart);
        {
            testsupport::ExpectedError told("fuel_validated_amount");
            EXPECT_FLOAT_EQ(Fuel().GetFuel(), sound);
        }
        EXPECT_FLOAT_EQ(prefs_.GetFloat(FuelService::ValidatedAmountKey, -1), sound);
        EXPECT_FLOAT_EQ(Fuel().GetFuel(), sound) << "corrected, it is read without a second error";
    }
}

// An amount stored as text, no number at all, reads as a full tank, logged once by key and stored so.
TEST_F(FuelServiceTest, AStoredAmountThatIsNoNumberReadsAsAFullTank) {
    Saved(4, kStart);
    prefs_.SetString(FuelService::ValidatedAmountKey, "half");
    {
        const testsupport::ExpectedError told("\"fuel_validated_amount\" holds \"half\", no amount");
        EXPECT_FLOAT_EQ(Fuel().GetFuel(), 10);
    }
    EXPECT_FLOAT_EQ(prefs_.GetFloat(FuelService::ValidatedAmountKey, -1), 10);
    EXPECT_FLOAT_EQ(Fuel().GetFuel(), 10) << "corrected, it is read without a second error";
}

// A stored moment that is no time at all reads as now, logged once and stored so, and the tank refills from then.
TEST_F(FuelServiceTest, AValidationMomentThatIsNoTimeReadsAsNow) {
    Saved(4, kStart);
    prefs_.SetString(FuelService::ValidationTimestampKey, "soon");
    {
        const testsupport::ExpectedError told("\"fuel_validation_timestamp\" holds \"soon\", no number");
        EXPECT_EQ(Fuel().FuelValidationTimestamp(), kStart);
    }
    EXPECT_EQ(prefs_.GetLong(FuelService::ValidationTimestampKey, 0), kStart);
    time_.timestamp = kStart + 360;
    EXPECT_FLOAT_EQ(Fuel().GetFuel(), 5);
}

// Until another whole unit is in, the whole units stand while the countdown runs; they are worked out when it ends.
TEST_F(FuelServiceTest, TheFuelEntityIsWorkedOutAgainWhenItsCountdownEnds) {
    Saved(9, kStart);
    // No reminders here: the planner's own tests follow them.
    FuelSystems systems(contexts_, Fuel(), std::make_unique<engine::ecs::System>());
    auto countdown = MakeMetaEntitiesReduceUnscaledTimeSystem(contexts_, time_);
    systems.ActivateReactiveSystems();
    systems.Initialize();
    MetaEntity& whole = *contexts_.meta->fuelWholeEntity();
    EXPECT_EQ(whole.integer().value, 9);
    EXPECT_FLOAT_EQ(whole.timeRemaining().value, kUnit);

    time_.delta = 200;
    time_.timestamp += 200;
    countdown->Execute();
    systems.Execute();
    EXPECT_EQ(whole.integer().value, 9);
    EXPECT_FLOAT_EQ(whole.timeRemaining().value, kUnit - 200);

    time_.timestamp += 160;
    countdown->Execute();
    systems.Execute();
    EXPECT_EQ(whole.integer().value, 10);
    EXPECT_FALSE(whole.hasTimeRemaining());
}

// A tank left at half a unit by a race refills three units in 1080 s: the counter shows the three, not the 0 of the
// last take, so that a race costing one starts; a watched video's two units then make five, as its button says.
TEST_F(FuelServiceTest, TheWholeUnitsFollowTheTankAsItRefills) {
    Saved(0.5f, kStart);
    FuelSystems systems(contexts_, Fuel(), std::make_unique<engine::ecs::System>());
    auto countdown = MakeMetaEntitiesReduceUnscaledTimeSystem(contexts_, time_);
    systems.ActivateReactiveSystems();
    systems.Initialize();
    MetaEntity& whole = *contexts_.meta->fuelWholeEntity();
    EXPECT_EQ(whole.integer().value, 0);

    for (const auto& [seconds, units] : {std::pair{150, 0}, std::pair{30, 1}, std::pair{900, 3}}) {
        time_.delta = static_cast<float>(seconds);
        time_.timestamp += seconds;
        countdown->Execute();
        systems.Execute();
        EXPECT_EQ(whole.integer().value, units) << "after " << time_.timestamp - kStart << " s";
    }
    EXPECT_EQ(LastFuelLeft(), "3");
    EXPECT_NEAR(whole.timeRemaining().value, 6.5f * kUnit, 0.05);

    time_.delta = 0;
    whole.ReplaceAdsResult(AdsResultComponent::Type::Watched);
    systems.Execute();
    EXPECT_EQ(whole.integer().value, 5);
    EXPECT_NEAR(Fuel().GetFuel(), 5.5f, 1e-4);
}

}  // namespace
}  // namespace game

#include "game/race/motion/wind_systems.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/data.h"
#include "game/data/races/mini_events_data.h"
#include "game/types/game_state.h"
#include "game/types/mini_event_type.h"
#include "tests/game/race/motion/motion_fixture.h"

namespace game {
namespace {

// A race of two cars at rest in their cells, one light and one heavy, under the shipped wind. Before the race
// starts and in a race of any other event the cars stay in the middles of their cells.
class WindGustTest : public testsupport::MotionTest {
protected:
    WindGustTest() {
        wind_ = &Data::MiniEventsData()->sorrelwind;
        model_.Physics.carMass = 11;
        heavyModel_ = model_;
        heavyModel_.Physics.carMass = 15;
        heavy_.AddCar(CarType::MonsterTruck, &heavyModel_, nullptr);
        heavy_.AddName("BOT");
        systems_.Add<WindGustSystem>(contexts_, motion_, time_);
        Step();  // the row and the cars in it
        lightStart_ = X(light_);
        heavyStart_ = X(heavy_);
    }

    // Runs the race for the longest wait before a gust and the whole gust, so that one gust has surely blown.
    void BlowOnce() { Step(static_cast<int>((wind_->gustPause.y + wind_->gustSeconds) * 60) + 2); }

    const MiniEventsData::Wind* wind_ = nullptr;
    CarData heavyModel_;
    CarEntity& light_ = Car(/*player=*/true);
    CarEntity& heavy_ = contexts_.car->CreateEntity();
    float lightStart_ = 0;
    float heavyStart_ = 0;
};

TEST_F(WindGustTest, OnlyASorrelwindRaceUnderWayHasWind) {
    struct Case {
        MiniEventType event;
        bool started;
    };
    for (const Case c : {Case{MiniEventType::None, true}, Case{MiniEventType::HyperCharge, true},
                         Case{MiniEventType::EnergyRush, true}, Case{MiniEventType::Sorrelwind, false}}) {
        race_.ReplaceMiniEventType(c.event);
        contexts_.game->ReplaceGameState(c.started ? GameState::Game : GameState::Start);
        BlowOnce();
        EXPECT_FLOAT_EQ(X(light_), lightStart_) << static_cast<int>(c.event);
        EXPECT_FLOAT_EQ(X(heavy_), heavyStart_) << static_cast<int>(c.event);
    }
}

TEST_F(WindGustTest, AGustFromAheadPushesEveryCarBackTheLightOneFurthest) {
    ASSERT_LT(wind_->gustSpeed, 0);  // the shipped gusts blow from ahead
    race_.AddMiniEventType(MiniEventType::Sorrelwind);
    contexts_.game->ReplaceGameState(GameState::Game);
    float lightLeast = lightStart_;
    float heavyLeast = heavyStart_;
    int firstGustStep = 0;
    for (int step = 1; step <= static_cast<int>((wind_->gustPause.y + wind_->gustSeconds) * 60); ++step) {
        Step();
        if (firstGustStep == 0 && light_.hasMotionMoving()) firstGustStep = step;
        // While it blows; then each car glides into the cell it was pushed to.
        if (light_.hasMotionMoving()) lightLeast = std::min(lightLeast, X(light_));
        if (heavy_.hasMotionMoving()) heavyLeast = std::min(heavyLeast, X(heavy_));
    }
    // The first gust waits for a pause drawn from the wind's range.
    EXPECT_GE(firstGustStep, static_cast<int>(wind_->gustPause.x * 60));
    EXPECT_LE(firstGustStep, static_cast<int>(wind_->gustPause.y * 60) + 1);
    const float lightPush = lightStart_ - lightLeast;
    const float heavyPush = heavyStart_ - heavyLeast;
    EXPECT_GT(heavyPush, 3.0f);
    // The push goes with the inverse of the mass: 15 / 11 times as far for the light car.
    EXPECT_NEAR(lightPush / heavyPush, 15.0f / 11, 0.05f);
}

}  // namespace
}  // namespace game

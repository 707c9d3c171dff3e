/*
 * Checks how the moving world carries cars and cells along the track, how cars are ranked by their
 * world position, and when a finished race comes to a halt. A world position is the world's own
 * plus the relative one, and each step writes it anew. Tests that need cars at chosen places
 * therefore set the positions after the last step and run the system in question alone.
 */
#include "game/race/motion/motion_world_systems.h"

#include <gtest/gtest.h>

#include "tests/game/race/motion/motion_fixture.h"

namespace game {
namespace {

class MotionWorldTest : public testsupport::MotionTest {
protected:
    MotionEntity& World() { return *contexts_.motion->carsMotionWorldEntity(); }
    // A live racing car at a world x, as the stop rule and the places read it.
    CarEntity& RacingCar(float x, bool player = false) {
        CarEntity& car = Car(player);
        // The step places the car in the row first; a later step would overwrite the position set
        // below.
        Step();
        car.ReplacePosition({x, 0, 0});
        car.AddCarHealth(100, 100);
        return car;
    }
};

TEST_F(MotionWorldTest, TheWorldCarriesTheRowAlongTheTrack) {
    CarEntity& car = Car();
    Step();
    // The depth of 30 comes from the fixture's tuning, and the world has not yet moved.
    EXPECT_EQ(World().position().value, engine::Vec3(0, 0, 30));
    const engine::Vec3 relative = car.relativePosition().value;
    World().ReplaceCarsMotionWorld(20);
    time_.delta = 0.05f;
    Step();
    // 20 m/s for 0.05 s is 1 m.
    EXPECT_FLOAT_EQ(World().position().value.x, 1);
    EXPECT_EQ(car.relativePosition().value, relative);
    EXPECT_EQ(car.position().value, World().position().value + relative);
    const engine::Vec3 cell = CellAt(2).relativePosition().value;
    EXPECT_EQ(CellAt(2).position().value, World().position().value + cell);
    // Its own time scale slows it.
    World().AddTimeScale(0.5f);
    Step();
    // Half the time scale gives 20 x 0.05 x 0.5 = 0.5 m more.
    EXPECT_FLOAT_EQ(World().position().value.x, 1.5f);
}

TEST_F(MotionWorldTest, CarsAreRankedByHowFarAlongTheyAre) {
    CarEntity& a = RacingCar(10);
    CarEntity& b = RacingCar(30);
    CarEntity& c = RacingCar(20);
    CarEntity& d = RacingCar(40);
    CarEntity& cop = Car();
    cop.isAppearing(true);
    MotionPlaceUpdateSystem places(contexts_);
    // The world update puts the cars back at world + relative; rank them where the test put them.
    for (auto [car, x] : {std::pair{&a, 10.0f}, {&b, 30.0f}, {&c, 20.0f}, {&d, 40.0f}}) car->ReplacePosition({x, 0, 0});
    // Farthest ahead of all, yet an appearing car gets no place and does not push the car at 40
    // out of first.
    cop.ReplacePosition({100, 0, 0});
    places.Execute();
    EXPECT_EQ(a.place().value, 4);
    EXPECT_EQ(b.place().value, 2);
    EXPECT_EQ(c.place().value, 3);
    EXPECT_EQ(d.place().value, 1);
    EXPECT_FALSE(cop.hasPlace());
}

TEST_F(MotionWorldTest, AFinishedRaceStopsOnceEveryRivalIsFarEnoughAhead) {
    MotionWorldStopSystem stop(contexts_);
    stop.ActivateReactiveSystems();
    CarEntity& player = RacingCar(0, /*player=*/true);
    CarEntity& rival = RacingCar(0);
    // A speed other than 0, so that the stop can be seen.
    World().ReplaceCarsMotionWorld(9);
    player.isFinished(true);
    rival.isFinished(true);
    // The limit of 100 m is inclusive. The case that stops comes last, because both share one
    // world.
    for (const auto& [gap, stops] : {std::pair{99.9f, false}, {100.0f, true}}) {
        rival.ReplacePosition({player.position().value.x + gap, 0, 0});
        stop.Execute();
        EXPECT_EQ(World().carsMotionWorld().speed == 0, stops) << gap;
        EXPECT_EQ(rival.hasTimeScale() && rival.timeScale().value == 0, stops) << gap;
    }
}

}  // namespace
}  // namespace game

#include "game/race/motion/cars_motion_service.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/motion.h"

namespace game {
namespace {

class CarsMotionServiceTest : public ::testing::Test {
protected:
    Contexts contexts_;
    CarsMotionService service_{contexts_};
};

TEST_F(CarsMotionServiceTest, TurnsPointsBetweenTheWorldAndTheMotionWorld) {
    MotionEntity& world = contexts_.motion->SetCarsMotionWorld(20.0f);
    world.AddPosition({150.5f, -2, 30});
    const engine::Vec3 relative{-12.25f, 1.5f, 0.75f};

    const engine::Vec3 inWorld = service_.GetWorldPositionFromRelativePosition(relative);
    EXPECT_EQ(inWorld, engine::Vec3(138.25f, -0.5f, 30.75f));
    EXPECT_EQ(service_.GetRelativePositionFromWorldPosition(inWorld), relative);
}

TEST_F(CarsMotionServiceTest, WithoutAMotionWorldThereIsNothingToTurnPointsBy) {
    EXPECT_THROW(service_.GetWorldPositionFromRelativePosition({}), std::logic_error);
}

TEST_F(CarsMotionServiceTest, ACarThatDropsOutTakesTheWorstPlaceNobodyHolds) {
    struct Case {
        std::vector<int> places;  // of the finish records, in the order they were made
        int expected;
    };
    const Case cases[] = {
        {{}, 4},                                      // nobody has finished: the last place
        {{1, 2}, 4},                                  // finishers from the top leave the bottom free
        {{2, 1}, 4},                                  // records are ranked by place, not by when they were made
        {{1, 4}, 3},                                  // the first gap above the bottom block
        {{1, 4, 2}, 3}, {{4, 1, 3}, 2}, {{3, 4}, 2},  // a block at the bottom: the place just above it
        {{2, 3, 4}, 1},
    };
    for (const Case& c : cases) {
        Contexts contexts;
        CarsMotionService service(contexts);
        GameEntity& race = contexts.game->CreateEntity();
        race.isActiveRace(true);
        race.AddCarsCount(4);
        for (int place : c.places) contexts.game->CreateEntity().AddPlace(place);
        EXPECT_EQ(service.GetLoseFinishPlace(), c.expected) << ::testing::PrintToString(c.places);
    }
}

}  // namespace
}  // namespace game

/*
 * Checks the row of cells that a race's cars drive in, from the arithmetic that lays it out to its
 * removal. The first tests call the layout function and the content loader directly, without a
 * race. Later ones name cars, step the fixture's systems and read the result from the chain of
 * cell entities, since a car at rest belongs to the cell whose edges its idle state holds. Cars
 * are therefore put in a chosen cell by replacing those edges, or pushed out of the row by
 * replacing their relative position. The exchange test builds contexts and systems of its own, so
 * that nothing but the exchange acts on its cars.
 */
#include "game/race/motion/motion_cells_systems.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/resources/register_types.h"
#include "game/core/utilities/float_utility.h"
#include "game/data/bot/bot_shell.h"
#include "game/model/scenario.h"
#include "game/race/scenario/scenario_def.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/race/motion/motion_fixture.h"

namespace game {
namespace {

using testsupport::MotionTest;

// The row spans count x size metres around 0 and its first centre lies half a cell in: four cells
// of 10 m span -20 to 20, so the centres start at -20 + 5 = -15.
TEST(CellRowLayoutTest, TheStartRowIsCentredOnZeroWithNoXSharedBetweenCells) {
    struct Case {
        int count;
        std::vector<float> centres;
    };
    for (const Case& c : {Case{5, {-20, -10, 0, 10, 20}}, Case{4, {-15, -5, 5, 15}}, Case{1, {0}}}) {
        const auto cells = CarsMotionService::CreateCellDefinitions(c.count, 10);
        ASSERT_EQ(cells.size(), c.centres.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_FLOAT_EQ(cells[i].relativePosition.x, c.centres[i]) << c.count << " cells, cell " << i;
            EXPECT_FLOAT_EQ(cells[i].rightEdge.x, c.centres[i] + 5);
            if (i > 0) {
                // A left edge is the next float above its neighbour's right edge. Equal edges
                // would put that x in two cells, and a wider gap would leave an x in none.
                EXPECT_EQ(cells[i].leftEdge.x, FloatUtility::GetNextFloat(cells[i - 1].rightEdge.x));
            }
        }
    }
    // With four cells x = 0 is the second cell's right edge, and the third starts just above it.
    const auto four = CarsMotionService::CreateCellDefinitions(4, 10);
    EXPECT_EQ(four[1].rightEdge.x, 0.0f);
    EXPECT_GT(four[2].leftEdge.x, 0.0f);
}

// Each case lists the fields that the load must complain about, in the order of the complaints.
// The last one breaks two rules at once, a largest row of 3 under a start row of 4 and a buffer of
// 5, and both must be reported, not just the first.
TEST(CellRowLayoutTest, ARowWhoseCellsWouldTouchIsNamedAsBrokenContent) {
    struct Case {
        const char* fields;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {R"("StartCellsCount": 4, "MaxCellsCount": 12, "CellSizeMeters": 2.5, "SafeBufferSize": 2)", {}},
        {R"("StartCellsCount": 4, "MaxCellsCount": 12, "CellSizeMeters": 0, "SafeBufferSize": 2)", {"CellSizeMeters"}},
        {R"("StartCellsCount": 4, "MaxCellsCount": 12, "CellSizeMeters": -2, "SafeBufferSize": 2)", {"CellSizeMeters"}},
        {R"("StartCellsCount": 0, "MaxCellsCount": 3, "CellSizeMeters": 2.5, "SafeBufferSize": 0)",
         {"StartCellsCount"}},
        {R"("StartCellsCount": 4, "MaxCellsCount": 3, "CellSizeMeters": 2.5, "SafeBufferSize": 5)",
         {"MaxCellsCount", "SafeBufferSize"}},
    };
    // The types must be known before the load, because the file names its class through "$type".
    engine::RegisterResourceTypes(engine::Types());
    RegisterGarageDataTypes(engine::Types());
    for (const Case& c : cases) {
        testsupport::ContentFolder content;
        content.Write("Data/Cars/CarsMotionData.json", std::string(R"({"$type": "CarsMotionData", )") + c.fields + "}");
        auto resources = content.Open();
        resources->Load<CarsMotionData>("Data/Cars/CarsMotionData");
        // The sizes are asserted, not merely expected, because the loop below indexes the reported
        // problems by the expected count.
        ASSERT_EQ(content.problems.size(), c.problems.size())
            << c.fields << ": " << ::testing::PrintToString(content.problems);
        for (std::size_t i = 0; i < c.problems.size(); ++i) {
            EXPECT_NE(content.problems[i].find("Data/Cars/CarsMotionData"), std::string::npos) << content.problems[i];
            EXPECT_NE(content.problems[i].find(c.problems[i]), std::string::npos) << content.problems[i];
        }
    }
}

class CellRowTest : public MotionTest {};

TEST_F(CellRowTest, EveryXLiesInOneCellAndTheEndCellsReachWithoutLimit) {
    // The row is laid out by a step with a car in it, so both calls come before the cells are
    // read.
    Car();
    Step();
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 4u);
    // The inner borders are -10, 0 and 10, and a border belongs to the cell behind it: -10 is
    // still in cell 0 while -9.99 is in cell 1. Beyond -20 and 20 the end cells answer, however
    // far out x is.
    const struct {
        float x;
        int cell;
    } cases[] = {{-1e6f, 0}, {-20, 0}, {-10, 0}, {-9.99f, 1}, {0, 1}, {0.001f, 2}, {10, 2}, {10.01f, 3}, {1e6f, 3}};
    for (const auto& c : cases) {
        const MotionEntity& cell = CarsMotionService::GetCellContainingRelativePosition(cells, {c.x, 0});
        EXPECT_EQ(CarsMotionService::GetCellIdx(cell), c.cell) << "x = " << c.x;
    }
    // The two lookups fail differently: a position has no answer in an empty row and throws, while
    // an index one past the last cell gives nullptr, which callers have to check.
    EXPECT_THROW(CarsMotionService::GetCellContainingRelativePosition({}, {0, 0}), std::logic_error);
    EXPECT_EQ(CarsMotionService::GetCellWithIdx(cells, 4), nullptr);
}

struct PlacementCase {
    const char* what;
    GameMode mode;
    std::int64_t rank;          // 0 is the first league
    std::vector<bool> players;  // the cars in the order they are named
    std::vector<int> cells;     // the chain index each one takes
    bool forced = false;        // a tutorial's scenario names the player's cell 1 and every bot's cell 3
};

class CarPlacementTest : public MotionTest, public ::testing::WithParamInterface<PlacementCase> {};

// Places the cars of one case one after another, then compares the cell of each with the expected
// chain index.
TEST_P(CarPlacementTest, CarsTakeTheirStartCells) {
    const PlacementCase& c = GetParam();
    race_.ReplaceGameMode(c.mode);
    contexts_.meta->isRank(true);
    // A rank of 0 brings in the first league's rule; the case with 1'000'000 stays clear of it, so
    // there the cells fill purely in order.
    contexts_.meta->rankEntity()->ReplaceLong(c.rank);
    ScenarioDef scenario;
    scenario.areCellIndicesForced = true;
    scenario.playerCellIdx = 1;
    scenario.botCellIdx = 3;
    if (c.forced) contexts_.scenario->SetScenarioDef(&scenario);
    std::vector<CarEntity*> cars;
    for (bool player : c.players) {
        cars.push_back(&Car(player));
        // A step after each car makes it take its cell before the next one exists, so the order in
        // the list decides who finds which cell free.
        Step();
    }
    // Cells are read only after the last car is in, so a car moved by a later arrival is judged by
    // where it ended up.
    for (std::size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(CellOf(*cars[i]), c.cells[i]) << "car " << i;
}

// Tests are named by index because GoogleTest allows only letters, digits and underscores in a
// parameter's name, which the descriptions would break.
INSTANTIATE_TEST_SUITE_P(
    Cases, CarPlacementTest,
    ::testing::Values(
        PlacementCase{
            "rearmost free cell first", GameMode::Online, 1'000'000, {false, false, true, false}, {0, 1, 2, 3}},
        PlacementCase{"first league, player last: the third bot skips the player's cell",
                      GameMode::Online,
                      0,
                      {false, false, false, true},
                      {0, 1, 3, 2}},
        PlacementCase{"first league, player first: nobody is moved",
                      GameMode::Online,
                      0,
                      {true, false, false, false},
                      {0, 1, 2, 3}},
        PlacementCase{
            "boss race: the player at the rear, the boss two cells ahead", GameMode::Boss, 0, {false, true}, {2, 0}},
        PlacementCase{"forced cells, even one cell for several bots, over the boss's",
                      GameMode::Boss,
                      0,
                      {false, true, false},
                      {3, 1, 3},
                      true}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(CellRowTest, ACarDrivingIntoAHeldCellSendsItsHolderTheOtherWay) {
    struct Case {
        float speed;
        int holderCell;  // where the holder starts
        int expected;    // where it is sent
    };
    // Forward sends the holder back, 0 and backward send it forward; at the first cell forward has nowhere to go.
    for (const Case& c : {Case{3, 2, 1}, Case{0, 1, 2}, Case{-3, 1, 2}, Case{3, 0, 0}}) {
        // Every case starts from fresh contexts, so no cell or car of the case before takes part.
        Contexts contexts;
        CarsMotionService motion(contexts, &Tuning);
        MotionCellsExchangeSystem exchange(contexts, motion);
        MotionCellsCreateReactiveSystem create(contexts, motion, rank_);
        GameEntity& race = contexts.game->CreateEntity();
        race.isActiveRace(true);
        race.AddCarsCount(4);
        contexts.motion->SetCarsMotionWorld(0).AddPosition({});
        // The system must be listening before the holder is created, or it would miss the car and
        // lay out no row for it.
        create.ActivateReactiveSystems();
        CarEntity& holder = contexts.car->CreateEntity();
        holder.AddCar(CarType::MonsterTruck, &model_, nullptr);
        holder.AddName("holder");
        create.Execute();
        std::vector<engine::ecs::Ref<MotionEntity>> cells;
        motion.cells().GetEntities(cells);
        const MotionEntity& start = *CarsMotionService::GetCellWithIdx(cells, c.holderCell);
        // Taking over a cell's edges is what moves the holder there; for cell 2 they run from just
        // above 0 to 10.
        holder.ReplaceMotionIdle(0, start.leftEdge().value, start.rightEdge().value);
        CarEntity& mover = contexts.car->CreateEntity();
        mover.AddCar(CarType::MonsterTruck, &model_, nullptr);
        // The mover appears after the only run of the create system, so it gets no cell of its own
        // and simply stands at the centre of the holder's.
        mover.AddRelativePosition(start.relativePosition().value);
        mover.AddMotionMoving(c.speed);

        exchange.Execute();
        // No system here moves cars, so where the holder is sent shows in its anchor, not in its
        // position.
        const engine::Vec2 anchor = *CarsMotionService::GetAnchor(holder);
        EXPECT_EQ(CarsMotionService::GetCellIdx(CarsMotionService::GetCellContainingRelativePosition(cells, anchor)),
                  c.expected)
            << "speed " << c.speed;
        // A holder that is sent away stops idling; one with nowhere to go keeps its idle state and
        // its cell.
        EXPECT_EQ(holder.hasMotionIdle(), c.expected == c.holderCell);
    }
}

TEST_F(CellRowTest, AnAppearingCarReachingTheFrontBehindItsHolderTurnsBackAndRacesOn) {
    CarEntity& holder = Car();
    Step();
    // Puts the holder in the front cell, 10 to 20 m, and the step after it lets the row settle
    // before the second car comes.
    holder.ReplaceMotionIdle(0, CellAt(3).leftEdge().value, CellAt(3).rightEdge().value);
    Step();
    CarEntity& cop = Car();
    cop.isAppearing(true);
    Step();
    // It glides in from behind toward the front cell, where the holder sits ahead of it.
    cop.RemoveMotionIdle();
    // 12 lies inside the front cell but behind its centre at 15, where the holder rests.
    cop.ReplaceRelativePosition({12, 0, 0});
    cop.AddMotionSnappingPoint(engine::Vec2(CellAt(3).relativePosition().value), 10);
    Step();
    EXPECT_FALSE(cop.isAppearing());
    // Sixty steps are one second, or 10 m at the glide speed, enough for the roughly 7 m back to
    // the centre of cell 2 at 5.
    Step(60);
    EXPECT_EQ(CellOf(cop), 2);
    EXPECT_EQ(CellOf(holder), 3);
}

TEST_F(CellRowTest, TheRowGrowsUnderACarPastItsEndsAndShrinksBackOnceTheyAreEmpty) {
    Car();  // stays in the rear cell, which keeps the row's back end
    CarEntity& pushed = Car();
    Step();
    // Pushed far past the front: one new cell a step, up to the largest row.
    motion_.ApplyDeltaSpeed(pushed, 0, 10, CardType::Rocket);
    // The push of speed 0 keeps the car in its moving state for 10 s without shifting it, so it
    // stays at 100 instead of gliding into a cell.
    pushed.ReplaceRelativePosition({100, 0, 0});
    Step();
    EXPECT_EQ(Cells().size(), 5u);
    Step(5);
    EXPECT_EQ(Cells().size(), 6u) << "no more than MaxCellsCount";
    // New cells continue the spacing from the last centre: 15, then 25, then 35.
    EXPECT_FLOAT_EQ(CellAt(5).relativePosition().value.x, 35);
    // Back inside the start row, the empty front cells go again, never below the start row.
    motion_.RemoveAllSpeedEffectorsFromCar(pushed);
    pushed.ReplaceRelativePosition({-5, 0, 0});
    // Shrinking is not spread over steps as growing is: both extra cells go in this single one.
    Step();
    EXPECT_EQ(Cells().size(), 4u);
    // The new last cell must not point on to a removed one, and the cells that stay are not
    // centred anew.
    EXPECT_FALSE(CellAt(3).hasNextEntity());
    EXPECT_FLOAT_EQ(CellAt(3).relativePosition().value.x, 15);
}

TEST_F(CellRowTest, TheRowEndsWithTheRace) {
    Car();
    Step();
    // The fixture's list does not hold this system, so the test makes and runs it by itself.
    MotionCellsDestroySystem destroy(motion_);
    destroy.TearDown();
    EXPECT_TRUE(Cells().empty());
}

}  // namespace
}  // namespace game

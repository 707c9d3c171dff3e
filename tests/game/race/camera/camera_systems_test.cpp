#include "game/race/camera/camera_systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/ecs/group.h"
#include "game/core/views/view.h"
#include "game/data/data.h"
#include "game/data/other/camera_data.h"
#include "game/data/other/shakes_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/game.h"
#include "game/model/motion.h"
#include "game/race/views/car_rig.h"
#include "game/types/ability_result_type.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/game_state.h"
#include "game/types/position_provider.h"
#include "game/types/shake_type.h"
#include "tests/game/race/camera/camera_fixture.h"
#include "tests/game/support/node_view.h"

namespace game {
namespace {

using Mode = CameraTargetComponent::Mode;

// tan of half the vertical and of half the horizontal field of view of the 60° camera on a 16:9 picture.
const float kTanHalfHeight = std::tan(30 * 0.017453292f);
const float kTanHalfWidth = kTanHalfHeight * 16 / 9;
const float kRulesTanHalfWidth = kTanHalfHeight * WidestWindowAspect;  // the rules' camera's, of the widest window

class CameraSystemsTest : public CameraTest {
protected:
    CameraSystemsTest() {
        world_.AddPosition({100, 0, 30});
        systems_.Initialize();
    }

    // The race's steps of 1/60 s, the camera's systems and its tweens in each.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            systems_.Execute();
            systems_.Cleanup();
            tweens_.FixedUpdate(1.0f / 60);
        }
    }

    CarEntity& Car(engine::Vec3 relative, Mode mode = Mode::Relative) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddRelativePosition(relative);
        car.AddPosition(world_.position().value + relative);
        car.AddCameraTarget(mode);
        return car;
    }

    // Moves the car in the row, and in the world with it, as the motion world does each step.
    void Move(CarEntity& car, engine::Vec3 relative) {
        car.ReplaceRelativePosition(relative);
        car.ReplacePosition(world_.position().value + relative);
    }

    // A move info that arrives at once and leaves `side` metres left and right and `vertical` above and below.
    static CameraMoveInfo Quick(float side, float vertical, float minWidth) {
        CameraMoveInfo move;
        move.positionSmoothTime = move.zSmoothTime = 0.02f;
        move.positionMaxSpeed = move.zMaxSpeed = 10000;
        move.leftEdgeOffsetMeters = move.rightEdgeOffsetMeters = side;
        move.bottomEdgeOffsetMeters = move.topEdgeOffsetMeters = vertical;
        move.minMetersWidth = minWidth;
        return move;
    }

    std::size_t Count(const engine::ecs::Matcher& matcher) { return contexts_.camera->GetGroup(matcher).count(); }
    std::size_t Shakes() { return Count(CameraMatcher::AllOf({CameraMatcher::Shake(), CameraMatcher::Tweener()})); }
    std::size_t SpeedLines() {
        return Count(CameraMatcher::AllOf({CameraMatcher::SpeedVfx()}).NoneOf({CameraMatcher::Destroyed()}));
    }

    MotionEntity& world_ = contexts_.motion->SetCarsMotionWorld(0);
    CameraSystems systems_{contexts_, services_};
};

TEST_F(CameraSystemsTest, TheCameraFramesTheWholeFieldWithItsMarginsAndItsMinimumWidth) {
    EXPECT_EQ(mainCamera_.moveInfo().value, &Data::Camera()->wholeSceneMoveInfo) << "set when the race begins";
    struct Case {
        std::vector<float> xs;
        float side, minWidth;
        float centre, halfWidth;
    } const cases[] = {
        {{-15, -5, 5, 15}, 2, 0, 0, 17},  // four cars over 30 m, 2 m either side
        {{3, 3}, 2, 24, 3, 12},           // one x: the two margins, widened to the minimum width
        {{-2, 10}, 5, 0, 4, 11},
    };
    for (const Case& c : cases) {
        std::vector<engine::ecs::Ref<CarEntity>> cars;
        for (float x : c.xs) cars.emplace_back(Car({x, 0.5f, 0}));
        const CameraMoveInfo move = Quick(c.side, 1, c.minWidth);
        mainCamera_.ReplaceMoveInfo(&move);
        Run(3);
        const engine::Vec3 at = mainCamera_.position().value;
        EXPECT_NEAR(mainCamera_.relativePosition().value.x, c.centre, 1e-3f);
        EXPECT_EQ(mainCamera_.relativePosition().value.z, 0);
        EXPECT_NEAR(at.x, 100 + c.centre, 1e-3f) << "the row's frame plus the motion world's place";
        EXPECT_NEAR(at.y, 0.5f + (1 - 2 * Data::Camera()->roadAboveBottom) * (30 - at.z) * kTanHalfHeight, 1e-3f)
            << "raised so that the cars' road stands its share of the picture's height above the bottom";
        EXPECT_NEAR(at.z, 30 - c.halfWidth / kTanHalfWidth, 1e-2f);
        EXPECT_EQ(mainCamera_.rawPosition().value, at);
        for (const auto& car : cars) car->Destroy();
    }
}

// A car whose view has not told where its body is yet is framed by its place in the row, whatever its place in the
// world says meanwhile.
TEST_F(CameraSystemsTest, ACarWithNoBodyYetIsFramedByItsPlaceInTheRow) {
    CarEntity& car = Car({4, 0.5f, 0});
    car.ReplacePosition({-50, 0.5f, 30});
    const CameraMoveInfo move = Quick(2, 1, 0);
    mainCamera_.ReplaceMoveInfo(&move);
    Run(3);
    EXPECT_NEAR(mainCamera_.relativePosition().value.x, 4, 1e-3f);
}

// The rules' camera frames the field as the main camera does, each in its own shape: in a 4:3 or a 16:9 window the
// main camera stands where that window holds the field, and the rules' camera where the widest window's camera stands.
// Neither takes the other's shakes or speed lines: the rules' camera is never drawn.
TEST_F(CameraSystemsTest, TheRulesCameraFramesTheFieldAsTheWidestWindowInEveryWindow) {
    EXPECT_EQ(rulesCamera_.moveInfo().value, &Data::Camera()->wholeSceneMoveInfo) << "set when the race begins";
    const engine::Vec2 reach = Data::Camera()->distanceToRoad;
    Car({-10, 0.5f, 0});
    Car({10, 0.5f, 0});
    const CameraMoveInfo move = Quick(2, 1, 0);  // 12 m either side of the middle
    mainCamera_.ReplaceMoveInfo(&move);
    rulesCamera_.ReplaceMoveInfo(&move);
    for (const int width : {160, 120, 210}) {
        renderer_.ResizeOffscreen(width, 90);
        Run(3);
        const float shown = std::clamp(12 / (kTanHalfHeight * width / 90), reach.x, reach.y);
        EXPECT_NEAR(mainCamera_.position().value.z, 30 - shown, 1e-2f) << width;
        EXPECT_NEAR(rulesCamera_.position().value.z, 30 - std::clamp(12 / kRulesTanHalfWidth, reach.x, reach.y), 1e-2f)
            << width;
        EXPECT_NEAR(rulesCamera_.position().value.x, 100, 1e-3f) << width;
    }
    service().CreateShake(ShakeType::PlayerDestroyed);
    world_.ReplaceCarsMotionWorld(12);
    Run(0.1f);
    EXPECT_EQ(rulesCamera_.position().value, rulesCamera_.rawPosition().value);
    EXPECT_NE(mainCamera_.position().value, mainCamera_.rawPosition().value);
    EXPECT_EQ(SpeedLines(), 1u) << "the main camera's";
}

// However close the cars or however far apart, the camera stands between its nearest and farthest distances from the
// road, and tells its view how much nearer it may come; a field wider than the farthest picture keeps the player's
// car, with its margins, in the picture, and the cars nearest it that fit there with theirs: those that can hurt it.
// The picture leans towards a car it lets go while the widest window could still show it beside the player, and
// frames the cars it keeps about their middle once none could: a leader far ahead had ridden at the picture's edge with
// empty road behind it. The rules' picture leans alike, and holds the window's picture whole.
TEST_F(CameraSystemsTest, TheCameraStandsWithinItsDistancesAndKeepsThePlayerInAWideField) {
    const engine::Vec2 reach = Data::Camera()->distanceToRoad;
    ASSERT_GT(30 - mainCamera_.position().value.z, reach.y) << "the camera starts farther than its farthest";
    struct Case {
        std::vector<float> xs;
        std::optional<float> playerX;
        float distance, centre;
    } const cases[] = {
        {{0}, 0.0f, reach.x, 0},                // one car, 1 m either side: no nearer
        {{-40, 40}, std::nullopt, reach.y, 0},  // bots 80 m apart: no farther
        {{-40, 40}, 40.0f, reach.y, 40},        // the player far ahead: road before and behind it
        {{-40, 40}, -40.0f, reach.y, -40},
        // A rival let go, close enough for the widest window to show it too: the picture leans towards it, with the
        // player's margin at its edge.
        {{-31, 0}, 0.0f, reach.y, 5 - reach.y * kTanHalfWidth},
        // The player between its two nearest rivals, a third far behind: the two stay in the picture, framed about
        // the player, though the middle of the whole field lies far behind.
        {{-100, -10, 0, 10}, 0.0f, reach.y, 0},
    };
    for (const Case& c : cases) {
        std::vector<engine::ecs::Ref<CarEntity>> cars;
        for (float x : c.xs) {
            cars.emplace_back(Car({x, 0, 0}));
            if (c.playerX == x) cars.back()->isPlayer(true);
        }
        const CameraMoveInfo move = Quick(c.xs.size() == 1 ? 1 : 5, 1, 0);
        mainCamera_.ReplaceMoveInfo(&move);
        rulesCamera_.ReplaceMoveInfo(&move);
        Run(1.0f / 60);
        EXPECT_GE(mainCamera_.position().value.z, 30 - reach.y - 1e-3f) << "bounded from the first frame";
        EXPECT_LE(mainCamera_.position().value.z, 30 - reach.x + 1e-3f);
        Run(3);
        EXPECT_NEAR(mainCamera_.position().value.z, 30 - c.distance, 1e-2f);
        EXPECT_NEAR(view_.approach(), c.distance - reach.x, 1e-2f);
        EXPECT_NEAR(mainCamera_.relativePosition().value.x, c.centre, 1e-2f);
        const float half = (30 - mainCamera_.position().value.z) * kTanHalfWidth;
        const float rulesHalf = (30 - rulesCamera_.position().value.z) * kRulesTanHalfWidth;
        EXPECT_LE(std::abs(rulesCamera_.relativePosition().value.x - mainCamera_.relativePosition().value.x),
                  rulesHalf - half + 1e-2f)
            << "the rules' picture holds the window's";
        for (const auto& car : cars) car->Destroy();
    }
    systems_.TearDown();
    EXPECT_EQ(view_.approach(), 0) << "the screens after the race stand still";
}

// On the grid every car shows whole, its centre a car's half length inside the picture, even where the player's
// margins let a rival go: the margins give way first, but not the player's own, and a grid too wide for the farthest
// picture makes the camera stand farther, as far as holds it. That distance stays the farthest for the whole race, so
// that the camera does not jump in at the start, and the grid stands whole through the start; a grid that the
// farthest picture holds is framed as off the grid.
TEST_F(CameraSystemsTest, OnTheGridEveryCarShowsWholeAndTheCameraStandsAsFarAsThatTakes) {
    const engine::Vec2 reach = Data::Camera()->distanceToRoad;
    const float room = Data::Camera()->carHalfLengthMeters;
    const float widest = reach.y * kTanHalfWidth;  // half the farthest picture's width
    struct Case {
        std::vector<float> xs;  // the player's car is the last
        float distance, centre;
    } const cases[] = {
        // The player amid rivals over more than the farthest picture's width: the grid's middle.
        {{-widest - 6, -widest / 2, widest + 6, 0}, (widest + 6 + room) / kTanHalfWidth, 0},
        // The player leads the grid: its margin ahead shows too.
        {{-widest - 6, -10, 0, 10}, (widest + 21 + room) / (2 * kTanHalfWidth), (9 - widest - room) / 2},
        // A rival behind the two nearest the player, where the player's margins let it go: only it moves the picture.
        {{-widest - 1.5f, -10, 10, 0}, reach.y, -1.5f - room},
        // The farthest picture holds the grid with its margins.
        {{-10, 10, 0}, 15 / kTanHalfWidth, 0},
    };
    for (const Case& c : cases) {
        contexts_.game->SetGameState(GameState::Start);
        systems_.Initialize();
        std::vector<engine::ecs::Ref<CarEntity>> cars;
        for (float x : c.xs) cars.emplace_back(Car({x, 0, 0}));
        cars.back()->isPlayer(true);
        const CameraMoveInfo move = Quick(5, 1, 0);
        mainCamera_.ReplaceMoveInfo(&move);
        Run(3);
        const float distance = 30 - mainCamera_.position().value.z;
        const float centre = mainCamera_.relativePosition().value.x;
        EXPECT_NEAR(distance, c.distance, 1e-2f);
        EXPECT_NEAR(centre, c.centre, 1e-2f);
        for (float x : c.xs) EXPECT_LE(std::abs(x - centre) + room, distance * kTanHalfWidth + 1e-2f) << x;

        // At the start the grid stands whole while the cars set off: the margins do not come back to let a car go.
        contexts_.game->ReplaceGameState(GameState::Game);
        Run(3);
        const float started = mainCamera_.relativePosition().value.x;
        for (float x : c.xs) EXPECT_LE(std::abs(x - started) + room, distance * kTanHalfWidth + 1e-2f) << x;

        // Once the race is under way, a field that spreads farther keeps the grid's distance as the farthest.
        Move(*cars.front(), {-100, 0, 0});
        Run(3);
        EXPECT_NEAR(30 - mainCamera_.position().value.z, std::max(reach.y, c.distance), 1e-2f);
        for (const auto& car : cars) car->Destroy();
        contexts_.game->RemoveGameState();
    }
}

// The grid's width of road is what the race keeps, not a distance: a grid that a 16:9 window holds at its farthest
// distance leaves it there, but a window made 4:3 during the race stands farther, as far as holds that width in its
// shape, and made 16:9 again it stands no farther than its farthest.
TEST_F(CameraSystemsTest, AWindowResizedDuringTheRaceStandsAsFarAsHoldsTheGridInItsShape) {
    const engine::Vec2 reach = Data::Camera()->distanceToRoad;
    const float gridWidth = 28 + 2 * Data::Camera()->carHalfLengthMeters;
    ASSERT_LT(gridWidth / (2 * kTanHalfWidth), reach.y) << "a 16:9 window holds the grid at its farthest";
    contexts_.game->SetGameState(GameState::Start);
    systems_.Initialize();
    CarEntity& last = Car({-14, 0, 0});
    Car({14, 0, 0});
    Car({0, 0, 0}).isPlayer(true);
    const CameraMoveInfo move = Quick(5, 1, 0);
    mainCamera_.ReplaceMoveInfo(&move);
    Run(1);
    contexts_.game->ReplaceGameState(GameState::Game);
    Move(last, {-100, 0, 0});
    for (const int width : {160, 120, 160}) {
        renderer_.ResizeOffscreen(width, 90);
        Run(3);
        const float tanHalfWidth = kTanHalfHeight * width / 90;
        EXPECT_NEAR(30 - mainCamera_.position().value.z, std::max(reach.y, gridWidth / (2 * tanHalfWidth)), 1e-2f)
            << width;
    }
}

// On the grid a car whose picture reaches farther behind its centre than most cars' shows whole too, its rear inside
// the picture, and so does its nose before the player's margin when it leads; a boss, drawn larger, the more so. The
// longest cars' rears were cut at the grid's rear when every car was given the same half length.
TEST_F(CameraSystemsTest, OnTheGridALongCarShowsWholeFromItsRearToItsNose) {
    const float widest = Data::Camera()->distanceToRoad.y * kTanHalfWidth;
    CarRig rig;
    rig.unit = 0.01f;
    CarRig::Car& longCar = rig.cars["Long"];
    longCar.size = {560, 200};
    longCar.body = {300, 100};  // 3 m of the picture behind the body's centre, 2.6 m before it
    for (const float scale : {1.0f, 1.5f}) {
        contexts_.game->SetGameState(GameState::Start);
        systems_.Initialize();
        auto behaviour = std::make_unique<CarRigBehaviour>();
        behaviour->rig = &rig;
        behaviour->car = "Long";
        engine::Node& node = CameraTest::world_.CreateNode("Long");
        node.AddScript(std::move(behaviour));
        testsupport::NodeView view(node);
        CarEntity& last = Car({-widest - 6, 0, 0});
        last.AddView(engine::Handle<IView>(&view));
        if (scale != 1) last.AddScale(engine::Vec3(scale));
        CarEntity& first = Car({widest + 6, 0, 0});
        first.AddView(engine::Handle<IView>(&view));
        if (scale != 1) first.AddScale(engine::Vec3(scale));
        CarEntity& player = Car({0, 0, 0});
        player.isPlayer(true);
        const CameraMoveInfo move = Quick(5, 1, 0);
        mainCamera_.ReplaceMoveInfo(&move);
        Run(3);
        const float halfShown = (30 - mainCamera_.position().value.z) * kTanHalfWidth;
        const float centre = mainCamera_.relativePosition().value.x;
        EXPECT_LE(centre - halfShown, -widest - 6 - 3 * scale + 1e-2f) << scale;
        EXPECT_GE(centre + halfShown, widest + 6 + 2.6f * scale - 1e-2f) << scale;
        for (CarEntity* car : {&last, &first, &player}) car->Destroy();
        contexts_.game->RemoveGameState();
        node.Destroy();
    }
}

// A car's body where its view has rolled it: a bump rolls the body back from the car's place in the row.
class RolledBody final : public IPositionProvider {
public:
    engine::Node& GetRoot() const override { throw std::logic_error("no root"); }
    engine::Vec3 GetPosition() const override { return position; }
    engine::Vec3 position{0, 0, 0};
};

// The camera frames the bodies that the player sees, not the places in the row that the bumps have rolled them back
// from; and however far the smoothing lags behind a field that jumps, the player's body keeps its margins inside the
// picture shown in that very frame.
TEST_F(CameraSystemsTest, TheCameraFramesTheBodiesAndKeepsThePlayersCarInThePicture) {
    std::vector<std::unique_ptr<RolledBody>> bodies;
    const auto rolledBack = [&](CarEntity& car, float metres) -> CarEntity& {
        bodies.push_back(std::make_unique<RolledBody>());
        bodies.back()->position = car.position().value - engine::Vec3{metres, 0, 0};
        car.AddBodyPosition(engine::Handle<IPositionProvider>(bodies.back().get()));
        return car;
    };
    const CameraMoveInfo quick = Quick(6, 1, 0);
    mainCamera_.ReplaceMoveInfo(&quick);
    CarEntity& player = rolledBack(Car({-2, 0, 0}), 6);
    player.isPlayer(true);
    CarEntity& boss = rolledBack(Car({4, 0, 0}), 0);
    Run(3);
    EXPECT_NEAR(mainCamera_.relativePosition().value.x, (-8 + 4) / 2.0f, 1e-3f) << "midway between the bodies";
    EXPECT_NEAR(30 - mainCamera_.position().value.z, (12 / 2.0f + 6) / kTanHalfWidth, 1e-2f);

    CameraMoveInfo slow = quick;
    slow.positionSmoothTime = slow.zSmoothTime = 5;
    mainCamera_.ReplaceMoveInfo(&slow);
    for (const float lead : {30.0f, -30.0f}) {
        Move(player, {lead, 0, 0});
        bodies.front()->position = world_.position().value + engine::Vec3{lead, 0, 0};
        Move(boss, {lead - 4, 0, 0});
        bodies.back()->position = world_.position().value + engine::Vec3{lead - 4, 0, 0};
        Run(1.0f / 60);
        const float halfShown = (30 - mainCamera_.position().value.z) * kTanHalfWidth;
        const float centre = mainCamera_.relativePosition().value.x;
        EXPECT_LE(lead + slow.rightEdgeOffsetMeters, centre + halfShown + 1e-3f) << lead;
        EXPECT_GE(lead - slow.leftEdgeOffsetMeters, centre - halfShown - 1e-3f) << lead;
        EXPECT_NEAR(mainCamera_.position().value.x, world_.position().value.x + centre, 1e-3f);
    }
}

TEST_F(CameraSystemsTest, WithoutALiveTargetTheCameraStaysWhereItIs) {
    CarEntity& car = Car({0, 0, 0});
    car.isDestroyed(true);
    const engine::Vec3 before = mainCamera_.position().value;
    Run(1);
    EXPECT_EQ(mainCamera_.position().value, before);
    EXPECT_FALSE(mainCamera_.hasRawPosition());
}

TEST_F(CameraSystemsTest, ThePlayerAloneIsFollowedOnceItsCarIsKilledOrFinishes) {
    struct Case {
        bool killed, finished;
        Mode mode;
        const CameraMoveInfo* move;
    } const cases[] = {
        {true, false, Mode::World, &Data::Camera()->killedTargetMoveInfo},
        {false, true, Mode::Relative, &Data::Camera()->playerTargetMoveInfo},
        {true, true, Mode::World, &Data::Camera()->playerTargetMoveInfo},
    };
    for (const Case& c : cases) {
        CameraTargetOnPlayerSystem follow(contexts_);
        CarEntity& bot = Car({-4, 0, 0});
        CarEntity& player = Car({4, 0, 0});
        player.isPlayer(true);
        mainCamera_.ReplaceMoveInfo(&Data::Camera()->wholeSceneMoveInfo);
        if (c.killed) player.isCarKilled(true);
        if (c.finished) player.isFinished(true);
        follow.Execute();
        EXPECT_FALSE(bot.hasCameraTarget());
        ASSERT_TRUE(player.hasCameraTarget());
        EXPECT_EQ(player.cameraTarget().mode, c.mode);
        EXPECT_EQ(mainCamera_.moveInfo().value, c.move);
        EXPECT_EQ(rulesCamera_.moveInfo().value, c.move);
        bot.Destroy();
        player.Destroy();
    }
}

TEST_F(CameraSystemsTest, AWreckInTheWorldIsFramedByItsWorldPosition) {
    const CameraMoveInfo move = Quick(3, 1, 0);
    mainCamera_.ReplaceMoveInfo(&move);
    CarEntity& wreck = Car({0, 0, 0}, Mode::World);
    wreck.ReplacePosition({140, 2, 30});
    Run(3);
    EXPECT_NEAR(mainCamera_.position().value.x, 140, 1e-3f);
    EXPECT_NEAR(mainCamera_.position().value.y,
                2 + (1 - 2 * Data::Camera()->roadAboveBottom) * Data::Camera()->distanceToRoad.x * kTanHalfHeight,
                1e-3f)
        << "its height, raised so that it stands its share of the nearest picture's height above the bottom";
}

TEST_F(CameraSystemsTest, ShakesAddTheirOffsetsToTheFramedPositionAndGoWithTheirTweens) {
    Car({0, 0, 0});
    Run(1);
    service().CreateShake(ShakeType::PlayerDestroyed);
    service().CreateShake(ShakeType::ShieldedPlayerHit);
    bool shaken = false;
    for (int step = 0; step < 10; ++step) {
        tweens_.FixedUpdate(1.0f / 60);
        engine::Vec3 offsets{0, 0, 0};
        contexts_.camera->GetGroup(CameraMatcher::AllOf({CameraMatcher::Shake()})).ForEach([&](CameraEntity& shake) {
            if (!shake.isDestroyed()) offsets += shake.position().value;
        });
        systems_.Execute();
        systems_.Cleanup();
        const engine::Vec3 shown = mainCamera_.position().value - mainCamera_.rawPosition().value;
        EXPECT_NEAR(shown.x, offsets.x, 1e-4f);
        EXPECT_NEAR(shown.y, offsets.y, 1e-4f);
        EXPECT_EQ(shown.z, 0) << "a shake never changes the depth";
        shaken = shaken || offsets != engine::Vec3{0, 0, 0};
    }
    EXPECT_TRUE(shaken);
    Run(1);
    EXPECT_EQ(Count(CameraMatcher::AllOf({CameraMatcher::Shake()}).NoneOf({CameraMatcher::Destroyed()})), 0u);
}

TEST_F(CameraSystemsTest, HitsOnThePlayerShakeByTheirKindAndBlockedFlamesOrDronesDoNot) {
    struct Case {
        AbilityResultType result;
        CardType card;
        bool player, finished;
        ShakeType shake;
    } const cases[] = {
        {AbilityResultType::Blocked, CardType::Rocket, true, false, ShakeType::ShieldedPlayerHit},
        {AbilityResultType::Blocked, CardType::Flamethrower, true, false, ShakeType::None},
        {AbilityResultType::Blocked, CardType::Drone, true, false, ShakeType::None},
        {AbilityResultType::Success, CardType::Rocket, true, false, ShakeType::Rocket},
        {AbilityResultType::Success, CardType::SmartRocket, true, false, ShakeType::Rocket},
        {AbilityResultType::Success, CardType::RocketSwarm, true, false, ShakeType::RocketSwarm},
        {AbilityResultType::Success, CardType::Mine, true, false, ShakeType::Mine},
        {AbilityResultType::Success, CardType::Flamethrower, true, false, ShakeType::None},
        {AbilityResultType::Success, CardType::Rocket, false, false, ShakeType::None},  // a bot's hit
        {AbilityResultType::Success, CardType::Rocket, true, true, ShakeType::None},    // over the line
    };
    for (const Case& c : cases) {
        CarEntity& target = contexts_.car->CreateEntity();
        target.isPlayer(c.player);
        target.isFinished(c.finished);
        AbilityEntity& hit = contexts_.ability->CreateEntity();
        hit.AddTarget(engine::ecs::Ref<CarEntity>(target));
        hit.AddCard(c.card);
        hit.AddAbilityResult(c.result);
        Run(1.0f / 60);
        const auto& shakes = contexts_.camera->GetGroup(CameraMatcher::AllOf({CameraMatcher::Shake()}));
        if (c.shake == ShakeType::None) {
            EXPECT_EQ(shakes.count(), 0u) << static_cast<int>(c.card);
        } else {
            ASSERT_EQ(shakes.count(), 1u) << static_cast<int>(c.card);
            EXPECT_FLOAT_EQ(shakes.GetSingleEntity()->tweener().value.duration(),
                            Data::Shakes()->shakes.at(c.shake).duration);
        }
        contexts_.game->SetGameState(GameState::HangarMain);  // and the garage ends every shake at once
        Run(1.0f / 60);
        contexts_.camera->GetGroup(CameraMatcher::AllOf({CameraMatcher::Destroyed()})).ForEach([](CameraEntity& e) {
            e.Destroy();
        });
        EXPECT_EQ(shakes.count(), 0u);
        contexts_.game->RemoveGameState();
        hit.Destroy();
        target.Destroy();
    }
}

// Only a car destroyed where the window shows it shakes the camera: one that the rules' wider picture sees beside a
// narrow window does not. The car has let its culling sphere go by the time the camera hears of it, as in a race.
TEST_F(CameraSystemsTest, OnlyACarDestroyedWhereTheWindowShowsItShakesTheCamera) {
    for (const auto& [culled, shown] : {std::pair{true, false}, std::pair{false, false}, std::pair{false, true}}) {
        CarEntity& car = contexts_.car->CreateEntity();
        car.AddCar(CarType::SuperA, nullptr, nullptr);
        car.isCulled(culled);
        car.isOnScreen(shown);
        const std::size_t before = Shakes();
        car.isDestroyed(true);
        Run(1.0f / 60);
        EXPECT_EQ(Shakes() - before, shown ? 1u : 0u) << "culled " << culled << ", shown " << shown;
    }
}

TEST_F(CameraSystemsTest, TheSpeedLinesShowWhileTheWorldMovesAndWhileSomethingIsFramed) {
    CarEntity& car = Car({0, 0, 0});
    Run(1.0f / 60);
    EXPECT_EQ(SpeedLines(), 0u) << "the world stands still";
    world_.ReplaceCarsMotionWorld(12);
    Run(1.0f / 60);
    ASSERT_EQ(SpeedLines(), 1u);
    CameraEntity& lines =
        *contexts_.camera->GetGroup(CameraMatcher::AllOf({CameraMatcher::SpeedVfx()})).GetSingleEntity();
    EXPECT_EQ(lines.asset().name, "VFX/Common/VFX_Common_Speed");
    EXPECT_EQ(lines.cameraHandler().value.get(), &mainCamera_);
    EXPECT_EQ(lines.parent().value.get(), &eye_);

    world_.AddTimeScale(0);
    Run(1.0f / 60);
    EXPECT_EQ(SpeedLines(), 0u) << "a world at a time scale of 0 stands still";
    world_.RemoveTimeScale();
    Run(1.0f / 60);
    EXPECT_EQ(SpeedLines(), 1u);

    // The last target gone: every drawn camera, the interface's too, shows them.
    CameraEntity& ui = contexts_.camera->CreateEntity();
    ui.isUiCamera(true);
    ui.AddCamera(engine::Handle<engine::CameraView>(&view_));
    car.RemoveCameraTarget();
    Run(1.0f / 60);
    EXPECT_TRUE(ui.isCameraMoving());
    EXPECT_FALSE(rulesCamera_.isCameraMoving()) << "the rules' camera is never drawn";
    EXPECT_EQ(SpeedLines(), 2u);

    systems_.TearDown();
    EXPECT_EQ(SpeedLines(), 0u);
}

}  // namespace
}  // namespace game

#include "game/race/camera/camera_service.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ecs/group.h"
#include "game/types/shake_type.h"
#include "tests/game/race/camera/camera_fixture.h"

namespace game {
namespace {

// At 10 m the 60° view spans ±tan(30°) × 10 up and 16/9 of that across.
constexpr float kHalfHeight = 5.7735027f;
constexpr float kHalfWidth = kHalfHeight * 16 / 9;
constexpr float kRulesHalfWidth = kHalfHeight * WidestWindowAspect;  // the rules' camera's, of the widest window

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(CameraTest, TheEdgesOfThePictureLieWhereTheViewMeetsAPlane) {
    eye_.SetPosition({3, 1, -10});
    const CameraService::CameraEdges edges = CameraService::GetFrustumEdges(view_, 10);
    ExpectNear(edges.leftEdge, {3 - kHalfWidth, 1, 0});
    ExpectNear(edges.rightEdge, {3 + kHalfWidth, 1, 0});
    ExpectNear(edges.upEdge, {3, 1 + kHalfHeight, 0});
    ExpectNear(edges.downEdge, {3, 1 - kHalfHeight, 0});

    const engine::Vec2 size = CameraService::GetSizePlaneByZDepth(view_, 20);
    EXPECT_NEAR(size.x, 4 * kHalfWidth, 1e-3f);
    EXPECT_NEAR(size.y, 4 * kHalfHeight, 1e-3f);
    EXPECT_FLOAT_EQ(CameraService::GetSafeAreaRadianFOV(view_, true), CameraService::GetRadianFOV(view_, true));
    EXPECT_NEAR(CameraService::GetRadianFOV(view_, false), 60 * 0.017453292f, 1e-6f);
    EXPECT_FLOAT_EQ(CameraService::GetCameraSafeFarDistance(view_), 199);
}

TEST_F(CameraTest, TheCameraStandsBackUntilTheWiderOfTheTwoSpansFits) {
    const float tanHalfWidth = kHalfWidth / 10, tanHalfHeight = kHalfHeight / 10;
    struct Case {
        float left, right, bottom, top;  // around a centre at (0, 0)
        float expected;
    } const cases[] = {
        // Four cars over 30 m with 5 m on either side: 20 m each way fills half the width.
        {-20, 20, -1, 1, -20 / tanHalfWidth},
        // The wider side counts, measured from the centre.
        {-4, 12, -1, 1, -12 / tanHalfWidth},
        // A tall span with a narrow one: the height decides.
        {-2, 2, -9, 3, -9 / tanHalfHeight},
    };
    for (const Case& c : cases) {
        const float depth = CameraService::GetEdgeBoundZDepth({c.left, 50, 0}, {c.right, -50, 0}, {70, c.bottom, 0},
                                                              {-70, c.top, 0}, {0, 0, 0}, view_);
        EXPECT_NEAR(depth, c.expected, 1e-3f) << c.left << " " << c.right << " " << c.bottom << " " << c.top;
    }
}

TEST_F(CameraTest, AnOrthographicCameraSeesABoxOfOneSizeAtEveryDepth) {
    rulesEye_.SetPosition({3, 1, -10});
    rulesView_.SetOrthographic(true);
    rulesView_.SetOrthographicSize(4);
    const CameraService::CameraEdges edges = CameraService::GetFrustumEdges(rulesView_, 60);
    ExpectNear(edges.leftEdge, {3 - 4 * WidestWindowAspect, 1, 50});
    ExpectNear(edges.upEdge, {3, 5, 50});
    const engine::Vec2 size = CameraService::GetSizePlaneByZDepth(rulesView_, 5);
    EXPECT_NEAR(size.y, 8, 1e-4f);

    CullingController& culling = service().cullingController();
    const int sphere = *culling.Pop({3, 1, 100}, 1);
    EXPECT_TRUE(culling.IsSphereVisible(sphere));
    culling.SetSpherePosition(sphere, {3, 6.5f, 100});  // above the box however far away
    EXPECT_FALSE(culling.IsSphereVisible(sphere));
    culling.SetSpherePosition(sphere, {3 + 4 * 16 / 9.0f + 0.9f, 1, 2});
    EXPECT_TRUE(culling.IsSphereVisible(sphere));
}

TEST_F(CameraTest, SpheresAreHandedOutFromTheFirstAndTakenBackForTheNext) {
    CullingController& culling = service().cullingController();
    EXPECT_EQ(culling.Pop({0, 0, 0}, 2), 0);
    EXPECT_EQ(culling.Pop({0, 0, 0}, 2), 1);
    culling.Push(0);
    EXPECT_EQ(culling.Pop({0, 0, 0}, 2), 0);
    for (int i = 2; i < CullingController::GROUP_LIMIT; ++i) ASSERT_TRUE(culling.Pop({0, 0, 0}, 2));
    EXPECT_FALSE(culling.Pop({0, 0, 0}, 2));
}

// The race's rules see through the rules' camera, of the widest window's shape in a window of any: what a 21:9 window
// shows beside a 16:9 one's picture is seen, and what lies outside the widest picture is seen in no window. The window
// shows what its own camera sees, of its own shape.
TEST_F(CameraTest, ASphereIsSeenWhileAnyOfItLiesInTheRulesView) {
    CullingController& culling = service().cullingController();
    const int sphere = *culling.Pop({0, 0, 0}, 2);
    struct Case {
        engine::Vec3 position;
        bool visible;
    } const cases[] = {
        {{0, 0, 0}, true},
        {{kHalfWidth + 2.5f, 0, 0}, true},        // wholly past a 16:9 picture's edge, in a 21:9 one's
        {{kRulesHalfWidth + 1.9f, 0, 0}, true},   // its edge reaches into the picture
        {{kRulesHalfWidth + 3.5f, 0, 0}, false},  // wholly past the slanted right edge
        {{-kRulesHalfWidth - 3.5f, 0, 0}, false},
        {{0, kHalfHeight + 3, 0}, false},
        {{0, 0, -20}, false},  // behind the camera
        {{0, 0, 250}, false},  // past the far plane
    };
    for (const int width : {160, 120, 210}) {
        renderer_.ResizeOffscreen(width, 90);
        for (const Case& c : cases) {
            culling.SetSpherePosition(sphere, c.position);
            EXPECT_EQ(culling.IsSphereVisible(sphere), c.visible)
                << c.position.x << " " << c.position.y << " " << c.position.z << " in a window " << width << " wide";
        }
    }
    renderer_.ResizeOffscreen(160, 90);
    culling.SetSpherePosition(sphere, {0, 0, 0});
    EXPECT_TRUE(culling.IsSphereShown(sphere));
    culling.SetSpherePosition(sphere, {kHalfWidth + 3.5f, 0, 0});
    EXPECT_FALSE(culling.IsSphereShown(sphere)) << "wholly beside a 16:9 window's picture";
    EXPECT_TRUE(culling.IsSphereVisible(sphere));
    // A parked sphere is never seen, and neither is anything once the controller is disposed.
    culling.Push(sphere);
    EXPECT_FALSE(culling.IsSphereVisible(sphere));
    const int again = *culling.Pop({0, 0, 0}, 2);
    culling.Dispose();
    EXPECT_FALSE(culling.IsSphereVisible(again));
}

TEST_F(CameraTest, AShakeMovesItsOffsetInThePlaneAndEnds) {
    auto& shakes = contexts_.camera->GetGroup(CameraMatcher::AllOf({CameraMatcher::Shake(), CameraMatcher::Tweener()}));
    service().CreateShake(ShakeType::None);  // no settings for it: nothing
    EXPECT_EQ(shakes.count(), 0u);

    service().CreateShake(ShakeType::PlayerDestroyed);
    ASSERT_EQ(shakes.count(), 1u);
    CameraEntity& shake = *shakes.GetSingleEntity();
    EXPECT_EQ(shake.position().value, engine::Vec3(0, 0, 0));
    float furthest = 0;
    for (int step = 0; step < 20; ++step) {
        RunTweens(1.0f / 60);
        EXPECT_EQ(shake.position().value.z, 0);
        furthest = std::max(furthest, std::abs(shake.position().value.x) + std::abs(shake.position().value.y));
    }
    EXPECT_GT(furthest, 0.05f);
    RunTweens(1);
    EXPECT_FALSE(shake.tweener().value.active());
}

}  // namespace
}  // namespace game

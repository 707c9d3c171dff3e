/*
 * Checks that a box collider follows the size and pivot of the rectangle on the same node. The
 * rectangle is changed first, a fixed step of the world then carries it over to the box, and a
 * physics step makes it visible to a ray.
 */
#include "modules/framework/utilities/box2d_collider_scaler.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "tests/modules/framework/utilities/ui_world_test.h"

namespace modules::general {
namespace {

using Box2dColliderScalerTest = UiWorldTest;

TEST_F(Box2dColliderScalerTest, TheBoxTakesTheRectangleOfEachLayout) {
    engine::Node& button = world_.CreateNode("Button");
    auto& rect = button.AddScript<engine::ui::RectTransform>(ui_);
    rect.SetPivot({0, 0});
    auto& box = button.AddScript<engine::BoxCollider>();
    button.AddScript<Box2dColliderScaler>();
    EXPECT_EQ(box.size(), (engine::Vec2{100, 100}));
    // The offset is the rectangle's centre seen from its pivot: with the pivot in the lower-left
    // corner of 100 x 100 that is (50, 50).
    EXPECT_EQ(box.offset(), (engine::Vec2{50, 50}));

    rect.SetSizeDelta({40, 20});
    rect.SetPivot({0.5f, 1});
    rect.Place({0, 0, 300, 300});
    world_.RunFixedStep();
    EXPECT_EQ(box.size(), (engine::Vec2{40, 20}));
    // The pivot is now at the middle of the top edge, so the centre lies half the height, 10,
    // below it.
    EXPECT_EQ(box.offset(), (engine::Vec2{0, -10}));
    // The next physics step has the new box where the layout put the node: a ray across its middle meets its side.
    physics_.Step(1.0f / 60);
    const engine::Vec3 at = button.position();
    // The ray starts 100 to the left at the height of the box's centre and meets the left side,
    // half the width of 40 before the node.
    const auto hit = physics_.Raycast({at.x - 100, at.y - 10}, {1, 0}, 200);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, at.x - 20, 1e-3f);
}

TEST_F(Box2dColliderScalerTest, ANodeWithoutABoxIsLeftAlone) {
    engine::Node& label = world_.CreateNode("Label");
    label.AddScript<engine::ui::RectTransform>(ui_);
    label.AddScript<Box2dColliderScaler>();
    world_.RunFixedStep();
    EXPECT_EQ(label.GetScript<engine::BoxCollider>(), nullptr);
}

}  // namespace
}  // namespace modules::general

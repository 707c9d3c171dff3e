/*
 * Checks helpers that act on a whole node tree, setting sorting or physics layers, listing sprites
 * or drawing at another place, and one that fits a UI rectangle to its parent. Each test builds
 * its nodes in the world of the shared fixture, calls the helper on one node and reads the effect
 * back from the parts, the drawn pixels or a physics query. Inactive nodes are included on
 * purpose, since the layer and listing helpers must reach them too.
 */
#include "modules/framework/utilities/node_extensions.h"

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/render/camera_view.h"
#include "engine/render/canvas.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "tests/modules/framework/utilities/ui_world_test.h"

namespace modules::general {
namespace {

using NodeExtensionsTest = UiWorldTest;

TEST_F(NodeExtensionsTest, SortingLayerReachesEveryDrawingPartBelow) {
    engine::Node& car = world_.CreateNode("Car");
    auto& body = car.AddScript<engine::SpriteRenderer>(graphics_);
    body.SetOrderInLayer(4);
    engine::Node& plate = car.AddChild("Plate");
    // Switched off before its parts are added, so the canvas and the wheel are reached only by a
    // walk that enters inactive nodes.
    plate.SetActive(false);
    auto& canvas = plate.AddScript<engine::Canvas>(graphics_);
    auto& wheel = plate.AddChild("Wheel").AddScript<engine::SpriteRenderer>(graphics_);

    GameObjectExtension::SetSortingLayerRecursively(car, 3);
    EXPECT_EQ(body.sortingLayer(), 3);
    // Called without an order, the helper changes the layer alone, so the order of 4 set above
    // survives.
    EXPECT_EQ(body.orderInLayer(), 4);
    EXPECT_EQ(canvas.sortingLayer(), 3);
    EXPECT_EQ(wheel.sortingLayer(), 3);
    GameObjectExtension::SetSortingLayerRecursively(plate, 2, 7);
    // The second call starts at the plate, so the body above it keeps layer 3.
    EXPECT_EQ(body.sortingLayer(), 3);
    EXPECT_EQ(canvas.sortingOrder(), 7);
    EXPECT_EQ(wheel.orderInLayer(), 7);

    // Every sprite of the world, the inactive one and the persistent one too.
    auto& kept = world_.CreateNode("Kept").AddScript<engine::SpriteRenderer>(graphics_);
    world_.KeepAcrossLoads(kept.node());
    world_.CreateScene("Race");
    auto& later = world_.CreateNode("Later").AddScript<engine::SpriteRenderer>(graphics_);
    const auto sprites = GameObjectExtension::GetAllObjectsInScene<engine::SpriteRenderer>(world_);
    // The four are body, wheel, kept and later; the canvas is no sprite renderer and does not
    // count.
    EXPECT_EQ(sprites.size(), 4u);
    EXPECT_NE(std::find(sprites.begin(), sprites.end(), &later), sprites.end());
}

TEST_F(NodeExtensionsTest, RenderDrawsTheNodesPartsElsewhereAtOnceOverWhatIsDrawn) {
    engine::Node& eye = world_.CreateNode("Camera");
    eye.SetPosition({0, 0, -10});
    const auto& camera = eye.AddScript<engine::CameraView>(graphics_);
    // A green square two units wide, with a second one two units above it.
    engine::Node& crate = world_.CreateNode("Crate");
    crate.SetPosition({-3, 0, 0});
    for (engine::Node* part : {&crate, &crate.AddChild("Lid")}) {
        auto& sprite = part->AddScript<engine::SpriteRenderer>(graphics_);
        sprite.SetImage("tests/engine/render/fixtures/box");
        sprite.SetPixelsPerUnit(32);
    }
    crate.child(0).SetLocalPosition({0, 2, 0});
    rasters_.PreloadNative("tests/engine/render/fixtures/box");

    renderer_.Clear({0, 0, 0, 1});
    // The pose passed here replaces the crate's own for this one drawing: centre (2, -2), no
    // rotation, half size in x and y.
    GameObjectExtension::Render(crate, {2, -2, 0}, engine::Quat(1, 0, 0, 0), {0.5f, 0.5f, 1});
    const engine::PixelImage frame = renderer_.ReadPixels();
    // Projects a world point through the camera and looks it up in the frame read above, so every
    // check sees the same picture.
    auto seen = [&](engine::Vec3 at) {
        const auto pixel = camera.camera().Project(at, graphics_.viewSize());
        return frame.At(int(pixel->x), int(pixel->y));
    };
    EXPECT_GT(seen({2, -2, 0}).g, 0.9f);
    // The lid's offset of 2 is not halved: -2 + 2 = 0. A scaled offset would centre it at y = -1,
    // and its half-size square would end at -0.5, short of this point.
    EXPECT_GT(seen({2, 0, 0}).g, 0.9f) << "the lid keeps its offset from the crate";
    // At full size the square would reach x = 3 and cover this point; at half size it ends at 2.5.
    EXPECT_LT(seen({2.75f, -2, 0}).g, 0.1f) << "at half the size";
    EXPECT_LT(seen({-3, 0, 0}).g, 0.1f) << "nothing is drawn where the crate stands";
}

TEST_F(NodeExtensionsTest, PhysicsLayerReachesEveryColliderBelow) {
    engine::Node& car = world_.CreateNode("Car");
    auto& body = car.AddScript<engine::BoxCollider>();
    engine::Node& wheel = car.AddChild("Wheel");
    auto& tyre = wheel.AddScript<engine::CircleCollider>();
    wheel.SetActive(false);
    // Added below a node that is already inactive, unlike the tyre, which was added while its
    // wheel was still active.
    auto& rim = wheel.AddChild("Rim").AddScript<engine::CircleCollider>();
    auto& other = world_.CreateNode("Other").AddScript<engine::CircleCollider>();

    GameObjectExtension::SetLayerRecursively(car, 1);
    EXPECT_EQ(body.layer(), 1);
    EXPECT_EQ(tyre.layer(), 1);
    EXPECT_EQ(rim.layer(), 1);
    EXPECT_EQ(other.layer(), 0);
    wheel.SetActive(true);
    EXPECT_EQ(tyre.layer(), 1) << "a collider first made now keeps the layer it was given";
    // No node has been moved, so the car's colliders stand where Other's does. The ray can single
    // out Other only because the car's layer is skipped.
    const auto hit = physics_.Raycast({-5, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &other) << "queries leave out the car, now on the standard layer 1";
}

TEST_F(NodeExtensionsTest, FillParentStretchesARectangleOverItsParent) {
    engine::Node& panel = world_.CreateNode("Panel");
    auto& rect = panel.AddScript<engine::ui::RectTransform>(ui_);
    // Size and scale start away from the expected result, so the checks below show that both are
    // reset.
    rect.SetSizeDelta({40, 20});
    panel.SetLocalScale({2, 2, 1});
    EngineClassesExtension::FillParent(panel);
    EXPECT_EQ(rect.anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect.anchorMax(), (engine::Vec2{1, 1}));
    // With the anchors on the parent's corners, the size delta is what the rectangle has beyond
    // its parent; the old 40 by 20 would make it that much larger.
    EXPECT_EQ(rect.sizeDelta(), (engine::Vec2{0, 0}));
    EXPECT_EQ(rect.anchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(panel.localScale(), (engine::Vec3{1, 1, 1}));

    // A node that is no rectangle keeps its scale.
    engine::Node& plain = world_.CreateNode("Plain");
    plain.SetLocalScale({2, 2, 2});
    EngineClassesExtension::FillParent(plain);
    EXPECT_EQ(plain.localScale(), (engine::Vec3{2, 2, 2}));
}

}  // namespace
}  // namespace modules::general

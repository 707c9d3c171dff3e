/*
 * Checks how a rig combines what code chooses, what a clip keys and what the nodes were set up
 * with. Pose runs one whole frame, BeginPose, an optional Apply and EndPose, and the tests then
 * read the nodes themselves. Posing without a clip shows what remains once the animation is over.
 */
#include "engine/animation/rig.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/base/thread_pool.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A car's gun mount: a slot that shows no gun, a small one or a big one.
class RigTest : public testing::Test {
protected:
    // Members are initialised before this body runs, so the rig already exists when the slot gets
    // its children. Only "none" stays active, which makes it the setup pose.
    RigTest() {
        gunSlot.AddChild("none");
        gunSlot.AddChild("small").SetActive(false);
        gunSlot.AddChild("big").SetActive(false);
    }

    bool Shown(std::string_view name) { return gunSlot.Find(name)->activeSelf(); }
    void Pose(const AnimationClip* clip = nullptr, float time = 0) {
        rig.BeginPose();
        if (clip) rig.Apply(*clip, time);
        rig.EndPose();
    }

    World world;
    Node& car = world.CreateNode("Car");
    Node& gunSlot = car.AddChild("body").AddChild("gun");
    Rig rig{car};
};

TEST_F(RigTest, ASlotShowsTheAttachmentCodeSetUntilAClipKeysItAndReturnsToItsSetupPose) {
    ASSERT_TRUE(rig.SetAttachment("gun", "small"));
    Pose();
    EXPECT_TRUE(Shown("small"));
    EXPECT_FALSE(Shown("none"));
    EXPECT_EQ(rig.attachment("gun"), "small");

    AnimationClip fire;
    fire.name = "fire";
    fire.nodes.push_back({.path = "body/gun", .attachment = {{0, "big"}, {0.5f, ""}}});
    Pose(&fire, 0.1f);
    EXPECT_TRUE(Shown("big"));
    EXPECT_FALSE(Shown("small"));
    // 0.6 lies past the second key at 0.5, and there no child of the slot is shown.
    Pose(&fire, 0.6f);
    EXPECT_FALSE(Shown("big") || Shown("small") || Shown("none"));
    Pose();  // the clip is over: the attachment that code chose again
    EXPECT_TRUE(Shown("small"));

    ASSERT_TRUE(rig.SetSlotToSetupPose("gun"));
    Pose();
    EXPECT_TRUE(Shown("none"));
    EXPECT_FALSE(rig.SetAttachment("exhaust", "smoke"));
}

TEST_F(RigTest, PicturesTakeTheirOwnColourTimesTheKeyedColourAboveThemTimesTheRigs) {
    Renderer renderer{16, 16};
    ThreadPool pool{0};
    RasterCache rasters{renderer, pool, "."};
    Graphics graphics{renderer, rasters};
    auto& barrel = gunSlot.Find("small")->AddScript<SpriteRenderer>(graphics);
    barrel.SetColor({1, 0.5f, 1, 1});
    auto& hood = car.Find("body")->AddScript<SpriteRenderer>(graphics);

    AnimationClip flash;
    flash.name = "flash";
    flash.nodes.push_back({.path = "body/gun", .color = {{0, {0.5f, 1, 1, 1}}}});
    rig.SetColor({1, 1, 1, 0.5f});
    Pose(&flash, 0);
    // Channel by channel: red 1 * 0.5 * 1, green 0.5 * 1 * 1, alpha 1 * 1 * 0.5. The hood sits on
    // "body", above the keyed "gun" node, so only the rig's alpha reaches it.
    EXPECT_EQ(barrel.color(), (Color{0.5f, 0.5f, 1, 0.5f}));
    EXPECT_EQ(hood.color(), (Color{1, 1, 1, 0.5f}));
    rig.SetColor({});
    Pose();
    // The sprite's own colour comes back whole: the products of earlier poses do not pile up.
    EXPECT_EQ(barrel.color(), (Color{1, 0.5f, 1, 1}));
    world.Clear();  // the sprites leave the drawing before it goes
}

}  // namespace
}  // namespace engine

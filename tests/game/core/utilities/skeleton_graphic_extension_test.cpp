/*
 * Plays a clip on one skeleton, swaps in another and reloads the graphic, then looks for traces of
 * the first. Two small rigs are written to a temporary content folder with differently named
 * bones, so finding a bone tells which skeleton is built. The runner drives the clip and is handed
 * to the graphic by reference, so it is declared before the world and outlives it.
 */
#include "game/core/utilities/skeleton_graphic_extension.h"

#include <gtest/gtest.h>

#include "engine/animation/register_types.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/resources/register_types.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "tests/engine/resources/content_fixture.h"

namespace game {
namespace {

// Before a replay the graphic shows the skeleton now set from its first frame: the chest that a rank ribbon made way
// for, with nothing of the ribbon's clip still playing.
TEST(SkeletonGraphicExtensionTest, AReloadBuildsTheSwappedSkeletonAndForgetsWhatPlayed) {
    engine::AnimationRunner runner;
    engine::RegisterResourceTypes(engine::Types());
    engine::RegisterAnimationTypes(engine::Types(), runner);
    testsupport::ContentFolder content;
    content.Write("Art/RibbonRig.json", R"({"$type": "Template", "name": "Ribbon", "children": [{"name": "band"}]})");
    content.Write("Art/ChestRig.json", R"({"$type": "Template", "name": "Chest", "children": [{"name": "lid"}]})");
    content.Write("Art/Ribbon.json", R"({"$type": "SkeletonData", "rig": "Art/RibbonRig", "clips": [{"name": "show",
        "duration": 1, "nodes": [{"path": "band", "rotation": [{"time": 0, "value": 0}, {"time": 1, "value": 30}]}]}]})");
    content.Write("Art/Chest.json", R"({"$type": "SkeletonData", "rig": "Art/ChestRig", "clips": []})");
    const auto resources = content.Open();
    engine::World world;
    auto& graphic = world.CreateNode("Reward").AddScript<engine::SkeletonAnimation>(runner);

    graphic.SetSkeletonData(resources->Load<engine::SkeletonData>("Art/Ribbon"));
    SkeletonGraphicExtension::ReloadSkeletonGraphic(graphic);
    // The clip must really start here; otherwise the empty track at the end would prove nothing.
    ASSERT_NE(graphic.SetAnimation(0, "show", false), nullptr);
    // Half of the one-second clip passes, so the swap happens while it is still playing and not
    // after it ended.
    runner.Update(0.5f);
    graphic.SetSkeletonData(resources->Load<engine::SkeletonData>("Art/Chest"));
    SkeletonGraphicExtension::ReloadSkeletonGraphic(graphic);

    EXPECT_TRUE(content.problems.empty()) << content.problems.front();
    // The lid belongs to the chest's rig and the band to the ribbon's, so this pair shows a full
    // rebuild and not bones added to the old ones.
    EXPECT_NE(graphic.FindBone("lid"), nullptr);
    EXPECT_EQ(graphic.FindBone("band"), nullptr);
    EXPECT_EQ(graphic.state().current(0), nullptr);
    world.Clear();
}

}  // namespace
}  // namespace game

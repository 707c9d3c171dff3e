/*
 * Runs skeleton animations over content that SetUp writes to a temporary content folder: two rigs
 * as templates, and skeleton data that pairs each rig with the same two clips. The resources load
 * that data, a SkeletonAnimation builds its bones from it, and the runner's Update moves the clips
 * forward. Results are read from the lid bone's angle and from the signals of the animation state.
 */
#include "engine/animation/skeleton_animation.h"

#include <gtest/gtest.h>

#include "engine/animation/register_types.h"
#include "engine/animation/skeleton_data.h"
#include "engine/resources/register_types.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "tests/engine/resources/content_fixture.h"

namespace engine {
namespace {

// Two chests of one kind: each rig has a lid, and the gold chest's lid has a gem on it.
class SkeletonAnimationTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterResourceTypes(Types());
        RegisterAnimationTypes(Types(), runner);
        content.Write("Art/Chests/WoodRig.json", R"({"$type": "Template", "name": "Wood",
            "children": [{"name": "lid", "position": [0, 1]}]})");
        content.Write("Art/Chests/GoldRig.json", R"({"$type": "Template", "name": "Gold",
            "children": [{"name": "lid", "children": [{"name": "gem"}]}]})");
        // A fragment of JSON without its outer braces, shared by both data files, so clips of the
        // same name exist for both chests. "open" turns the lid from 0 to 90 degrees in half a
        // second and fires "pop" halfway.
        const char* clips = R"("clips": [
            {"name": "idle", "duration": 1, "nodes": [{"path": "lid", "rotation": [{"time": 0, "value": 0}]}]},
            {"name": "open", "duration": 0.5, "events": [{"time": 0.25, "name": "pop"}],
             "nodes": [{"path": "lid", "rotation": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90}]}]}])";
        content.Write("Art/Chests/Wood.json",
                      std::string(R"({"$type": "SkeletonData", "rig": "Art/Chests/WoodRig", )") + clips + "}");
        content.Write("Art/Chests/Gold.json",
                      std::string(R"({"$type": "SkeletonData", "rig": "Art/Chests/GoldRig", )") + clips + "}");
        resources = content.Open();
        Resources::SetCurrent(resources.get());
    }
    void TearDown() override {
        // The nodes go while the resources are still current and alive; only then is the global
        // pointer cleared, before the fixture destroys what it points to.
        world.Clear();
        Resources::SetCurrent(nullptr);
    }

    float LidAngle(const SkeletonAnimation& chest) {
        return glm::degrees(glm::eulerAngles(chest.FindBone("lid")->localRotation()).z);
    }

    // Destroyed in reverse order, so the runner outlives the world whose scripts were given it.
    AnimationRunner runner;
    testsupport::ContentFolder content;
    std::unique_ptr<Resources> resources;
    World world;
};

TEST_F(SkeletonAnimationTest, BuildsItsRigAndPlaysItsStartingClipFromContent) {
    content.Write("Prefabs/Chest.json", R"({"$type": "Template", "name": "Chest",
        "scripts": [{"$type": "SkeletonAnimation", "skeletonData": "Art/Chests/Wood", "animation": "open", "loop": false}]})");
    Node* node = resources->Load<Template>("Prefabs/Chest")->Instantiate(world);
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(content.problems.empty()) << content.problems.front();
    auto* chest = node->GetScript<SkeletonAnimation>();
    ASSERT_NE(chest->FindBone("lid"), nullptr);
    EXPECT_EQ(chest->FindBone("lid")->localPosition(), Vec3(0, 1, 0));

    int pops = 0, completions = 0;
    Connection pop = chest->state().event.Connect(
        [&](const TrackEntry&, const AnimationEvent& event) { pops += event.name == "pop"; });
    Connection done = chest->state().completed.Connect([&](const TrackEntry&) { ++completions; });
    chest->SetTimeScale(0.5f);
    // 40 frames are 0.667 s, and at half speed 0.333 s of the clip: 0.333 / 0.5 * 90 gives 60
    // degrees. The event at 0.25 s has been passed by then, and must have fired once.
    for (int frame = 0; frame < 40; ++frame) runner.Update(1.0f / 60);
    EXPECT_NEAR(LidAngle(*chest), 60, 0.01f);
    EXPECT_EQ(pops, 1);
    // Half a second more of clip time runs past the end at 0.5 s. A clip that does not loop holds
    // its last key, 90 degrees, and completes once.
    runner.Update(1);
    EXPECT_NEAR(LidAngle(*chest), 90, 0.01f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SkeletonAnimationTest, ReloadingWithOtherDataRebuildsTheRigAndForgetsWhatPlayed) {
    Node& node = world.CreateNode("Chest");
    auto& chest = node.AddScript<SkeletonAnimation>(runner);
    EXPECT_EQ(chest.rig(), nullptr) << "no skeleton, no rig";
    chest.SetSkeletonData(resources->Load<SkeletonData>("Art/Chests/Wood"));
    chest.Reload();
    ASSERT_NE(chest.SetAnimation(0, "open", false), nullptr);
    // Leaves the lid halfway open, so that the angle of 0 checked after the second Reload cannot
    // be a leftover of the first rig.
    runner.Update(0.25f);

    chest.SetSkeletonData(resources->Load<SkeletonData>("Art/Chests/Gold"));
    chest.SetStartingAnimation("idle", true);
    chest.Reload();
    EXPECT_NE(chest.FindBone("lid/gem"), nullptr);
    // Compares addresses: the track must play the very clip that FindClip gives after the reload,
    // not one of the same name from the Wood data.
    EXPECT_EQ(&chest.state().current(0)->clip(), chest.FindClip("idle"));
    EXPECT_FLOAT_EQ(LidAngle(chest), 0);
    // An unknown clip name gives null instead of a track entry.
    EXPECT_EQ(chest.SetAnimation(0, "explode", false), nullptr);
}

}  // namespace
}  // namespace engine

/*
 * Checks ClipAnimation on a node of a world, with an AnimationRunner moving the time on. The
 * fixture's clip grows the node from scale 1 to 3 in one second, so the scale read back tells the
 * clip's time: 1 + 2 × time.
 */
#include "engine/animation/clip_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_state.h"
#include "engine/base/signal.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

class ClipAnimationTest : public testing::Test {
protected:
    ClipAnimationTest() {
        // The node stays inactive until the clips are set, so the script already has its first
        // clip when it is enabled.
        glow.SetActive(false);
        auto& added = glow.AddScript<ClipAnimation>(runner);
        AnimationClip pulse;
        pulse.name = "pulse";
        pulse.duration = 1;
        // The empty path keys the node that carries the script.
        pulse.nodes.push_back({.path = "", .scale = {{0, {1, 1}}, {1, {3, 3}}}});
        added.SetClips({pulse});
        glow.SetActive(true);
        animation = &added;
    }

    AnimationRunner runner;  // outlives the world, whose animations leave it as they are destroyed
    World world;
    Node& glow = world.CreateNode("Glow");
    ClipAnimation* animation = nullptr;
};

TEST_F(ClipAnimationTest, PlaysItsFirstClipWhenEnabledAndMovesAtItsSpeed) {
    EXPECT_TRUE(animation->isPlaying());
    animation->SetSpeed(0.5f);
    runner.Update(1);
    EXPECT_FLOAT_EQ(glow.localScale().x, 2);
}

TEST_F(ClipAnimationTest, PlayRewindSampleStopShowsTheFirstFrameAndStaysThere) {
    runner.Update(0.75f);
    animation->Play();
    animation->Rewind();
    // Sample shows the rewound time without a runner update, so it has to come before Stop for the
    // first frame to be seen.
    animation->Sample();
    animation->Stop();
    EXPECT_FLOAT_EQ(glow.localScale().x, 1);
    EXPECT_FALSE(animation->isPlaying());
    runner.Update(0.5f);
    EXPECT_FLOAT_EQ(glow.localScale().x, 1);
    EXPECT_FALSE(animation->Play("fade"));
}

TEST_F(ClipAnimationTest, AnInactiveObjectDoesNotAnimate) {
    glow.SetActive(false);
    runner.Update(0.5f);
    EXPECT_EQ(runner.size(), 0u);
    glow.SetActive(true);
    runner.Update(0.5f);
    // The half second spent inactive does not count: scale 2 is 0.5 seconds into the clip.
    EXPECT_FLOAT_EQ(glow.localScale().x, 2);
}

TEST_F(ClipAnimationTest, AQueuedClipStartsOnceThePlayedOneHasCompletedAPass) {
    AnimationClip shrink;
    shrink.name = "shrink";
    shrink.duration = 1;
    shrink.nodes.push_back({.path = "", .scale = {{0, {3, 3}}, {1, {1, 1}}}});
    animation->SetClips({animation->clips().front(), shrink});
    std::vector<std::string> started;
    // Connected after the fixture's own start of pulse, so the one "pulse" in the list comes from
    // the Play below.
    Connection starts =
        animation->started().Connect([&](const TrackEntry& entry) { started.push_back(entry.clip().name); });
    EXPECT_TRUE(animation->Play("pulse", false));
    EXPECT_TRUE(animation->Queue("shrink", false));
    EXPECT_FALSE(animation->Queue("fade", false));
    runner.Update(0.5f);
    EXPECT_EQ(animation->playing(), "pulse");
    runner.Update(1);
    EXPECT_EQ(animation->playing(), "shrink");
    // Of 1.5 seconds pulse takes 1, which leaves shrink at 0.5, halfway from 3 to 1.
    EXPECT_FLOAT_EQ(glow.localScale().x, 2);
    EXPECT_EQ(started, (std::vector<std::string>{"pulse", "shrink"}));
}

}  // namespace
}  // namespace engine

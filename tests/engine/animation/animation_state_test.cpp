/*
 * Drives an AnimationState by hand and checks the poses it gives a Rig and the signals it sends.
 * Update moves the time on and delivers the signals, while Apply writes the pose to the nodes, so
 * a test that looks at the arm calls both in that order. The fixture gathers the signals in one
 * list, which lets a test compare their order across kinds.
 */
#include "engine/animation/animation_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/rig.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

// A clip of `length` seconds that moves "arm" along x from 0 to 10, with events at the given times.
AnimationClip Clip(std::string name, float length, std::vector<float> events = {}) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.duration = length;
    clip.nodes.push_back({.path = "arm", .position = {{0, {0, 0}}, {length, {10, 0}}}});
    for (float time : events) clip.events.push_back({.time = time, .name = "hit@" + std::to_string(time)});
    return clip;
}

// Records every signal of a state as "kind clip", in the order delivered.
class AnimationStateTest : public testing::Test {
protected:
    AnimationStateTest() {
        connections.push_back(
            state.started.Connect([this](const TrackEntry& e) { heard.push_back("start " + e.clip().name); }));
        connections.push_back(
            state.completed.Connect([this](const TrackEntry& e) { heard.push_back("complete " + e.clip().name); }));
        connections.push_back(
            state.ended.Connect([this](const TrackEntry& e) { heard.push_back("end " + e.clip().name); }));
        connections.push_back(state.event.Connect(
            [this](const TrackEntry&, const AnimationEvent& event) { heard.push_back(event.name); }));
    }

    World world;
    Node& root = world.CreateNode("Driver");
    Node& arm = root.AddChild("arm");
    AnimationState state;
    // Members are destroyed in reverse order, so the connections go before the state whose signals
    // they listen to.
    std::vector<Connection> connections;
    std::vector<std::string> heard;
};

TEST_F(AnimationStateTest, PosesTheRigAtTheClipsTimeAndLeavesUnkeyedThingsAlone) {
    arm.SetLocalPosition({0, 3, 7});
    arm.SetLocalScale({2, 2, 2});
    Rig rig(root);
    const AnimationClip wave = Clip("wave", 1);
    state.SetAnimation(0, wave, /*loop=*/true);
    state.Update(0.25f);
    state.Apply(rig);
    // A quarter of the way from 0 to 10 is 2.5. The position keys hold x and y, so y drops from 3
    // to 0 while z keeps its 7.
    EXPECT_EQ(arm.localPosition(), Vec3(2.5f, 0, 7));
    EXPECT_EQ(arm.localScale(), Vec3(2, 2, 2));
    state.Update(1.0f);  // a lap later, the same pose
    state.Apply(rig);
    EXPECT_NEAR(arm.localPosition().x, 2.5f, 1e-4f);
}

TEST_F(AnimationStateTest, AQueuedClipFollowsASinglePassWhenItCompletesAndKeepsTheTimeOver) {
    const AnimationClip jump = Clip("jump", 1), idle = Clip("idle", 2);
    state.SetAnimation(0, jump, false);
    state.AddAnimation(0, idle, true);
    state.Update(0.6f);
    EXPECT_EQ(&state.current(0)->clip(), &jump);
    // The two steps make 1.2 seconds; jump takes 1 of them and idle starts with the 0.2 left over.
    state.Update(0.6f);
    ASSERT_EQ(&state.current(0)->clip(), &idle);
    EXPECT_NEAR(state.current(0)->trackTime(), 0.2f, 1e-5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"start jump", "complete jump", "end jump", "start idle"}));
}

TEST_F(AnimationStateTest, ASinglePassDeliversEachEventAndItsCompletionOnceThenHolds) {
    Rig rig(root);
    const AnimationClip open = Clip("open", 1, {0, 0.5f});
    state.SetAnimation(0, open, false);
    // These frames add up to two seconds, twice the clip's length, so a second delivery of an
    // event or of the completion would show in the list.
    for (int frame = 0; frame < 120; ++frame) state.Update(1.0f / 60);
    state.Apply(rig);
    EXPECT_EQ(heard, (std::vector<std::string>{"start open", "hit@0.000000", "hit@0.500000", "complete open"}));
    EXPECT_EQ(arm.localPosition().x, 10);
    EXPECT_TRUE(state.current(0)->complete());
}

TEST_F(AnimationStateTest, ALoopDeliversItsEventsAndACompletionEveryLapEvenInOneLongStep) {
    const AnimationClip spin = Clip("spin", 1, {0.5f});
    state.SetAnimation(0, spin, true);
    // Drops "start spin", so that the list holds only what the long step delivers.
    heard.clear();
    // The step covers two laps and 0.6 of a third: events fall at 0.5, 1.5 and 2.5, and
    // completions at 1 and 2.
    state.Update(2.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"hit@0.500000", "complete spin", "hit@0.500000", "complete spin",
                                               "hit@0.500000"}));
}

TEST_F(AnimationStateTest, AListenerMaySetTheNextClipFromACompletion) {
    const AnimationClip hit = Clip("hit", 0.5f), idle = Clip("idle", 1);
    Connection variation = state.completed.Connect([&](const TrackEntry& entry) {
        // The check keeps a completion of idle from setting idle again. The new clip is set while
        // Update is still delivering signals.
        if (&entry.clip() == &hit) state.SetAnimation(0, idle, true);
    });
    state.SetAnimation(0, hit, false);
    state.Update(0.75f);
    EXPECT_EQ(&state.current(0)->clip(), &idle);
    EXPECT_EQ(heard, (std::vector<std::string>{"start hit", "complete hit", "end hit", "start idle"}));
}

TEST_F(AnimationStateTest, TimeScalesOfTheStateAndTheEntryMultiply) {
    const AnimationClip wave = Clip("wave", 10);
    state.SetTimeScale(2);
    state.SetAnimation(0, wave, true)->SetTimeScale(0.25f);
    state.Update(1);
    // One second × 2 for the state × 0.25 for the entry gives 0.5.
    EXPECT_FLOAT_EQ(state.current(0)->trackTime(), 0.5f);
    state.SetTimeScale(0);
    state.Update(1);
    EXPECT_FLOAT_EQ(state.current(0)->trackTime(), 0.5f);
}

TEST_F(AnimationStateTest, AClipQueuedOnAnEmptyTrackWaitsItsDelay) {
    const AnimationClip wave = Clip("wave", 1);
    state.AddAnimation(0, wave, true, 0.5f);
    state.Update(0.4f);
    EXPECT_EQ(state.current(0), nullptr);
    // 0.6 seconds have now passed; the delay took 0.5, and the clip has the other 0.1 behind it.
    state.Update(0.2f);
    ASSERT_NE(state.current(0), nullptr);
    EXPECT_NEAR(state.current(0)->trackTime(), 0.1f, 1e-5f);
}

TEST_F(AnimationStateTest, AHigherTrackWinsAndAPropertyNoLongerKeyedGoesBackToItsSetupPose) {
    // This place is set before the rig is made, and it is the one the arm must return to at the
    // end.
    arm.SetLocalPosition({-1, -1, 0});
    Rig rig(root);
    const AnimationClip wave = Clip("wave", 1);
    AnimationClip raise;
    raise.name = "raise";
    raise.duration = 1;
    raise.nodes.push_back({.path = "arm", .position = {{0, {5, 5}}}});
    state.SetAnimation(0, wave, true);
    state.SetAnimation(1, raise, true);
    state.Update(0.5f);
    state.Apply(rig);
    // Halfway through, wave alone would put the arm at (5, 0), so it is y that shows the higher
    // track has won.
    EXPECT_EQ(arm.localPosition(), Vec3(5, 5, 0));
    state.ClearTracks();
    // The arm goes back when the state is next applied, with no track left to key it.
    state.Apply(rig);
    EXPECT_EQ(arm.localPosition(), Vec3(-1, -1, 0));
}

TEST_F(AnimationStateTest, ClearingATrackEndsItsEntryAndDropsWhatWasQueued) {
    const AnimationClip wave = Clip("wave", 1), idle = Clip("idle", 1);
    state.SetAnimation(0, wave, false);
    state.AddAnimation(0, idle, true);
    state.ClearTrack(0);
    // Five seconds would be enough for wave to complete and idle to start; the list shows that
    // neither happened.
    state.Update(5);
    EXPECT_EQ(state.current(0), nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"start wave", "end wave"}));
}

}  // namespace
}  // namespace engine

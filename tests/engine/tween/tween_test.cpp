/*
 * Drives single tweens through a runner and checks where their values go, which callbacks fire and
 * when the runner lets go of them. A tween reads its start through a getter when it begins, writes
 * each frame through a setter, and leaves the runner once it completes, is killed, throws or loses
 * its owner. Handles may outlive their tween, and calls through them then have no effect. Time
 * comes only from the explicit Update and FixedUpdate calls, so the expected values follow from
 * the deltas.
 */
#include "engine/tween/tween_runner.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "tests/support/logged_errors.h"

namespace engine {
namespace {

// Deriving from Trackable lets an Owner be made from a panel, so a tween can tell when the panel
// has been destroyed.
struct Panel : Trackable {
    float alpha = 0;
    Vec3 scale{1, 1, 1};
    int completions = 0;
};

// A float property and the tween runner's plumbing around it.
struct FloatTweenFixture {
    TweenRunner runner{7};
    float value = 0;
    // The lambdas capture this, so the fixture must stay where it is while its tweens run. The
    // default owner is empty and ties the tween to no object's lifetime.
    TweenHandle To(float end, float duration, Owner owner = {}) {
        return runner.To<float>(
            owner, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    void Frames(int count, float delta = 0.1f) {
        for (int i = 0; i < count; ++i) runner.Update(delta, delta);
    }
};

TEST(Tween, MovesFromWhereTheValueIsWhenItStartsToItsEnd) {
    FloatTweenFixture f;
    int completed = 0, killed = 0, started = 0;
    // The frames below last 0.125 s, which binary floats hold exactly, so the fourth one ends the
    // 0.5 s delay with no rounding.
    auto tween = f.To(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    tween.OnStart([&] { ++started; }).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    f.value = 2;  // changed before the delay is over: the tween starts from here
    f.Frames(3, 0.125f);
    EXPECT_EQ(started, 0);
    f.Frames(1, 0.125f);
    EXPECT_EQ(started, 1);
    EXPECT_FLOAT_EQ(f.value, 2);
    // Four more frames are half of the 1 s duration, halfway from 2 to 10, which is 6.
    f.Frames(4, 0.125f);
    EXPECT_FLOAT_EQ(f.value, 2 + 8 * 0.5f);
    f.Frames(3, 0.125f);
    EXPECT_EQ(completed, 0);
    // The first of these frames reaches the end and the second is spare, so the counts below also
    // show that completion is not reported twice.
    f.Frames(2, 0.125f);
    EXPECT_FLOAT_EQ(f.value, 10) << "the last frame lands on the end exactly";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(tween.active());
    EXPECT_EQ(f.runner.size(), 0u);
}

TEST(Tween, RelativeAndFromChangeWhereItGoes) {
    FloatTweenFixture f;
    f.value = 5;
    // Relative makes the end an offset from the start: 5 + 3 = 8.
    f.To(3, 1).SetRelative().SetEase(Ease::Linear);
    f.Frames(10);
    EXPECT_FLOAT_EQ(f.value, 8);

    f.value = 1;
    // From without an argument swaps the ends: the tween runs from 4 to the value it found, 1, and
    // passes 2.5 halfway.
    f.To(4, 1).From().SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(f.value, 4) << "From jumps to the given end at once";
    f.Frames(5);
    EXPECT_FLOAT_EQ(f.value, 2.5f);
    f.Frames(5);
    EXPECT_FLOAT_EQ(f.value, 1);

    // With an argument, From sets only the start; the end stays 9.
    f.To(9, 1).From(3.0f).SetEase(Ease::Linear);
    EXPECT_FLOAT_EQ(f.value, 3);
    f.Frames(10);
    EXPECT_FLOAT_EQ(f.value, 9);
}

TEST(Tween, LoopsRestartGoBackAndForthOrCarryOn) {
    struct Case {
        LoopType type;
        float afterOneAndAHalf, atEnd;
    };
    // After 1.5 loops Restart is halfway up again at 5, Yoyo is halfway back at 5, and Incremental
    // has added half a loop to the 10 it had reached, giving 15.
    for (const auto& c :
         {Case{LoopType::Restart, 5, 10}, Case{LoopType::Yoyo, 5, 10}, Case{LoopType::Incremental, 15, 20}}) {
        FloatTweenFixture f;
        int steps = 0;
        f.To(10, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnStepComplete([&] { ++steps; });
        f.Frames(15);
        EXPECT_NEAR(f.value, c.afterOneAndAHalf, 1e-4) << static_cast<int>(c.type);
        // 25 frames in all, beyond the 20 that two loops need, so the value must also stay put
        // once the tween is over.
        f.Frames(10);
        EXPECT_NEAR(f.value, c.type == LoopType::Yoyo ? 0 : c.atEnd, 1e-4) << static_cast<int>(c.type);
        EXPECT_EQ(steps, 2);
    }

    FloatTweenFixture endless;
    auto tween = endless.To(1, 0.3f).SetLoops(-1).SetEase(Ease::Linear);
    endless.Frames(100);
    EXPECT_TRUE(tween.active());
    // 100 frames of 0.1 s are 10 s, and 10 / 0.3 = 33.3, so 33 loops are complete.
    EXPECT_EQ(tween.completedLoops(), 33);
}

TEST(Tween, CountsOnItsOwnClock) {
    TweenRunner runner;
    float scaled = 0, unscaled = 0, fixed = 0;
    runner
        .To<float>(
            {}, [&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1)
        .SetEase(Ease::Linear);
    runner
        .To<float>(
            {}, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetUpdate(TweenTime::Unscaled);
    auto physics = runner
                       .To<float>(
                           {}, [&] { return fixed; }, [&](float v) { fixed = v; }, 1, 1)
                       .SetEase(Ease::Linear)
                       .SetUpdate(TweenTime::Fixed)
                       .SetTimeScale(0.5f);
    // The first argument is the scaled delta and the second the unscaled one; only the tween set
    // to Unscaled moves.
    runner.Update(0, 0.5f);  // a paused game
    EXPECT_FLOAT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    EXPECT_FLOAT_EQ(fixed, 0);
    for (int step = 0; step < 30; ++step) runner.FixedUpdate(1.0f / 60);
    EXPECT_NEAR(fixed, 0.25f, 1e-5) << "half a second of steps at half speed";
    physics.SetTimeScale(1);
    // 45 steps are 0.75 s, which added to the 0.25 already played makes up the full second.
    for (int step = 0; step < 45; ++step) runner.FixedUpdate(1.0f / 60);
    EXPECT_FLOAT_EQ(fixed, 1);
}

TEST(Tween, NeverCallsIntoADeadOwner) {
    FloatTweenFixture f;
    // The optional lets the test destroy the panel at a chosen moment while the tween is still
    // running.
    std::optional<Panel> panel(std::in_place);
    Panel* raw = &*panel;
    int called = 0;
    // The lambdas hold a raw pointer that dangles once the panel is gone, so the Owner is what
    // keeps the runner from calling them. The kill and completion callbacks count too, since they
    // must stay silent as well.
    f.runner
        .To<float>(
            Owner(*panel), [raw] { return raw->alpha; }, [raw, &called](float v) { raw->alpha = v, ++called; }, 1, 1)
        .OnComplete([&] { ++called; })
        .OnKill([&] { ++called; });
    f.Frames(2);
    const int before = called;
    EXPECT_GT(before, 0);
    panel.reset();
    f.Frames(20);
    EXPECT_EQ(called, before);
    EXPECT_EQ(f.runner.size(), 0u);
}

TEST(Tween, KillsSafelyFromInsideItsOwnCallbacksAndTwice) {
    FloatTweenFixture f;
    int completed = 0, updates = 0, killed = 0;
    // The update callback captures this handle by reference, so it is declared first and the
    // callback is attached afterwards.
    TweenHandle tween = f.To(1, 1);
    tween
        .OnUpdate([&] {
            ++updates;
            tween.Kill();
            // The second call finds the tween already dead, so OnKill still runs only once.
            tween.Kill();
        })
        .OnComplete([&] { ++completed; })
        .OnKill([&] { ++killed; });
    f.Frames(5);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completed, 0) << "killing does not complete";
    EXPECT_EQ(killed, 1);
    // Asking a dead tween to complete must not complete it: the count of 1 checked further down
    // comes from the next tween alone.
    tween.Kill(true);

    TweenHandle completing = f.To(10, 1).SetEase(Ease::Linear);
    // Completes the tween in the middle of its own update, which must still report completion once
    // and leave the value at 10 after a single frame.
    completing.OnUpdate([&] { completing.Kill(true); }).OnComplete([&] { ++completed; });
    f.Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(f.value, 10) << "killing with completion jumps to the end";
    EXPECT_FALSE(completing.active());
}

TEST(Tween, KillsOrCompletesEveryTweenOfATarget) {
    TweenRunner runner;
    Panel panel, other;
    // The target is the key by which the runner finds these tweens again. It differs from an
    // owner, which is left empty here.
    const auto alpha = [&](Panel& p, float end) {
        return runner
            .To<float>(
                {}, [&p] { return p.alpha; }, [&p](float v) { p.alpha = v; }, end, 1)
            .SetTarget(&p)
            .OnComplete([&p] { ++p.completions; });
    };
    alpha(panel, 1);
    // Still waiting out its delay when the target is killed, yet it is counted and completed like
    // the running one.
    alpha(panel, 1).SetDelay(3);
    alpha(other, 0.5f);
    runner.Update(0.1f, 0.1f);
    EXPECT_EQ(runner.Kill(&panel, true), 2);
    EXPECT_EQ(panel.completions, 2);
    EXPECT_FLOAT_EQ(panel.alpha, 1);
    EXPECT_EQ(runner.Kill(&panel), 0);
    // Without the completion flag the tween ends where it is, and OnComplete is not called.
    EXPECT_EQ(runner.Kill(&other), 1);
    EXPECT_EQ(other.completions, 0);
    EXPECT_EQ(runner.size(), 0u);
}

TEST(Tween, AFaultyTweenIsLoggedAndEndedWhileTheOthersPlayOn) {
    FloatTweenFixture f;
    testsupport::ExpectedError expected("setter broke");
    int faulty = 0;
    // This setter throws on its first call. A count of 1 after ten frames shows the tween was
    // ended at once and not tried again each frame.
    f.runner.To<float>(
        {}, [] { return 0.0f; }, [&](float) { ++faulty, throw std::runtime_error("setter broke"); }, 1, 1);
    f.To(1, 1).SetEase(Ease::Linear);
    f.Frames(10);
    EXPECT_EQ(faulty, 1);
    EXPECT_FLOAT_EQ(f.value, 1);

    testsupport::ExpectedError completion("completion broke");
    Panel panel;
    f.To(2, 1).SetTarget(&panel).OnComplete([] { throw std::runtime_error("completion broke"); });
    f.runner.Kill(&panel, true);  // game code completing a tween does not get the tween's fault
    EXPECT_FLOAT_EQ(f.value, 2);
    EXPECT_EQ(f.runner.size(), 0u);
}

TEST(Tween, TurnsAnglesTheShortWayUnlessToldNot) {
    TweenRunner runner;
    // From 350 to 10 the short way is 20 degrees upwards, so halfway is 360. The value is not
    // wrapped back to 0 on the way.
    float angle = 350, full = 0;
    runner
        .ToAngle(
            {}, [&] { return angle; }, [&](float v) { angle = v; }, 10, 1)
        .SetEase(Ease::Linear);
    // The last argument turns the short way off. The short way from 0 to -360 would be no turn at
    // all, whereas here halfway is -180.
    runner
        .ToAngle(
            {}, [&] { return full; }, [&](float v) { full = v; }, -360, 1, false)
        .SetEase(Ease::Linear);
    runner.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(angle, 360);
    EXPECT_FLOAT_EQ(full, -180);
}

TEST(Tween, PunchesAndShakesComeBackToWhereTheyStarted) {
    TweenRunner runner(11);
    Vec3 scale{1, 1, 1}, offset{0, 0, 0};
    std::vector<Vec3> path;
    // One swing of 0.6 over 0.2 s, so the 0.1 s update below catches its peak at 1 + 0.6 = 1.6.
    runner
        .Punch<Vec3>(
            {}, [&] { return scale; }, [&](Vec3 v) { scale = v; }, Vec3(0.6f), 0.2f, 1, 0)
        .SetEase(Ease::Linear);
    runner.Shake<Vec3>(
        {}, [&] { return offset; }, [&](Vec3 v) { offset = v, path.push_back(v); }, 1, Vec3(2, 2, 0));
    runner.Update(0.1f, 0.1f);
    EXPECT_NEAR(scale.x, 1.6f, 1e-5) << "one swing peaks halfway";
    float farthest = 0;
    // With the update above these make 1.1 s, past the end of both tweens, so the exact
    // comparisons afterwards see their final values.
    for (int i = 0; i < 10; ++i) {
        runner.Update(0.1f, 0.1f);
        farthest = std::max(farthest, std::abs(offset.x) + std::abs(offset.y));
        EXPECT_EQ(offset.z, 0) << "no strength, no shake along z";
    }
    EXPECT_GT(farthest, 0.1f);
    EXPECT_EQ(scale, Vec3(1, 1, 1));
    EXPECT_EQ(offset, Vec3(0, 0, 0));

    TweenRunner same(11);
    Vec3 again{0, 0, 0};
    std::vector<Vec3> pathAgain;
    same.Punch<float>(
        {}, [] { return 0.0f; }, [](float) {}, 1, 1);  // draws nothing: the shakes stay in step
    same.Shake<Vec3>(
        {}, [&] { return again; }, [&](Vec3 v) { again = v, pathAgain.push_back(v); }, 1, Vec3(2, 2, 0));
    // Uses the same number and length of updates as the first run; the recorded paths hold one
    // entry per setter call and would differ otherwise.
    for (int i = 0; i < 11; ++i) same.Update(0.1f, 0.1f);
    EXPECT_EQ(path, pathAgain) << "the same seed shakes the same way";
}

TEST(Tween, JumpsLandOnTheirEnd) {
    TweenRunner runner;
    Vec2 position{0, 0};
    float highest = 0;
    // A jump to (10, 0) with height 15, in one hop of 1 s. Its top is at 0.5 s, which steps of 0.1
    // s land on, so the highest sample is close to the full height.
    runner
        .Jump<Vec2>(
            {}, [&] { return position; }, [&](Vec2 v) { position = v, highest = std::max(highest, v.y); }, Vec2(10, 0),
            15, 1, 1)
        .SetEase(Ease::Linear);
    for (int i = 0; i < 12; ++i) runner.Update(0.1f, 0.1f);
    EXPECT_EQ(position, Vec2(10, 0));
    EXPECT_NEAR(highest, 15, 1e-3);
}

TEST(Tween, FollowsACurveAsItsEase) {
    FloatTweenFixture f;
    // The tween's time is stretched over the curve's 2 s length. Halfway is curve time 1 with
    // value 0.25, so 10 * 0.25 = 2.5. The curve ends at 0.5, so the tween finishes at 5 and not at
    // its given end.
    f.To(10, 1).SetEase(AnimationCurve{Keyframe{0, 0}, Keyframe{2, 0.5f}}.Linear(0, 0, 2, 0.5f));
    f.Frames(5);
    EXPECT_FLOAT_EQ(f.value, 2.5f) << "halfway through, the curve at half its length";
    f.Frames(5);
    EXPECT_FLOAT_EQ(f.value, 5);
}

TEST(Tween, PausesAndPlaysAndCountsOnlyLivingTweens) {
    FloatTweenFixture f;
    auto tween = f.To(1, 1).SetEase(Ease::Linear);
    // Killed before any update has run, and no longer counted by size.
    f.To(1, 1).Kill();
    EXPECT_EQ(f.runner.size(), 1u);
    tween.Pause();
    f.Frames(5);
    EXPECT_FLOAT_EQ(f.value, 0);
    EXPECT_FALSE(tween.playing());
    tween.Play();
    // The paused frames are not made up for: only these five count, so the value is 0.5.
    f.Frames(5);
    EXPECT_FLOAT_EQ(f.value, 0.5f);
    // A default handle refers to no tween; its calls do nothing, and its setters can still be
    // chained.
    TweenHandle().Kill();
    TweenHandle().SetEase(Ease::Linear).OnComplete([] {});
}

}  // namespace
}  // namespace engine

/*
 * Plays sequences of tweens frame by frame and checks the values they drive, the callbacks they
 * fire and when they end. A test builds tweens through the runner, hands them to a sequence that
 * places them on its timeline, then advances the runner's clock. Tweens have to be added before
 * they start, because a started one stays on its own. Linear easing keeps the expected values
 * proportional to the time played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/tween_runner.h"

namespace engine {
namespace {

struct SequenceFixture {
    TweenRunner runner;
    float x = 0, y = 0, angle = 0;
    std::vector<std::string> calls;

    // The getter and setter keep a reference to value, so it must stay alive for as long as the
    // tween is being updated.
    TweenHandle Tween(float& value, float end, float duration) {
        return runner
            .To<float>(
                {}, [&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // Passes one delta for both the scaled and the unscaled clock, as if the game ran at normal
    // speed.
    void Frames(int count, float delta = 0.1f) {
        for (int i = 0; i < count; ++i) runner.Update(delta, delta);
    }
};

TEST(Sequence, AppendsJoinsAndInsertsOnOneTimeline) {
    SequenceFixture f;
    auto sequence = f.runner.Sequence({});
    // On the timeline x rises over 0 to 1 s with y beside it until 0.5, the interval lasts until
    // 1.5, and x falls until 2.5. The inserted angle tween covers 0.5 to 1.5 and does not move the
    // place where the next step is appended, so the duration is 1 + 0.5 + 1 = 2.5.
    sequence.Append(f.Tween(f.x, 1, 1))
        .Join(f.Tween(f.y, 2, 0.5f))
        .AppendInterval(0.5f)
        .Append(f.Tween(f.x, 0, 1))
        .Insert(0.5f, f.Tween(f.angle, 90, 1))
        .InsertCallback(1.2f, [&] { f.calls.push_back("at 1.2"); })
        .AppendCallback([&] { f.calls.push_back("at the end"); })
        .OnComplete([&] { f.calls.push_back("complete"); });
    EXPECT_FLOAT_EQ(sequence.duration(), 2.5f);

    f.Frames(5);
    EXPECT_FLOAT_EQ(f.x, 0.5f);
    EXPECT_FLOAT_EQ(f.y, 2) << "joined beside the first";
    EXPECT_FLOAT_EQ(f.angle, 0) << "inserted at 0.5 s";
    f.Frames(5);
    EXPECT_FLOAT_EQ(f.x, 1);
    EXPECT_FLOAT_EQ(f.angle, 45);
    EXPECT_TRUE(f.calls.empty());
    f.Frames(5);
    EXPECT_FLOAT_EQ(f.x, 1) << "the interval holds it";
    EXPECT_EQ(f.calls, std::vector<std::string>{"at 1.2"});
    f.Frames(5);
    EXPECT_NEAR(f.x, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(f.angle, 90);
    // One frame more than the 25 that make up 2.5 s, so rounding in the summed deltas cannot leave
    // the sequence just short of its end.
    f.Frames(6);
    EXPECT_FLOAT_EQ(f.x, 0);
    EXPECT_EQ(f.calls, (std::vector<std::string>{"at 1.2", "at the end", "complete"}));
    EXPECT_EQ(f.runner.size(), 0u);
}

TEST(Sequence, RelativeStepsStartWhereTheStepBeforeLeftOff) {
    // A hop: up by the height, then down by it, while turning over the whole time.
    SequenceFixture f;
    f.y = 3;
    f.runner.Sequence({})
        .Append(f.Tween(f.y, 2, 0.3f).SetRelative())
        .Append(f.Tween(f.y, -2, 0.7f).SetRelative())
        .Insert(0, f.Tween(f.angle, 30, 1).SetRelative());
    // Time 0.5 is 0.2 s into the fall. The second frame crosses the top at 0.3 s, so the rise must
    // be finished at exactly 5 before the fall reads its start; otherwise the hop would not return
    // to 3.
    f.Frames(2, 0.25f);  // over the top in one frame
    EXPECT_NEAR(f.y, 5 - 2 * (0.2f / 0.7f), 1e-5);
    f.Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(f.y, 3);
    EXPECT_FLOAT_EQ(f.angle, 30);
}

TEST(Sequence, HasItsOwnTimeScaleAndRunsOnTheFixedStepWhenAsked) {
    SequenceFixture f;
    auto sequence = f.runner.Sequence({});
    sequence.Append(f.Tween(f.x, 1, 1)).SetUpdate(TweenTime::Fixed).SetTimeScale(0.5f);
    f.Frames(20);
    EXPECT_FLOAT_EQ(f.x, 0) << "frames do not move a fixed-step sequence";
    // One second of fixed steps at half speed plays 0.5 s; the 30 steps after it, at full speed,
    // play the other half.
    for (int step = 0; step < 60; ++step) f.runner.FixedUpdate(1.0f / 60);
    EXPECT_NEAR(f.x, 0.5f, 1e-5);
    sequence.SetTimeScale(1);
    for (int step = 0; step < 30; ++step) f.runner.FixedUpdate(1.0f / 60);
    EXPECT_NEAR(f.x, 1, 1e-5);
}

TEST(Sequence, RestartsEachRoundFromItsStartAndFiresItsCallbacksEachRound) {
    SequenceFixture f;
    int pulses = 0;
    auto sequence = f.runner.Sequence({});
    sequence.Append(f.Tween(f.x, 1, 0.2f)).InsertCallback(0.1f, [&] { ++pulses; }).AppendInterval(0.1f).SetLoops(-1);
    f.Frames(15);  // five rounds of 0.3 s
    EXPECT_EQ(pulses, 5);
    // 0.1 s into the sixth round, halfway through the 0.2 s tween, which shows that x started
    // again from 0.
    f.Frames(1);
    EXPECT_NEAR(f.x, 0.5f, 1e-4);
    sequence.Kill(true);
    EXPECT_FLOAT_EQ(f.x, 1) << "completing an endless sequence ends its round";
}

TEST(Sequence, PlaysBackwardsOnYoyoRounds) {
    SequenceFixture f;
    f.runner.Sequence({}).Append(f.Tween(f.x, 1, 1)).Append(f.Tween(f.y, 1, 1)).SetLoops(2, LoopType::Yoyo);
    // The forward round takes 2 s, so 2.5 s is 0.5 s into the way back: y, the last step, is
    // undone first while x still holds its end.
    f.Frames(25);
    EXPECT_FLOAT_EQ(f.x, 1);
    EXPECT_NEAR(f.y, 0.5f, 1e-5);
    f.Frames(10);
    EXPECT_NEAR(f.x, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(f.y, 0);
    f.Frames(6);
    EXPECT_FLOAT_EQ(f.x, 0);
}

TEST(Sequence, KilledFromItsOwnCallbackStopsThereWithoutCompleting) {
    SequenceFixture f;
    int completed = 0;
    // The callback captures this handle by reference, so it has to outlive the frames that may
    // fire it.
    SequenceHandle sequence = f.runner.Sequence({});
    sequence.Append(f.Tween(f.x, 1, 1))
        .InsertCallback(0.5f, [&] { sequence.Kill(); })
        .AppendCallback([&] { f.calls.push_back("never"); })
        .OnComplete([&] { ++completed; });
    f.Frames(20);
    EXPECT_NEAR(f.x, 0.5f, 1e-5);
    EXPECT_TRUE(f.calls.empty());
    EXPECT_EQ(completed, 0);
    // Killing through a handle whose sequence is already gone does nothing.
    sequence.Kill();
}

TEST(Sequence, TakesATweenOnlyOnceAndOnlyBeforeItStarts) {
    SequenceFixture f;
    auto first = f.runner.Sequence({});
    auto tween = f.Tween(f.x, 1, 1);
    first.Append(tween);
    auto second = f.runner.Sequence({});
    // The tween already belongs to the first sequence, so this append is ignored and only the
    // interval counts.
    second.AppendInterval(5).Append(tween);
    EXPECT_FLOAT_EQ(second.duration(), 5);
    auto started = f.Tween(f.y, 1, 1);
    f.Frames(5);
    second.Append(started);
    EXPECT_FLOAT_EQ(second.duration(), 5);
    EXPECT_FLOAT_EQ(f.x, 0.5f) << "played by the first sequence only";
    EXPECT_FLOAT_EQ(f.y, 0.5f) << "and the started tween plays on its own";
}

TEST(Sequence, EveryStepReachesItsEndWhateverTheSumsOfItsLengthsRoundTo) {
    // Most of these lengths have no exact binary form, so sums over steps and rounds drift
    // slightly. The end values are still compared exactly, because each step must write its end
    // and not a value a rounding error away.
    for (float length : {0.1f, 0.3f, 0.7f, 1.0f / 3, 0.0166f}) {
        for (int loops : {1, 3, 7}) {
            SequenceFixture f;
            float z = 0;
            int completed = 0;
            f.runner.Sequence({})
                .Append(f.Tween(f.x, 1, length).SetLoops(loops))
                .Append(f.Tween(f.y, 2, length))
                .Join(f.Tween(z, 3, length * 3))
                .SetLoops(loops)
                .OnComplete([&] { ++completed; });
            // The joined tween, three lengths long, outlasts the one it starts with. For length
            // 0.1 and 3 loops a round is 0.3 + 0.3 = 0.6 s and the total 1.8 s.
            const float total = (length * loops + length * 3) * loops;
            for (float played = 0; played < total + 0.1f; played += 1.0f / 60) f.runner.Update(1.0f / 60, 1.0f / 60);
            EXPECT_EQ(completed, 1) << length << " x " << loops;
            EXPECT_EQ(f.x, 1) << length << " x " << loops;
            EXPECT_EQ(f.y, 2) << length << " x " << loops;
            EXPECT_EQ(z, 3) << length << " x " << loops;
        }
    }
}

TEST(Sequence, AnEmptyOneCompletesAtOnce) {
    SequenceFixture f;
    int completed = 0;
    // With a duration of zero, the callback at time 0 still has to fire in the single frame that
    // completes the sequence.
    f.runner.Sequence({}).AppendCallback([&] { f.calls.push_back("at 0"); }).OnComplete([&] { ++completed; });
    f.Frames(1);
    EXPECT_EQ(f.calls, std::vector<std::string>{"at 0"});
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace engine

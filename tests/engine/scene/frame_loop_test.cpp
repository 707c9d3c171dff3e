#include "engine/scene/frame_loop.h"

#include "engine/base/clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "tests/engine/scene/recorder.h"

namespace engine {
namespace {

using testing::Recorder;
using Journal = std::vector<std::string>;

class FrameLoopTest : public ::testing::Test {
protected:
    Journal journal;
    World world;
    VirtualClock clock;
    FrameLoop loop{world, clock};
    Node& scene = world.CreateScene("Race");
    std::vector<Connection> connections;

    void RecordPhases() {
        for (std::size_t i = 0; i < kFramePhaseCount; ++i) {
            const auto phase = static_cast<FramePhase>(i);
            connections.push_back(
                loop.Add(phase, [this, phase](const GameTime&) { journal.push_back(std::string(ToString(phase))); }));
        }
    }
};

TEST_F(FrameLoopTest, OneFrameRunsItsPhasesInOrder) {
    loop.StepFrame();  // the recorder below starts in a frame of its own
    Node& node = world.CreateNode("node");
    node.AddScript<Recorder>(journal, "script");
    loop.StepFrame();
    journal.clear();
    Handle<Node> doomed = world.CreateNode("doomed").handle();
    doomed->Destroy();
    bool goneBeforeLayout = false;
    connections.push_back(loop.Add(FramePhase::Layout, [&](const GameTime&) { goneBeforeLayout = !doomed; }));
    RecordPhases();

    loop.StepFrame();
    EXPECT_TRUE(goneBeforeLayout);
    EXPECT_EQ(journal,
              (Journal{"frame: input", "script.fixed", "frame: fixed step", "frame: fixed-step tweens",
                       "frame: physics", "frame: contacts", "script.update", "frame: update", "frame: routines",
                       "frame: tweens", "frame: animation", "script.late", "frame: late update", "frame: destruction",
                       "frame: layout", "frame: drawing", "frame: saving"}));
}

TEST_F(FrameLoopTest, FixedStepsFollowScaledTimeAtMostFiveAFrame) {
    struct Case {
        float timeScale;
        double frameSeconds;
        int steps;
        double delta, unscaledDelta;
    };
    const Case cases[] = {
        {1, 1.0 / 60, 1, 1.0 / 60, 1.0 / 60},
        {1, 2.0 / 60, 2, 2.0 / 60, 2.0 / 60},
        {1, 0.09, 5, 0.09, 0.09},  // 5.4 steps' worth: the cap
        {1, 3.0, 5, 0.1, 0.1},     // a long stall is clamped
        {2, 2.0 / 60, 4, 4.0 / 60, 2.0 / 60},
        {0.5f, 2.0 / 60, 1, 1.0 / 60, 2.0 / 60},
        {0, 0.05, 0, 0, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.timeScale << " x " << c.frameSeconds);
        World world;
        VirtualClock clock;
        FrameLoop loop(world, clock);
        loop.SetTimeScale(c.timeScale);
        loop.RunFrame();  // the first frame sets the starting point, and waits until the next is due
        int steps = 0;
        GameTime seen;
        auto physics = loop.Add(FramePhase::Physics, [&](const GameTime&) { ++steps; });
        auto update = loop.Add(FramePhase::Update, [&](const GameTime& time) { seen = time; });
        clock.Advance(c.frameSeconds - 1.0 / 60);
        loop.RunFrame();
        EXPECT_EQ(steps, c.steps);
        EXPECT_NEAR(seen.deltaTime, c.delta, 1e-6);
        EXPECT_NEAR(seen.unscaledDeltaTime, c.unscaledDelta, 1e-6);
    }
}

TEST_F(FrameLoopTest, RealFramesWaitForTheTargetRate) {
    loop.SetTargetFrameRate(30);
    double drawingTakes = 0.01;
    auto drawing = loop.Add(FramePhase::Drawing, [&](const GameTime&) { clock.Advance(drawingTakes); });
    loop.RunFrame();
    EXPECT_NEAR(clock.Monotonic(), 1.0 / 30, 1e-9);  // the rest of the frame's share is waited out
    clock.Advance(0.005);                            // time between frames counts in the next delta
    loop.RunFrame();
    EXPECT_NEAR(loop.time().unscaledDeltaTime, 1.0 / 30 + 0.005, 1e-6);
    EXPECT_NEAR(clock.Monotonic(), 2.0 / 30 + 0.005, 1e-9);
    drawingTakes = 0.05;  // a frame slower than the cap does not wait at all
    loop.RunFrame();
    EXPECT_NEAR(clock.Monotonic(), 2.0 / 30 + 0.055, 1e-9);
}

// A hurried loop runs its frames back to back, drawing in those that begin a target frame's time after the last drawn
// one; once the hurry is over, or ended, frames wait for their time again and each draws.
TEST_F(FrameLoopTest, HurriedFramesFollowAtOnceAndDrawAtTheTargetRate) {
    int drawn = 0;
    auto drawing = loop.Add(FramePhase::Drawing, [&](const GameTime&) { ++drawn; });
    auto working = loop.Add(FramePhase::Update, [&](const GameTime&) { clock.Advance(0.004); });
    loop.HurryFor(0.1);
    for (int i = 0; i < 10; ++i) loop.RunFrame();
    EXPECT_NEAR(clock.Monotonic(), 0.04, 1e-9);  // no frame waited
    EXPECT_EQ(loop.time().frameCount, 10);
    EXPECT_EQ(drawn, 2);  // the frames beginning at 0 and 0.02 s
    EXPECT_NEAR(loop.time().unscaledDeltaTime, 0.004, 1e-9);

    while (clock.Monotonic() < 0.1) loop.RunFrame();
    drawn = 0;
    loop.RunFrame();
    EXPECT_EQ(drawn, 1);
    const double before = clock.Monotonic();
    loop.RunFrame();
    EXPECT_NEAR(clock.Monotonic() - before, 1.0 / 60, 1e-9);  // waited out again

    loop.HurryFor(10);
    loop.EndHurry();
    loop.RunFrame();
    loop.RunFrame();
    EXPECT_EQ(drawn, 4);
    EXPECT_NEAR(clock.Monotonic() - before, 3.0 / 60, 1e-9);
}

// A hurry counts from the frame that asks for it, which is the first to follow at once, to the frame that ends it,
// which waits out its time again.
TEST_F(FrameLoopTest, AHurryCountsForTheWaitOfTheFrameThatAsksForOrEndsIt) {
    bool hurry = true;
    auto asking = loop.Add(FramePhase::Update, [&](const GameTime&) {
        clock.Advance(0.004);
        if (hurry) {
            loop.HurryFor(10);
        } else {
            loop.EndHurry();
        }
    });
    loop.RunFrame();
    EXPECT_NEAR(clock.Monotonic(), 0.004, 1e-9) << "the frame that asks for the hurry does not wait";
    loop.RunFrame();
    EXPECT_NEAR(clock.Monotonic(), 0.008, 1e-9);
    hurry = false;
    loop.RunFrame();
    EXPECT_NEAR(clock.Monotonic(), 0.008 + 1.0 / 60, 1e-9) << "the frame that ends it waits out its time";
}

TEST_F(FrameLoopTest, DrivenFramesAreExactlyOneSixtiethAndMoveTheClock) {
    loop.SetTargetFrameRate(30);
    int steps = 0;
    auto physics = loop.Add(FramePhase::Physics, [&](const GameTime&) { ++steps; });
    for (int i = 0; i < 600; ++i) loop.StepFrame();
    EXPECT_EQ(steps, 600);
    EXPECT_EQ(loop.time().frameCount, 600);
    EXPECT_NEAR(loop.time().unscaledTime, 10, 1e-3);
    EXPECT_NEAR(clock.Monotonic(), 10, 1e-3);
}

// A script that moves its node, spawns and destroys nodes at random, for the determinism test.
class Wanderer : public Script {
public:
    explicit Wanderer(std::mt19937& random) : random_(random) {}

protected:
    void OnFixedStep() override {
        std::uniform_real_distribution<float> step(-1, 1);
        node().SetLocalPosition(node().localPosition() + Vec3(step(random_), step(random_), 0));
    }
    void OnUpdate() override {
        const auto roll = random_() % 100;
        if (roll < 4 && world().nodeCount() < 200) {
            Node& child = node().AddChild("spawn" + std::to_string(random_() % 1000));
            child.AddScript<Wanderer>(random_);
        } else if (roll < 7 && node().childCount() > 0) {
            node().child(random_() % node().childCount()).Destroy();
        } else if (roll < 9 && node().childCount() > 1) {
            node().child(0).SetAsLastSibling();
        } else if (roll < 10 && node().childCount() > 0) {
            node().child(0).SetActive(!node().child(0).activeSelf());
        }
    }

private:
    std::mt19937& random_;
};

// The tree as text of names, order, flags and rounded positions, hashed.
std::size_t HashTree(const Node& node) {
    std::string text;
    std::function<void(const Node&)> write = [&](const Node& n) {
        const Vec3 p = n.position();
        text += n.name() + (n.activeSelf() ? "+" : "-") + std::to_string(std::lround(p.x * 1000)) + "," +
                std::to_string(std::lround(p.y * 1000)) + "(";
        for (std::size_t i = 0; i < n.childCount(); ++i) write(n.child(i));
        text += ")";
    };
    write(node);
    return std::hash<std::string>{}(text);
}

std::size_t RunGame(unsigned seed, int speedChangeFrame) {
    std::mt19937 random(seed);
    World world;
    VirtualClock clock;
    FrameLoop loop(world, clock);
    Node& scene = world.CreateScene("Race");
    for (int i = 0; i < 5; ++i) world.CreateNode("car" + std::to_string(i)).AddScript<Wanderer>(random);
    for (int frame = 0; frame < 600; ++frame) {
        if (frame == speedChangeFrame) loop.SetTimeScale(0.5f);
        loop.StepFrame();
    }
    return HashTree(scene);
}

TEST(FrameLoopDeterminism, TheSameSeedAndInputGiveTheSameFrames) {
    const std::size_t first = RunGame(7, 300);
    EXPECT_EQ(RunGame(7, 300), first);
    EXPECT_NE(RunGame(8, 300), first);
    EXPECT_NE(RunGame(7, 200), first);
}

}  // namespace
}  // namespace engine

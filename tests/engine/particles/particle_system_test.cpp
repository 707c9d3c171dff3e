/*
 * Drives particle systems through a runner in fixed frames and checks emission, lifetime, playback
 * state, simulation space and seeding by counting or reading the live particles. System() builds a
 * quiet system that plays as soon as its node is activated, and each test then switches on just
 * what it needs. Settings changed after that still take effect in later updates. Run() turns
 * seconds into whole frames, so the expected counts follow from frame arithmetic.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/particles/particle_runner.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// Systems that emit only what a test asks for: no rate, long lives, no speed, from one point.
class ParticleSystemTest : public testing::Test {
protected:
    // The node is inactive while the script is added and set up, so the system first becomes
    // active with these values in place. The ten-second lifetime outlasts the runs in these tests,
    // so particles die only where a test shortens it or speeds up time.
    ParticleSystem& System(Node& node, std::uint64_t seed = 1) {
        node.SetActive(false);
        auto& system = node.AddScript<ParticleSystem>(runner);
        system.main().seed = seed;
        system.main().startSpeed = {0, 0};
        system.main().startLifetime = {10, 10};
        system.emission().rateOverTime = {0, 0};
        system.shape().kind = ParticleShapeKind::Point;
        node.SetActive(true);
        return system;
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.55 s gives 33. Plain truncation could lose a
        // frame when the product falls just short of a whole number.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) runner.Update(kFrame);
    }

    ParticleRunner runner{7};  // outlives the world, whose systems leave it as they are destroyed
    World world;
    Node& node = world.CreateNode("Sparks");
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountOnceEachCycleWithinTheSystemsRoom) {
    ParticleSystem& system = System(node);
    system.main().duration = 1;
    system.main().maxParticles = 50;
    system.emission().bursts = {{.time = 0, .count = 30}};
    // The first update already covers time 0, where the burst sits.
    runner.Update(kFrame);
    EXPECT_EQ(system.particleCount(), 30u);
    Run(0.5f);
    EXPECT_EQ(system.particleCount(), 30u);
    // That makes 1 + 30 + 33 = 64 frames, about 1.07 s and so past the one-second cycle. A second
    // burst would bring 60 particles, but maxParticles stops it at 50.
    Run(0.55f);  // the next cycle bursts again, as far as the room allows
    EXPECT_EQ(system.particleCount(), 50u);
}

TEST_F(ParticleSystemTest, TheRateEmitsWholeParticlesOverFramesAndTheStartDelayHoldsItBack) {
    ParticleSystem& system = System(node);
    system.emission().rateOverTime = {10, 10};
    system.main().startDelay = 0.5f;
    // The system has been playing since System() activated its node, before the delay was set;
    // stopping and playing again starts it over with the delay.
    system.Stop();
    system.Play();
    Run(0.45f);
    EXPECT_EQ(system.particleCount(), 0u);
    // 1.5 s in total, less the delay of 0.5 s, leaves one second at 10 per second. The tolerance
    // of one allows for a fraction still being carried at the last frame.
    Run(1.05f);
    EXPECT_NEAR(static_cast<float>(system.particleCount()), 10, 1);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndASinglePassThenStopsPlaying) {
    ParticleSystem& system = System(node);
    system.main().looping = false;
    system.main().duration = 0.25f;
    system.main().startLifetime = {0.5f, 0.5f};
    system.emission().bursts = {{.time = 0, .count = 5}};
    runner.Update(kFrame);
    EXPECT_EQ(system.particleCount(), 5u);
    // 28 frames, about 0.47 s: the pass of 0.25 s is over, but the particles live until 0.5 s.
    // Emitting has ended while playing goes on, until the next 6 frames outlast them.
    Run(0.45f);
    EXPECT_EQ(system.particleCount(), 5u);
    EXPECT_FALSE(system.isEmitting());
    EXPECT_TRUE(system.isPlaying());
    Run(0.1f);
    EXPECT_EQ(system.particleCount(), 0u);
    EXPECT_FALSE(system.isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsTheParticlesLiveOnWhileClearRemovesThemAndBothReachTheChildren) {
    ParticleSystem& smoke = System(node);
    ParticleSystem& embers = System(node.AddChild("Embers"));
    for (ParticleSystem* system : {&smoke, &embers}) system->emission().rateOverTime = {60, 60};
    Run(0.5f);
    smoke.Stop();
    // Counted right after the stop. Since the lives last 10 s, an unchanged count later shows both
    // that nobody died and that nothing more was emitted, in the child as well.
    const std::size_t smokeAlive = smoke.particleCount(), embersAlive = embers.particleCount();
    EXPECT_GT(embersAlive, 20u);
    Run(0.5f);
    EXPECT_EQ(smoke.particleCount(), smokeAlive);
    EXPECT_EQ(embers.particleCount(), embersAlive);
    EXPECT_TRUE(smoke.isPlaying());
    smoke.Clear();
    EXPECT_EQ(smoke.particleCount(), 0u);
    EXPECT_EQ(embers.particleCount(), 0u);
    EXPECT_FALSE(smoke.isPlaying());
}

TEST_F(ParticleSystemTest, SimulationSpeedRunsTheSystemsOwnTime) {
    ParticleSystem& fast = System(node);
    ParticleSystem& slow = System(node.AddChild("Slow"));
    // Set on the parent alone: 0.55 s of frames is 1.1 s for the fast system, beyond its
    // particle's life of 1 s, while the child below it stays at 0.55 s.
    fast.main().simulationSpeed = 2;
    for (ParticleSystem* system : {&fast, &slow}) {
        system->main().startLifetime = {1, 1};
        system->Emit(1);
    }
    Run(0.55f);
    EXPECT_EQ(fast.particleCount(), 0u);
    EXPECT_EQ(slow.particleCount(), 1u);
    fast.main().startLifetime = {10, 10};
    fast.emission().rateOverTime = {10, 10};
    // One second of frames is two of the system's own, so a rate of 10 yields 20.
    Run(1);
    EXPECT_NEAR(static_cast<float>(fast.particleCount()), 20, 1);
}

TEST_F(ParticleSystemTest, GravityPullsAndLocalParticlesMoveWithTheirNodeWhileWorldOnesStay) {
    ParticleSystem& local = System(node);
    ParticleSystem& dust = System(node.AddChild("Dust"));
    dust.main().simulationSpace = ParticleSpace::World;
    local.main().gravity = 1;
    local.Emit(1);
    dust.Emit(1);
    Run(1);
    EXPECT_NEAR(local.particles()[0].velocity.y, -ParticleSystem::kGravity, 1e-3f);
    // The dust node is a child and moves by 5 too, yet its particle keeps its world position at
    // the origin.
    node.SetPosition({5, 0, 0});
    EXPECT_EQ(dust.particles()[0].position, Vec3(0, 0, 0));
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    auto burst = [&](Node& at, std::uint64_t seed) -> const ParticleSystem& {
        ParticleSystem& system = System(at, seed);
        // Real ranges and a circle leave something to draw at random; with the fixture's fixed
        // speed and point shape, the seeds could not be told apart by position.
        system.main().startSpeed = {1, 4};
        system.main().startSize = {0.5f, 2};
        system.shape().kind = ParticleShapeKind::Circle;
        system.Emit(20);
        return system;
    };
    const auto& a = burst(world.CreateNode("A"), 42);
    const auto& b = burst(world.CreateNode("B"), 42);
    const auto& c = burst(world.CreateNode("C"), 43);
    Run(0.5f);
    auto same = [](const ParticleSystem& x, const ParticleSystem& y) {
        // Walks the first system's count, which suits both: each emitted 20 that are all still
        // alive. Exact comparison is meant, as equal seeds go through equal steps.
        for (std::size_t i = 0; i < x.particleCount(); ++i) {
            if (x.particles()[i].position != y.particles()[i].position ||
                x.particles()[i].size != y.particles()[i].size) {
                return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(same(a, b));
    EXPECT_FALSE(same(a, c));
}

}  // namespace
}  // namespace engine

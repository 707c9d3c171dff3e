/*
 * Checks the helpers that speed up, stop, reset and replay the effects below a node, using one
 * glow with a clip, a live particle child and a switched-off one. The fixture owns the runners and
 * steps them by hand, so time passes just inside Run. A test calls a helper on the root node and
 * then reads the result from the components, which the fixture keeps as pointers.
 */
#include "modules/framework/utilities/animation_extensions.h"

#include <gtest/gtest.h>

#include "engine/animation/clip_animation.h"
#include "engine/particles/particle_runner.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace modules::general {
namespace {

// A pickup glow: a pulsing node with sparkles below it, and a hidden trail of sparkles that must not be touched.
class AnimationExtensionsTest : public testing::Test {
protected:
    AnimationExtensionsTest() {
        // The node stays inactive while it is assembled, so it goes live at the end of the
        // constructor with its clip and particle settings already in place.
        glow.SetActive(false);
        pulse = &glow.AddScript<engine::ClipAnimation>(animations);
        engine::AnimationClip clip;
        clip.name = "pulse";
        clip.duration = 1;
        // The scale doubles as a clock for the clip: it grows from 1 to 3 in one second, so 2
        // means half a second has played.
        clip.nodes.push_back({.path = "", .scale = {{0, {1, 1}}, {1, {3, 3}}}});
        pulse->SetClips({clip});
        sparkles = &Sparkles(glow.AddChild("Sparkles"));
        engine::Node& trail = glow.AddChild("Trail");
        hidden = &Sparkles(trail);
        trail.SetActive(false);
        glow.SetActive(true);
    }

    engine::ParticleSystem& Sparkles(engine::Node& node) {
        auto& system = node.AddScript<engine::ParticleSystem>(particles);
        // Ten seconds is longer than any test here runs, so a falling particle count can't come
        // from particles dying of age.
        system.main().startLifetime = {10, 10};
        system.emission().rateOverTime = {60, 60};
        return system;
    }
    void Run(float seconds) {
        // The cast drops part frames: 0.25 s gives 15 steps and 0.5 s gives 30.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            animations.Update(1.0f / 60);
            particles.Update(1.0f / 60);
        }
    }

    engine::World world;
    engine::AnimationRunner animations;
    engine::ParticleRunner particles;
    // This reference is bound from world, so world has to be declared before it.
    engine::Node& glow = world.CreateNode("Glow");
    engine::ClipAnimation* pulse = nullptr;
    engine::ParticleSystem* sparkles = nullptr;
    engine::ParticleSystem* hidden = nullptr;
};

TEST_F(AnimationExtensionsTest, SpeedReachesTheActiveAnimationsAndParticleSystemsOnly) {
    GameObjectAnimationExtension::SpeedFX(glow, 2);
    EXPECT_EQ(pulse->speed(), 2);
    EXPECT_EQ(sparkles->main().simulationSpeed, 2);
    EXPECT_EQ(hidden->main().simulationSpeed, 1);
}

TEST_F(AnimationExtensionsTest, ResettingTheAnimationShowsItsFirstFrameStandingStill) {
    Run(0.5f);
    GameObjectAnimationExtension::ResetAnimationToStart(glow);
    // Half a second of play had brought the scale to about 2, so 1 shows that the first frame was
    // applied to the node.
    EXPECT_FLOAT_EQ(glow.localScale().x, 1);
    EXPECT_FALSE(pulse->isPlaying());
}

TEST_F(AnimationExtensionsTest, StopKeepsOrClearsTheParticlesAndPlayAndResetStartAgain) {
    Run(0.5f);
    GameObjectAnimationExtension::StopFX(glow, /*cleanup=*/false);
    const std::size_t alive = sparkles->particleCount();
    EXPECT_GT(alive, 0u);
    Run(0.25f);
    EXPECT_EQ(sparkles->particleCount(), alive);
    EXPECT_FALSE(pulse->isPlaying());

    GameObjectAnimationExtension::PlayFX(glow);
    EXPECT_TRUE(sparkles->isEmitting());
    EXPECT_TRUE(pulse->isPlaying());
    GameObjectAnimationExtension::StopFX(glow, /*cleanup=*/true);
    EXPECT_EQ(sparkles->particleCount(), 0u);

    Run(0.25f);
    GameObjectAnimationExtension::ResetFX(glow);
    EXPECT_EQ(sparkles->particleCount(), 0u);
    EXPECT_TRUE(sparkles->isEmitting());
    Run(0.5f);
    // Thirty steps of 1/60 s reach the middle of the clip, 1 + 2 * 0.5 = 2. One frame moves the
    // scale by about 0.033, so the tolerance allows a slip of a single frame.
    EXPECT_NEAR(glow.localScale().x, 2, 0.05f) << "the pulse played again from its start";
}

}  // namespace
}  // namespace modules::general

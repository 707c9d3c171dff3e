/*
 * Plays the start animations, slipping wheels, an exhaust shot and a rough engine, on a settled
 * car and checks what they leave on its springs, forces, effects and sounds. Each test takes its
 * parts from the car's own script, plays the animation, runs the world for part of its course,
 * then stops it and checks that the car is as it was before. Effects and sounds are found by
 * searching the shared contexts for entities with the right asset name.
 */
#include "game/race/views/car_start_animations.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/physics/constant_force.h"
#include "engine/physics/joint.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/sound/sound_service.h"
#include "game/data/sound/sounds_data.h"
#include "game/model/sound.h"
#include "tests/game/race/views/car_view_fixture.h"

namespace game {
namespace {

// The start animations on a real car's rig, with the game's sounds.
class CarStartAnimationsTest : public CarViewTest {
protected:
    CarStartAnimationsTest() {
        // The member services are constructed before this body runs, so the sound types are
        // registered after SoundService exists but before a test plays a clip.
        RegisterSoundDataTypes(engine::Types());
        node_ = &MakeCar(CarType::SuperA, {0, 0, 0});
        Run(1);
    }

    CarEntity& car() { return *cars_.front(); }
    Contexts& contexts() { return Contexts::sharedInstance(); }
    const CarStartAnimationBehaviour& script() const { return *node_->GetScript<CarStartAnimationBehaviour>(); }
    // The live effect entities of that template.
    std::vector<CarEntity*> Effects(const char* path) {
        std::vector<CarEntity*> found;
        std::vector<engine::ecs::Ref<CarEntity>> buffer;
        for (const auto& e : contexts().car->GetEntities(buffer)) {
            // Entities already marked destroyed are left out, which lets a test see an effect as
            // gone right after Destroy, without running the world.
            if (e->hasAsset() && e->asset().name == path && !e->isDestroyed()) found.push_back(e.get());
        }
        return found;
    }
    bool Played(const std::string& clip) {
        std::vector<engine::ecs::Ref<SoundEntity>> buffer;
        for (const auto& s : contexts().sound->GetEntities(buffer)) {
            // The handler has to be this car, so the same clip played for another entity does not
            // count.
            if (s->hasAsset() && s->asset().name == clip && s->hasHandler() && s->handler().value.get() == &car()) {
                return true;
            }
        }
        return false;
    }

    // Declared before sounds_, which is constructed from it; members are initialised in this
    // order.
    PrefsService prefs_{contexts()};
    SoundService sounds_{contexts(), prefs_};
    engine::Node* node_ = nullptr;
};

TEST_F(CarStartAnimationsTest, SlippingWheelsSmokeAtTheirPointsSquatTheTailAndBurstAwayAtTheGo) {
    const auto& spring = *script().suspensionBack;
    const float rest = spring.distance();
    SlipWheels slip(tweens_, sounds_, *contexts().car, script().positionsVfxSmokeWheels,
                    script().patentsWheelRotationElements, script().suspensionBack, car());
    slip.Play();
    Run(0.2f);
    EXPECT_TRUE(Played("Race/Smoke"));
    EXPECT_NEAR(spring.distance(), rest * 0.8f, 1e-4f);
    const auto starts = Effects(SlipWheels::PathWheelsSmokeVfxStartPrefab);
    // An ASSERT, because the loop below indexes both entries.
    ASSERT_EQ(starts.size(), 2u);
    node_->SetPosition({3, 0, 0});
    Run(0.1f);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(starts[i]->position().value.x, script().positionsVfxSmokeWheels[i]->position().x, 1e-4f);
    }

    slip.Stop();
    // Checked with no run in between: Stop itself restores the spring and creates the bursts.
    EXPECT_NEAR(spring.distance(), rest, 1e-4f);
    EXPECT_EQ(Effects(SlipWheels::PathWheelsSmokeVfxBurstPrefab).size(), 2u);
    // The fades add up to 3 s, so the bursts are still there at 2.9 s and gone at 3.1 s.
    Run(2.9f);
    EXPECT_EQ(Effects(SlipWheels::PathWheelsSmokeVfxBurstPrefab).size(), 2u) << "fading for 1 s and 2 s";
    Run(0.2f);
    EXPECT_TRUE(Effects(SlipWheels::PathWheelsSmokeVfxStartPrefab).empty());
    EXPECT_TRUE(Effects(SlipWheels::PathWheelsSmokeVfxBurstPrefab).empty());
}

TEST_F(CarStartAnimationsTest, AnExhaustShotStoppedAndThenDestroyedGoesAtOnce) {
    ExhaustPipeShot shot(tweens_, sounds_, *contexts().car, script().speedEmitter, car());
    shot.Play();
    Run(0.1f);
    EXPECT_TRUE(Played("Race/StartTurbo"));
    ASSERT_EQ(Effects(ExhaustPipeShot::PathShotVfxPrefab).size(), 1u);
    shot.Stop();
    Run(0.5f);
    EXPECT_EQ(Effects(ExhaustPipeShot::PathShotVfxPrefab).size(), 1u) << "still fading";
    shot.Destroy();
    EXPECT_TRUE(Effects(ExhaustPipeShot::PathShotVfxPrefab).empty());
}

TEST_F(CarStartAnimationsTest, ARoughEnginePulsesTheBodyPausesInItsRhythmAndGivesTheForceBack) {
    engine::ConstantForce& force = *script().bodyRoot;
    // Saved before the engine starts, as the pulses overwrite the force's x.
    const engine::Vec2 pull = force.force();
    WorkEngine engine(tweens_, script().bodyRoot, {5, -5}, {{0.5f, 0.3f}});
    engine.Play();
    std::vector<float> pushes;
    // 24 steps are 0.4 s, which ends before the pause at 0.5 s. The further 0.2 s lands at 0.6 s,
    // inside the pause that lasts until 0.8 s.
    for (int step = 0; step < 24; ++step) {
        Run(1.0f / 60);
        pushes.push_back(force.force().x);
    }
    EXPECT_NE(std::find(pushes.begin(), pushes.end(), 5.0f), pushes.end());
    EXPECT_NE(std::find(pushes.begin(), pushes.end(), -5.0f), pushes.end());
    EXPECT_EQ(force.force().y, pull.y) << "the pulses keep the car's pull to the road";
    Run(0.2f);
    EXPECT_FALSE(force.enabled()) << "paused at 0.5 s for 0.3 s";
    engine.Stop();
    // Runs on to 1.1 s, past the end of the interrupted pause, to show that no pulse or pause
    // comes back after Stop.
    Run(0.5f);
    EXPECT_TRUE(force.enabled()) << "stopped in a pause, the car keeps its pull to the road";
    EXPECT_EQ(force.force(), pull);
}

}  // namespace
}  // namespace game

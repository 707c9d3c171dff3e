/*
 * Feeds numbers to the effectors that turn a value into particle settings, and reads the settings
 * back. OnValue writes straight into the system it is given, so no frame has to run between the
 * call and the check. The fixture makes one particle system for each test, and effectors called in
 * turn on it leave their results side by side. The last test covers the saving and restoring of
 * emission around VfxService's zeroing.
 */
#include "game/race/views/vfx_value_effectors.h"

#include "game/core/views/vfx_service.h"
#include "game/race/views/vfx_emission_views.h"

#include <gtest/gtest.h>

#include "engine/particles/particle_runner.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace game {
namespace {

class VfxValueEffectorsTest : public ::testing::Test {
protected:
    // The runner outlives the world, whose particle systems leave it as they go.
    engine::ParticleRunner runner_;
    engine::World world_;
    // The node in world_ owns the system and this is just a reference to it. Its initialiser uses
    // both members above, so it must stay declared after them.
    engine::ParticleSystem& system_ = world_.CreateNode("Sparks").AddScript<engine::ParticleSystem>(runner_);
};

TEST_F(VfxValueEffectorsTest, BurstsTakeTheWholePartOfTheClampedScaledValue) {
    system_.emission().bursts = {{0, 3, 1, 0}, {0.5f, 3, 1, 0}};
    VfxValueBurstsEffector bursts;
    bursts.multiplier = {0.5f, 10};
    // The value is scaled by 0.5 first, then held between 0 and 10, then cut to a whole number: 13
    // gives 6.5 and so 6, -3 gives -1.5 and so 0, and 40 gives 20 and so 10.
    for (auto [value, count] : {std::pair{13.0f, 6}, std::pair{-3.0f, 0}, std::pair{40.0f, 10}}) {
        bursts.OnValue(system_, value);
        for (const auto& burst : system_.emission().bursts) EXPECT_EQ(burst.count, count) << value;
    }
}

TEST_F(VfxValueEffectorsTest, EachEffectorSetsItsOwnSetting) {
    VfxValueLifetimeEffector lifetime;
    lifetime.multiplier = {1, 5};
    // The lifetime is set as a narrow range and not as a single number: 2 becomes 2 to 2.1.
    lifetime.OnValue(system_, 2);
    EXPECT_FLOAT_EQ(system_.main().startLifetime.min, 2);
    EXPECT_FLOAT_EQ(system_.main().startLifetime.max, 2.1f);

    VfxValueStartSpeedEffector speed;
    // Each lerp pairs an output with an input, twice: 1 at 0 and 3 at 10. The value 5 lies
    // halfway, so the lowest speed is 2, and the highest, running from 2 to 6, is 4.
    speed.minLerp = {1, 0, 3, 10};
    speed.maxLerp = {2, 0, 6, 10};
    speed.OnValue(system_, 5);
    EXPECT_FLOAT_EQ(system_.main().startSpeed.min, 2);
    EXPECT_FLOAT_EQ(system_.main().startSpeed.max, 4);

    VfxValueVelocityEffector velocity;
    velocity.clamp = {-4, 4};
    velocity.speedRatio = 2;
    velocity.axis = {0, 1, 0};
    // The ratio comes before the clamp: 3 * 2 is 6, held at 4. Clamping first would let 6 through.
    velocity.OnValue(system_, 3);
    EXPECT_FLOAT_EQ(system_.overLifetime().velocityY.min, 4) << "held at its top";
    EXPECT_FLOAT_EQ(system_.overLifetime().velocityX.max, 0) << "only the named axis";
    velocity.axis = {0, 0, 0};
    // With an axis in place this would write -4, so the 4 left from the call before shows that
    // nothing was written.
    velocity.OnValue(system_, -3);
    EXPECT_FLOAT_EQ(system_.overLifetime().velocityY.min, 4) << "no axis, no change";

    VfxValueShapeRotationEffector rotation;
    rotation.clamp = {-90, 90};
    rotation.axis = {0, 0, 1};
    rotation.OnValue(system_, 30);
    EXPECT_FLOAT_EQ(system_.shape().rotation.z, 30);
}

TEST_F(VfxValueEffectorsTest, TheTiltIsTheAngleFromTheHorizontalSignedByTheSide) {
    // On the left side the tilt is 180 less the angle: 135 gives 45 and 225 gives -45. On the
    // right an angle past 270 counts back from 360, so 315 gives -45. Straight up, 90, gives 0.
    struct Case {
        float degrees, tilt;
    } const cases[] = {{45, 45}, {135, 45}, {225, -45}, {315, -45}, {90, 0}, {0, 0}, {10, 10}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(VfxSideAbsoluteRotation2dValueBehaviour::TiltOf(c.degrees), c.tilt) << c.degrees;
}

TEST_F(VfxValueEffectorsTest, AStoppedEffectGetsItsEmissionBackWhenItsViewReturnsToItsPool) {
    system_.emission().rateOverTime = {8, 12};
    system_.emission().bursts = {{0, 5, 1, 0}};
    const std::vector<engine::ParticleSystem*> systems{&system_};
    // The export has to come before the zeroing, as it takes down the values to put back. Each
    // saved record also knows its own system, so Apply needs no argument.
    const auto saved = VfxEmissionDef::ExportEmissions(systems);
    VfxService::SetZeroEmission(systems);
    EXPECT_EQ(system_.emission().rateOverTime.max, 0);
    EXPECT_EQ(system_.emission().bursts.front().count, 0);
    for (const auto& emission : saved) emission.Apply();
    EXPECT_EQ(system_.emission().rateOverTime.min, 8);
    EXPECT_EQ(system_.emission().rateOverTime.max, 12);
    EXPECT_EQ(system_.emission().bursts.front().count, 5);
}

}  // namespace
}  // namespace game

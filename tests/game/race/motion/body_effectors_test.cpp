/*
 * Runs jump and roll effects on a physics body and measures the height, angle and time they
 * produce. Each effect is a motion entity that carries its car, its card and an effector; five
 * systems handle it in every fixed step until it is flagged as destroyed. The fixture works on the
 * shared contexts, where its systems and test helpers meet. The first test checks the turn
 * arithmetic alone, and the last uses contexts of its own to check how ability trails are cut
 * short.
 */
#include "game/race/motion/body_effectors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/base/scoped_install.h"
#include "engine/physics/rigid_body.h"
#include "game/abilities/cars_ability_service.h"
#include "game/core/utilities/game_tweens.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/perks/perks.h"
#include "game/model/ability.h"
#include "game/model/motion.h"
#include "game/model/perk.h"
#include "game/race/motion/body_effector_systems.h"
#include "game/race/motion/motion_state_systems.h"
#include "game/types/card_type.h"
#include "game/types/perk_type.h"
#include "tests/game/race/views/car_view_fixture.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

TEST(BoomJumpBodyEffectorTest, TurnsCountFromTheWholeTurnNearestTheBody) {
    // The switch comes at half a turn: 179 stays with 0, 180 goes to 360, and 370 is 10 past 360.
    // Negative angles do not mirror this: -200 expects 0, while 200 expects 360.
    const struct {
        float degrees, base;
    } cases[] = {{10, 0}, {179, 0}, {180, 360}, {200, 360}, {370, 360}, {-200, 0}, {-10, 0}};
    for (const auto& c : cases) EXPECT_EQ(BoomJumpBodyEffector::BaseTurn(c.degrees), c.base) << c.degrees;
}

// Body effects on a real car on the road, with the race's body-effector systems run in each fixed step as the race
// runs them.
class BodyEffectorsTest : public CarViewTest {
protected:
    BodyEffectorsTest() {
        time_.delta = 1.0f / 60;
        // The tests expect these numbers back: a jump lasts 1.2 s, rises by 2 and tips 20 degrees
        // each way.
        jump_.duration = 1.2f;
        jump_.height = 2;
        jump_.angle = 20;
        jump_.upProgress = 0.5f;
        jump_.upEase = jump_.downEase = engine::Ease::Linear;
        roll_.duration = 1;
        roll_.height = 1;
        roll_.angle = 360;
        roll_.upCurve = roll_.downCurve = roll_.rotationCurve = engine::Ease::Linear;
        car_ = &MakeCar(CarType::SuperA, {0, 0, 0});
        // Gives the new car two seconds to settle before the effect systems join the loop, so
        // heights are measured from rest.
        Run(2);
        // The stop system runs last, so an effector flagged earlier in a step can be stopped in
        // that same step. The roll test expects the car's mark to be gone one step after its car
        // is destroyed.
        steps_ = loop_.Add(engine::FramePhase::FixedStep, [this](const engine::GameTime&) {
            limit_.Execute();
            start_.Execute();
            update_.Execute();
            destroyByHandler_.Execute();
            stop_.Execute();
        });
    }

    MotionEntity& Effector(std::shared_ptr<IBodyEffector> effector, CarEntity& car, CardType card) {
        MotionEntity& entity = contexts().motion->CreateEntity();
        entity.AddHandler(engine::ecs::Ref<CarEntity>(car));
        entity.AddCard(card);
        // Added last, so the car and the card are already there for a system that reacts to the
        // effector.
        entity.AddBodyEffector(std::move(effector));
        return entity;
    }
    MotionEntity& Jump(CarEntity& car) {
        // The jump takes the perk context because perks of its car can change its duration.
        return Effector(std::make_shared<BoomJumpBodyEffector>(jump_, *contexts().perk), car, CardType::BoomJump);
    }
    MotionEntity& Roll(CarEntity& car) {
        return Effector(std::make_shared<RollBodyEffector>(roll_), car, CardType::Roll);
    }
    void GivePerk(CarEntity& car, const BoomJumpRangePerk& perk) {
        PerkEntity& entity = contexts().perk->CreateEntity();
        // The perk is passed by address, so the caller's object has to outlive the jump that reads
        // it.
        entity.AddPerk(PerkType::BoomJumpRange, &perk);
        entity.AddHandler(engine::ecs::Ref<CarEntity>(car));
    }
    // Runs until the effector ends; its seconds.
    float RunUntilDone(const MotionEntity& effector, float limit = 5) {
        float seconds = 0;
        // The limit makes an effector that never ends return about 5 s and fail the comparison,
        // where the loop would otherwise hang.
        while (!effector.isDestroyed() && seconds < limit) {
            Run(1.0f / 60);
            seconds += 1.0f / 60;
        }
        return seconds;
    }
    Contexts& contexts() { return Contexts::sharedInstance(); }
    CarEntity& player() { return *cars_.front(); }
    engine::RigidBody& body() { return *car_->Find("Body")->GetScript<engine::RigidBody>(); }

    testsupport::StepTime time_;
    BoomJumpAbilityInfo jump_;
    RollAbilityInfo roll_;
    // Declared ahead of the systems, so the tween runner is installed before they are built and
    // stays until they are gone.
    engine::ScopedInstall<engine::TweenRunner*> tweensInstalled_{&GameTweens::Use, &tweens_};
    BodyEffectorsLimitSystem limit_{contexts()};
    BodyEffectorsStartSystem start_{contexts()};
    BodyEffectorsUpdateSystem update_{contexts(), time_};
    DestroyMotionEffectorsByHandlerSystem destroyByHandler_{contexts()};
    BodyEffectorStopSystem stop_{contexts()};
    engine::Node* car_ = nullptr;
    // Declared after the systems its callback uses, so it is destroyed before them.
    engine::Connection steps_;
};

TEST_F(BodyEffectorsTest, ABoomJumpThrowsTheBodyUpTipsItBothWaysAndEndsOnItsOwn) {
    const float ground = body().position().y;
    MotionEntity& jump = Jump(player());
    float highest = ground, mostBack = 0, mostForward = 0;
    float seconds = 0;
    while (!jump.isDestroyed() && seconds < 3) {
        Run(1.0f / 60);
        seconds += 1.0f / 60;
        highest = std::max(highest, body().position().y);
        // Folds the rotation into -180 to 180, so a forward tip read as 340 counts as -20 and not
        // as a huge backward one.
        const float angle = std::remainder(body().rotation(), 360.0f);
        mostBack = std::max(mostBack, angle);
        mostForward = std::min(mostForward, angle);
    }
    EXPECT_NEAR(seconds, 1.2f, 0.05f);
    EXPECT_NEAR(highest - ground, 2, 0.2f);
    EXPECT_NEAR(mostBack, 20, 1.5f) << "tips to +angle first";
    EXPECT_NEAR(mostForward, -20, 1.5f) << "then to -angle";
    EXPECT_FALSE(jump.hasMotionTimeScaleListener()) << "lets go of its entity";
}

TEST_F(BodyEffectorsTest, ARangePerkOfTheJumpersOwnCarLengthensTheJump) {
    BoomJumpRangePerk longer;
    longer.durationModifier = 0.5f;
    BoomJumpRangePerk other;
    other.durationModifier = 3;
    CarEntity& rival = contexts().car->CreateEntity();
    GivePerk(rival, other);
    GivePerk(player(), longer);
    // The modifier adds seconds: 1.2 + 0.5 = 1.7, where a factor of 1.5 would give 1.8. Counting
    // the rival's perk as well would give 4.7.
    EXPECT_NEAR(RunUntilDone(Jump(player())), 1.7f, 0.05f);
}

TEST_F(BodyEffectorsTest, ANewerJumpStopsTheOlderOneAndAHalfTimeScaleDoublesItsLength) {
    MotionEntity& first = Jump(player());
    Run(0.3f);
    MotionEntity& second = Jump(player());
    second.AddTimeScale(0.5f);
    Run(1.0f / 60);
    EXPECT_TRUE(first.isDestroyed());
    EXPECT_FALSE(second.isDestroyed());
    // At half speed 1.2 s becomes 2.4 s. One step has already run, which the wider tolerance
    // allows for.
    EXPECT_NEAR(RunUntilDone(second), 2.4f, 0.1f);
}

TEST_F(BodyEffectorsTest, ARollMarksTheCarForItsWholeTurnAndADestroyedCarStopsIt) {
    MotionEntity& roll = Roll(player());
    Run(1.0f / 60);
    EXPECT_TRUE(player().isRoll());
    // Read after the first step, when the roll may already have turned the body. At 360 degrees a
    // second a step is 6 degrees, so the tolerance of 12 below covers two.
    const float start = body().rotation();
    EXPECT_NEAR(RunUntilDone(roll), 1, 0.05f);
    EXPECT_FALSE(player().isRoll());
    EXPECT_NEAR(body().rotation() - start, 360, 12) << "one whole turn";

    MotionEntity& again = Roll(player());
    Run(0.3f);
    ASSERT_TRUE(player().isRoll());
    // The roll is only 0.3 s into its 1 s, so its end in the next step can only come from the car.
    player().isDestroyed(true);
    Run(1.0f / 60);
    EXPECT_TRUE(again.isDestroyed());
    EXPECT_FALSE(player().isRoll());
}

TEST_F(BodyEffectorsTest, AnEffectorStartsOnce) {
    auto jump = std::make_shared<BoomJumpBodyEffector>(jump_, *contexts().perk);
    MotionEntity& entity = Effector(jump, player(), CardType::BoomJump);
    // This step lets the start system start the effector, so the direct call below is the second
    // start.
    Run(1.0f / 60);
    EXPECT_THROW(jump->Start(entity, body()), std::logic_error);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST(RemoveAbilityTrailsByMotionEdgeTest, ACarHeldAtAnEndOfTheRowCutsItsSlamAndFlashTrailsShort) {
    Contexts contexts;
    CarsAbilityService abilities(contexts);
    RemoveAbilityTrailsByMotionEdgeSystem system(contexts, abilities);
    system.ActivateReactiveSystems();
    CarEntity& car = contexts.car->CreateEntity();
    CarEntity& other = contexts.car->CreateEntity();
    // The trails differ only in car and card, and each has 2 s left, so a changed time shows which
    // ones the system picked.
    const auto trail = [&](CarEntity& handler, CardType type) -> AbilityEntity& {
        AbilityEntity& ability = contexts.ability->CreateEntity();
        ability.AddHandler(engine::ecs::Ref<CarEntity>(handler));
        ability.AddCard(type);
        ability.AddAbilityTrail(type);
        ability.AddTimeRemaining(2);
        return ability;
    };
    AbilityEntity& slam = trail(car, CardType::TurboSlam);
    AbilityEntity& flash = trail(car, CardType::Flash);
    AbilityEntity& turbo = trail(car, CardType::Turbo);
    AbilityEntity& othersSlam = trail(other, CardType::TurboSlam);
    // This component is what the system reacts to; it is added after activation and to one car
    // only.
    car.AddMotionEdgeDamping(0, 1, {0, 0}, nullptr);
    system.Execute();
    // The time left drops from 2 s to 0.3 s, and the flag has the trail destroyed when that runs
    // out.
    for (AbilityEntity* cut : {&slam, &flash}) {
        EXPECT_FLOAT_EQ(cut->timeRemaining().value, 0.3f);
        EXPECT_TRUE(cut->isDestroyOnTimeRemainingRemove());
    }
    // One kept trail has the right car but another card, the other the right card but another car,
    // so both have to match.
    for (AbilityEntity* kept : {&turbo, &othersSlam}) {
        EXPECT_FLOAT_EQ(kept->timeRemaining().value, 2);
        EXPECT_FALSE(kept->isDestroyOnTimeRemainingRemove());
    }
}

}  // namespace
}  // namespace game

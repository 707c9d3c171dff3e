/*
 * Checks a car's rig of body, wheels, tyres and plate against a running physics world, from its
 * assembly to how it stands, rolls, is pulled back and is thrown about as a wreck. The tests build
 * a car or wreck through the fixture, run the world for a number of seconds and then read
 * positions off the rig's nodes and bodies by path. Where an entity drives the view, its
 * components are set first, then the event systems are executed, and the result is read
 * afterwards. Tolerances are loose where the physics has to settle and tight where a value is
 * simply computed.
 */
#include "game/race/views/car_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/particles/particle_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/views/asset_paths.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/enumerations.h"
#include "game/race/views/car_physics_views.h"
#include "game/types/car_vfx_type.h"
#include "tests/game/race/views/car_view_fixture.h"

namespace game {
namespace {

// Throws on a wrong path instead of returning null, so a renamed node fails the test with the path
// in the message and callers can use the reference without a check.
engine::Node& Child(engine::Node& root, const std::string& path) {
    engine::Node* node = root.Find(path);
    if (!node) throw std::runtime_error("no node " + path);
    return *node;
}

TEST_F(CarViewTest, TheRigPutsACarTogetherFromItsNumbers) {
    engine::Node& car = MakeCar(CarType::SuperA);
    const CarRigBehaviour& rig = *car.GetScript<CarRigBehaviour>();
    const CarRig::Car& entry = rig.Entry();
    // The origin is the ground under the body's centre: SuperA's wheels reach down to y = 160 of its pictures.
    EXPECT_FLOAT_EQ(entry.GroundY(), 160);
    const engine::Vec2 body = rig.OnCar(entry.body);
    EXPECT_NEAR(body.x, 0, 1e-6f);
    EXPECT_NEAR(body.y, 0.45f, 1e-6f);
    EXPECT_EQ(engine::Vec2(Child(car, "Body").localPosition()), body);

    // The wheel stands 364 - 237 = 127 picture units ahead of the body's centre, which is 1.27 at
    // 0.01 each.
    engine::Node& front = Child(car, "FrontWheel");
    EXPECT_NEAR(front.localPosition().x, (364 - 237) * 0.01f, 1e-5f);
    // The wheel's centre is one radius above the ground line, so its height and its collider's
    // radius are both 0.4, and the tyre's picture further down is as wide as the diameter, 0.8.
    EXPECT_NEAR(front.localPosition().y, 0.4f, 1e-5f);
    EXPECT_NEAR(front.GetScript<engine::CircleCollider>()->radius(), 0.4f, 1e-6f);
    EXPECT_EQ(Child(car, "FrontTyre").localPosition(), front.localPosition());

    const auto* hull = Child(car, "Body/Art/Hull").GetScript<engine::SpriteRenderer>();
    const auto* tyre = Child(car, "FrontTyre/Tyre").GetScript<engine::SpriteRenderer>();
    EXPECT_NEAR(hull->size().x, 4.56f, 1e-4f) << "its picture at one unit a centimetre";
    EXPECT_NEAR(tyre->size().x, 0.8f, 1e-6f);
}

TEST_F(CarViewTest, ACarOnTheRoadSettlesOnItsWheelsAndStaysUpright) {
    engine::Node& car = MakeCar(CarType::SuperA, {10, 0, 0});
    Run(3);
    for (const char* wheel : {"BackWheel", "FrontWheel"}) {
        engine::Node& node = Child(car, wheel);
        const float radius = node.GetScript<engine::CircleCollider>()->radius();
        EXPECT_NEAR(node.position().y - radius, 0, 0.05f) << wheel << " rests on the road";
    }
    const auto& body = *Child(car, "Body").GetScript<engine::RigidBody>();
    // The rotation may have gone past a full turn, so it is reduced to the nearest multiple of
    // 360: 359 becomes -1 and counts as level, where a plain comparison with 0 would fail.
    EXPECT_NEAR(std::remainder(body.rotation(), 360.0f), 0, 2) << "level";
    EXPECT_NEAR(body.node().position().x, 10, 0.05f);
    EXPECT_GT(body.node().position().y, 0.3f) << "held up on its suspension";
}

// A bump that rolls a car 2 m back from its place leaves it there no longer: within 3 s the rig is pulled back to the
// place, its suspension and its tilt as they were.
TEST_F(CarViewTest, ARigRolledOffItsPlaceIsPulledBackWithItsSuspensionAsItWas) {
    engine::Node& car = MakeCar(CarType::SuperA, {10, 0, 0});
    Run(3);
    std::vector<engine::RigidBody*> rig;
    for (const char* part : {"Body", "FrontWheel", "BackWheel"})
        rig.push_back(Child(car, part).GetScript<engine::RigidBody>());
    // Positions are taken relative to the body, the first part in the list, so they describe the
    // shape of the rig wherever it stands. The first offset is therefore zero, and the comparison
    // at the end starts from index 1.
    const auto offsets = [&] {
        std::vector<engine::Vec2> from;
        for (const engine::RigidBody* part : rig) from.push_back(part->position() - rig.front()->position());
        return from;
    };
    const std::vector<engine::Vec2> settled = offsets();
    // The three parts are shifted by the same 2 units, from about x = 10 to 8, so the suspension
    // is not stretched by the move and only the distance from the car's place has to be made up.
    for (engine::RigidBody* part : rig) part->SetPosition(part->position() - engine::Vec2(2, 0));
    // Each step, as the race's physics systems pull it.
    CarPhysicsControlView& pull = *car.GetScript<CarPhysicsControlView>();
    // 180 steps of 1/60 s make the 3 s allowed. The pull is applied by hand before each step, so
    // that the step which follows acts on it.
    for (int step = 0; step < 180; ++step) {
        pull.CustomFixedUpdate(1.0f / 60);
        Run(1.0f / 60);
    }
    EXPECT_NEAR(rig.front()->position().x, 10, 0.1f) << "back on its place";
    const std::vector<engine::Vec2> after = offsets();
    for (std::size_t i = 1; i < rig.size(); ++i) {
        EXPECT_NEAR(after[i].x, settled[i].x, 0.05f) << "wheel " << i;
        EXPECT_NEAR(after[i].y, settled[i].y, 0.05f) << "wheel " << i;
    }
    EXPECT_NEAR(std::remainder(rig.front()->rotation(), 360.0f), 0, 2) << "level";
}

// The race keeps a car's place at its view's origin, but a bump rolls the body away from it: hung again, the plate goes
// with the body, level, wherever the car has rolled, and the car's place stays where it was.
TEST_F(CarViewTest, ThePlateHangsLevelOverTheBodyWhereverTheBodyHasRolled) {
    engine::Node& car = MakeCar(CarType::SuperA, {10, 0, 0});
    Run(1);
    auto& rig = *car.GetScript<CarRigBehaviour>();
    rig.HangPlateOverBody();
    engine::Node& plate = Child(car, "Ui");
    engine::Node& body = Child(car, "Body");
    // Taken after the plate has been hung once, this offset is what the second hanging has to
    // reproduce over the moved body.
    const engine::Vec3 above = plate.position() - body.position();
    EXPECT_GT(above.y, 1) << "over the car's roof";

    auto& rigid = *body.GetScript<engine::RigidBody>();
    // The body goes from x = 10 to 6 and is tilted by 25 degrees while the car's root is left
    // alone, which separates the three things checked below: the plate follows the body's
    // position, ignores its tilt, and does not drag the root along.
    rigid.SetPosition({6, body.position().y});
    rigid.SetRotation(25);
    Run(1.0f / 60);
    // Hung after the step, so the plate is compared with the body's position from that same step.
    rig.HangPlateOverBody();
    EXPECT_NEAR(plate.position().x - body.position().x, above.x, 0.05f);
    EXPECT_NEAR(plate.position().y - body.position().y, above.y, 0.05f);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(plate.rotation()).z), 0, 1e-3f) << "level";
    EXPECT_NEAR(car.position().x, 10, 1e-5f);
}

TEST_F(CarViewTest, AWreckIsThrownUpAndSpunByTheImpulsesOnItsEntity) {
    CarEventSystems events(Contexts::sharedInstance());
    engine::Node& wreck = MakeWreck(CarType::Hummer, {0, 0, 0});
    const auto* back = Child(wreck, "Body/Art/Back").GetScript<engine::SpriteRenderer>();
    EXPECT_NEAR(back->size().x, 4.16f, 1e-4f) << "the wreck's pictures share the body's box";
    Run(1);
    const auto& body = *Child(wreck, "Body").GetScript<engine::RigidBody>();
    // Read after a second of settling, so the rise is measured from where the wreck lies and not
    // from where it was created.
    const float resting = body.node().position().y;
    CarEntity& entity = *cars_.back();
    entity.AddCarImpulse({11, 20});
    entity.AddCarTorque(-18);
    // The impulse and the torque are only components on the entity until the event systems run, so
    // this comes before the steps that should show the throw.
    events.Execute();
    float highest = resting;
    for (int step = 0; step < 30; ++step) {
        Run(1.0f / 60);
        // The wreck may already be falling again when the 30 steps, half a second, are over, so
        // the peak is kept rather than the last height.
        highest = std::max(highest, body.node().position().y);
    }
    EXPECT_GT(highest, resting + 1) << "thrown up";
    EXPECT_GT(body.node().position().x, 1) << "and forward";
    // The torque given was -18, and the spin has to have the same sign.
    EXPECT_LT(body.angularVelocity(), 0) << "spinning as its torque turns it";
}

// The numbers of the hit that wrecked a car rise where the car was wrecked: the place they hang from follows the
// thrown wreck along the road, but not up the sky, where the call-outs stand.
TEST_F(CarViewTest, AWrecksNumbersHangAtTheHeightWhereItsCarWasWrecked) {
    CarEventSystems events(Contexts::sharedInstance());
    engine::Node& wreck = MakeWreck(CarType::Hummer, {0, 0, 0});
    auto& rig = *wreck.GetScript<CarRigBehaviour>();
    rig.HangPlateOverBody();
    engine::Node& numbers = Child(wreck, "Ui");
    engine::Node& body = Child(wreck, "Body");
    // Two references are kept because the axes obey different rules: the height is compared with
    // the starting position, the distance along the road with the offset from the body.
    const engine::Vec3 start = numbers.position(), over = numbers.position() - body.position();
    cars_.back()->AddCarImpulse({11, 20});
    events.Execute();
    Run(0.4f);
    rig.HangPlateOverBody();
    // Without this the height check below would prove little: the body has to have risen past the
    // numbers for their unchanged height to show that they do not follow it upwards.
    EXPECT_GT(body.position().y, start.y) << "the wreck flies up past them";
    EXPECT_NEAR(numbers.position().y, start.y, 1e-5f);
    EXPECT_GT(numbers.position().x, start.x + 1) << "they go along with it";
    EXPECT_NEAR(numbers.position().x - body.position().x, over.x, 1e-4f);
}

TEST_F(CarViewTest, ACarBurstInSightThrowsItsOwnWheels) {
    AbilityEventSystems events(Contexts::sharedInstance());
    for (const auto& [type, name] : AssetsPathCars::Cars()) {
        // The expected image comes from a real car of the same type, so the test needs no table of
        // wheel pictures of its own.
        const auto& tyre = *MakeCar(type).Find("FrontTyre/Tyre")->GetScript<engine::SpriteRenderer>();
        AbilityEntity& burst = Contexts::sharedInstance().ability->CreateEntity();
        const std::string asset = AssetsPathVfx::Car().at(CarVfxType::ExplosionPartsCamera);
        engine::Node& effect = *resources_.Load<engine::Template>("Prefabs/" + asset)->Instantiate(world_);
        ViewEntityOf<AbilityEntity> bound(burst);
        effect.GetScript<EngineView>()->InitializeView(*Contexts::sharedInstance().ability, bound);
        // The wheel is added once the view is bound to the entity, and the events are executed
        // after that, so the effect is there to receive the car type.
        burst.AddWheel(type);
        events.Execute();
        EXPECT_EQ(effect.Find("Wheels")->GetScript<engine::ParticleRenderer>()->image(), tyre.image()) << name;
    }
}

// Its own ground check finds each car on both wheels, also at a boss's size, where the rays reach as much further
// down as the wheels are bigger.
TEST_F(CarViewTest, EveryCarSettlesUprightOnBothWheelsAndKnowsIt) {
    for (const float scale : {1.0f, 1.5f}) {
        SCOPED_TRACE(scale);
        std::vector<std::pair<CarType, engine::Node*>> made;
        float x = 0;
        for (const auto& [type, name] : AssetsPathCars::Cars()) {
            // Cars are set 11 units apart, at x = 11, 22, 33 and so on, to keep them from settling
            // against each other.
            made.emplace_back(type, &MakeCar(type, {x += 11, 0, 0}, scale));
        }
        // Guards the loops below against a shortened list of cars, and has to be changed together
        // with that list.
        EXPECT_EQ(made.size(), 34u);
        Run(3);
        for (const auto& [type, car] : made) {
            const auto& body = *Child(*car, "Body").GetScript<engine::RigidBody>();
            EXPECT_NEAR(std::remainder(body.rotation(), 360.0f), 0, 3) << ToString(type);
            for (const char* wheel : {"BackWheel", "FrontWheel"}) {
                engine::Node& node = Child(*car, wheel);
                // The collider's radius does not include the car's scale, so it is multiplied
                // here: a radius of 0.4 at scale 1.5 reaches 0.6 below the wheel's centre. The
                // tolerance grows in the same way, from 0.05 to 0.075.
                const float radius = node.GetScript<engine::CircleCollider>()->radius() * scale;
                EXPECT_NEAR(node.position().y - radius, 0, 0.05f * scale) << ToString(type) << " " << wheel;
            }
            const auto& ground = *car->GetScript<CarGroundChecker>();
            EXPECT_TRUE(ground.IsFrontWheelOnGround() && ground.IsBackWheelOnGround()) << ToString(type);
            // Expected to be false with both wheels down, so despite its name this query does not
            // mean "at least one wheel"; use IsGroundedCar for a car standing on both.
            EXPECT_FALSE(ground.IsFrontOrBackWheelOnGround()) << ToString(type);
            EXPECT_TRUE(ground.IsGroundedCar()) << ToString(type);
        }
        // The next scale starts again from x = 11, so this round's cars have to be gone before new
        // ones are put in the same places.
        for (const auto& [type, car] : made) car->Destroy();
        Run(0.1f);
    }
}

}  // namespace
}  // namespace game

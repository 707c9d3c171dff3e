/*
 * Loads physics settings and a template from JSON and checks that they come to life as a working
 * simulation. SetUp registers the types, writes the two files and opens the folder as resources;
 * the test then builds a physics world from the loaded settings, instantiates the cart into it and
 * steps it until it has settled.
 */
#include "engine/physics/register_types.h"

#include <gtest/gtest.h>

#include "engine/physics/joint.h"
#include "engine/resources/register_types.h"
#include "engine/resources/template.h"
#include "engine/types/type_registry.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/support/logged_errors.h"

namespace engine {
namespace {

class PhysicsContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both sets of types are registered before the content is opened, since the files name
        // them in their "$type" fields.
        RegisterResourceTypes(Types());
        RegisterPhysicsTypes(Types());
        content.Write("PhysicsSettings.json", R"(// the layers of a small test
            {"$type": "PhysicsSettings", "gravity": [0, -10], "layers": ["Default", "Ignore Raycast", "Car"],
             "ignoredCollisions": {"Car": ["Car"]}})");
        // The joint refers to the wheel by its id, although the wheel comes later in the file.
        // Body and wheel overlap by design, with the box reaching down to 0.75 and the wheel up to
        // 1, which works because the settings make Car ignore Car.
        content.Write("Prefabs/Cart.json", R"({
            "$type": "Template", "name": "Cart",
            "children": [
                {"id": "body", "name": "Body", "position": [0, 1],
                 "scripts": [{"$type": "RigidBody", "mass": 2, "angularDamping": 1},
                             {"$type": "BoxCollider", "size": [2, 0.5], "layer": "Car"},
                             {"$type": "WheelJoint", "connectedBody": "@wheel/RigidBody", "anchor": [0, -0.5],
                              "frequency": 3, "dampingRatio": 1},
                             {"$type": "ConstantForce", "force": [0, -5]}]},
                {"id": "wheel", "name": "Wheel", "position": [0, 0.5],
                 "scripts": [{"$type": "RigidBody", "mass": 0.5},
                             {"$type": "CircleCollider", "radius": 0.5, "layer": "Car"}]},
                {"name": "Bad", "position": [10, 0], "scripts": [{"$type": "CircleCollider", "layer": "Water"}]}
            ]
        })");
        resources = content.Open();
    }

    testsupport::ContentFolder content;
    std::unique_ptr<Resources> resources;
};

TEST_F(PhysicsContentTest, TemplatesCarryBodiesCollidersAndJointsOnTheContentsLayers) {
    const auto* settings = resources->Load<PhysicsSettings>("PhysicsSettings");
    ASSERT_NE(settings, nullptr);
    World world;
    VirtualClock clock;
    FrameLoop loop(world, clock);
    // Layer numbers come from these settings, so Car is 2 here and not 3 as in the shared fixture.
    PhysicsWorld physics(world, *settings);
    physics.Attach(loop);
    EXPECT_EQ(physics.gravity(), Vec2(0, -10));
    Node& ground = world.CreateNode("ground");
    ground.SetPosition({0, -0.5f, 0});
    ground.AddScript<BoxCollider>().SetSize({20, 1});

    // The unknown layer is expected as a logged error; the cart is still created and the content
    // reports no problem.
    testsupport::ExpectedError unknownLayer("no physics layer is named \"Water\"");
    Node* cart = resources->Load<Template>("Prefabs/Cart")->Instantiate(world);
    ASSERT_NE(cart, nullptr);
    ASSERT_TRUE(content.problems.empty()) << content.problems.front();
    Node& body = *cart->Find("Body");
    Node& wheel = *cart->Find("Wheel");
    EXPECT_EQ(body.GetScript<RigidBody>()->mass(), 2);
    EXPECT_EQ(body.GetScript<Collider>()->layer(), physics.layers().LayerOf("Car"));
    EXPECT_EQ(body.GetScript<WheelJoint>()->connectedBody().get(), wheel.GetScript<RigidBody>());

    for (int frame = 0; frame < 180; ++frame) loop.StepFrame();
    // The wheel rests on the ground and holds the body up on its spring, the body's own box passing through it.
    EXPECT_NEAR(wheel.position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body.position().x, wheel.position().x, 0.01f);
    // Unloaded, the body would sit at 1, half a unit above the wheel's centre. Its weight of 2 *
    // 10 and the constant force of 5 press the spring down, but not as far as that centre.
    EXPECT_LT(body.position().y, 1.0f);
    EXPECT_GT(body.position().y, 0.5f);
}

}  // namespace
}  // namespace engine

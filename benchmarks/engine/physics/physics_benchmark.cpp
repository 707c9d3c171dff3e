#include <benchmark/benchmark.h>

#include "engine/base/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/contact.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace {

using namespace engine;

// Counts the contacts of a car body, as the scraping sparks do.
class Scrapes final : public Script, public ContactListener {
public:
    void OnCollisionStay(const Collision& collision) override { points += collision.contacts.size(); }
    std::size_t points = 0;
};

// A race's worth of physics: a bumpy road, and four cars, each a body on two sprung wheels with a spring over each
// wheel, a trigger around it and a pressing force, kept bouncing in place as the cars are by hits and bumps.
void BM_StepFourCars(benchmark::State& state) {
    World world;
    VirtualClock clock;
    FrameLoop loop(world, clock);
    world.CreateScene("Race");
    PhysicsWorld physics(world, PhysicsSettings{});
    physics.Attach(loop);
    Node& road = world.CreateNode("road");
    std::vector<Vec2> points;
    for (int i = -20; i <= 400; ++i) points.push_back({i * 2.0f, (i % 7 == 0) ? 0.3f : 0.0f});
    road.AddScript<EdgeCollider>().SetPoints(points);
    std::vector<RigidBody*> chassis;
    for (int car = 0; car < 4; ++car) {
        Node& body = world.CreateNode("body");
        body.SetPosition({car * 4.0f, 1.2f, 0});
        chassis.push_back(&body.AddScript<RigidBody>());
        chassis.back()->SetMass(3);
        body.AddScript<BoxCollider>().SetSize({2.2f, 0.7f});
        body.AddScript<CircleCollider>().SetRadius(1.5f);
        body.GetScript<CircleCollider>()->SetTrigger(true);
        body.AddScript<Scrapes>();
        body.AddScript<ConstantForce>().SetForce({0, -10});
        for (float side : {-0.8f, 0.8f}) {
            Node& wheel = world.CreateNode("wheel");
            wheel.SetPosition({car * 4.0f + side, 0.4f, 0});
            RigidBody& tyre = wheel.AddScript<RigidBody>();
            wheel.AddScript<CircleCollider>().SetRadius(0.4f);
            auto& axle = body.AddScript<WheelJoint>();
            axle.SetConnectedBody(Handle<RigidBody>(&tyre));
            axle.SetAnchor({side, -0.8f});
            axle.SetFrequency(4);
            auto& spring = body.AddScript<SpringJoint>();
            spring.SetConnectedBody(Handle<RigidBody>(&tyre));
            spring.SetAnchor({side, 0});
            spring.SetDistance(0.8f);
            spring.SetFrequency(3);
        }
    }
    for (int warm = 0; warm < 60; ++warm) loop.StepFrame();
    int step = 0;
    for (auto _ : state) {
        if (++step % 30 == 0) chassis[step / 30 % chassis.size()]->AddImpulse({0, 12});
        physics.Step(GameTime::kFixedDelta);
        physics.DeliverContacts();
    }
}
BENCHMARK(BM_StepFourCars)->Unit(benchmark::kMicrosecond);

}  // namespace

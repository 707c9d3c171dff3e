/*
 * Tests the physics world as a whole: what queries return and in which order, how contacts and
 * triggers reach scripts, and whether a run repeats bit for bit. The query tests share one row of
 * boxes. The contact tests attach ContactJournal scripts that write to one shared vector, so the
 * expected lists fix the order across listeners as well as the events. The determinism test builds
 * its own world and reduces the final state of its bodies to one number.
 */
#include "engine/physics/physics_world.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/joint.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/logged_errors.h"

namespace engine {
namespace {

using PhysicsWorldTest = testing::PhysicsTest;
using Names = std::vector<std::string>;

// --- queries

class QueryTest : public testing::PhysicsTest {
protected:
    // Boxes made out of order along +x, two of them side by side at the same distance, one a trigger and one on the
    // layer that queries leave out by default.
    QueryTest() {
        // The boxes are one unit wide, so a ray along +x from the origin meets their left faces at
        // 1.5 (near), 3.5 (middle and beside), 5.5 (far), 7.5 (trigger) and 9.5 (hidden). Making
        // "far" first keeps the order of creation different from the order of distance, so a test
        // can tell which one a query uses.
        Box("far", {6, 0});
        Box("near", {2, 0});
        Box("middle", {4, 0});
        Box("beside", {4, 0});
        Box("trigger", {8, 0}).SetTrigger(true);
        Box("hidden", {10, 0}).SetLayer(physics.layers().LayerOf("Ignore Raycast"));
        Run(1.0f / 60);
    }

    Collider& Box(std::string name, Vec2 at) {
        Node& node = world.CreateNode(std::move(name));
        node.SetPosition({at.x, at.y, 0});
        return node.AddScript<BoxCollider>();
    }

    static Names NamesOf(std::span<const RaycastHit> hits) {
        Names names;
        for (const RaycastHit& hit : hits) names.push_back(hit.collider->node().name());
        return names;
    }
};

TEST_F(QueryTest, HitsComeNearestFirstThenInTheOrderTheCollidersWereMade) {
    std::array<RaycastHit, 8> hits;
    const auto all = physics.layers().MaskOf({"Default", "Ignore Raycast"});
    struct Case {
        const char* name;
        std::function<std::size_t(std::span<RaycastHit>)> query;
        Names expected;
    };
    // Each query writes into the buffer it is given and returns how many hits it wrote; only that
    // many entries are compared, since the buffer is reused and may hold hits of the case before.
    const Case cases[] = {
        {"ray",
         [&](auto out) {
             return physics.Raycast({0, 0}, {1, 0}, 20, out);
         },
         {"near", "middle", "beside", "far", "trigger"}},
        {"ray, every layer",
         [&](auto out) {
             return physics.Raycast({0, 0}, {1, 0}, 20, out, all);
         },
         {"near", "middle", "beside", "far", "trigger", "hidden"}},
        {"ray into a small buffer",
         [&](auto out) {
             // Room for two must yield the two nearest, not the two made first, which would be
             // "far" and "near".
             return physics.Raycast({0, 0}, {1, 0}, 20, out.first(2));
         },
         {"near", "middle"}},
        {"short ray",
         [&](auto out) {
             // Reaches just past the faces at 3.5 and stops well short of the one at 5.5.
             return physics.Raycast({0, 0}, {1, 0}, 3.6f, out);
         },
         {"near", "middle", "beside"}},
        {"circle above the boxes",
         [&](auto out) {
             // The circle's lowest point is at 0.8 - 0.5 = 0.3, below the box tops at 0.5, so it
             // hits boxes that a ray at the same height would pass over.
             return physics.CircleCast({0, 0.8f}, 0.5f, {1, 0}, 20, out);
         },
         {"near", "middle", "beside", "far", "trigger"}},
        {"circle standing still",
         [&](auto out) {
             // A cast of no length reports what the shape already overlaps: the circle spans x
             // from 3.5 to 4.5 and reaches down to 0.4. A ray of no length, in the last case,
             // finds nothing.
             return physics.CircleCast({4, 0.9f}, 0.5f, {0, 0}, 0, out);
         },
         {"middle", "beside"}},
        {"box falling",
         [&](auto out) {
             // Turned by 45 degrees, the unit box is about 1.41 wide and sweeps x from 5.29 to
             // 6.71, clear of the boxes that end at 4.5 and begin at 7.5.
             return physics.BoxCast({6, 5}, {1, 1}, 45, {0, -1}, 10, out);
         },
         {"far"}},
        {"nothing there",
         [&](auto out) {
             return physics.Raycast({0, 5}, {1, 0}, 20, out);
         },
         {}},
        {"no length",
         [&](auto out) {
             return physics.Raycast({0, 0}, {1, 0}, 0, out);
         },
         {}},
    };
    for (const Case& c : cases) {
        const std::size_t count = c.query(hits);
        EXPECT_EQ(NamesOf(std::span(hits).first(count)), c.expected) << c.name;
    }
}

TEST_F(QueryTest, AHitSaysWhereAndHowFarAlongTheWay) {
    const auto ray = physics.Raycast({0, 0.2f}, {1, 0}, 10);
    ASSERT_TRUE(ray);
    EXPECT_NEAR(ray->point.x, 1.5f, 1e-4f);
    // The fraction is the distance over the length of the ray: 1.5 / 10.
    EXPECT_NEAR(ray->fraction, 0.15f, 1e-4f);
    EXPECT_NEAR(ray->distance, 1.5f, 1e-4f);
    EXPECT_EQ(ray->normal, Vec2(-1, 0));

    std::array<RaycastHit, 1> hit;
    ASSERT_EQ(physics.BoxCast({2, 5}, {1, 1}, 0, {0, -1}, 10, hit), 1u);
    // The cast box starts with its bottom at 4.5 and the box below has its top at 0.5, so it
    // travels 4.
    EXPECT_NEAR(hit[0].distance, 4, 0.02f) << "the box's bottom meets the top of the box below";
    EXPECT_NEAR(hit[0].normal.y, 1, 1e-3f);
}

TEST_F(QueryTest, OverlapsComeInTheOrderTheCollidersWereMade) {
    std::array<Collider*, 8> found;
    // The circle spans x from 2 to 6, so it reaches into "near", which ends at 2.5, and "far",
    // which begins at 5.5, but not "trigger", which begins at 7.5.
    ASSERT_EQ(physics.OverlapCircle({4, 0}, 2, found), 4u);
    EXPECT_EQ(found[0]->node().name(), "far");
    EXPECT_EQ(found[1]->node().name(), "near");
    EXPECT_EQ(found[2]->node().name(), "middle");
    EXPECT_EQ(found[3]->node().name(), "beside");
    // The count is what was written to the buffer, not how many colliders overlap, and a short
    // buffer keeps the earliest made.
    EXPECT_EQ(physics.OverlapCircle({4, 0}, 2, std::span(found).first(1)), 1u);
    EXPECT_EQ(found[0]->node().name(), "far");
    EXPECT_EQ(physics.OverlapCircle({10, 0}, 1, found), 0u) << "the hidden box is left out";
}

// --- contacts

// Writes down what its node's colliders touch.
class ContactJournal final : public Script, public ContactListener {
public:
    explicit ContactJournal(std::vector<std::string>& journal) : journal_(journal) {}

    std::function<void(const Collision&)> onEnter;
    std::vector<ContactPoint> lastPoints;

    void OnCollisionEnter(const Collision& collision) override {
        Write("enter", collision.otherCollider);
        // Copies the points out, so that a test can look at them after the callback has returned.
        lastPoints.assign(collision.contacts.begin(), collision.contacts.end());
        // Runs last because the hook may throw or destroy this script's node: by then the line and
        // the points are recorded, and nothing here touches the script afterwards.
        if (onEnter) onEnter(collision);
    }
    void OnCollisionStay(const Collision& collision) override {
        Write("stay", collision.otherCollider);
        lastPoints.assign(collision.contacts.begin(), collision.contacts.end());
    }
    void OnCollisionExit(const Collision& collision) override { Write("exit", collision.otherCollider); }
    void OnTriggerEnter(Collider& other) override { Write("trigger enter", other); }
    void OnTriggerStay(Collider& other) override { Write("trigger stay", other); }
    void OnTriggerExit(Collider& other) override { Write("trigger exit", other); }

private:
    void Write(const char* what, const Collider& other) {
        std::string line = node().name() + " " + what + " " + other.node().name();
        // Each listener notes a run of stays once, so that a journal reads as a story.
        if (line == last_) return;
        last_ = line;
        journal_.push_back(std::move(line));
    }
    std::vector<std::string>& journal_;
    std::string last_;
};

using Journal = std::vector<std::string>;

TEST_F(PhysicsWorldTest, ContactsBeginGoOnAndEndWithTheirPoints) {
    Journal journal;
    Node& ground = Ground(0);
    auto& groundJournal = ground.AddScript<ContactJournal>(journal);
    Node& crate = world.CreateNode("crate");
    // The crate is one unit high, so it starts 0.1 above its resting height of 0.5 and has to land
    // before the first contact.
    crate.SetPosition({0, 0.6f, 0});
    crate.AddScript<RigidBody>();
    crate.AddScript<BoxCollider>().SetSize({2, 1});
    auto& crateJournal = crate.AddScript<ContactJournal>(journal);

    Run(2);
    EXPECT_EQ(journal, (Journal{"ground enter crate", "crate enter ground", "ground stay crate", "crate stay ground"}));
    ASSERT_EQ(crateJournal.lastPoints.size(), 2u) << "a box resting flat touches at its two corners";
    for (const ContactPoint& point : crateJournal.lastPoints) {
        EXPECT_NEAR(point.point.y, 0, 0.02f);
        EXPECT_NEAR(std::abs(point.point.x), 1, 0.02f);
        EXPECT_NEAR(point.normal.y, 1, 1e-4f) << "from the ground towards the crate";
    }
    // The same contact seen from the other side: the normal points towards the listener's own
    // collider, so it is down for the ground and up for the crate.
    EXPECT_NEAR(groundJournal.lastPoints.at(0).normal.y, -1, 1e-4f);

    journal.clear();
    // Lifts the crate clear in one move; a single frame of falling cannot bring it back, so the
    // exit is the one event left to report.
    Body(crate).SetPosition({0, 5});
    Run(1.0f / 60);
    EXPECT_EQ(journal, (Journal{"ground exit crate", "crate exit ground"}));
}

TEST_F(PhysicsWorldTest, AColliderBelowARollingBodyKeepsItsContactGoing) {
    Journal journal;
    // Moves the 40 wide ground so that it spans x from 980 to 1020, which holds the car's whole
    // way from 995 to beyond 1000.
    Ground(0).SetPosition({1000, -0.5f, 0});
    Node& car = world.CreateNode("car");
    car.SetPosition({995, 0.5f, 0});
    car.AddScript<RigidBody>().SetVelocity({5, 0});
    // The collider and the listener sit on a child while the body is on its parent, so the journal
    // names the tyre, not the car.
    Node& tyre = car.AddChild("tyre");
    tyre.AddScript<CircleCollider>();
    tyre.AddScript<ContactJournal>(journal);

    Run(2);
    EXPECT_GT(car.position().x, 1000);
    // A contact that broke and began again on the way would add an exit and a second enter here.
    EXPECT_EQ(journal, (Journal{"tyre enter ground", "tyre stay ground"}));
}

TEST_F(PhysicsWorldTest, TriggersMovedByTheirNodesReportEnteringAndLeaving) {
    Journal journal;
    Node& gate = world.CreateNode("gate");
    gate.AddScript<BoxCollider>().SetTrigger(true);
    gate.AddScript<ContactJournal>(journal);
    Node& car = world.CreateNode("car");
    car.SetPosition({5, 0, 0});
    // The car has a collider but no body, so this also covers a trigger meeting a bare collider.
    car.AddScript<CircleCollider>();
    car.AddScript<ContactJournal>(journal);
    Node& truck = world.CreateNode("truck");  // a kinematic body driven by its node
    truck.SetPosition({-5, 0, 0});
    truck.AddScript<RigidBody>().SetKind(BodyKind::Kinematic);
    truck.AddScript<CircleCollider>();

    Run(1.0f / 60);
    EXPECT_TRUE(journal.empty());
    // The car's circle now reaches into the gate from the right and the truck's from the left,
    // while the two stay 0.2 apart. The first of the two frames gives the enters, the second the
    // stays. The truck has no journal, so only the gate tells of it.
    car.SetPosition({0.6f, 0, 0});
    truck.SetPosition({-0.6f, 0, 0});
    Run(2.0f / 60);
    EXPECT_EQ(journal, (Journal{"gate trigger enter car", "car trigger enter gate", "gate trigger enter truck",
                                "gate trigger stay car", "car trigger stay gate", "gate trigger stay truck"}));

    journal.clear();
    car.SetPosition({5, 0, 0});
    Run(1.0f / 60);
    // Clearing the vector does not clear what a listener remembers: the gate's last line was
    // already "stay truck", and it is written again only because the exit of the car came first.
    EXPECT_EQ(journal, (Journal{"gate trigger exit car", "car trigger exit gate", "gate trigger stay truck"}));
}

TEST_F(PhysicsWorldTest, AListenerMayDestroyOrDisableBodiesInItsCallback) {
    Journal journal;
    Ground(0).AddScript<ContactJournal>(journal);
    Node& ball = Ball({0, 1});
    Node& other = Ball({3, 1});
    other.SetName("other");
    // The node is gone by the time the test checks it, so the check goes through a handle, which
    // turns false, and not through the reference.
    const Handle<Node> destroyed = ball.handle();
    // Both balls fall the same half unit and land in the same step, so this callback runs while
    // the other ball's enter is still to be told. That enter is delivered all the same, and its
    // exit follows.
    ball.AddScript<ContactJournal>(journal).onEnter = [&](const Collision&) {
        Body(other).SetEnabled(false);
        ball.GetScript<CircleCollider>()->SetEnabled(false);
        ball.Destroy();
    };

    Run(1);
    EXPECT_FALSE(destroyed);
    // The other ball, now fixed where it is, no longer touches the ground; the destroyed one has no one to tell.
    EXPECT_EQ(journal, (Journal{"ground enter ball", "ball enter ground", "ground enter other", "ground exit other"}));
}

// Destroys a node in the fixed step, before the step's physics.
class DestroyInFixedStep final : public Script {
public:
    Handle<Node> target;

protected:
    void OnFixedStep() override {
        if (Node* node = target.get()) node->Destroy();
    }
};

// A shelf destroyed in a step holds nothing up from that step's physics on, though it goes at the frame's end: in a
// frame of two steps the ball on it falls in both, as it would in two frames of one.
TEST_F(PhysicsWorldTest, ADestroyedNodeTakesPartInNoFurtherStepOfItsFrame) {
    Node& shelf = world.CreateNode("shelf");
    shelf.AddScript<BoxCollider>().SetSize({4, 1});
    Node& ball = Ball({0, 1});
    Run(1);
    const float resting = Body(ball).position().y;
    ASSERT_NEAR(resting, 1, 0.05f) << "the ball rests on the shelf";

    world.CreateNode("destroyer").AddScript<DestroyInFixedStep>().target = shelf.handle();
    // One frame long enough for two fixed steps. The first step of a fall moves the ball by 9.81 /
    // 3600, about 0.0027, and two steps by about 0.0082, so the limit of 0.005 below is met only
    // if the shelf is gone in both.
    loop.StepFrame(2.0 / 60);
    EXPECT_LT(Body(ball).position().y, resting - 0.005f) << "the ball fell through the steps after the shelf went";
}

TEST_F(PhysicsWorldTest, AFaultInOneCallbackIsLoggedAndTheOthersStillHear) {
    Journal journal;
    Node& ground = Ground(0);
    ground.AddScript<ContactJournal>(journal);
    Node& ball = Ball({0, 0.5f});
    ball.AddScript<ContactJournal>(journal).onEnter = [](const Collision&) {
        throw std::runtime_error("sparks failed");
    };
    // A second listener on the same node, after the one that throws. It accounts for the repeated
    // "ball enter ground" line below, since the first one writes its line before it throws.
    ball.AddScript<ContactJournal>(journal);

    testsupport::ExpectedError expected("sparks failed");
    Run(1.0f / 60);
    EXPECT_EQ(journal, (Journal{"ground enter ball", "ball enter ground", "ball enter ground"}));
    const auto lines = testsupport::LoggedLines();
    EXPECT_TRUE(std::ranges::any_of(lines, [](const LogRecord& line) {
        return line.source.find("ContactJournal.OnCollisionEnter") != std::string::npos;
    }));
}

// --- determinism

std::uint64_t HashOfARun() {
    World world;
    VirtualClock clock;
    FrameLoop loop(world, clock);
    world.CreateScene("Race");
    PhysicsWorld physics(world, PhysicsSettings{});
    physics.Attach(loop);
    Node& ground = world.CreateNode("ground");
    ground.AddScript<EdgeCollider>().SetPoints({{-50, 0}, {0, -2}, {10, 1}, {50, 0}});
    std::vector<RigidBody*> bodies;
    for (int car = 0; car < 4; ++car) {
        Node& body = world.CreateNode("body");
        body.SetPosition({car * 3.0f, 3, 0});
        RigidBody& chassis = body.AddScript<RigidBody>();
        bodies.push_back(&chassis);
        body.AddScript<BoxCollider>().SetSize({2, 0.6f});
        for (float side : {-0.8f, 0.8f}) {
            Node& wheel = world.CreateNode("wheel");
            // Places the wheel exactly at the joint's anchor: 3 - 0.6 = 2.4 in height, and the
            // same offset to the side, so the joint starts unstretched.
            wheel.SetPosition({car * 3.0f + side, 2.4f, 0});
            bodies.push_back(&wheel.AddScript<RigidBody>());
            wheel.AddScript<CircleCollider>().SetRadius(0.35f);
            auto& axle = body.AddScript<WheelJoint>();
            axle.SetConnectedBody(Handle<RigidBody>(bodies.back()));
            axle.SetAnchor({side, -0.6f});
        }
        chassis.AddImpulse({1, 0});
    }
    for (int frame = 0; frame < 300; ++frame) {
        // Kicks a body at frames 0, 50 and so on to 250. The index runs from 0 to 5 of the 12
        // bodies, which is the chassis and both wheels of the first two cars.
        if (frame % 50 == 0) bodies[frame / 50 % bodies.size()]->AddImpulse({0, 3});
        loop.StepFrame();
    }
    std::uint64_t hash = 14695981039346656037ull;
    // Takes the exact bit pattern of the float, so even 0 and -0 differ. Multiplying after each
    // xor makes the order of the values count, and the unsigned product wraps by definition.
    auto mix = [&](float value) { hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211ull; };
    for (const RigidBody* body : bodies) {
        mix(body->position().x);
        mix(body->position().y);
        mix(body->rotation());
        mix(body->velocity().x);
        mix(body->velocity().y);
    }
    return hash;
}

// The world after that run, as the physics has always left it: any change to the step, its order or its settings that
// moves one body by one bit changes it. Change the value only with a change that is meant to alter how things move.
constexpr std::uint64_t kHashOfTheRun = 2510312980757077703ull;

// The stored value catches a change in how the simulation behaves; the second run catches state
// that one run leaves behind for the next.
TEST(PhysicsDeterminismTest, TheRunGivesTheSameWorldToTheBitEveryTime) {
    EXPECT_EQ(HashOfARun(), kHashOfTheRun);
    EXPECT_EQ(HashOfARun(), kHashOfTheRun) << "a second run in the same process";
}

}  // namespace
}  // namespace engine

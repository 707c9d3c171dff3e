/*
 * Checks how nodes behave as a tree: how transforms pass from parent to child, what reparenting
 * keeps, how siblings are ordered and how paths are looked up. Each test gets its own world from
 * the fixture, whose scene is made first so that nodes created without a parent have somewhere to
 * go. Expected values are worked out by hand from quarter turns about Z and doubled scales, so
 * they stay short decimals. No frame is run here; the checks read the nodes straight after each
 * change.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-4f;

// Checks the axes one by one, so a failure shows which axis is off and the other two are still
// compared.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// glm wants radians and a unit axis. A positive turn of 90 degrees carries +X onto +Y.
Quat AroundZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }

class NodeTest : public ::testing::Test {
protected:
    // Must stay declared before scene, which is initialised by a call on it.
    World world;
    Node& scene = world.CreateScene("Race");
};

TEST_F(NodeTest, WorldTransformComposesParentsTranslationRotationAndScale) {
    Node& car = world.CreateNode("car");
    car.SetLocalPosition({10, 0, 0});
    car.SetLocalRotation(AroundZ(90));
    car.SetLocalScale({2, 2, 2});
    Node& wheel = car.AddChild("wheel");
    wheel.SetLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns to
    // (0, 2, 0) and moves by the car's 10 to (10, 2, 0).
    ExpectNear(wheel.position(), {10, 2, 0});
    ExpectNear(wheel.lossyScale(), {2, 2, 2});
    EXPECT_NEAR(glm::angle(wheel.rotation()), glm::radians(90.0f), kTolerance);

    wheel.SetPosition({10, 0, 0});
    ExpectNear(wheel.localPosition(), {0, 0, 0});
    car.SetLocalPosition({0, 0, 0});
    ExpectNear(wheel.position(), {0, 0, 0});  // a moved parent carries its children
}

TEST_F(NodeTest, ReparentingKeepsTheWorldTransformOrTheLocalOneAsAsked) {
    struct Case {
        bool worldPositionStays;
        Vec3 localPosition, localScale, position, lossyScale;
        float localDegrees, worldDegrees;
    };
    // In the first row the world offset from the new parent is (5, 1) - (2, 3) = (3, -2); turned
    // back by 90 degrees it is (-2, -3), and halved for the scale (-1, -1.5). In the second row
    // the local values stay untouched, so the item lands on the new parent's own place, turn and
    // scale.
    const Case cases[] = {
        {true, {-1, -1.5f, 0}, {0.5f, 0.5f, 0.5f}, {5, 1, 0}, {1, 1, 1}, 90, 0},
        {false, {0, 0, 0}, {1, 1, 1}, {2, 3, 0}, {2, 2, 2}, 0, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldPositionStays);
        // Both cases share one world, so the second adds nodes of the same names; the test holds
        // references and never looks them up.
        Node& from = world.CreateNode("from");
        from.SetLocalPosition({5, 1, 0});
        Node& item = from.AddChild("item");
        Node& to = world.CreateNode("to");
        to.SetLocalPosition({2, 3, 0});
        to.SetLocalRotation(AroundZ(90));
        to.SetLocalScale({2, 2, 2});

        item.SetParent(&to, c.worldPositionStays);

        EXPECT_EQ(item.parent(), &to);
        EXPECT_EQ(from.childCount(), 0u);
        ExpectNear(item.localPosition(), c.localPosition);
        ExpectNear(item.localScale(), c.localScale);
        ExpectNear(item.position(), c.position);
        ExpectNear(item.lossyScale(), c.lossyScale);
        // glm::angle gives the size of the turn without its axis, so the local turn of -90 degrees
        // in the first case reads as 90.
        EXPECT_NEAR(glm::angle(item.localRotation()), glm::radians(c.localDegrees), kTolerance);
        EXPECT_NEAR(glm::angle(item.rotation()), glm::radians(c.worldDegrees), kTolerance);
    }
}

TEST_F(NodeTest, ParentingToNothingMovesToTheTopOfTheNodesOwnScene) {
    Node& holder = world.CreateNode("holder");
    world.CreateScene("Later");  // now the active scene, which changes nothing for nodes already placed
    holder.SetLocalPosition({4, 0, 0});
    Node& item = holder.AddChild("item");
    item.SetParent(nullptr, false);
    EXPECT_EQ(item.parent(), nullptr);
    EXPECT_EQ(item.sceneName(), "Race");
    // The holder has index 0 at the top of the scene, and the item is placed after it.
    EXPECT_EQ(item.siblingIndex(), 1);
    Node& kept = world.CreateNode("kept", &world.persistentRoot()).AddChild("child");
    kept.SetParent(nullptr);
    EXPECT_EQ(kept.parent(), nullptr);
    EXPECT_EQ(kept.sceneName(), "");
    // With false the item keeps its local zero, so it does not carry the holder's offset of 4
    // along.
    ExpectNear(item.position(), {0, 0, 0});
}

TEST_F(NodeTest, ParentingUnderItselfOrADescendantThrows) {
    Node& a = world.CreateNode("a");
    Node& b = a.AddChild("b");
    EXPECT_THROW(a.SetParent(&a), std::logic_error);
    EXPECT_THROW(a.SetParent(&b), std::logic_error);
    // The refused calls leave the tree as it was.
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(NodeTest, SiblingOrderMovesAndClamps) {
    Node& list = world.CreateNode("list");
    for (const char* name : {"a", "b", "c", "d"}) list.AddChild(name);
    auto order = [&] {
        std::string names;
        for (std::size_t i = 0; i < list.childCount(); ++i) names += list.child(i).name();
        return names;
    };
    // The index is the place in the finished order: "a" is taken out of "abcd", leaving "bcd", and
    // put back at 2 to give "bcad".
    list.child(0).SetSiblingIndex(2);
    EXPECT_EQ(order(), "bcad");
    list.child(3).SetAsFirstSibling();
    EXPECT_EQ(order(), "dbca");
    list.child(0).SetAsLastSibling();
    EXPECT_EQ(order(), "bcad");
    // Past the end means last: "c" leaves "bcad" and follows "bad". Below, -5 means first in the
    // same way.
    list.child(1).SetSiblingIndex(99);
    EXPECT_EQ(order(), "badc");
    list.child(3).SetSiblingIndex(-5);
    EXPECT_EQ(order(), "cbad");
    EXPECT_EQ(list.Find("a")->siblingIndex(), 2);
}

TEST_F(NodeTest, FindWalksAPathOfChildNamesInactiveOnesToo) {
    Node& hud = world.CreateNode("Hud");
    Node& panel = hud.AddChild("Panel");
    Node& first = panel.AddChild("Label");
    panel.AddChild("Label");
    panel.SetActive(false);

    // Two children share this name; the one added first is found.
    EXPECT_EQ(hud.Find("Panel/Label"), &first);
    EXPECT_EQ(hud.Find(""), &hud);
    EXPECT_EQ(hud.Find("Panel/Missing"), nullptr);
    EXPECT_EQ(hud.Find("Panel//Label"), nullptr);
    EXPECT_EQ(first.path(), "Hud/Panel/Label");
    // The world's search sees only active nodes.
    EXPECT_EQ(world.Find("Hud/Panel/Label"), nullptr);
    panel.SetActive(true);
    EXPECT_EQ(world.Find("Hud/Panel/Label"), &first);
}

TEST_F(NodeTest, TransformVersionChangesWhenAnAncestorMoves) {
    Node& car = world.CreateNode("car");
    // Two levels below the car, so the change has to reach further than direct children.
    Node& body = car.AddChild("body").AddChild("collider");
    const auto before = body.transformVersion();
    EXPECT_EQ(body.transformVersion(), before);
    car.SetLocalPosition({1, 0, 0});
    const auto moved = body.transformVersion();
    EXPECT_NE(moved, before);
    car.SetLocalPosition({2, 0, 0});
    EXPECT_NE(body.transformVersion(), moved);
}

}  // namespace
}  // namespace engine

/*
 * Gives each physics test a fresh world, scene, virtual clock, frame loop and physics world. A
 * test builds nodes with the shape helpers, calls Run to let whole frames pass, then reads the
 * result back from the nodes or their bodies. Time advances only through the frames that are
 * stepped.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine::testing {

// A scene with physics on a virtual clock, and the few shapes the tests build their cases from.
class PhysicsTest : public ::testing::Test {
protected:
    static PhysicsSettings Settings() {
        PhysicsSettings settings;
        settings.layers = {"Default", "Ignore Raycast", "Ground", "Car", "Ghost"};
        settings.ignoredCollisions = {{"Ghost", {"*"}}};
        return settings;
    }

    PhysicsTest() { physics.Attach(loop); }

    void Run(float seconds) {
        // Rounds to the nearest whole frame: 1.0f / 60 gives 1 frame and 0.1f gives 6. Plain
        // truncation could lose a frame to float error.
        for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) loop.StepFrame();
    }

    // A wide box whose top is at `top`.
    Node& Ground(float top = 0, std::string layer = "Ground") {
        Node& node = world.CreateNode("ground");
        node.SetPosition({0, top - 0.5f, 0});
        auto& box = node.AddScript<BoxCollider>();
        box.SetSize({40, 1});
        box.SetLayer(physics.layers().LayerOf(layer));
        return node;
    }

    Node& Ball(Vec2 at, float radius = 0.5f, Node* parent = nullptr) {
        Node& node = world.CreateNode("ball", parent);
        node.SetPosition({at.x, at.y, 0});
        node.AddScript<RigidBody>();
        node.AddScript<CircleCollider>().SetRadius(radius);
        return node;
    }

    static RigidBody& Body(Node& node) { return *node.GetScript<RigidBody>(); }

    // The order of these members matters: the loop, the scene and the physics are initialised from
    // members declared above them.
    World world;
    VirtualClock clock;
    FrameLoop loop{world, clock};
    Node& scene = world.CreateScene("Test");
    PhysicsWorld physics{world, Settings()};
};

}  // namespace engine::testing

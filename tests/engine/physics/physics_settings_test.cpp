/*
 * Checks how layer names from the settings become numbers, query masks and a symmetric table of
 * which layers collide.
 */
#include "engine/physics/physics_settings.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PhysicsLayersTest, NumbersLayersInOrderAndMasksTheQueryDefault) {
    PhysicsSettings settings;
    settings.layers = {"Default", "Ignore Raycast", "Ground", "Car"};
    const PhysicsLayers layers(settings);

    EXPECT_EQ(layers.LayerOf("Ground"), 2);
    EXPECT_EQ(layers.LayerOf("Water"), -1);
    // Ground is layer 2 and Car layer 3, so bits 2 and 3 are set; the unknown name adds no bit.
    EXPECT_EQ(layers.MaskOf({"Ground", "Car", "Water"}), LayerMask{0b1100});
    // All four layers except number 1, "Ignore Raycast".
    EXPECT_EQ(layers.defaultQueryMask(), LayerMask{0b1101});
}

TEST(PhysicsLayersTest, IgnoredCollisionsGoBothWaysAndStarMeansEveryLayer) {
    PhysicsSettings settings;
    settings.layers = {"Default", "Ground", "Car", "Ghost"};
    // Car ignores itself, and Ghost's star covers Ghost too, so the loop below also checks Ghost
    // against Ghost.
    settings.ignoredCollisions = {{"Car", {"Car"}}, {"Ground", {"Ghost"}}, {"Ghost", {"*"}}};
    const PhysicsLayers layers(settings);
    const int car = layers.LayerOf("Car"), ground = layers.LayerOf("Ground"), ghost = layers.LayerOf("Ghost");

    EXPECT_FALSE(layers.Collides(car, car));
    EXPECT_TRUE(layers.Collides(car, ground));
    EXPECT_TRUE(layers.Collides(ground, car));
    for (int layer = 0; layer < 4; ++layer) {
        EXPECT_FALSE(layers.Collides(ghost, layer)) << layer;
        EXPECT_FALSE(layers.Collides(layer, ghost)) << layer;
    }
}

}  // namespace
}  // namespace engine

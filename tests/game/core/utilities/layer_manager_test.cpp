/*
 * Checks the layer masks and layer numbers against the physics settings in the content folder. The
 * settings are loaded into a physics world, that world is installed as the singleton world, and
 * the static getters of LayerManager are then compared with bits computed from the world's own
 * layer table. The installation has to come before the first getter, since the getters take no
 * world as an argument. The last part replaces one mask and looks at its neighbours.
 */
#include "game/core/utilities/layer_manager.h"

#include <gtest/gtest.h>

#include "engine/base/scoped_install.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

// The masks and numbers come from the layer table of the game's world, which reads the shipped physics settings:
// every layer the game names is one of theirs, at its place in their list.
TEST(LayerManagerTest, MasksAndNumbersAreTheShippedLayersAndASetterReplacesOne) {
    // The physics types have to be registered before the load, because the settings are read from
    // content by their type.
    engine::RegisterPhysicsTypes(engine::Types());
    engine::Resources content(testsupport::SourceFolder() / "content");
    const auto* settings = content.Load<engine::PhysicsSettings>("PhysicsSettings");
    ASSERT_NE(settings, nullptr);
    engine::World world;
    engine::PhysicsWorld physics(world, *settings);
    const engine::ScopedInstall singletonWorldInstalled(&modules::general::SingletonWorld::Set, &world);
    const engine::PhysicsLayers& layers = physics.layers();

    for (const auto name :
         {LayerManager::L_IGNORE_RAYCAST, LayerManager::L_WATER, LayerManager::L_ENVIRONMENT, LayerManager::L_DEFAULT,
          LayerManager::L_NON_COLLIDABLE, LayerManager::L_GROUND, LayerManager::L_CAR, LayerManager::L_WHEEL,
          LayerManager::L_GROUND_OBSTACLE, LayerManager::L_TUTORIAL, LayerManager::L_UI}) {
        // A negative number means that the table lacks the name. Checking this first matters
        // because bit() below shifts by the number, and a shift by a negative count is undefined.
        EXPECT_GE(layers.LayerOf(name), 0) << "the content has no layer \"" << name << "\"";
    }
    // Turns a layer's number into its mask bit. Default is layer 0, so its mask is 1u << 0 = 1; a
    // mask over several layers is the OR of their bits.
    const auto bit = [&](std::string_view name) { return 1u << layers.LayerOf(name); };
    EXPECT_EQ(LayerManager::IgnoreRaycastMask().bits, bit("Ignore Raycast") | bit("Water") | bit("Non-Collidable"));
    EXPECT_EQ(LayerManager::EnvironmentMask().bits, bit("Environment") | bit("Ground"));
    EXPECT_EQ(LayerManager::DefaultMask().bits, bit("Default"));
    EXPECT_EQ(LayerManager::GroundMask().bits, bit("Ground"));
    EXPECT_EQ(LayerManager::CarMask().bits, bit("Car"));
    EXPECT_EQ(LayerManager::Wheel().bits, bit("Wheel"));
    EXPECT_EQ(LayerManager::GroundObstacle().bits, bit("GroundObstacle"));
    EXPECT_EQ(LayerManager::Tutorial().bits, bit("Tutorial"));
    EXPECT_EQ(LayerManager::Ui().bits, bit("UI"));
    EXPECT_EQ(LayerManager::NonCollidableLayer(), layers.LayerOf("Non-Collidable"));
    EXPECT_EQ(LayerManager::DefaultLayer(), 0);
    EXPECT_EQ(LayerManager::TutorialLayer(), layers.LayerOf("Tutorial"));
    EXPECT_EQ(LayerManager::UiLayer(), layers.LayerOf("UI"));

    LayerManager::SetGroundMask(LayerManager::EnvironmentMask());
    EXPECT_EQ(LayerManager::GroundMask(), LayerManager::EnvironmentMask());
    EXPECT_EQ(LayerManager::CarMask().bits, bit("Car")) << "the others stay";
}

}  // namespace
}  // namespace game

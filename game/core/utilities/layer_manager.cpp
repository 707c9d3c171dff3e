/*
 * Turns the physics layers' names into masks and numbers and serves them from one table shared by
 * the whole program. Each accessor goes through Table(), which fills all the fields from the
 * physics world on the first successful call and hands out the same table after that. The game's
 * world must therefore be set before the first call, be it a getter or a setter.
 */
#include "game/core/utilities/layer_manager.h"

#include <optional>
#include <stdexcept>

#include "engine/physics/physics_world.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace game {
namespace {

// A mask can join several layers, while an int names just one. The two are separate fields even
// for the same layer: SetDefaultLayer leaves DefaultMask as it was.
struct LayerTable {
    engine::LayerMask ignoreRaycastMask, environmentMask, defaultMask, groundMask, carMask, wheel, groundObstacle,
        tutorial, ui;
    int nonCollidableLayer, defaultLayer, tutorialLayer, uiLayer;
};

// The initialisers must keep the order in which LayerTable declares its fields. A field left out
// here would still compile and be zero, which for a number reads as the first layer rather than as
// -1 for a missing one.
LayerTable Read(const engine::PhysicsLayers& layers) {
    using L = LayerManager;
    // "Ground" goes into both environmentMask and groundMask, so replacing one of the two does not
    // change what the other matches.
    return {
        .ignoreRaycastMask = layers.MaskOf({L::L_IGNORE_RAYCAST, L::L_WATER, L::L_NON_COLLIDABLE}),
        .environmentMask = layers.MaskOf({L::L_ENVIRONMENT, L::L_GROUND}),
        .defaultMask = layers.MaskOf({L::L_DEFAULT}),
        .groundMask = layers.MaskOf({L::L_GROUND}),
        .carMask = layers.MaskOf({L::L_CAR}),
        .wheel = layers.MaskOf({L::L_WHEEL}),
        .groundObstacle = layers.MaskOf({L::L_GROUND_OBSTACLE}),
        .tutorial = layers.MaskOf({L::L_TUTORIAL}),
        .ui = layers.MaskOf({L::L_UI}),
        .nonCollidableLayer = layers.LayerOf(L::L_NON_COLLIDABLE),
        .defaultLayer = layers.LayerOf(L::L_DEFAULT),
        .tutorialLayer = layers.LayerOf(L::L_TUTORIAL),
        .uiLayer = layers.LayerOf(L::L_UI),
    };
}

LayerTable& Table() {
    // Starts empty rather than being read in its initialiser, so that a call that throws leaves it
    // empty and a later call can try again.
    static std::optional<LayerTable> table;
    if (!table) {
        const engine::World* world = modules::general::SingletonWorld::Get();
        if (!world) throw std::logic_error("the physics layers are asked for before the game's world is set");
        // The values are copied out of the world's layers, so later calls need no world and do not
        // read the layers again.
        table = Read(engine::PhysicsWorld::Of(*world).layers());
    }
    return *table;
}

}  // namespace

engine::LayerMask LayerManager::IgnoreRaycastMask() { return Table().ignoreRaycastMask; }
// A setter writes through the reference that Table() returns. When it is the very first call, the
// whole table is read before its one field is replaced.
void LayerManager::SetIgnoreRaycastMask(engine::LayerMask mask) { Table().ignoreRaycastMask = mask; }
engine::LayerMask LayerManager::EnvironmentMask() { return Table().environmentMask; }
void LayerManager::SetEnvironmentMask(engine::LayerMask mask) { Table().environmentMask = mask; }
engine::LayerMask LayerManager::DefaultMask() { return Table().defaultMask; }
void LayerManager::SetDefaultMask(engine::LayerMask mask) { Table().defaultMask = mask; }
engine::LayerMask LayerManager::GroundMask() { return Table().groundMask; }
void LayerManager::SetGroundMask(engine::LayerMask mask) { Table().groundMask = mask; }
engine::LayerMask LayerManager::CarMask() { return Table().carMask; }
void LayerManager::SetCarMask(engine::LayerMask mask) { Table().carMask = mask; }
engine::LayerMask LayerManager::Wheel() { return Table().wheel; }
void LayerManager::SetWheel(engine::LayerMask mask) { Table().wheel = mask; }
engine::LayerMask LayerManager::GroundObstacle() { return Table().groundObstacle; }
void LayerManager::SetGroundObstacle(engine::LayerMask mask) { Table().groundObstacle = mask; }
engine::LayerMask LayerManager::Tutorial() { return Table().tutorial; }
void LayerManager::SetTutorial(engine::LayerMask mask) { Table().tutorial = mask; }
engine::LayerMask LayerManager::Ui() { return Table().ui; }
void LayerManager::SetUi(engine::LayerMask mask) { Table().ui = mask; }

int LayerManager::NonCollidableLayer() { return Table().nonCollidableLayer; }
void LayerManager::SetNonCollidableLayer(int layer) { Table().nonCollidableLayer = layer; }
int LayerManager::DefaultLayer() { return Table().defaultLayer; }
void LayerManager::SetDefaultLayer(int layer) { Table().defaultLayer = layer; }
int LayerManager::TutorialLayer() { return Table().tutorialLayer; }
void LayerManager::SetTutorialLayer(int layer) { Table().tutorialLayer = layer; }
int LayerManager::UiLayer() { return Table().uiLayer; }
void LayerManager::SetUiLayer(int layer) { Table().uiLayer = layer; }

}  // namespace game

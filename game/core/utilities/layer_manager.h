#pragma once

#include <string_view>

#include "engine/physics/physics_settings.h"

namespace game {

// The physics layers that the game puts colliders on and looks through by name: the ground a car's wheels feel, the
// cars a weapon hits, the plates a tutorial listens to. A layer's number is its place in the content's list of
// layers, as the world's layer table holds it; the masks and numbers below are read from that table when one is
// first asked for, and a setter replaces one for the rest of the run.
class LayerManager {
public:
    static constexpr std::string_view L_IGNORE_RAYCAST = "Ignore Raycast";
    static constexpr std::string_view L_WATER = "Water";
    static constexpr std::string_view L_ENVIRONMENT = "Environment";
    static constexpr std::string_view L_DEFAULT = "Default";
    static constexpr std::string_view L_NON_COLLIDABLE = "Non-Collidable";
    static constexpr std::string_view L_GROUND = "Ground";
    static constexpr std::string_view L_CAR = "Car";
    static constexpr std::string_view L_WHEEL = "Wheel";
    static constexpr std::string_view L_GROUND_OBSTACLE = "GroundObstacle";
    static constexpr std::string_view L_TUTORIAL = "Tutorial";
    static constexpr std::string_view L_UI = "UI";

    // What casts leave out unless they ask for it: "Ignore Raycast", "Water" and "Non-Collidable".
    static engine::LayerMask IgnoreRaycastMask();
    static void SetIgnoreRaycastMask(engine::LayerMask mask);
    // The scenery: "Environment" and "Ground".
    static engine::LayerMask EnvironmentMask();
    static void SetEnvironmentMask(engine::LayerMask mask);
    static engine::LayerMask DefaultMask();
    static void SetDefaultMask(engine::LayerMask mask);
    static engine::LayerMask GroundMask();
    static void SetGroundMask(engine::LayerMask mask);
    static engine::LayerMask CarMask();
    static void SetCarMask(engine::LayerMask mask);
    static engine::LayerMask Wheel();
    static void SetWheel(engine::LayerMask mask);
    static engine::LayerMask GroundObstacle();
    static void SetGroundObstacle(engine::LayerMask mask);
    static engine::LayerMask Tutorial();
    static void SetTutorial(engine::LayerMask mask);
    static engine::LayerMask Ui();
    static void SetUi(engine::LayerMask mask);

    // Layer numbers, -1 for a layer that the content does not list.
    static int NonCollidableLayer();
    static void SetNonCollidableLayer(int layer);
    static int DefaultLayer();
    static void SetDefaultLayer(int layer);
    static int TutorialLayer();
    static void SetTutorialLayer(int layer);
    static int UiLayer();
    static void SetUiLayer(int layer);
};

}  // namespace game

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/tween/animation_curve.h"
#include "engine/types/type_builder.h"
#include "game/types/car_class_type.h"
#include "game/types/car_type.h"
#include "game/types/rarity_type.h"

namespace game {

class IPerk;

struct CarEnergyInfo {
    unsigned max = 0;   // the cap
    float speed = 0;    // gained per second, before the car's time scale and boosts
    float initial = 0;  // held at the start

    static void Describe(engine::TypeBuilder<CarEnergyInfo>& type);
};

struct CarPerksInfo {
    std::vector<std::shared_ptr<IPerk>> perks;

    static void Describe(engine::TypeBuilder<CarPerksInfo>& type);
};

struct CarHealthRarityInfo {
    RarityType rarityType = RarityType::Common;
    std::vector<float> health;  // element i is the health at level i + 1

    static void Describe(engine::TypeBuilder<CarHealthRarityInfo>& type);
};

struct CarHealthInfo {
    std::vector<CarHealthRarityInfo> healthInfos;
    std::string defaultBar;
    std::string playerBar;  // the player's own car shows this one

    // The health of a shell of this rarity at a level; levels past the table keep its last value.
    float GetHealth(RarityType rarityType, int level) const;

    static void Describe(engine::TypeBuilder<CarHealthInfo>& type);
};

struct CarPhysicsInfo {
    float speedIncline = 0;
    float speedNormalPos = 0;
    float distanceBetweenWheelAndBody = 0;
    float angleFlipedOnBackCar = 0;
    float offsetAngleRange = 0;
    float forceRotationCar = 0;
    float secondsToRotation = 0;
    float carMass = 0;
    float wheelMass = 0;
    float frequencyWheels = 0;
    float suspensionDampingRatio = 0;
    float constantForceDown = 0;  // its size is used, whatever its sign

    static void Describe(engine::TypeBuilder<CarPhysicsInfo>& type);
};

struct CarMotionInfo {
    int idleNoiseOctaves = 0;
    float idleNoiseWalkSpeed = 0;
    float idleMotionAmplitude = 0;
    float snappingToPointModulo = 0;
    // How much of its run past an end of the row a car keeps, by seconds since it crossed (read over 0..1).
    engine::AnimationCurve edgeDampingCurve;

    static void Describe(engine::TypeBuilder<CarMotionInfo>& type);
};

struct CarVisualInfo {
    std::string icon;
    std::string previewImage;
    std::string wheel;

    static void Describe(engine::TypeBuilder<CarVisualInfo>& type);
};

struct CarWorkEngineAnimationInfo {
    engine::Vec2 constantBodyForce{0, 0};
    std::map<float, float> timelinePauseTime;

    static void Describe(engine::TypeBuilder<CarWorkEngineAnimationInfo>& type);
};

// One car model as the designer tunes it: its names, class, energy, perks, health by rarity and level, how its body
// and wheels behave, how it sways at rest and how it looks.
class CarData {
public:
    CarType type = CarType::MonsterTruck;
    std::string id;
    std::string name;
    std::string driverName;
    std::string description;
    CarClassType classType = CarClassType::None;
    CarEnergyInfo Energy;
    CarPerksInfo Perks;
    CarHealthInfo Health;
    CarPhysicsInfo Physics;
    CarMotionInfo Motion;
    CarVisualInfo Visual;
    CarWorkEngineAnimationInfo workEngineAnimationInfo;

    static void Describe(engine::TypeBuilder<CarData>& type);
};

}  // namespace game

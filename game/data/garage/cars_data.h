#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/tween/ease.h"
#include "engine/types/type_builder.h"
#include "game/types/car_class_type.h"
#include "game/types/car_type.h"

namespace game {

class CarData;

// The floating damage and healing numbers over a car: where they appear, how far and how fast they rise.
class CarDamagesData {
public:
    float xOffset = 100;
    float yOffset = -175;
    float yUpPosition = 175;
    float yAddPosition = 20;
    float upscaleValue = 1.5f;
    float upscaleDelay = 0.1f;
    float moveDuration = 0.75f;
    float downscaleDuration = 0.75f;

    // While a number is still rising, further damage adds to it rather than showing a new one.
    float GatheredTime() const { return moveDuration + upscaleDelay; }

    static void Describe(engine::TypeBuilder<CarDamagesData>& type);
};

// The icon of a car class.
class CarClassData {
public:
    std::string icon;

    static void Describe(engine::TypeBuilder<CarClassData>& type);
};

// The car models of the game: each one's tuning asset and id, which the player may own and which are unlocked for
// everyone, and how many cars a race holds. The player's flags of each car are the garage's.
class CarsData {
public:
    static constexpr const char* DataFolder = "Data/Cars/Car";

    // The model's tuning, loaded on first request; an unknown model is an error of the data.
    const CarData* GetCarData(CarType carType) const;
    const CarClassData* GetCarClassData(CarClassType classType) const;
    const std::string& GetCarId(CarType carType) const;
    // Every model the player can own, in the order of their numbers.
    std::vector<CarType> AllPlayerCars() const;

    engine::Vec2 Angle() const { return angle; }
    engine::Vec2 TimeTop() const { return timeTop; }
    engine::Vec2 TimeBottom() const { return timeBottom; }
    engine::Ease EaseTop() const { return easeTop; }
    engine::Ease EaseBottom() const { return easeBottom; }

    static void Describe(engine::TypeBuilder<CarsData>& type);

    std::map<CarType, std::string> carIds;
    std::vector<CarType> unlockedByDefaultCars;
    int carsCount = 4;
    int carsOnlineCount = 4;
    const CarDamagesData* carDamages = nullptr;
    std::map<CarClassType, const CarClassData*> carClasses;
    std::vector<CarType> nonPlayerTypes;
    engine::Vec2 angle{0, 0};
    engine::Vec2 timeTop{0, 0};
    engine::Vec2 timeBottom{0, 0};
    engine::Ease easeTop = engine::Ease::Linear;
    engine::Ease easeBottom = engine::Ease::Linear;

private:
    mutable std::map<CarType, const CarData*> cache_;
};

}  // namespace game

/*
 * Looks up a car's health by rarity and level, and describes the structs that make up CarData to
 * the type system. CarData nests one struct for each area of tuning, and each struct names its own
 * fields in its Describe. In these chains an Attribute belongs to the Field just before it, so the
 * order of the calls matters.
 */
#include "game/data/garage/car_data.h"

#include <algorithm>
#include <stdexcept>

#include "engine/resources/holds_content_path.h"
#include "game/data/perks/perk.h"

namespace game {

// Takes the first entry with the rarity, so a later duplicate is never read. Throws
// std::out_of_range when the rarity has no entry or its table is empty.
float CarHealthInfo::GetHealth(RarityType rarityType, int level) const {
    const auto info = std::ranges::find(healthInfos, rarityType, &CarHealthRarityInfo::rarityType);
    if (info == healthInfos.end() || info->health.empty()) {
        throw std::out_of_range("CarHealthInfo: healthInfos: no health for this rarity");
    }
    // The table is known to hold a value here; an empty one would make last -1 and give clamp an
    // upper bound below its lower one.
    const int last = static_cast<int>(info->health.size()) - 1;
    // Levels count from 1. With health {100, 120, 150}, last is 2: level 2 reads index 1 and gives
    // 120, level 7 is held to index 2 and gives 150, and level 0 is held to index 0 and gives 100.
    return info->health[static_cast<std::size_t>(std::clamp(level - 1, 0, last))];
}

void CarEnergyInfo::Describe(engine::TypeBuilder<CarEnergyInfo>& type) {
    // The cap is unsigned while the gain and the starting amount are floats, so only those two can
    // carry fractions.
    type.Name("CarEnergyInfo")
        .Constructor<>()
        .Field("max", &CarEnergyInfo::max)
        .Field("speed", &CarEnergyInfo::speed)
        .Field("initial", &CarEnergyInfo::initial);
}

void CarPerksInfo::Describe(engine::TypeBuilder<CarPerksInfo>& type) {
    type.Name("CarPerksInfo").Constructor<>().Field("perks", &CarPerksInfo::perks);
}

void CarHealthRarityInfo::Describe(engine::TypeBuilder<CarHealthRarityInfo>& type) {
    // An entry starts as Common with an empty table, and GetHealth throws on a table left empty.
    type.Name("CarHealthRarityInfo")
        .Constructor<>()
        .Field("rarityType", &CarHealthRarityInfo::rarityType)
        .Field("health", &CarHealthRarityInfo::health);
}

void CarHealthInfo::Describe(engine::TypeBuilder<CarHealthInfo>& type) {
    // Both bars are strings marked as content paths; healthInfos is plain data and carries no
    // mark.
    type.Name("CarHealthInfo")
        .Constructor<>()
        .Field("healthInfos", &CarHealthInfo::healthInfos)
        .Field("defaultBar", &CarHealthInfo::defaultBar)
        .Attribute(engine::HoldsContentPath{})
        .Field("playerBar", &CarHealthInfo::playerBar)
        .Attribute(engine::HoldsContentPath{});
}

void CarPhysicsInfo::Describe(engine::TypeBuilder<CarPhysicsInfo>& type) {
    // The key "angleFlipedOnBackCar" repeats the member's spelling; correcting the string alone
    // would change the name the field is described under. The members start at 0, both masses
    // included.
    type.Name("CarPhysicsInfo")
        .Constructor<>()
        .Field("speedIncline", &CarPhysicsInfo::speedIncline)
        .Field("speedNormalPos", &CarPhysicsInfo::speedNormalPos)
        .Field("distanceBetweenWheelAndBody", &CarPhysicsInfo::distanceBetweenWheelAndBody)
        .Field("angleFlipedOnBackCar", &CarPhysicsInfo::angleFlipedOnBackCar)
        .Field("offsetAngleRange", &CarPhysicsInfo::offsetAngleRange)
        .Field("forceRotationCar", &CarPhysicsInfo::forceRotationCar)
        .Field("secondsToRotation", &CarPhysicsInfo::secondsToRotation)
        .Field("carMass", &CarPhysicsInfo::carMass)
        .Field("wheelMass", &CarPhysicsInfo::wheelMass)
        .Field("frequencyWheels", &CarPhysicsInfo::frequencyWheels)
        .Field("suspensionDampingRatio", &CarPhysicsInfo::suspensionDampingRatio)
        .Field("constantForceDown", &CarPhysicsInfo::constantForceDown);
}

void CarMotionInfo::Describe(engine::TypeBuilder<CarMotionInfo>& type) {
    type.Name("CarMotionInfo")
        .Constructor<>()
        .Field("idleNoiseOctaves", &CarMotionInfo::idleNoiseOctaves)
        .Field("idleNoiseWalkSpeed", &CarMotionInfo::idleNoiseWalkSpeed)
        .Field("idleMotionAmplitude", &CarMotionInfo::idleMotionAmplitude)
        .Field("snappingToPointModulo", &CarMotionInfo::snappingToPointModulo)
        .Field("edgeDampingCurve", &CarMotionInfo::edgeDampingCurve);
}

void CarVisualInfo::Describe(engine::TypeBuilder<CarVisualInfo>& type) {
    // The pictures and the wheel are held as paths, not as loaded assets. A new path field needs
    // its own mark, since one Attribute doesn't cover its neighbours.
    type.Name("CarVisualInfo")
        .Constructor<>()
        .Field("icon", &CarVisualInfo::icon)
        .Attribute(engine::HoldsContentPath{})
        .Field("previewImage", &CarVisualInfo::previewImage)
        .Attribute(engine::HoldsContentPath{})
        .Field("wheel", &CarVisualInfo::wheel)
        .Attribute(engine::HoldsContentPath{});
}

void CarWorkEngineAnimationInfo::Describe(engine::TypeBuilder<CarWorkEngineAnimationInfo>& type) {
    // timelinePauseTime is a std::map keyed by float: its entries iterate in ascending key order,
    // and find matches a key only when it is exactly equal.
    type.Name("CarWorkEngineAnimationInfo")
        .Constructor<>()
        .Field("constantBodyForce", &CarWorkEngineAnimationInfo::constantBodyForce)
        .Field("timelinePauseTime", &CarWorkEngineAnimationInfo::timelinePauseTime);
}

void CarData::Describe(engine::TypeBuilder<CarData>& type) {
    // Names follow the members' case, so "Energy" and "Perks" are capitalised while "type" and
    // "id" are not. CarsData picks the asset by the id in its own carIds, not by the type or id
    // stored here.
    type.Name("CarData")
        .Constructor<>()
        .Field("type", &CarData::type)
        .Field("id", &CarData::id)
        .Field("name", &CarData::name)
        .Field("driverName", &CarData::driverName)
        .Field("description", &CarData::description)
        .Field("classType", &CarData::classType)
        .Field("Energy", &CarData::Energy)
        .Field("Perks", &CarData::Perks)
        .Field("Health", &CarData::Health)
        .Field("Physics", &CarData::Physics)
        .Field("Motion", &CarData::Motion)
        .Field("Visual", &CarData::Visual)
        .Field("workEngineAnimationInfo", &CarData::workEngineAnimationInfo);
}

}  // namespace game

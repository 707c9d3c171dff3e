/*
 * Finds per-car and per-class configuration for the garage, starting from the CarsData asset that
 * Data::Cars loads and keeps. A car type leads to an id in carIds, and the id to a CarData asset
 * under DataFolder, which is then cached by type. The rule in Describe walks the same steps for
 * the whole enumeration, so that a gap shows up in the check before GetCarData meets it.
 */
#include "game/data/garage/cars_data.h"

#include <algorithm>
#include <stdexcept>

#include "engine/resources/holds_content_path.h"
#include "engine/resources/resources.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

// Shared by all calls of Data::Cars; Cached refills it when other resources become current.
Data::CacheSlot carsData;

}  // namespace

const CarsData* Data::Cars() { return Cached<CarsData>(&Data::cars, carsData); }

// Throws std::out_of_range for a car without an id, and GetCarData passes that on. The reference
// points into carIds and lives no longer than its entry.
const std::string& CarsData::GetCarId(CarType carType) const {
    const auto found = carIds.find(carType);
    if (found == carIds.end()) {
        throw std::out_of_range("CarsData: carIds: no id for car " +
                                engine::TypeOf<CarType>().EnumName(static_cast<std::int64_t>(carType)));
    }
    return found->second;
}

const CarData* CarsData::GetCarData(CarType carType) const {
    const auto cached = cache_.find(carType);
    if (cached != cache_.end()) return cached->second;
    const CarData* data = Data::Load<CarData>(std::string(DataFolder) + "/" + GetCarId(carType));
    // Only a successful load is remembered, so a null result is tried again on the next call.
    if (data) cache_.emplace(carType, data);
    return data;
}

// An unlisted class gives null rather than an exception, unlike a car without an id.
const CarClassData* CarsData::GetCarClassData(CarClassType classType) const {
    const auto found = carClasses.find(classType);
    return found == carClasses.end() ? nullptr : found->second;
}

// Builds a new list on each call, in the order of EnumMembers; with nonPlayerTypes empty it holds
// every member.
std::vector<CarType> CarsData::AllPlayerCars() const {
    std::vector<CarType> cars;
    for (const CarType car : EnumMembers<CarType>()) {
        if (std::ranges::find(nonPlayerTypes, car) == nonPlayerTypes.end()) cars.push_back(car);
    }
    return cars;
}

void CarDamagesData::Describe(engine::TypeBuilder<CarDamagesData>& type) {
    type.Name("CarDamagesData")
        .Constructor<>()
        .Field("xOffset", &CarDamagesData::xOffset)
        .Field("yOffset", &CarDamagesData::yOffset)
        .Field("yUpPosition", &CarDamagesData::yUpPosition)
        .Field("yAddPosition", &CarDamagesData::yAddPosition)
        .Field("upscaleValue", &CarDamagesData::upscaleValue)
        .Field("upscaleDelay", &CarDamagesData::upscaleDelay)
        .Field("moveDuration", &CarDamagesData::moveDuration)
        .Field("downscaleDuration", &CarDamagesData::downscaleDuration);
}

void CarClassData::Describe(engine::TypeBuilder<CarClassData>& type) {
    type.Name("CarClassData").Constructor<>().Field("icon", &CarClassData::icon).Attribute(engine::HoldsContentPath{});
}

void CarsData::Describe(engine::TypeBuilder<CarsData>& type) {
    type.Name("CarsData")
        .Constructor<>()
        .Field("carIds", &CarsData::carIds)
        .Field("unlockedByDefaultCars", &CarsData::unlockedByDefaultCars)
        .Field("carsCount", &CarsData::carsCount)
        .Field("carsOnlineCount", &CarsData::carsOnlineCount)
        .Field("carDamages", &CarsData::carDamages)
        .Required()
        .Field("carClasses", &CarsData::carClasses)
        .Field("nonPlayerTypes", &CarsData::nonPlayerTypes)
        .Field("angle", &CarsData::angle)
        .Field("timeTop", &CarsData::timeTop)
        .Field("timeBottom", &CarsData::timeBottom)
        .Field("easeTop", &CarsData::easeTop)
        .Field("easeBottom", &CarsData::easeBottom);
    type.Rule([](const CarsData& data, engine::RuleSink& sink) {
        // Covers the cars in nonPlayerTypes too, so they also need an id and an asset.
        for (const CarType car : EnumMembers<CarType>()) {
            const auto id = data.carIds.find(car);
            const std::string name(ToString(car));
            if (id == data.carIds.end()) {
                sink.Fail("carIds", "no id for " + name);
                // There is no entry to read an id from, so the path test below must be skipped.
                continue;
            }
            engine::Resources* resources = engine::Resources::Current();
            // Builds the path just as GetCarData does; keep the two in step. Without current
            // resources only missing ids are reported.
            if (resources && !resources->Exists(std::string(DataFolder) + "/" + id->second)) {
                sink.Fail("carIds", name + ": no car data at " + DataFolder + "/" + id->second);
            }
        }
    });
}

}  // namespace game

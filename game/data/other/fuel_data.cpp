/*
 * Serves the cached fuel tuning and reports a tank that is too small to use.
 */
#include "game/data/other/fuel_data.h"

#include "engine/types/type_builder.h"
#include "game/data/data.h"

namespace game {

namespace {

Data::CacheSlot fuelData;

}  // namespace

const FuelData* Data::Fuel() { return Cached<FuelData>(&Data::fuel, fuelData); }

void FuelData::Describe(engine::TypeBuilder<FuelData>& type) {
    type.Name("FuelData")
        .Constructor<>()
        .Field("maxFuel", &FuelData::maxFuel)
        .Field("constantCountFuelByAds", &FuelData::constantCountFuelByAds);
    type.Rule([](const FuelData& data, engine::RuleSink& sink) {
        // 1 is the smallest tank that passes; the default of 0 fails, so the size has to be set.
        if (data.maxFuel < 1) sink.Fail("maxFuel", "the tank must hold at least one unit");
    });
}

}  // namespace game

/*
 * Serves the cached thresholds for the rating prompt; it describes the two counts and leaves
 * comparing them to the callers.
 */
#include "game/data/other/rate_data.h"

#include "engine/types/type_builder.h"
#include "game/data/data.h"

namespace game {

namespace {

Data::CacheSlot rateData;

}  // namespace

// The game:: prefix is needed because RateData alone means this method here.
const RateData* Data::RateData() { return Cached<game::RateData>(&Data::rate, rateData); }

void RateData::Describe(engine::TypeBuilder<RateData>& type) {
    type.Name("RateData")
        .Constructor<>()
        .Field("firstPlaceRaceCountForFirstShow", &RateData::firstPlaceRaceCountForFirstShow)
        .Field("firstPlaceRaceCountForShow", &RateData::firstPlaceRaceCountForShow);
}

}  // namespace game

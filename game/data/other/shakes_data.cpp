/*
 * Hands out the camera shake settings through a cache slot that is private to this file, and
 * describes the table and its records by the names that data uses for them.
 */
#include "game/data/other/shakes_data.h"

#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot shakesData;

}  // namespace

const ShakesData* Data::Shakes() { return Cached<ShakesData>(&Data::shakes, shakesData); }

void ShakesData::ShakeInfo::Describe(engine::TypeBuilder<ShakeInfo>& type) {
    type.Name("ShakesData.ShakeInfo")
        .Constructor<>()
        .Field("duration", &ShakeInfo::duration)
        .Field("strength", &ShakeInfo::strength)
        .Field("vibrato", &ShakeInfo::vibrato)
        .Field("randomness", &ShakeInfo::randomness);
}

// The table is keyed by ShakeType, so a kind of hit has at most one ShakeInfo.
void ShakesData::Describe(engine::TypeBuilder<ShakesData>& type) {
    type.Name("ShakesData").Constructor<>().Field("shakes", &ShakesData::shakes);
}

}  // namespace game

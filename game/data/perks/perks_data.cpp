/*
 * Hands out the display records of perks by rarity and describes their fields to the type
 * registry. Registration also requests the "perks" sub-asset for the Data::perks member, and
 * Data::Perks later reads that member through the cache slot kept here.
 */
#include "game/data/perks/perks_data.h"

#include "engine/resources/holds_content_path.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/perks/perks.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot perksData;

}  // namespace

const PerksData* Data::Perks() { return Cached<PerksData>(&Data::perks, perksData); }

const PerkData* PerksData::GetPerkData(RarityType rarity) const {
    // A rarity without an entry gives null, and so does an entry whose pointer is null, so one
    // null check covers both for the caller. The lookup never adds an entry.
    const auto found = perks.find(rarity);
    return found == perks.end() ? nullptr : found->second;
}

void PerkData::Describe(engine::TypeBuilder<PerkData>& type) {
    type.Name("PerkData")
        .Constructor<>()
        .Field("star", &PerkData::star)
        .Attribute(engine::HoldsContentPath{})
        .Required();
}

void PerksData::Describe(engine::TypeBuilder<PerksData>& type) {
    type.Name("PerksData")
        .Constructor<>()
        .Field("perks", &PerksData::perks)
        .Field("inactivePerkData", &PerksData::inactivePerkData)
        .Required()
        .Field("activeDescriptionColor", &PerksData::activeDescriptionColor)
        .Field("inactiveDescriptionColor", &PerksData::inactiveDescriptionColor)
        .Field("readyToUnlockDescriptionColor", &PerksData::readyToUnlockDescriptionColor);
}

void RegisterPerksDataTypes(engine::TypeRegistry& types) {
    RegisterModelEnumerations(types);
    RegisterPerkTypes(types);
    types.Add<PerkData>();
    types.Add<PerksData>();
    Data::RequestSubAsset<PerksData>("perks", &Data::perks);
}

}  // namespace game

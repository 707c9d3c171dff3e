/*
 * Holds the lookups and content checks behind the campaign map's settings. The unlock tables share
 * one lookup that gives -1 for a key without an entry, and the public queries build on that
 * marker. Readers either take the pointer from Data::Map, which can be null, or call OrDefaults,
 * which gives an object in both cases. RegisterMapDataTypes makes the types known and ties the
 * "map" and "locations" assets to their members of Data.
 */
#include "game/data/map/map_data.h"

#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/map/chapter_data.h"
#include "game/data/map/locations_data.h"
#include "game/data/other/tween_params.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot mapData;

// An entry whose own value is -1 reads the same as no entry at all.
template <class K>
int ChapterOf(const std::map<K, int>& chapters, K key) {
    const auto found = chapters.find(key);
    return found == chapters.end() ? -1 : found->second;
}

}  // namespace

const MapData* Data::Map() { return Cached<MapData>(&Data::map, mapData); }

// The defaults are built once and live until the program ends, so the reference stays usable. In
// them chaptersCount is 0 and the unlock tables are empty, so every location counts as locked.
const MapData& MapData::OrDefaults() {
    static const MapData defaults;
    const MapData* map = Data::Map();
    return map ? *map : defaults;
}

bool MapData::IsLocationUnlockedAtChapter(LocationType location, int chapter) const {
    const int unlock = ChapterOf(unlockLocationsChapters, location);
    // Without the -1 test, any chapter from 0 up would open a location that has no entry. With an
    // unlock chapter of 3, chapter 2 is still locked while 3 and 4 are open.
    return unlock != -1 && chapter >= unlock;
}

int MapData::GetCardUnlockChapter(CardType card) const { return ChapterOf(unlockCardsChapters, card); }

int MapData::GetCarUnlockChapter(CarType car) const { return ChapterOf(unlockCarsChapters, car); }

void MapData::Describe(engine::TypeBuilder<MapData>& type) {
    type.Name("MapData")
        .Constructor<>()
        .Field("totalFinishedRacesForOnlineUnlock", &MapData::totalFinishedRacesForOnlineUnlock)
        .Field("chaptersCount", &MapData::chaptersCount)
        .Field("championRaceGroupsCount", &MapData::championRaceGroupsCount)
        .Field("chapterChangeTweenParams", &MapData::chapterChangeTweenParams)
        .Field("idleScaleDelay", &MapData::idleScaleDelay)
        .Field("zoomChapters", &MapData::zoomChapters)
        .Field("zoomMarkers", &MapData::zoomMarkers)
        .Field("zoomSelectedMarker", &MapData::zoomSelectedMarker)
        .Field("unlockLocationsChapters", &MapData::unlockLocationsChapters)
        .Field("unlockCardsChapters", &MapData::unlockCardsChapters)
        .Field("unlockCarsChapters", &MapData::unlockCarsChapters);
    type.Rule([](const MapData& data, engine::RuleSink& sink) {
        if (data.chaptersCount < 1) sink.Fail("chaptersCount", "the map needs at least one chapter");
        for (const auto& [location, chapter] : data.unlockLocationsChapters) {
            // The last chapter itself is allowed: with chaptersCount 5, an entry of 5 passes and 6
            // fails.
            if (chapter > data.chaptersCount) sink.Fail("unlockLocationsChapters", "a chapter past the last one");
        }
    });
}

void RegisterMapDataTypes(engine::TypeRegistry& types) {
    RegisterTweenParamsTypes(types);
    types.Add<MapData>();
    Data::RequestSubAsset<MapData>("map", &Data::map);
    types.Add<ChapterData>();
    types.Add<ActData>();
    types.Add<LocationChunkData>();
    types.Add<LocationLayerDef::ChunkDef>();
    types.Add<LocationLayerDef>();
    types.Add<LocationInfo>();
    types.Add<LocationsData>();
    Data::RequestSubAsset<LocationsData>("locations", &Data::locations);
}

}  // namespace game

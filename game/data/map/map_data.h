#pragma once

#include <map>

#include "engine/math/math.h"
#include "game/data/other/tween_params.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/location_type.h"

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// The campaign map: how many chapters it has, when online races open, how far it zooms, and in which chapter each
// location, card and car first becomes available.
class MapData {
public:
    int TotalFinishedRacesForOnlineUnlock() const { return totalFinishedRacesForOnlineUnlock; }
    int ChaptersCount() const { return chaptersCount; }
    int ChampionRaceGroupsCount() const { return championRaceGroupsCount; }
    const TweenParams& ChapterChangeTweenParams() const { return chapterChangeTweenParams; }
    float IdleScaleDelay() const { return idleScaleDelay; }
    // The map's extent in map units.
    static engine::Vec2 MapSize() { return {7800, 4200}; }
    // The content's map data, or the defaults where the content has none.
    static const MapData& OrDefaults();

    // A location without an entry is never unlocked.
    bool IsLocationUnlockedAtChapter(LocationType location, int chapter) const;
    // The chapter that opens a card or car; -1 when none does.
    int GetCardUnlockChapter(CardType card) const;
    int GetCarUnlockChapter(CarType car) const;

    static void Describe(engine::TypeBuilder<MapData>& type);

    int totalFinishedRacesForOnlineUnlock = 0;
    int chaptersCount = 0;
    int championRaceGroupsCount = 0;
    // How the map moves from one chapter to the next.
    TweenParams chapterChangeTweenParams;
    float idleScaleDelay = 0;
    float zoomChapters = 1.0f;
    float zoomMarkers = 1.2f;
    float zoomSelectedMarker = 1.3f;
    std::map<LocationType, int> unlockLocationsChapters;
    std::map<CardType, int> unlockCardsChapters;
    std::map<CarType, int> unlockCarsChapters;
};

// Registers the map, chapter, act and location types that content names.
void RegisterMapDataTypes(engine::TypeRegistry& types);

}  // namespace game

/*
 * Stores won races as one flag per race plus a running total, and works out from them how many
 * wins still keep a race closed. The flags decide about bosses and the total about online races; a
 * race is available once the count of missing wins is 0.
 */
#include "game/storage/race_finish_storage.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/resources/address.h"
#include "engine/resources/resources.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/data/data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/types/game_mode_extension.h"

namespace game {

RaceFinishStorage::RaceFinishStorage(PrefsService& prefsService, std::function<int()> chapterChampionNumber)
    : prefsService_(prefsService), chapterChampionNumber_(std::move(chapterChampionNumber)) {}

// With the champion chapter at 3, a champion race whose asset is named `r5` gets
// `race_finished_champion_3_r5`, and an ordinary one `race_finished_r5`. A win under chapter 3
// therefore does not count under chapter 4.
std::string RaceFinishStorage::GetPrefsKey(const RaceData& raceData) const {
    const engine::Resources* resources = engine::Resources::Current();
    const std::optional<std::string> address = resources ? resources->AddressOf(&raceData) : std::nullopt;
    const std::string name = address ? std::string(engine::AssetName(*address)) : std::string();
    const std::string middle =
        raceData.IsChampionRace() ? "champion_" + std::to_string(chapterChampionNumber_()) + "_" : std::string();
    return RaceFinishedPrefix + middle + name;
}

bool RaceFinishStorage::IsRaceFinished(const RaceData& raceData) const {
    return ReadSavedFlag(prefsService_, GetPrefsKey(raceData), false, "Map");
}

void RaceFinishStorage::SetRaceFinished(const RaceData& raceData) {
    if (!GameModeExtension::CanBeUsedInFinishedRace(raceData.GameMode())) return;
    prefsService_.SetBool(GetPrefsKey(raceData), true);
    // The total rises on each call that gets here, whether or not the race's flag was set before.
    SetTotalFinishedRaces(TotalFinishedRaces() + 1);
}

int RaceFinishStorage::TotalFinishedRaces() const {
    return ReadSavedCount(prefsService_, TotalFinishedRacesKey, "Map");
}

void RaceFinishStorage::SetTotalFinishedRaces(int value) { prefsService_.SetInt(TotalFinishedRacesKey, value); }

RaceAvailability::RaceAvailability(const RaceDataStorage& dataStorage, const RaceFinishStorage& finishStorage)
    : dataStorage_(dataStorage), finishStorage_(finishStorage) {}

bool RaceAvailability::IsAvailable(const RaceData& raceData, int chapterId, bool isChampion) const {
    return WinsToUnlock(raceData, chapterId, isChampion) == 0;
}

bool RaceAvailability::IsAvailable(GameMode mode) const { return OnlineWinsToUnlock(mode) == 0; }

int RaceAvailability::WinsToUnlock(const RaceData& raceData, int chapterId, bool isChampion) const {
    if (raceData.GameMode() != GameMode::Boss) return OnlineWinsToUnlock(raceData.GameMode());
    const std::vector<const RaceData*> races =
        isChampion ? dataStorage_.LoadChampionRaceDatas(chapterId) : dataStorage_.LoadRaceDatas(chapterId);
    // The boss itself is left out by address, so `raceData` has to be the object that the data
    // storage lists, not a copy. Races of modes that never get a flag are left out too, as they
    // would keep the boss closed for good.
    return static_cast<int>(std::count_if(races.begin(), races.end(), [&](const RaceData* race) {
        return race != &raceData && GameModeExtension::CanBeUsedInFinishedRace(race->GameMode()) &&
               !finishStorage_.IsRaceFinished(*race);
    }));
}

int RaceAvailability::OnlineWinsToUnlock(GameMode mode) const {
    if (mode != GameMode::Online) return 0;
    const MapData* map = Data::Map();
    // With 10 wins asked and 7 made, 3 are missing; with 12 made, the floor of 0 applies. Without
    // map data nothing is asked.
    return std::max(0, (map ? map->TotalFinishedRacesForOnlineUnlock() : 0) - finishStorage_.TotalFinishedRaces());
}

}  // namespace game

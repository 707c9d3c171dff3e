#include "game/data/races/race_storages.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/resources/address.h"
#include "engine/resources/resources.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/data.h"
#include "game/data/map/chapter_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/types/game_mode.h"

namespace game {

namespace {

template <class T>
std::vector<const T*> LoadFolder(const std::string& folder) {
    engine::Resources* resources = engine::Resources::Current();
    return resources ? resources->LoadFolder<T>(folder) : std::vector<const T*>{};
}

template <class T>
const T* LoadFirst(const std::string& folder) {
    const std::vector<const T*> assets = LoadFolder<T>(folder);
    return assets.empty() ? nullptr : assets.front();
}

std::string Folder(const char* root, int number) { return root + std::to_string(number); }

}  // namespace

bool CanBeUsedInFinishedRace(GameMode mode) { return static_cast<unsigned>(mode) > 1; }

std::vector<const RaceData*> RaceDataStorage::LoadRaceDatas(int chapterId) const {
    return LoadFolder<RaceData>(Folder(ChaptersResourcesRoot, chapterId));
}

std::vector<const RaceGroupData*> RaceDataStorage::LoadRaceGroupDatas(int chapterId) const {
    return LoadFolder<RaceGroupData>(Folder(ChaptersResourcesRoot, chapterId));
}

const ChapterData* RaceDataStorage::LoadChapterData(int chapterId) const {
    return LoadFirst<ChapterData>(Folder(ChaptersResourcesRoot, chapterId));
}

std::vector<const RaceData*> RaceDataStorage::LoadChampionRaceDatas(int chapterId) const {
    return LoadFolder<RaceData>(Folder(ChapterChampionResourcesRoot, GetChampionRaceGroup(chapterId)));
}

std::vector<const RaceGroupData*> RaceDataStorage::LoadChampionRaceGroupDatas(int chapterId) const {
    return LoadFolder<RaceGroupData>(Folder(ChapterChampionResourcesRoot, GetChampionRaceGroup(chapterId)));
}

const ChapterData* RaceDataStorage::LoadChapterChampionData() const {
    return LoadFirst<ChapterData>(ChapterChampionPath);
}

int RaceDataStorage::GetChampionRaceGroup(int chapterId) const {
    const MapData* map = Data::Map();
    const int count = map ? map->ChampionRaceGroupsCount() : 0;
    if (count < 1) return chapterId;
    if (chapterId < count) return chapterId;
    const int group = chapterId % count;
    return group == 0 ? count : group;
}

const std::vector<const ActData*>& RaceDataStorage::Acts() const {
    if (!actsLoaded_) {
        acts_ = LoadFolder<ActData>(ActsResourcesRoot);
        // An empty load is tried again, so that content installed later is seen.
        actsLoaded_ = !acts_.empty();
    }
    return acts_;
}

const ActData* RaceDataStorage::LoadActDataByChapterNumber(int chapterNumber) const {
    const std::vector<const ActData*>& acts = Acts();
    for (const ActData* act : acts) {
        if (act->StartChapter() <= chapterNumber && chapterNumber <= act->EndChapter()) return act;
    }
    return acts.empty() ? nullptr : acts.back();
}

int RaceDataStorage::GetMaxChapterNumber() const {
    int highest = 1;
    for (const ActData* act : Acts()) highest = std::max(highest, act->EndChapter());
    return highest;
}

RaceFinishStorage::RaceFinishStorage(PrefsService& prefsService, std::function<int()> chapterChampionNumber)
    : prefsService_(prefsService), chapterChampionNumber_(std::move(chapterChampionNumber)) {}

std::string RaceFinishStorage::GetPrefsKey(const RaceData& raceData) const {
    const engine::Resources* resources = engine::Resources::Current();
    const std::optional<std::string> address = resources ? resources->AddressOf(&raceData) : std::nullopt;
    const std::string name = address ? std::string(engine::AssetName(*address)) : std::string();
    const std::string middle =
        raceData.IsChampionRace() ? "champion_" + std::to_string(chapterChampionNumber_()) + "_" : std::string();
    return RaceFinishedPrefix + middle + name;
}

bool RaceFinishStorage::IsRaceFinished(const RaceData& raceData) const {
    return prefsService_.GetBool(GetPrefsKey(raceData), false);
}

void RaceFinishStorage::SetRaceFinished(const RaceData& raceData) {
    if (!CanBeUsedInFinishedRace(raceData.GameMode())) return;
    prefsService_.SetBool(GetPrefsKey(raceData), true);
    SetTotalFinishedRaces(TotalFinishedRaces() + 1);
}

int RaceFinishStorage::TotalFinishedRaces() const { return prefsService_.GetInt(TotalFinishedRacesKey, 0); }

void RaceFinishStorage::SetTotalFinishedRaces(int value) { prefsService_.SetInt(TotalFinishedRacesKey, value); }

RaceAvailability::RaceAvailability(const RaceDataStorage& dataStorage, const RaceFinishStorage& finishStorage)
    : dataStorage_(dataStorage), finishStorage_(finishStorage) {}

bool RaceAvailability::IsAvailable(const RaceData& raceData, int chapterId, bool isChampion) const {
    if (raceData.GameMode() != GameMode::Boss) return IsAvailable(raceData.GameMode());
    const std::vector<const RaceData*> races =
        isChampion ? dataStorage_.LoadChampionRaceDatas(chapterId) : dataStorage_.LoadRaceDatas(chapterId);
    return std::none_of(races.begin(), races.end(), [&](const RaceData* race) {
        return race != &raceData && CanBeUsedInFinishedRace(race->GameMode()) && !finishStorage_.IsRaceFinished(*race);
    });
}

bool RaceAvailability::IsAvailable(GameMode mode) const {
    if (mode != GameMode::Online) return true;
    const MapData* map = Data::Map();
    return finishStorage_.TotalFinishedRaces() >= (map ? map->TotalFinishedRacesForOnlineUnlock() : 0);
}

}  // namespace game

/*
 * Turns chapter numbers into content folder paths and asks the current engine resources for the
 * assets of one type there. Races, race groups and the chapter marker of a chapter are requested
 * from the same folder, told apart only by the requested type. Champion loads first map the
 * chapter to a group number. Only the acts are kept in the storage; the other loads go to the
 * resources on each call.
 */
#include "game/data/races/race_storages.h"

#include <algorithm>

#include "engine/resources/resources.h"
#include "game/data/data.h"
#include "game/data/map/chapter_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"

namespace game {

namespace {

// Gives an empty list when there is no current resources object, so callers see the same result as
// for an empty folder.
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
    // With 4 groups, chapters 1 to 4 keep their number, 5 becomes 1, and 8 has remainder 0 and so
    // becomes 4.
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
    // Reached for a chapter in a gap or outside every act: with acts 1-5 and 6-10 loaded in that
    // order, chapter 12 gets the second.
    return acts.empty() ? nullptr : acts.back();
}

int RaceDataStorage::GetMaxChapterNumber() const {
    int highest = 1;
    // Taking the maximum makes the result independent of the order in which the acts load.
    for (const ActData* act : Acts()) highest = std::max(highest, act->EndChapter());
    return highest;
}

}  // namespace game

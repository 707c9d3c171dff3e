/*
 * Keeps the player's place on the race map as integers in the prefs store and works out the rest
 * from them and the won races. Getters read the store on every call, with a default and a least
 * and greatest value, so no progress is cached here. The actual chapter is derived, not stored: it
 * moves on as soon as the shown chapter's last offline race is won, while the stored number waits
 * for SetChapterNumber.
 */
#include "game/progression/map/map_service.h"

#include <algorithm>
#include <limits>

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/data/map/chapter_data.h"
#include "game/data/races/race_data.h"

namespace game {

// availability_ is built from dataStorage_ and finishStorage_, so it must stay declared after
// both. The finish storage gets a callback, not a number, because the champion cycle can change
// during its life.
MapService::MapService(Contexts& contexts, PrefsService& prefsService)
    : Service(contexts),
      prefsService_(prefsService),
      finishStorage_(prefsService, [this] { return ChapterChampionNumber(); }),
      availability_(dataStorage_, finishStorage_) {}

// A chapter beyond the map, from a damaged save, must not put the player past every chapter.
int MapService::ChapterNumber() const {
    return ReadSavedInt(prefsService_, ChapterNumberKey, 1, 1, dataStorage_.GetMaxChapterNumber(), "Map");
}

void MapService::SetChapterNumber(int value) {
    prefsService_.SetInt(ChapterNumberKey, std::clamp(value, 1, dataStorage_.GetMaxChapterNumber()));
}

int MapService::ActualChapterNumber() const {
    const int chapter = ChapterNumber();
    if (!IsAllRacesInChapterFinished(chapter)) return chapter;
    // With 12 chapters, winning all of chapter 4 gives 5 and winning all of chapter 12 gives 13,
    // which is why the upper bound is one above the last.
    return std::clamp(chapter + 1, 1, dataStorage_.GetMaxChapterNumber() + 1);
}

// The champions' numbers only grow: 0 (no champion chapter shown yet) and the first cycle, 1, are the least.
int MapService::ActualChapterChampionNumber() const {
    return ReadSavedInt(prefsService_, ActualChapterChampionNumberKey, 0, 0, std::numeric_limits<int>::max(), "Map");
}

void MapService::SetActualChapterChampionNumber(int value) {
    prefsService_.SetInt(ActualChapterChampionNumberKey, value);
}

int MapService::ChapterChampionNumber() const {
    return ReadSavedInt(prefsService_, ChapterChampionNumberKey, 1, 1, std::numeric_limits<int>::max(), "Map");
}

void MapService::SetChapterChampionNumber(int value) { prefsService_.SetInt(ChapterChampionNumberKey, value); }

bool MapService::IsAllRacesInChapterFinished(int chapterNumber) const {
    const std::vector<const RaceData*> races = dataStorage_.LoadRaceDatas(chapterNumber);
    return std::all_of(races.begin(), races.end(), [this](const RaceData* race) {
        return race->GameMode() == GameMode::Online || finishStorage_.IsRaceFinished(*race);
    });
}

bool MapService::IsEndChapterInAct(int chapterNumber) const {
    // A chapter that belongs to no act closes none.
    const ActData* act = dataStorage_.LoadActDataByChapterNumber(chapterNumber);
    return act && act->EndChapter() == chapterNumber;
}

}  // namespace game

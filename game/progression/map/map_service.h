#pragma once

#include "game/core/service.h"
#include "game/data/races/race_storages.h"
#include "game/storage/race_finish_storage.h"

namespace game {

class PrefsService;

// The player's progress through the race map's chapters: the chapter whose opening was last shown, the chapter the
// player is really in, and the champion cycles that follow once every chapter is done. It also holds the map's races
// as the content lays them out, which of them are won, and which may be started.
class MapService final : public Service {
public:
    static constexpr const char* ChapterNumberKey = "chapter_number";
    static constexpr const char* ActualChapterChampionNumberKey = "actual_chapter_champion_number";
    static constexpr const char* ChapterChampionNumberKey = "chapter_champion_number";

    MapService(Contexts& contexts, PrefsService& prefsService);

    // The chapter whose opening was last shown; 1 at first. Stored within 1 and the last chapter, and read so: a value
    // out of that range is logged, taken as the nearest chapter and stored corrected.
    int ChapterNumber() const;
    void SetChapterNumber(int value);
    // The chapter the player is in: the shown one, or the next once every race of the shown one is won. One past the
    // last chapter means that every chapter is done.
    int ActualChapterNumber() const;
    // The champion cycle last shown; 0 while the champion chapter has never been shown.
    int ActualChapterChampionNumber() const;
    void SetActualChapterChampionNumber(int value);
    // The current champion cycle; 1 at first.
    int ChapterChampionNumber() const;
    void SetChapterChampionNumber(int value);

    // Every race of the chapter is won, online races aside; a chapter without races holds nothing to win, and is done.
    bool IsAllRacesInChapterFinished(int chapterNumber) const;
    // The chapter closes its act.
    bool IsEndChapterInAct(int chapterNumber) const;

    const RaceDataStorage& DataStorage() const { return dataStorage_; }
    RaceFinishStorage& FinishStorage() { return finishStorage_; }
    const RaceFinishStorage& FinishStorage() const { return finishStorage_; }
    const RaceAvailability& Availability() const { return availability_; }

private:
    PrefsService& prefsService_;
    RaceDataStorage dataStorage_;
    RaceFinishStorage finishStorage_;
    RaceAvailability availability_;
};

}  // namespace game

#pragma once

#include <functional>
#include <string>

#include "game/data/races/race_storages.h"

namespace game {

class PrefsService;
class RaceData;
enum class GameMode : int;

// Which map races the player has won, kept in the settings. A champion race counts once per champion chapter.
class RaceFinishStorage final : public IFinishedRaces {
public:
    static constexpr const char* RaceFinishedPrefix = "race_finished_";
    static constexpr const char* TotalFinishedRacesKey = "total_finished_races";

    // `chapterChampionNumber` gives the current champion chapter.
    RaceFinishStorage(PrefsService& prefsService, std::function<int()> chapterChampionNumber);

    std::string GetPrefsKey(const RaceData& raceData) const;
    bool IsRaceFinished(const RaceData& raceData) const override;
    // Records a won race of a mode that counts; others are ignored.
    void SetRaceFinished(const RaceData& raceData);
    int TotalFinishedRaces() const;
    void SetTotalFinishedRaces(int value);

private:
    PrefsService& prefsService_;
    std::function<int()> chapterChampionNumber_;
};

// Whether a map race may be started: a boss once the rest of its chapter is won, online races after enough wins.
class RaceAvailability {
public:
    RaceAvailability(const RaceDataStorage& dataStorage, const RaceFinishStorage& finishStorage);

    bool IsAvailable(const RaceData& raceData, int chapterId, bool isChampion) const;
    bool IsAvailable(GameMode mode) const;
    // The wins still wanted before the race opens, 0 once it is open: for a boss, the other races of its chapter still
    // to win; for the online races, the map wins still to come.
    int WinsToUnlock(const RaceData& raceData, int chapterId, bool isChampion) const;

private:
    int OnlineWinsToUnlock(GameMode mode) const;

    const RaceDataStorage& dataStorage_;
    const RaceFinishStorage& finishStorage_;
};

}  // namespace game

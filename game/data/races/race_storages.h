#pragma once

#include <functional>
#include <string>
#include <vector>

namespace game {

class ActData;
class ChapterData;
class RaceData;
class RaceGroupData;
// The map's races as the content lays them out: one folder per chapter with its chapter marker and race groups, one
// per champion group, and the acts that span the chapters.
class RaceDataStorage {
public:
    static constexpr const char* ActsResourcesRoot = "Data/Map/Acts";
    static constexpr const char* ChaptersResourcesRoot = "Data/Map/RaceGroups/";
    static constexpr const char* ChapterChampionResourcesRoot = "Data/Map/Champions/";
    static constexpr const char* ChapterChampionPath = "Data/Map/";
    static constexpr const char* OnlineRacePath = "Data/Map/Race_data_online";

    std::vector<const RaceData*> LoadRaceDatas(int chapterId) const;
    std::vector<const RaceGroupData*> LoadRaceGroupDatas(int chapterId) const;
    const ChapterData* LoadChapterData(int chapterId) const;
    std::vector<const RaceData*> LoadChampionRaceDatas(int chapterId) const;
    std::vector<const RaceGroupData*> LoadChampionRaceGroupDatas(int chapterId) const;
    const ChapterData* LoadChapterChampionData() const;
    // Champion chapters cycle through the champion groups 1 to the map's count.
    int GetChampionRaceGroup(int chapterId) const;
    // The first act that spans the chapter, or the last act; null without acts.
    const ActData* LoadActDataByChapterNumber(int chapterNumber) const;
    // The last chapter of the last act, and at least 1.
    int GetMaxChapterNumber() const;

private:
    const std::vector<const ActData*>& Acts() const;

    mutable std::vector<const ActData*> acts_;
    mutable bool actsLoaded_ = false;
};

// Whether the player has won a map race; the map's saved progress answers it.
class IFinishedRaces {
public:
    virtual ~IFinishedRaces() = default;
    virtual bool IsRaceFinished(const RaceData& raceData) const = 0;
};

}  // namespace game

#include "game/progression/map/map_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/scoped_install.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/map/chapter_data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/races_data_types.h"
#include "game/model/enumerations.h"
#include "tests/game/support/shipped_content.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

class MapServiceTest : public testsupport::ShippedContentTest {
protected:
    MapServiceTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterMapDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
    }

    // Wins every race of a chapter that can be won; online races are never recorded.
    void FinishChapter(int chapter) {
        for (const RaceData* race : map_.DataStorage().LoadRaceDatas(chapter))
            map_.FinishStorage().SetRaceFinished(*race);
    }

    MapService map_{contexts_, prefs_};
};

TEST_F(MapServiceTest, ChapterAndChampionNumbersHaveTheirDefaultsAndAreKept) {
    EXPECT_EQ(map_.ChapterNumber(), 1);
    EXPECT_EQ(map_.ActualChapterChampionNumber(), 0);
    EXPECT_EQ(map_.ChapterChampionNumber(), 1);

    map_.SetActualChapterChampionNumber(2);
    map_.SetChapterChampionNumber(3);
    map_.SetChapterNumber(4);
    MapService again(contexts_, prefs_);
    EXPECT_EQ(again.ChapterNumber(), 4);
    EXPECT_EQ(again.ActualChapterChampionNumber(), 2);
    EXPECT_EQ(again.ChapterChampionNumber(), 3);
}

TEST_F(MapServiceTest, TheStoredChapterStaysOnTheMap) {
    const int last = map_.DataStorage().GetMaxChapterNumber();
    map_.SetChapterNumber(0);
    EXPECT_EQ(map_.ChapterNumber(), 1);
    map_.SetChapterNumber(last + 5);
    EXPECT_EQ(map_.ChapterNumber(), last);
}

// The player moves on once every race of the shown chapter is won, and past the last chapter into the champions.
TEST_F(MapServiceTest, TheActualChapterMovesOnWhenTheShownOneIsWon) {
    EXPECT_EQ(map_.ActualChapterNumber(), 1);
    EXPECT_FALSE(map_.IsAllRacesInChapterFinished(1));
    FinishChapter(1);
    EXPECT_TRUE(map_.IsAllRacesInChapterFinished(1));
    EXPECT_EQ(map_.ActualChapterNumber(), 2);
    // The chapter last shown stays where it was until the map reveals the next.
    EXPECT_EQ(map_.ChapterNumber(), 1);

    const int last = map_.DataStorage().GetMaxChapterNumber();
    map_.SetChapterNumber(last);
    FinishChapter(last);
    EXPECT_EQ(map_.ActualChapterNumber(), last + 1);
    // A chapter without races holds nothing to win: it is done.
    EXPECT_TRUE(map_.IsAllRacesInChapterFinished(last + 1));
}

// A damaged or hand-edited chapter number reads as the nearest chapter, is logged once and stored corrected; a stored
// 99 must not put the player past every chapter.
TEST_F(MapServiceTest, AStoredChapterOffTheMapIsReadAsTheNearestChapter) {
    const int last = map_.DataStorage().GetMaxChapterNumber();
    for (const auto& [stored, sound] : {std::pair{99, last}, std::pair{-3, 1}}) {
        prefs_.SetInt(MapService::ChapterNumberKey, stored);
        {
            testsupport::ExpectedError told("chapter_number");
            EXPECT_EQ(map_.ChapterNumber(), sound);
        }
        EXPECT_EQ(prefs_.GetInt(MapService::ChapterNumberKey, 0), sound);
        EXPECT_EQ(map_.ActualChapterNumber(), sound) << "no race of that chapter is won yet";
    }
}

// The champions' numbers read below their least (a hand-edited save) are taken as a new champion's, told once each and
// stored so.
TEST_F(MapServiceTest, ChampionNumbersBelowTheirLeastReadAsANewChampions) {
    prefs_.SetInt(MapService::ActualChapterChampionNumberKey, -2);
    prefs_.SetInt(MapService::ChapterChampionNumberKey, 0);
    {
        testsupport::ExpectedError shown("actual_chapter_champion_number");
        EXPECT_EQ(map_.ActualChapterChampionNumber(), 0);
    }
    {
        testsupport::ExpectedError cycle("chapter_champion_number");
        EXPECT_EQ(map_.ChapterChampionNumber(), 1);
    }
    EXPECT_EQ(prefs_.GetInt(MapService::ActualChapterChampionNumberKey, -9), 0);
    EXPECT_EQ(prefs_.GetInt(MapService::ChapterChampionNumberKey, -9), 1);
}

// Only the last chapter of an act closes it; a chapter beyond every act belongs to the last act.
TEST_F(MapServiceTest, TheLastChapterOfAnActClosesIt) {
    testsupport::TemporaryFolder content;
    std::filesystem::create_directories(content.path() / "Data/Map/Acts");
    std::ofstream(content.path() / "Data/Map/Acts/Acts.json") << R"({"$type": "ActData", "$entries": {
        "first": {"startChapter": 1, "endChapter": 2}, "second": {"startChapter": 3, "endChapter": 3}}})";
    engine::Resources resources(content.path());
    const engine::ScopedInstall installed(&engine::Resources::SetCurrent, &resources);
    const MapService map(contexts_, prefs_);
    const struct {
        int chapter;
        bool closes;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    for (const auto& c : cases) EXPECT_EQ(map.IsEndChapterInAct(c.chapter), c.closes) << c.chapter;
    EXPECT_EQ(map.DataStorage().LoadActDataByChapterNumber(6)->EndChapter(), 3);
}

}  // namespace
}  // namespace game

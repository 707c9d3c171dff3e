/*
 * Checks which race a group offers, when races open and how wins are remembered, on the shipped
 * content. Wins go in through finished_, which the groups are handed as an argument and
 * availability_ is built on, so a single SetRaceFinished call shows in both. Ordinary races are
 * followed through one chapter, online races through the total of wins, and champion races through
 * the champion chapter in force.
 */
#include "game/storage/race_finish_storage.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/races_data_types.h"
#include "game/model/enumerations.h"
#include "game/types/game_mode.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class RaceFinishStorageTest : public testsupport::ShippedContentTest {
protected:
    // The data types are registered here, before a test loads its first race or map data.
    RaceFinishStorageTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterMapDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
    }

    // Read through the lambda whenever finished_ needs it, so a test that changes it moves the
    // storage to another champion chapter at once.
    int champion_ = 1;
    RaceDataStorage storage_;
    RaceFinishStorage finished_{prefs_, [this] { return champion_; }};
    // Works on the two storages above, so it stays declared after them.
    RaceAvailability availability_{storage_, finished_};
};

// A group offers its first unwon race, then the last once all are won; the boss waits for the rest of its chapter,
// counting down the wins still wanted.
TEST_F(RaceFinishStorageTest, GroupsHandOutRacesInOrderAndTheBossWaitsForTheChapter) {
    const std::vector<const RaceGroupData*> groups = storage_.LoadRaceGroupDatas(1);
    const RaceGroupData* first = groups.front();
    // The steps below go from the first race to the second, which takes a group of at least two.
    ASSERT_GE(first->GroupRaceCount(), 2);
    const std::vector<const RaceData*> races = first->LoadRaceDatas();
    EXPECT_EQ(races.front()->worldPosition, first->worldPosition);

    EXPECT_EQ(first->RaceData(finished_), races[0]);
    EXPECT_EQ(first->NumberRacesCompletedNow(finished_), 0);
    finished_.SetRaceFinished(*races[0]);
    EXPECT_EQ(first->RaceData(finished_), races[1]);
    // The order counts from 1, so the race at index 1 is number 2.
    EXPECT_EQ(races[1]->OrderInGroup(), 2);
    EXPECT_EQ(first->NumberRacesCompletedNow(finished_), 1);
    // The first race is marked a second time here, yet the count below equals the number of races:
    // a repeated win adds nothing.
    for (const RaceData* race : races) finished_.SetRaceFinished(*race);
    EXPECT_EQ(first->RaceData(finished_), races.back());
    EXPECT_EQ(first->NumberRacesCompletedNow(finished_), first->GroupRaceCount());

    const RaceData* boss = nullptr;
    for (const RaceData* race : storage_.LoadRaceDatas(1)) {
        if (race->GameMode() == GameMode::Boss) boss = race;
    }
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(availability_.IsAvailable(*boss, 1, false));
    // Gathers what the boss still waits for. The first group's races are won by now and drop out,
    // so the count wanted must match the races left and not the whole chapter.
    std::vector<const RaceData*> rest;
    for (const RaceData* race : storage_.LoadRaceDatas(1)) {
        if (race != boss && !finished_.IsRaceFinished(*race)) rest.push_back(race);
    }
    // With nothing left to win the boss would already be open, and the countdown would go
    // untested.
    ASSERT_FALSE(rest.empty());
    EXPECT_EQ(availability_.WinsToUnlock(*boss, 1, false), static_cast<int>(rest.size()));
    for (const RaceData* race : rest) finished_.SetRaceFinished(*race);
    EXPECT_TRUE(availability_.IsAvailable(*boss, 1, false));
    EXPECT_EQ(availability_.WinsToUnlock(*boss, 1, false), 0);
}

TEST_F(RaceFinishStorageTest, OnlineRacesOpenAfterEnoughWinsAndAreNeverRecorded) {
    const RaceData* online = Data::Load<RaceData>(RaceDataStorage::OnlineRacePath);
    ASSERT_NE(online, nullptr);
    // The call is accepted but leaves no trace, neither for the race nor in the total, so online
    // wins cannot help to open online races.
    finished_.SetRaceFinished(*online);
    EXPECT_FALSE(finished_.IsRaceFinished(*online));
    EXPECT_EQ(finished_.TotalFinishedRaces(), 0);

    const int needed = Data::Map()->TotalFinishedRacesForOnlineUnlock();
    // One win short of the mark, online play is shut with 1 win to come, while duels do not wait
    // for that mark.
    finished_.SetTotalFinishedRaces(needed - 1);
    EXPECT_FALSE(availability_.IsAvailable(GameMode::Online));
    EXPECT_EQ(availability_.WinsToUnlock(*online, 2, false), 1);
    EXPECT_TRUE(availability_.IsAvailable(GameMode::Duel));
    finished_.SetTotalFinishedRaces(needed);
    EXPECT_TRUE(availability_.IsAvailable(GameMode::Online));
    // The plain difference would be -3; the count is held at 0.
    finished_.SetTotalFinishedRaces(needed + 3);
    EXPECT_EQ(availability_.WinsToUnlock(*online, 2, false), 0) << "wins past the mark leave nothing to come";
}

// A champion race is won once per champion chapter: the next cycle offers it afresh.
TEST_F(RaceFinishStorageTest, AChampionRaceCountsOncePerChampionChapter) {
    const RaceData* race = storage_.LoadChampionRaceDatas(1).front();
    finished_.SetRaceFinished(*race);
    EXPECT_TRUE(finished_.IsRaceFinished(*race));
    // A search by rfind from position 0 can match just at the start, so a result of 0 means that
    // the key begins with this text.
    EXPECT_EQ(finished_.GetPrefsKey(*race).rfind("race_finished_champion_1_", 0), 0u);
    // The same race is now asked about under chapter 2, where it has no win: a record belongs to
    // the race and the champion chapter together.
    champion_ = 2;
    EXPECT_FALSE(finished_.IsRaceFinished(*race));
}

}  // namespace
}  // namespace game

/*
 * Checks the league ladder's lookups, reward flags and content check on a small ladder written to
 * disk, and then checks the shipped ladder. The fixture writes league assets as JSON into a
 * temporary folder, makes a Resources over that folder current and fills a LeaguesData by hand, so
 * the assets and the hand-filled top ranks have to agree. League objects are loaded through the
 * current Resources, while top ranks and daily coins come straight from the LeaguesData fields.
 * The shipped test does not use the fixture and installs its own Resources for the length of its
 * body.
 */
#include "game/data/league/leagues_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/base/scoped_install.h"
#include "engine/resources/content_requests.h"
#include "engine/resources/resources.h"
#include "engine/storage/settings_store.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/league/league_data.h"
#include "game/data/league/rank_data.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/progression/rank/league_rewards_progress.h"
#include "tests/game/support/service_test.h"
#include "tests/support/logged_errors.h"
#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// Three numbered leagues topping at 100, 200 and 300, and a master league above them.
class LeagueDataTest : public testsupport::ServiceTest {
protected:
    LeagueDataTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterLeagueDataTypes(engine::Types());
        Write("Data/Rank/Leagues/Rank_leagues_1", {50, 100});
        Write("Data/Rank/Leagues/Rank_leagues_2", {150, 200});
        Write("Data/Rank/Leagues/Rank_leagues_3", {250, 300});
        Write("Data/Rank/Leagues/Rank_leagues_master", {400});
        resources_.emplace(folder_.path());
        engine::Resources::SetCurrent(&*resources_);
        leagues_.nonMasterLeaguesCount = 3;
        leagues_.leagueTopRanks = {100, 200, 300};
        leagues_.onlineDailyWinCoinsForPlaceByLeague = {{10, 20, 30}, {5, 6, 7}};
    }
    // The destructor body runs before the members are destroyed, so the current pointer is cleared
    // while resources_ still exists.
    ~LeagueDataTest() override { engine::Resources::SetCurrent(nullptr); }

    // A league asset of plain steps at the given ranks.
    void Write(const std::string& path, std::initializer_list<int> ranks) {
        // For the ranks {50, 100} this builds {"actualValue": 50}, {"actualValue": 100}; the
        // separator is left out only while the string is still empty.
        std::string links;
        for (int rank : ranks)
            links += (links.empty() ? "" : ", ") + std::string(R"({"actualValue": )") + std::to_string(rank) + "}";
        const auto file = folder_.path() / (path + ".json");
        // An output stream does not create folders, so they have to exist before the file is
        // opened.
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read right after Write returns.
        std::ofstream(file) << R"({"$type": "LeagueData", "links": [)" + links + "]}";
    }

    testsupport::TemporaryFolder folder_;
    // Optional, so that it can be built after the assets are written and replaced in the middle of
    // a test. Being declared after folder_, it is destroyed before the folder.
    std::optional<engine::Resources> resources_;
    LeaguesData leagues_;
};

// The answer is the first step strictly above the start rank. From 50 it is 100, and from 100, the
// top of league 1, it is 150, the first step of league 2. From 300 upward it is -1, although the
// master league has a step at 400.
TEST_F(LeagueDataTest, NextRewardRankLooksInTheLeagueOfTheStartRank) {
    const struct {
        int start;
        int next;
    } cases[] = {{0, 50}, {50, 100}, {99, 100}, {100, 150}, {150, 200}, {250, 300}, {299, 300}, {300, -1}, {900, -1}};
    for (const auto& c : cases) EXPECT_EQ(leagues_.GetNextRewardRank(c.start), c.next) << c.start;
    EXPECT_EQ(leagues_.GetMasterLeague()->LeagueRank(), 400);
    // Leagues are numbered from 1, so with three top ranks both 0 and 4 lie outside the table, and
    // league 3 reads its last entry.
    EXPECT_THROW(leagues_.GetLeagueTopRank(0), std::out_of_range);
    EXPECT_THROW(leagues_.GetLeagueTopRank(4), std::out_of_range);
    EXPECT_EQ(leagues_.GetLeagueTopRank(3), 300);
}

// Claimed and discovered are separate flags, each stored under a key that ends in the step's rank.
// At rank 250 the steps 50, 100, 150, 200 and 250 are reached, so claiming 250 leaves 4 unclaimed
// but still 5 undiscovered. At rank 5000 all six numbered steps are reached, and the claimed one
// brings the count down to 5.
TEST_F(LeagueDataTest, ClaimingAStepDropsThePendingCount) {
    LeagueRewardsProgress progress(prefs_);
    // The highest rank ever, 250, reaches five steps even when the current rank is lower.
    EXPECT_EQ(progress.AchievedNotClaimedRewardsCount(leagues_, 250), 5);
    const LeagueLink& link = leagues_.GetNonMasterLeague(3)->links[0];
    // The key checked below is built from this rank, so the test stops here if the link is another
    // step.
    ASSERT_EQ(link.actualValue, 250);
    progress.SetClaimed(link, true);
    EXPECT_EQ(store_.GetInt("league_reward_250"), 1);
    EXPECT_EQ(progress.AchievedNotClaimedRewardsCount(leagues_, 250), 4);
    EXPECT_EQ(progress.AchievedNotDiscoveredRewardsCount(leagues_, 250), 5);
    progress.SetDiscovered(leagues_.GetNonMasterLeague(1)->links[0], true);
    EXPECT_EQ(store_.GetInt("discovered_50"), 1);
    EXPECT_EQ(progress.AchievedNotDiscoveredRewardsCount(leagues_, 250), 4);
    // The master league's steps never count.
    EXPECT_EQ(progress.AchievedNotClaimedRewardsCount(leagues_, 5000), 5);
}

// A step's range is its distance from the step before it, across leagues too: 50 - 0, 100 - 50,
// and for league 2's first step 150 - 100. The arguments are the ladder, the league's number from
// 1 and the step's index from 0.
TEST_F(LeagueDataTest, RangesAndBordersFollowTheLadder) {
    const LeagueData& first = *leagues_.GetNonMasterLeague(1);
    const LeagueData& second = *leagues_.GetNonMasterLeague(2);
    EXPECT_EQ(first.links[0].GetRange(leagues_, 1, 0), 50);
    EXPECT_EQ(first.links[1].GetRange(leagues_, 1, 1), 50);
    EXPECT_EQ(second.links[0].GetRange(leagues_, 2, 0), 50);
    EXPECT_FALSE(first.links[0].IsBorder(leagues_, 1, 0));
    // The step at 100 is the last of league 1 and equals its top rank, which makes it a border;
    // the step at 50 lies inside the league.
    EXPECT_TRUE(first.links[1].IsBorder(leagues_, 1, 1));
}

// Rows stand for places and columns for leagues, the leagues counted from 1. League 99 falls back
// to the last column (30) and league -1 to the first (5), while place 9 takes the last row. Place
// 2 in league 2 reads the second row and second column, 6.
TEST_F(LeagueDataTest, DailyWinCoinsClampPlaceAndLeague) {
    EXPECT_EQ(leagues_.GetOnlineDailyWinCoins(0, 99), 30);
    EXPECT_EQ(leagues_.GetOnlineDailyWinCoins(2, 2), 6);
    EXPECT_EQ(leagues_.GetOnlineDailyWinCoins(9, -1), 5);
}

TEST_F(LeagueDataTest, MissingLeagueLoadsAsNoneAndStaysSo) {
    {
        testsupport::ExpectedError missing("Rank_leagues_7");
        EXPECT_EQ(leagues_.GetNonMasterLeague(7), nullptr);
    }
    // The asset exists from here on, yet the lookup still gives null: the first failure is
    // remembered, and a file added later is not picked up.
    Write("Data/Rank/Leagues/Rank_leagues_7", {700});
    EXPECT_EQ(leagues_.GetNonMasterLeague(7), nullptr);
}

// The content check walks the ladder: a league that stops short of its top rank, or a missing master, is told.
TEST_F(LeagueDataTest, ContentCheckWalksTheWholeLadder) {
    // The fixture's Write has already created Data/Rank, so the stream can open this file
    // directly.
    const auto file = folder_.path() / "Data/Rank/Leagues Data.json";
    std::ofstream(file) << R"({"$type": "LeaguesData", "nonMasterLeaguesCount": 3, "leagueTopRanks": [100, 200, 300],
                              "onlineDailyWinCoinsForPlaceByLeague": [[10]]})";
    const auto* check = engine::ContentRequests::FindKeyCheck("league ladder");
    ASSERT_NE(check, nullptr);
    std::string reason;
    EXPECT_TRUE((*check)(*resources_, "every league", reason)) << reason;

    Write("Data/Rank/Leagues/Rank_leagues_2", {150, 190});
    // Replacing the Resources makes the changed file be read afresh. The new object is built in
    // the same optional storage, so the pointer given to SetCurrent in the constructor still
    // refers to a live object.
    resources_.emplace(folder_.path());
    EXPECT_FALSE((*check)(*resources_, "every league", reason));
    EXPECT_EQ(reason, "league 2's last step is not its top rank 200");

    // League 2 is restored first, so that the missing master league is the only thing left for the
    // check to report.
    Write("Data/Rank/Leagues/Rank_leagues_2", {150, 200});
    std::filesystem::remove(folder_.path() / "Data/Rank/Leagues/Rank_leagues_master.json");
    resources_.emplace(folder_.path());
    EXPECT_FALSE((*check)(*resources_, "every league", reason));
    EXPECT_NE(reason.find("Rank_leagues_master"), std::string::npos) << reason;
}

// The shipped ladder: each league's top rank is its last step, and the starting rank lies in league 1.
TEST(ShippedRankDataTest, LeaguesEndAtTheirTopRanks) {
    RegisterModelEnumerations(engine::Types());
    RegisterDataTypes(engine::Types());
    RegisterLeagueDataTypes(engine::Types());
    const auto root = testsupport::SourceFolder() / "content";
    engine::Resources resources(root);
    // Declared after resources, so it ends first, while the object it installed is still alive.
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    const RankData* rank = Data::Rank();
    ASSERT_NE(rank, nullptr);
    const LeaguesData* leagues = rank->Leagues();
    ASSERT_NE(leagues, nullptr);
    ASSERT_GT(leagues->NonMasterLeaguesCount(), 0);
    EXPECT_LT(rank->defaultRank, leagues->GetLeagueTopRank(1));
    for (int league = 1; league <= leagues->NonMasterLeaguesCount(); ++league) {
        const LeagueData* data = leagues->GetNonMasterLeague(league);
        ASSERT_NE(data, nullptr) << league;
        EXPECT_EQ(data->LeagueRank(), leagues->GetLeagueTopRank(league)) << league;
        for (const std::string& art : {data->iconAnimation, data->strokeIcon}) {
            EXPECT_TRUE(std::filesystem::exists(root / (art + ".svg"))) << art;
        }
    }
    ASSERT_NE(leagues->GetMasterLeague(), nullptr);
    // The master league starts above the last numbered top rank, so the ladder keeps rising from
    // one to the other.
    EXPECT_GT(leagues->GetMasterLeague()->links.front().actualValue,
              leagues->GetLeagueTopRank(leagues->NonMasterLeaguesCount()));
    // Each row needs one entry for each numbered league; the master league has no column of its
    // own.
    for (const auto& row : rank->defaultRanksDeltaForPlaceByLeague) {
        EXPECT_EQ(static_cast<int>(row.size()), leagues->NonMasterLeaguesCount());
    }
}

}  // namespace
}  // namespace game

#include "game/storage/rank_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/data_types.h"
#include "game/data/league/rank_data.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/meta.h"
#include "game/progression/rank/league_animation_launched_check_system.h"
#include "game/progression/rank/rank_persist_system.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/service_test.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

// Three numbered leagues topping at 100, 200 and 300, a start at 40, and a delta table of two places by three
// leagues (no master column).
class RankServiceTest : public testsupport::ServiceTest {
protected:
    // The configuration root caches its assets for the resources in use, so the program keeps one set of them.
    static void SetUpTestSuite() {
        RegisterModelEnumerations(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterLeagueDataTypes(engine::Types());
        content_ = std::make_unique<testsupport::ContentFolder>();
        content_->Write("Data.json", R"({"$type": "Data", "rank": "Data/Rank/RankData"})");
        content_->Write(
            "Data/Rank/RankData.json",
            R"({"$type": "RankData", "defaultRank": 40, "defaultRanksDeltaForPlaceByLeague": [[30, 20, 10], [-5, -10, -15]]})");
        content_->Write(
            "Data/Rank/Leagues Data.json",
            R"({"$type": "LeaguesData", "nonMasterLeaguesCount": 3, "leagueTopRanks": [100, 200, 300], "onlineDailyWinCoinsForPlaceByLeague": [[1, 2, 3]]})");
        resources_ = content_->Open();
        engine::Resources::SetCurrent(resources_.get());
    }
    static void TearDownTestSuite() {
        resources_.reset();
        content_.reset();
    }

    static inline std::unique_ptr<testsupport::ContentFolder> content_;
    static inline std::unique_ptr<engine::Resources> resources_;
    RankService rank_{contexts_, prefs_};
};

TEST_F(RankServiceTest, ATopRankBelongsToTheNextLeague) {
    struct Case {
        std::int64_t rank;
        int league;
    };
    for (const Case c : {Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{299, 3}, Case{300, 4}, Case{1'000'000, 4}}) {
        EXPECT_EQ(RankService::GetLeagueForRank(c.rank), c.league) << c.rank;
    }
}

TEST_F(RankServiceTest, DeltasComeFromTheTableAndNothingOutsideIt) {
    EXPECT_EQ(RankService::GetOnlineRankDeltaForPlaceByLeague(1, 1), 30);
    EXPECT_EQ(RankService::GetOnlineRankDeltaForPlaceByLeague(3, 2), -15);
    // The master league (4) and a third place have no entry.
    EXPECT_EQ(RankService::GetOnlineRankDeltaForPlaceByLeague(4, 1), 0);
    EXPECT_EQ(RankService::GetOnlineRankDeltaForPlaceByLeague(1, 3), 0);
    EXPECT_EQ(RankService::GetOnlineRankDeltaForPlaceByLeague(0, 0), 0);
}

// A race that the player left counts as a loss: it gains nothing, where its place would, and costs what its place
// costs.
TEST_F(RankServiceTest, ALeftRaceGainsNoPointsButCostsItsPlacesLoss) {
    struct Case {
        int place;
        bool hasLeft;
        int delta;
    };
    for (const Case c : {Case{1, false, 30}, Case{1, true, 0}, Case{2, false, -5}, Case{2, true, -5}}) {
        EXPECT_EQ(RankService::GetOnlineRankDeltaForPlayer(1, c.place, c.hasLeft), c.delta)
            << c.place << (c.hasLeft ? ", left" : "");
    }
}

TEST_F(RankServiceTest, TheRankEntityStartsAtTheDefaultAndEveryChangeIsStored) {
    RankPersistSystem persist(contexts_, rank_);
    persist.Initialize();
    MetaEntity& rank = *contexts_.meta->rankEntity();
    EXPECT_EQ(rank.longValue().value, 40);
    EXPECT_EQ(rank.actualLong().value, 40);
    persist.Execute();
    EXPECT_EQ(prefs_.GetLong("rank", -1), 40);
    EXPECT_EQ(rank_.GetMaxAchievedRank(), 40);
    EXPECT_EQ(rank_.GetCurrentLeague(), 1);

    rank.ReplaceLong(150);
    persist.Execute();
    EXPECT_EQ(prefs_.GetLong("rank", -1), 150);
    EXPECT_EQ(rank_.GetCurrentLeague(), 2);
    // A falling rank never lowers the highest rank held.
    rank.ReplaceLong(90);
    persist.Execute();
    EXPECT_EQ(prefs_.GetLong("rank", -1), 90);
    EXPECT_EQ(rank_.GetMaxAchievedRank(), 150);

    rank.ReplaceLong(-1);
    EXPECT_THROW(persist.Execute(), std::logic_error);
    EXPECT_EQ(prefs_.GetLong("rank", -1), 90);
}

TEST_F(RankServiceTest, TheStoredRankWinsOverTheDefault) {
    prefs_.SetLong("rank", 250);
    RankPersistSystem persist(contexts_, rank_);
    persist.Initialize();
    EXPECT_EQ(contexts_.meta->rankEntity()->longValue().value, 250);

    // Started again in the same process, the rank entity takes the stored rank anew.
    prefs_.SetLong("rank", 260);
    RankPersistSystem again(contexts_, rank_);
    again.Initialize();
    EXPECT_EQ(contexts_.meta->rankEntity()->longValue().value, 260);
    EXPECT_EQ(contexts_.meta->rankEntity()->actualLong().value, 260);
}

// A damaged save reads as sound values, told once and stored corrected: a negative rank as 0, a league beyond the
// master league (4 here) as the master league.
TEST_F(RankServiceTest, ADamagedRankOrLeagueReadsAsTheNearestSoundOne) {
    prefs_.SetLong("rank", -30);
    prefs_.SetInt("max_achieved_league", 9);
    {
        testsupport::ExpectedError rank("\"rank\" holds -30");
        testsupport::ExpectedError league("\"max_achieved_league\" holds 9");
        EXPECT_EQ(rank_.GetPersistedRank(), 0);
        EXPECT_EQ(rank_.MaxAchievedLeague(), 4);
    }
    EXPECT_EQ(prefs_.GetLong("rank", -1), 0);
    EXPECT_EQ(prefs_.GetInt("max_achieved_league", -1), 4);
    EXPECT_EQ(rank_.GetPersistedRank(), 0) << "read again without an error";
    RankPersistSystem persist(contexts_, rank_);
    persist.Initialize();
    EXPECT_NO_THROW(persist.Execute());
}

TEST_F(RankServiceTest, LaunchedMarksALeagueWhoseArrivalWasNotShown) {
    prefs_.SetLong("rank", 150);
    RankPersistSystem persist(contexts_, rank_);
    persist.Initialize();
    LeagueAnimationLaunchedCheckSystem check(contexts_, rank_);
    check.Initialize();
    MetaEntity& rank = *contexts_.meta->rankEntity();
    EXPECT_TRUE(rank.isLaunched());

    rank_.SetMaxAchievedLeague(2);
    rank.ReplaceLong(160);
    check.Execute();
    EXPECT_FALSE(rank.isLaunched());

    // Another entity's amount changing does not re-evaluate the rank.
    rank.ReplaceLong(350);
    MetaEntity& other = contexts_.meta->CreateEntity();
    other.AddLong(5);
    rank.isLaunched(false);
    check.Execute();
    EXPECT_TRUE(rank.isLaunched());
}

}  // namespace
}  // namespace game

#include "game/progression/rank/rank_service.h"

#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "game/core/prefs/prefs_service.h"
#include "game/model/contexts.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace game {
namespace {

TEST(RankService, LeagueAndRankHighWaterMarksHaveTheirDefaults) {
    engine::storage::SettingsStore store;
    modules::general::CustomPlayerPrefs::UseStore(&store);
    {
        Contexts contexts;
        PrefsService prefs(contexts);
        RankService rank(contexts, prefs);
        EXPECT_EQ(rank.MaxAchievedLeague(), 1);
        EXPECT_EQ(rank.GetMaxAchievedRank(), 0);
        rank.SetMaxAchievedLeague(3);
        EXPECT_EQ(prefs.GetInt("max_achieved_league", 0), 3);
        prefs.SetInt("max_achieved_rank", 420);
        EXPECT_EQ(RankService(contexts, prefs).GetMaxAchievedRank(), 420);
        EXPECT_EQ(RankService(contexts, prefs).MaxAchievedLeague(), 3);
    }
    modules::general::CustomPlayerPrefs::UseStore(nullptr);
}

}  // namespace
}  // namespace game

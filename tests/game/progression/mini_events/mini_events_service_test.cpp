#include "game/progression/mini_events/mini_events_service.h"

#include <gtest/gtest.h>

#include "engine/storage/settings_store.h"
#include "game/core/prefs/prefs_service.h"
#include "game/model/contexts.h"
#include "game/progression/rank/rank_service.h"
#include "modules/framework/runtime/custom_player_prefs.h"

namespace game {
namespace {

TEST(MiniEventsService, OnlyTheLastClaimedEventCountsAsClaimed) {
    engine::storage::SettingsStore store;
    modules::general::CustomPlayerPrefs::UseStore(&store);
    {
        Contexts contexts;
        PrefsService prefs(contexts);
        RankService rank(contexts, prefs);
        MiniEventsService events(contexts, rank, prefs);
        EXPECT_FALSE(events.IsEventClaimed(MiniEventType::RoadGiants));
        EXPECT_FALSE(events.IsEventClaimed(MiniEventType::None));

        events.ClaimEvent(MiniEventType::RoadGiants);
        EXPECT_TRUE(events.IsEventClaimed(MiniEventType::RoadGiants));
        EXPECT_EQ(prefs.GetString("current_claimed_mini_event", ""), "RoadGiants");

        events.ClaimEvent(MiniEventType::HyperCharge);
        EXPECT_FALSE(events.IsEventClaimed(MiniEventType::RoadGiants));
        EXPECT_TRUE(MiniEventsService(contexts, rank, prefs).IsEventClaimed(MiniEventType::HyperCharge));
    }
    modules::general::CustomPlayerPrefs::UseStore(nullptr);
}

}  // namespace
}  // namespace game

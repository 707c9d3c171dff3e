/*
 * Checks how a mini event is chosen by time and league, how a claim is remembered and what bots an
 * event gets. The first fixture writes its own small configuration, so that the expected slots can
 * be worked out by hand; the second runs over the shipped content, since it draws real cars and
 * cards. In both, the league comes from the rank entity of the meta context, and claims go through
 * the prefs.
 */
#include "game/progression/mini_events/mini_events_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/data/garage/slot_abilities.h"
#include "game/data/league/rank_data.h"
#include "game/data/races/mini_events_data.h"
#include "game/data/races/races_data_types.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/meta.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

// The length of a slot in seconds, the same as reloadTime in the configuration below; the expected
// events and times hold only while the two agree.
constexpr std::int64_t kDay = 86400;

// Days of EnergyRush, MysteryRace and RoadGiants in turn; RoadGiants only from league 2 (rank 100).
class MiniEventsServiceTest : public testsupport::ServiceTest {
protected:
    // The configuration root caches its assets for the resources in use, so the program keeps one set of them.
    static void SetUpTestSuite() {
        // Registration comes before the content is opened, because the JSON names its objects by
        // "$type" and its events by enumeration name.
        RegisterModelEnumerations(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterLeagueDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
        content_ = std::make_unique<testsupport::ContentFolder>();
        content_->Write(
            "Data.json",
            R"({"$type": "Data", "rank": "Data/Rank/RankData", "miniEvents": "Data/Races/MiniEventsData"})");
        content_->Write("Data/Rank/RankData.json", R"({"$type": "RankData", "defaultRank": 0})");
        // Ranks below 100 are league 1 and ranks from 100 league 2, so the tests' 50 and 150 fall
        // on either side of RoadGiants' minLeague of 2.
        content_->Write(
            "Data/Rank/Leagues Data.json",
            R"({"$type": "LeaguesData", "nonMasterLeaguesCount": 2, "leagueTopRanks": [100, 200], "onlineDailyWinCoinsForPlaceByLeague": [[1, 2]]})");
        content_->Write("Data/Races/MiniEventsData.json", R"({"$type": "MiniEventsData",
            "miniEvents": ["EnergyRush", "MysteryRace", "RoadGiants"],
            "miniEventsDescription": {"EnergyRush": {"minLeague": 1}, "MysteryRace": {"minLeague": 0}, "RoadGiants": {"minLeague": 2}},
            "reloadTime": 86400, "startLeague": 1})");
        resources_ = content_->Open();
        engine::Resources::SetCurrent(resources_.get());
    }
    static void TearDownTestSuite() {
        // The resources were opened from the folder, so they are released before it.
        resources_.reset();
        content_.reset();
    }

    // The flag is set first because rankEntity() is dereferenced right after it; a later call
    // replaces the value, which lets one test change league halfway.
    void SetRank(std::int64_t value) {
        contexts_.meta->isRank(true);
        contexts_.meta->rankEntity()->ReplaceLong(value);
    }

    static inline std::unique_ptr<testsupport::ContentFolder> content_;
    static inline std::unique_ptr<engine::Resources> resources_;
    RankService rank_{contexts_, prefs_};
    MiniEventsService events_{contexts_, rank_, prefs_};
};

TEST_F(MiniEventsServiceTest, EachSlotHasTheNextEventThatTheLeagueAllows) {
    const std::int64_t start = MiniEventsService::EventsStartTimestamp;
    SetRank(150);
    // Slot 4 in a rotation of three is 4 % 3 = 1, MysteryRace, and 10 seconds into it 86400 - 10 =
    // 86390 are left.
    EXPECT_EQ(events_.GetMiniEventFromTime(start + kDay * 4 + 10), MiniEventType::MysteryRace);
    EXPECT_FLOAT_EQ(events_.GetTimeRemaining(start + kDay * 4 + 10), 86390.0f);
    EXPECT_EQ(events_.GetMiniEventFromTime(start + kDay * 2), MiniEventType::RoadGiants);
    // Below RoadGiants' league its slot goes to the next event, the sequence starting again.
    SetRank(50);
    EXPECT_EQ(events_.GetMiniEventFromTime(start + kDay * 2), MiniEventType::EnergyRush);
    // A moment before the schedule's start still lies in a slot.
    EXPECT_EQ(events_.GetMiniEventFromTime(start - 10), MiniEventType::EnergyRush);
    // The slot ends exactly at the start, so 10 seconds are left; subtracting the plain remainder
    // of -10 from the slot's length would give 86410 instead.
    EXPECT_FLOAT_EQ(events_.GetTimeRemaining(start - 10), 10.0f);
}

TEST_F(MiniEventsServiceTest, OnlyTheLastClaimedEventCountsAsClaimed) {
    EXPECT_FALSE(events_.IsEventClaimed(MiniEventType::RoadGiants));
    EXPECT_FALSE(events_.IsEventClaimed(MiniEventType::None));

    events_.ClaimEvent(MiniEventType::RoadGiants);
    EXPECT_TRUE(events_.IsEventClaimed(MiniEventType::RoadGiants));
    EXPECT_EQ(prefs_.GetString("current_claimed_mini_event", ""), "RoadGiants");

    // One pref holds the claim, so this one overwrites RoadGiants. The event is not in the
    // configured rotation, which a claim does not need. The new service below sees it too, because
    // the claim lives in the prefs and not in the object.
    events_.ClaimEvent(MiniEventType::HyperCharge);
    EXPECT_FALSE(events_.IsEventClaimed(MiniEventType::RoadGiants));
    EXPECT_TRUE(MiniEventsService(contexts_, rank_, prefs_).IsEventClaimed(MiniEventType::HyperCharge));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

class EventBotsTest : public testsupport::ShippedContentTest {
protected:
    EventBotsTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterLeagueDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
        contexts_.meta->isRank(true);
        contexts_.meta->rankEntity()->ReplaceLong(0);
    }

    RankService rank_{contexts_, prefs_};
    MiniEventsService service_{contexts_, rank_, prefs_};
};

// An event's bots come from a generator of the player's league named for the event, drive only cars the player has
// unlocked and carry as many cards as the player's car.
TEST_F(EventBotsTest, EventBotsDriveWhatThePlayerHasUnlocked) {
    const Shell& player = ShellsStorage::Player(prefs_).ActiveSlot()->shell;
    const int cards = SlotAbilities::AdditionalAbilitiesCount(player) + static_cast<int>(player.abilities.size());
    // Without a card on the player's car the comparison in the loop would also pass for bots that
    // carry none.
    ASSERT_GE(cards, 1);
    const std::unique_ptr<IBotShellFactory> factory = service_.GetEventBotShellFactory(MiniEventType::MysteryRace);
    for (int i = 0; i < 20; ++i) {
        const BotShell shell = factory->Create();
        EXPECT_TRUE(CarsProgress::GetPrefsStorage(shell.carType, prefs_).IsUnlocked());
        EXPECT_EQ(static_cast<int>(shell.abilitiesWithLevel.size()), cards);
    }
    // The exception is caught by hand because its text is checked as well. The two spaces in the
    // expected message surround the sub-name, which comes out empty for None.
    try {
        service_.GetEventBotShellFactory(MiniEventType::None);
        FAIL() << "an event without a description has no generator";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "generator with sub-name  not found");
    }
}

}  // namespace
}  // namespace game

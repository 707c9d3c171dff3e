/*
 * Tests the service that keeps the player's hangar chests in the preferences and mirrors newly
 * given ones as chest entities. Most tests save records, call the service and read the result back
 * through GetSerializedChests, the chest group or the analytics entities. Records and entities are
 * separate: Save writes only a record, while AddChestToPlayer makes both, and free places are
 * judged by the records. The fixture runs on shipped content and a clock set by hand, so the
 * expected times can be calculated. A record's seconds mean a duration while the chest waits and
 * an end time once it counts down.
 */
#include "game/progression/chests/chests_service.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <any>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/shells/shell_generation_data.h"
#include "game/model/analytics.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/progression/chests/chest_serialized_extensions.h"
#include "game/progression/chests/chests_types.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_mode.h"
#include "game/types/tutorial_type.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

using State = ChestSerialized::State;

// The chest service reads no clock in what is tested here.
class ChestsServiceTest : public testsupport::ShippedContentTest {
protected:
    // The type registrations come first because the tests read content and saved text that refer
    // to those types. The clock stands at 1000, the base for the tutorial chest's end time.
    ChestsServiceTest() {
        game::RegisterViewPaths();
        RegisterChestsTypes(engine::Types());
        testsupport::RegisterRewardContentTypes();
        time_.timestamp = 1000;
    }

    // The analytics events sent so far, by name, with their parameters.
    std::multimap<std::string, AnalyticsParameters> Events() {
        // A multimap, since one event name can be sent several times and the tests count the
        // repeats. Parameters are copied out of the entities, and events add up over a test
        // because nothing here removes them.
        std::multimap<std::string, AnalyticsParameters> events;
        std::vector<engine::ecs::Ref<AnalyticsEntity>> buffer;
        for (const auto& entity : contexts_.analytics->GetEntities(buffer)) {
            if (entity->hasFirebaseEvent()) {
                events.emplace(entity->firebaseEvent().name, *entity->firebaseEvent().parameters);
            }
        }
        return events;
    }
    // Gives the chests that exist as entities; a chest that was only saved is not among them.
    std::vector<engine::ecs::Ref<ChestEntity>> Chests() {
        std::vector<engine::ecs::Ref<ChestEntity>> chests;
        contexts_.chest->GetGroup(ChestMatcher::OpeningChest()).GetEntities(chests);
        return chests;
    }

    // Writes a record without an entity. The giver stays the rare one whatever type is passed, and
    // the 600 seconds are a duration for a waiting chest; with State::TimeRemaining they would be
    // read as an end time.
    engine::Guid Save(int slot, State state = State::ValidationRequired, ChestType type = ChestType::Rare) {
        const engine::Guid id = random_.NewGuid();
        service_.SaveChest(id, type, slot, 600, "Data/Chests/Givers/Rare", false, state, true);
        return id;
    }

    testsupport::StepTime time_;
    // Members are built in the order they are declared, and each service takes references to ones
    // above it. Moving service_ above analytics_ or rank_ would hand it objects not yet
    // constructed.
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    RankService rank_{contexts_, prefs_};
    ChestsService service_{contexts_, prefs_, time_, analytics_, rank_};
    // A fixed seed gives the same ids on every run.
    engine::Random random_{7};
};

TEST_F(ChestsServiceTest, TheLowestFreeSlotIsTheFirstGap) {
    EXPECT_EQ(service_.GetEmptySlotIdx(), 0);
    // Saved out of order on purpose: with 3, 0 and 1 taken the answer is 2, neither the number of
    // chests nor one past the highest place.
    Save(3);
    Save(0);
    Save(1);
    EXPECT_EQ(service_.GetEmptySlotIdx(), 2);
    EXPECT_FALSE(service_.isNotEmptySlots());
    Save(2);
    // With places 0 to 3 taken the answer is 4, one past the row. isNotEmptySlots is true only
    // now: it tells that no place is free, not that some are.
    EXPECT_EQ(service_.GetEmptySlotIdx(), 4);
    EXPECT_TRUE(service_.isNotEmptySlots());

    // Dropping the key empties the hangar, so the next case has its gap at the very start of the
    // row.
    prefs_.DeleteKey(ChestsService::OpeningChestsKey);
    Save(1);
    Save(2);
    EXPECT_EQ(service_.GetEmptySlotIdx(), 0);
}

TEST_F(ChestsServiceTest, SavingAgainKeepsWhatTheFirstSaveSet) {
    const engine::Guid id = random_.NewGuid();
    service_.SaveChest(id, ChestType::Epic, 1, 3600, "Data/Chests/Givers/Epic", true, State::ValidationRequired, true);
    // Every argument but the id and type differs from the first save. Place, seconds and state are
    // taken over; the giver, the forced popup and the need for time validation stay as first
    // saved, so a later save cannot change where a chest came from.
    service_.SaveChest(id, ChestType::Epic, 2, 99999, "other", false, State::TimeRemaining, false);
    const auto chests = service_.GetSerializedChests();
    ASSERT_TRUE(chests && chests->size() == 1);
    const ChestSerialized& chest = chests->front();
    EXPECT_EQ(chest.idString, id.ToString());
    EXPECT_EQ(chest.chestType, ChestType::Epic);
    EXPECT_EQ(chest.slotIdx, 2);
    EXPECT_EQ(chest.seconds, 99999);
    EXPECT_EQ(chest.state, State::TimeRemaining);
    EXPECT_EQ(chest.idChestGiver, "Data/Chests/Givers/Epic");
    EXPECT_TRUE(chest.isChestBoostPopupForced);
    EXPECT_TRUE(chest.isTimeValidationRequired);
    EXPECT_TRUE(service_.hasChestRemainingTime());
    EXPECT_EQ(ToString(chest),
              "[ChestSerialized] id = " + id.ToString() + "; chestType = Epic; slotIdx = 2, seconds = 99999");

    // The type belongs to the id for good: another type under a known id throws, and the stored
    // record must come through unchanged.
    EXPECT_THROW(service_.SaveChest(id, ChestType::Common, 2, 1, "", false, State::Open, false), std::invalid_argument);
    EXPECT_EQ(service_.GetSerializedChests()->front().chestType, ChestType::Epic);
}

TEST_F(ChestsServiceTest, RemovingTheLastChestDeletesTheKey) {
    service_.RemoveChest(random_.NewGuid());  // nothing saved: nothing happens
    const engine::Guid first = Save(0);
    const engine::Guid second = Save(1);
    service_.RemoveChest(first);
    ASSERT_EQ(service_.GetSerializedChests()->size(), 1u);
    // The remaining chest keeps place 1 and does not move up, so place 0 is free again.
    EXPECT_EQ(service_.GetEmptySlotIdx(), 0);
    service_.RemoveChest(second);
    // No empty list is left behind: the key itself goes, and reading then gives nullopt rather
    // than an empty vector.
    EXPECT_FALSE(prefs_.HasKey(ChestsService::OpeningChestsKey));
    EXPECT_FALSE(service_.GetSerializedChests());
    EXPECT_FALSE(service_.hasChestRemainingTime());
}

// A damaged or hand-edited list of chests keeps what can be read: a chest on a place out of the row or on one taken
// already moves to a free place, one that cannot be read or has nowhere to go is kept aside with the whole text as
// it was. The damage is told once and stored corrected, so that the next chest saved writes over nothing.
TEST_F(ChestsServiceTest, ADamagedSaveKeepsWhatCanBeReadAndSetsTheRestAside) {
    // Builds one record as JSON text. The slot is put in without quotes, so it arrives as a
    // number.
    const auto record = [](const std::string& id, const std::string& type, const std::string& slot,
                           const std::string& giver) {
        return "{\"idString\":\"" + id + "\",\"chestType\":\"" + type + "\",\"slotIdx\":" + slot +
               ",\"seconds\":600,\"idChestGiver\":\"" + giver +
               "\",\"isChestBoostPopupForced\":false,\"state\":\"ValidationRequired\","
               "\"isTimeValidationRequired\":true}";
    };
    const std::string rare = "Data/Chests/Givers/Rare";
    const std::string a = "0b6f2d3e-1f4c-4f7a-9a56-2c1b8e0d7a10", b = "0b6f2d3e-1f4c-4f7a-9a56-2c1b8e0d7a11",
                      c = "0b6f2d3e-1f4c-4f7a-9a56-2c1b8e0d7a12", d = "0b6f2d3e-1f4c-4f7a-9a56-2c1b8e0d7a13";
    struct Case {
        const char* what;
        std::string text;
        // The order is compared too. In the case with places 7, 1 and 1, b keeps its sound place
        // and is listed first; then a, out of the row, gets 0, and c, whose place b holds, gets 2.
        std::vector<std::pair<std::string, int>> kept;  // id and place
        // Set when something could not be kept. A chest that merely moved loses nothing, so that
        // case leaves no copy aside; the fifth chest finds places 0 to 3 taken and does.
        bool setAside;
    };
    const std::vector<Case> cases = {
        {"not a list at all", "[{\"slotIdx\": \"two\"}", {}, true},
        {"an unknown kind",
         "[" + record(a, "Rare", "0", rare) + "," + record(b, "Golden", "1", rare) + "]",
         {{a, 0}},
         true},
        {"an unknown giver", "[" + record(a, "Rare", "0", "Data/Chests/Givers/Nowhere") + "]", {}, true},
        {"a place out of the row and one taken twice",
         "[" + record(a, "Rare", "7", rare) + "," + record(b, "Rare", "1", rare) + "," + record(c, "Rare", "1", rare) +
             "]",
         {{b, 1}, {a, 0}, {c, 2}},
         false},
        {"five chests for four places",
         "[" + record(a, "Rare", "0", rare) + "," + record(b, "Rare", "1", rare) + "," + record(c, "Rare", "2", rare) +
             "," + record(d, "Rare", "3", rare) + "," +
             record("0b6f2d3e-1f4c-4f7a-9a56-2c1b8e0d7a14", "Rare", "3", rare) + "]",
         {{a, 0}, {b, 1}, {c, 2}, {d, 3}},
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Without this, the text set aside by the previous case would still be there and hide a
        // case that should set nothing aside.
        prefs_.DeleteKey(ChestsService::OpeningChestsAsideKey);
        prefs_.SetString(ChestsService::OpeningChestsKey, test.text);
        std::optional<std::vector<ChestSerialized>> chests;
        {
            // The scope covers only the first read, the one that must tell of the damage; the
            // second read at the end of the loop lies outside it.
            testsupport::ExpectedError damaged("saved hangar chests");
            chests = service_.GetSerializedChests();
        }
        // Even when nothing could be kept the result holds a list, an empty one, unlike the
        // nullopt given for a missing key.
        ASSERT_TRUE(chests);
        std::vector<std::pair<std::string, int>> kept;
        for (const ChestSerialized& chest : *chests) kept.emplace_back(chest.idString, chest.slotIdx);
        EXPECT_EQ(kept, test.kept);
        // What is set aside is the whole text, sound records included, and not just the record
        // that failed.
        EXPECT_EQ(prefs_.GetString(ChestsService::OpeningChestsAsideKey, std::nullopt),
                  test.setAside ? std::optional<std::string>(test.text) : std::nullopt);
        // Stored corrected: read again, it is sound and tells nothing more.
        EXPECT_EQ(service_.GetSerializedChests()->size(), test.kept.size());
    }
}

TEST_F(ChestsServiceTest, LaunchingStartsTheCountdownOnServerTime) {
    ChestEntity& chest = contexts_.chest->CreateEntity();
    const engine::Guid id = random_.NewGuid();
    chest.AddOpeningChest(id, ChestType::Legendary, 1, "Data/Chests/Givers/Legendary");
    // The fraction must not reach the record: the end time below is 1'800'000'000 + 7200, with the
    // 0.9 dropped.
    chest.AddTimeRemaining(7200.9f);
    chest.AddChestHangarState(State::ValidationRequired);
    service_.SaveChest(id, ChestType::Legendary, 1, 7200, "Data/Chests/Givers/Legendary", false,
                       State::ValidationRequired, true);
    // A chest that waits for validation does not count as counting down, although it already has a
    // remaining time.
    EXPECT_EQ(service_.GetChestWithTimeRemaining(), nullptr);

    // The end time is reckoned from the time passed in, not from the fixture's clock at 1000. The
    // record's seconds turn from the duration 7200 into the end time 1'800'007'200.
    service_.LaunchChest(chest, 1'800'000'000);
    EXPECT_EQ(chest.chestHangarState().state, State::TimeRemaining);
    const ChestSerialized saved = service_.GetSerializedChests()->front();
    EXPECT_EQ(saved.seconds, 1'800'007'200);
    EXPECT_EQ(saved.state, State::TimeRemaining);
    EXPECT_TRUE(saved.isTimeValidationRequired);
    EXPECT_EQ(service_.GetChestWithTimeRemaining(), &chest);
    const auto events = Events();
    ASSERT_EQ(events.count("chest_open_start"), 1u);
    const AnalyticsParameters& started = events.find("chest_open_start")->second;
    // any_cast needs the exact type: a parameter stored as a C string would throw here rather than
    // compare equal.
    EXPECT_EQ(std::any_cast<std::string>(started.At("chest_id")), id.ToString());
    EXPECT_EQ(std::any_cast<std::string>(started.At("type")), "Legendary");
}

// A chest waits for server time outside the tutorial and counts down on the device clock during it; a full hangar
// takes no chest and reports none.
TEST_F(ChestsServiceTest, AChestGoesToTheLowestFreeSlotUntilTheHangarIsFull) {
    const std::string rare = "Data/Chests/Givers/Rare";
    // Read from the content, so that a change to the tuning does not break the test.
    const float rareTime = Data::Chests()->GetChestGiverData(rare).GetChestData(1).timeRemaining;
    // Only a record, no entity, yet it takes place 0: the next chest goes to place 1, while
    // Chests() counts just one.
    Save(0);
    service_.AddChestToPlayer(rare, false, GameMode::Online);
    ASSERT_EQ(Chests().size(), 1u);
    ChestEntity& waiting = *Chests()[0];
    EXPECT_EQ(waiting.openingChest().slotIdx, 1);
    EXPECT_EQ(waiting.openingChest().type, ChestType::Rare);
    EXPECT_EQ(waiting.openingChest().idGiver, rare);
    EXPECT_EQ(waiting.timeRemaining().value, rareTime);
    EXPECT_EQ(waiting.chestHangarState().state, State::ValidationRequired);
    EXPECT_TRUE(waiting.isTimeValidationRequested());
    EXPECT_FALSE(waiting.hasAsset());
    // A new record is added at the end of the list, so the last one belongs to the chest just
    // given.
    const ChestSerialized saved = service_.GetSerializedChests()->back();
    EXPECT_EQ(saved.seconds, static_cast<std::int64_t>(rareTime));
    EXPECT_TRUE(saved.isTimeValidationRequired);
    // Kept in a local because the reference taken below points into it; a temporary map would be
    // gone by then.
    const auto events = Events();
    const AnalyticsParameters& got = events.find("chest_get")->second;
    EXPECT_EQ(std::any_cast<std::string>(got.At("placement")), "multiplayer");
    EXPECT_EQ(std::any_cast<std::string>(got.At("type")), "Rare");
    EXPECT_EQ(std::any_cast<std::string>(got.At("chest_id")), waiting.openingChest().id.ToString());

    // From here on the same call takes the tutorial path: the chest counts down at once and asks
    // for no validation.
    contexts_.game->SetTutorial(TutorialType::AbilityTake, {});
    service_.AddChestToPlayer("Data/Chests/Givers/Common", true, GameMode::Default);
    const auto chests = Chests();
    ASSERT_EQ(chests.size(), 2u);
    const ChestEntity& tutorialChest = *chests[1];
    EXPECT_EQ(tutorialChest.openingChest().slotIdx, 2);
    EXPECT_EQ(tutorialChest.chestHangarState().state, State::TimeRemaining);
    EXPECT_FALSE(tutorialChest.isTimeValidationRequested());
    EXPECT_TRUE(tutorialChest.hasAsset());
    const ChestSerialized tutorialSaved = service_.GetSerializedChests()->back();
    // An end time on the device clock: 1000 + 900 = 1900. The waiting chest above stored its plain
    // duration instead.
    EXPECT_EQ(tutorialSaved.seconds, time_.Timestamp() + 900);
    EXPECT_FALSE(tutorialSaved.isTimeValidationRequired);

    // This fills the last place: one saved record and three given chests. The call after it must
    // add neither an entity nor a chest_get event, so both counts stop at 3.
    service_.AddChestToPlayer(rare, false, GameMode::Online);
    EXPECT_TRUE(service_.isNotEmptySlots());
    service_.AddChestToPlayer(rare, false, GameMode::Online);
    EXPECT_EQ(Chests().size(), 3u);
    EXPECT_EQ(Events().count("chest_get"), 3u);
}

TEST_F(ChestsServiceTest, APlaceGivesItsQueueFirstAndThenItsCycle) {
    const ChestsData& chests = *Data::Chests();
    // The context is given this same object, so what the service takes out of the queue can be
    // seen through info.
    auto info = std::make_shared<ChestsGiveInfo>();
    info->chestsGivePlaces = {{4, {ChestType::Rare, ChestType::Common}}};
    info->chestsGivePlaceCycles = {{4, {{ChestType::Common, 2}, {ChestType::Rare, 1}}}};
    contexts_.chest->SetChestsGiveInfo(info);
    const auto giverOf = [&](ChestType type) { return chests.baseChestGivers.at(type).value; };

    // Asking changes nothing.
    EXPECT_EQ(service_.GetChestGiverForOnlineResult(4, false), giverOf(ChestType::Rare));
    EXPECT_EQ(service_.GetChestGiverForOnlineResult(4, false), giverOf(ChestType::Rare));
    EXPECT_EQ(service_.GetChestGiverForOnlineResult(4, true), giverOf(ChestType::Rare));
    EXPECT_EQ(service_.GetChestGiverForOnlineResult(4, true), giverOf(ChestType::Common));
    // The place keeps its entry with an empty queue; from now on its cycle decides.
    EXPECT_TRUE(info->chestsGivePlaces[0].giveChests.empty());

    std::map<std::string, int> drawn;
    // Three draws use up the cycle of two Common and one Rare. They are counted in a map because
    // only the numbers matter here, not the order in which the kinds come.
    for (int i = 0; i < 3; ++i) ++drawn[*service_.GetChestGiverForOnlineResult(4, true)];
    EXPECT_EQ(drawn, (std::map<std::string, int>{{giverOf(ChestType::Common), 2}, {giverOf(ChestType::Rare), 1}}));
    // The cycle was spent and starts again from the configured one.
    const auto& refilled = contexts_.chest->chestsGiveInfo().value->chestsGivePlaceCycles[0].giveChestsCycle;
    // Checked with ASSERT because the next line reads the first element. The refill has the
    // configured cycle's size and counts, not those of the small cycle this test put in.
    ASSERT_EQ(refilled.size(), chests.chestsGivePlaceCycles.at(4).size());
    EXPECT_EQ(refilled[0].count, chests.chestsGivePlaceCycles.at(4)[0].count);

    // Nothing was set for place 7, neither a queue nor a cycle, and the answer is no giver rather
    // than an error.
    EXPECT_EQ(service_.GetChestGiverForOnlineResult(7, true), std::nullopt);
}

}  // namespace
}  // namespace game

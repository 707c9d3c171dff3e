/*
 * Checks the adjusters that set running timers right once the server time is known, each on the
 * entities of its own feature. Most of them take an end saved earlier, in the preferences or
 * through a feature's service, and replace the time left with that end minus the server time; an
 * end that is reached usually removes the timer. The last test covers the other way of correcting
 * timers, which takes time spent away off what is left without looking at any saved end. Timers
 * often start at an absurd value such as 9999, so an untouched one is easy to tell from a
 * corrected one.
 */
#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/opening_chests_time_hack_adjuster.h"
#include "game/core/time/time_hack_adjusters.h"
#include "game/core/time/time_remaining_entities_adjuster.h"
#include "game/core/time/time_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/missions/missions_data.h"
#include "game/data/saved_value.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/offers/offers_types.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/chests/chests_types.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/progression/missions/missions_service.h"
#include "game/progression/rank/rank_service.h"
#include "game/race/tutorial/tutorial_service.h"
#include "game/types/chest_serialized.h"
#include "game/types/chest_type.h"
#include "game/types/game_mode.h"
#include "game/types/mini_event_type.h"
#include "game/types/mission_state.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

// Saved ends are written as offsets from this, so the offset is the time left that a test expects:
// an end at + 100 leaves 100 s.
constexpr std::int64_t kServerTime = 1'700'000'000;

class ShopAdsAndFreeItemsTimeHackAdjusterTest : public testsupport::ServiceTest {
protected:
    ShopAdsAndFreeItemsTimeHackAdjuster adjuster_{contexts_, prefs_};
};

TEST_F(ShopAdsAndFreeItemsTimeHackAdjusterTest, TimersFollowTheStoredEndsOnTheServerClock) {
    auto& coins = contexts_.shop->CreateEntity();
    coins.isCoinsForAds(true);
    coins.ReplaceTimeRemaining(9999);  // what the device clock made of it
    // Carries two flags whose ends differ, 100 s and 7 s, so the result shows which flag decides.
    auto& both = contexts_.shop->CreateEntity();
    both.isGemsForAds(true);
    both.isCoinsForAds(true);
    auto& card = contexts_.shop->CreateEntity();
    card.isCardForAds(true);
    card.ReplaceTimeRemaining(5);
    auto& chest = contexts_.shop->CreateEntity();
    chest.isChestForFree(true);
    chest.ReplaceTimeRemaining(5);

    // The ends must be stored before Adjust, which reads them by these keys. An end equal to the
    // server time leaves 0 s and counts as run out, so the timer is removed rather than kept at
    // zero.
    prefs_.SetLong("ads_coins_open_time", kServerTime + 100);
    prefs_.SetLong("ads_gems_open_time", kServerTime + 7);
    prefs_.SetLong("ads_chest_open_time", kServerTime);  // ends now: run out
    adjuster_.Adjust(kServerTime);

    EXPECT_FLOAT_EQ(coins.timeRemaining().value, 100.0f);
    EXPECT_FLOAT_EQ(both.timeRemaining().value, 100.0f);  // coins comes first
    EXPECT_FALSE(chest.hasTimeRemaining());
    EXPECT_FALSE(card.hasTimeRemaining());  // nothing stored reads 0, long past
}

class OpeningChestsTimeHackAdjusterTest : public testsupport::ServiceTest {
protected:
    // Runs after the members are built but before any test body, so the chest types are registered
    // by the time SaveChest first needs them.
    OpeningChestsTimeHackAdjusterTest() {
        RegisterChestsTypes(engine::Types());
        EngineTimeService::UseEngine(nullptr, &clock_);
    }
    // Withdraws the clock while it still exists: this body runs before the members, clock_ among
    // them, are destroyed.
    ~OpeningChestsTimeHackAdjusterTest() override { EngineTimeService::UseEngine(nullptr, nullptr); }

    // A hangar chest in the state, saved as ending at `end`.
    ChestEntity& Chest(ChestSerialized::State state, std::int64_t end, bool onServerTime) {
        auto& chest = contexts_.chest->CreateEntity();
        // The same id goes to the entity and to the saved record; it is how the adjuster can find
        // the end that belongs to a chest.
        const engine::Guid id = random_.NewGuid();
        chest.AddOpeningChest(id, ChestType{}, slot_, "");
        chest.AddChestHangarState(state);
        // The entity above took the current slot number, and the increment here moves on only
        // after the record has the same one. A chest therefore matches its record, and no two
        // chests share a slot.
        chests_.SaveChest(id, ChestType{}, slot_++, end, "", false, state, onServerTime);
        return chest;
    }
    // The gap makes the two clocks tell apart: an end 30 s after the server time is 130 s away on
    // the device clock.
    engine::VirtualClock clock_{static_cast<double>(kServerTime - 100)};  // the device clock is 100 s behind
    engine::Random random_{9};
    int slot_ = 0;
    EngineTimeService time_{contexts_};
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    RankService rank_{contexts_, prefs_};
    ChestsService chests_{contexts_, prefs_, time_, analytics_, rank_};
    OpeningChestsTimeHackAdjuster adjuster_{contexts_, chests_, time_};
};

TEST_F(OpeningChestsTimeHackAdjusterTest, ChestsFollowTheirSavedEnds) {
    // Already open, yet its saved end is still 30 s ahead on the server clock, so it has to go
    // back to counting down.
    auto& reopened = Chest(ChestSerialized::State::Open, kServerTime + 30, true);
    // Its timer claims 40 s, but the saved end passed 5 s ago. The end wins: the timer goes and
    // the chest opens.
    auto& ended = Chest(ChestSerialized::State::TimeRemaining, kServerTime - 5, true);
    ended.ReplaceTimeRemaining(40);
    auto& onDevice = Chest(ChestSerialized::State::TimeRemaining, kServerTime + 30, false);
    // An end of 0 is not taken as run out here: a chest waiting for validation goes to
    // TimeRemaining, not to Open.
    auto& waiting = Chest(ChestSerialized::State::ValidationRequired, 0, true);
    waiting.ReplaceTimeRemaining(3600);

    adjuster_.Adjust(kServerTime);

    EXPECT_FLOAT_EQ(reopened.timeRemaining().value, 30.0f);
    EXPECT_EQ(reopened.chestHangarState().state, ChestSerialized::State::TimeRemaining);
    EXPECT_FALSE(ended.hasTimeRemaining());
    EXPECT_EQ(ended.chestHangarState().state, ChestSerialized::State::Open);
    EXPECT_FLOAT_EQ(onDevice.timeRemaining().value, 130.0f);  // measured on the device clock, as it was saved
    EXPECT_EQ(waiting.chestHangarState().state, ChestSerialized::State::TimeRemaining);  // its countdown starts
}

// The proposal and the bank's offers end when the offers service says; the mini event on show follows the rotation.
class OffersAndEventsTimeHackAdjustersTest : public testsupport::ServiceTest {
protected:
    OffersAndEventsTimeHackAdjustersTest() { RegisterOffersTypes(engine::Types()); }

    // A bank cell tied to its offer id. No end is stored here, so a test chooses whether the
    // offers service knows one.
    ShopEntity& BankOffer(const std::string& offerId) {
        ShopEntity& cell = contexts_.shop->CreateEntity();
        cell.isBankCell(true);
        cell.AddOffer(offerId);
        cell.ReplaceTimeRemaining(9999);
        return cell;
    }

    testsupport::StepTime clock_;
    InternetService internet_{contexts_, clock_};
    ShopService shop_{contexts_, prefs_, internet_};
    RankService rank_{contexts_, prefs_};
    OffersService offers_{contexts_, shop_, prefs_, rank_};
    MiniEventsService miniEvents_{contexts_, rank_, prefs_};
};

TEST_F(OffersAndEventsTimeHackAdjustersTest, OffersFollowTheirStoredEndsAndAnEventOverKeepsAZeroTimer) {
    ProposalEntity& proposal = contexts_.proposal->CreateEntity();
    proposal.AddProposal(ProposalComponent::Type::Offer);
    proposal.AddProductId("starter_pack");
    // The proposal is matched to its end by product id, a bank cell by offer id; both kinds of end
    // are kept in the offers service.
    offers_.SetActiveOfferRemoveTimestamp("starter_pack", kServerTime + 45);
    ShopEntity& running = BankOffer("gears");
    offers_.SetActiveOfferRemoveTimestamp("gears", kServerTime + 600);
    ShopEntity& ended = BankOffer("gems");
    offers_.SetActiveOfferRemoveTimestamp("gems", kServerTime);
    // No end is stored for this one, which is different from an end that has passed: `gems` loses
    // its timer while this cell keeps its own.
    ShopEntity& unknown = BankOffer("coins");
    UiEntity& event = contexts_.ui->CreateEntity();
    event.AddMiniEventType(MiniEventType::EnergyRush);
    event.ReplaceTimeRemaining(120);

    // Each adjuster is run by itself, and order doesn't matter because each works on a different
    // kind of entity: proposal, shop cell or mini event.
    ProposalTimeHackAdjuster(contexts_, offers_).Adjust(kServerTime);
    ShopOfferItemsTimeHackAdjuster(contexts_, offers_).Adjust(kServerTime);
    // Without a rotation no event runs at any time.
    MiniEventsTimeHackAdjuster(contexts_, miniEvents_).Adjust(kServerTime);

    EXPECT_FLOAT_EQ(proposal.timeRemaining().value, 45.0f);
    EXPECT_FLOAT_EQ(running.timeRemaining().value, 600.0f);
    EXPECT_FALSE(ended.hasTimeRemaining());
    EXPECT_FLOAT_EQ(unknown.timeRemaining().value, 9999.0f);  // no end stored: left alone
    // The 120 s drop to 0, but unlike an ended offer the event keeps both its timer and its type.
    EXPECT_FLOAT_EQ(event.timeRemaining().value, 0.0f);
    EXPECT_EQ(event.miniEventType().value, MiniEventType::EnergyRush);
}

class MissionCooldownTimeHackAdjusterTest : public testsupport::ServiceTest {
protected:
    MissionCooldownTimeHackAdjusterTest() { RegisterMissionsDataTypes(engine::Types()); }

    // A slot of the panel, saved as reloading at `reloadTime`.
    MissionEntity& Slot(int index, MissionState state, std::int64_t reloadTime) {
        // The entity carries the slot index as its integer and the record as its index; the two
        // must agree for the adjuster to find the reload time.
        MissionEntity& slot = contexts_.mission->CreateEntity();
        slot.AddMissionState(state);
        slot.AddInteger(index);
        slot.AddTimeRemaining(9999);  // what the device clock made of it
        slot.isTimeValidationRequested(true);
        BaseMission record;
        record.index = index;
        record.missionState = state;
        record.reloadTime = reloadTime;
        // The whole list is written again on each call. It grows in saved_, so the slots made
        // earlier stay in the preferences.
        saved_.push_back(record);
        WriteSavedValue(prefs_, MissionsService::SavedMissionsKey, saved_);
        return slot;
    }

    std::vector<BaseMission> saved_;
    testsupport::StepTime clock_;
    MissionsService missions_{contexts_, prefs_, clock_};
    MissionCooldownTimeHackAdjuster adjuster_{contexts_, missions_};
};

// Only an inactive slot with a saved record is touched. With time left it gets the corrected timer
// and its validation request is withdrawn; with none left it loses the timer and is marked for
// replacement.
TEST_F(MissionCooldownTimeHackAdjusterTest, CoolingSlotsFollowTheirSavedReloadTimes) {
    MissionEntity& cooling = Slot(0, MissionState::Inactive, kServerTime + 300);
    // Reloads at this very second: 0 s left is already due, so no timer of zero remains.
    MissionEntity& reloaded = Slot(1, MissionState::Inactive, kServerTime);
    // Has the same saved reload time as `cooling`, so the state alone is what keeps its timer and
    // its request as they were.
    MissionEntity& active = Slot(2, MissionState::Active, kServerTime + 300);
    // Its index 7 has no record in the saved list, so there is no end to follow and the timer
    // stays at 40.
    MissionEntity& unsaved = contexts_.mission->CreateEntity();
    unsaved.AddMissionState(MissionState::Inactive);
    unsaved.AddInteger(7);
    unsaved.AddTimeRemaining(40);

    adjuster_.Adjust(kServerTime);

    EXPECT_FLOAT_EQ(cooling.timeRemaining().value, 300.0f);
    EXPECT_FALSE(cooling.isTimeValidationRequested());
    EXPECT_FALSE(cooling.isReplaced());
    EXPECT_FALSE(reloaded.hasTimeRemaining());
    EXPECT_TRUE(reloaded.isReplaced());  // due for a new mission
    EXPECT_FLOAT_EQ(active.timeRemaining().value, 9999.0f);
    EXPECT_TRUE(active.isTimeValidationRequested());
    EXPECT_FLOAT_EQ(unsaved.timeRemaining().value, 40.0f);
}

// Uses the adjuster's own list of kinds, built from the contexts alone, and places one entity of
// each kind beside two that must not move.
TEST(TimeRemainingEntitiesAdjusterTest, TimeAwayComesOffEveryRunningTimer) {
    Contexts contexts;
    engine::Random random(5);
    // The return type is spelled out because a deduced one would drop the reference and hand back
    // a copy, not the entity the adjuster changes.
    auto chest = [&](ChestSerialized::State state) -> ChestEntity& {
        auto& entity = contexts.chest->CreateEntity();
        entity.AddOpeningChest(random.NewGuid(), ChestType{}, 0, "");
        entity.AddChestHangarState(state);
        entity.ReplaceTimeRemaining(300);
        return entity;
    };
    auto& counting = chest(ChestSerialized::State::TimeRemaining);
    // Has a timer like `counting`, but an open chest no longer counts down, so the state keeps it
    // at 300.
    auto& open = chest(ChestSerialized::State::Open);
    auto& bank = contexts.shop->CreateEntity();
    bank.isBankCell(true);
    bank.ReplaceTimeRemaining(300);
    // A shop entity without the bank cell flag belongs to no kind, even though it has a timer.
    auto& unlisted = contexts.shop->CreateEntity();
    unlisted.ReplaceTimeRemaining(300);
    auto& cooldown = contexts.game->CreateEntity();
    cooldown.AddGameMode(GameMode::Online);
    cooldown.ReplaceTimeRemaining(300);
    auto& mission = contexts.mission->CreateEntity();
    mission.AddMissionState(MissionState::Inactive);
    mission.ReplaceTimeRemaining(300);
    auto& fuel = contexts.meta->CreateEntity();
    fuel.isFuelWhole(true);
    fuel.ReplaceTimeRemaining(300);
    auto& proposal = contexts.proposal->CreateEntity();
    proposal.ReplaceTimeRemaining(300);
    auto& miniEvent = contexts.ui->CreateEntity();
    miniEvent.AddMiniEventType(MiniEventType::EnergyRush);
    // Shorter than the time away on purpose: 60 - 90 = -30 shows that the shift does not stop at
    // zero.
    miniEvent.ReplaceTimeRemaining(60);

    // The offset is added as it stands, so time away is passed as a negative number: 300 - 90 =
    // 210.
    TimeRemainingEntitiesAdjuster(contexts).Adjust(-90);

    for (float left : {counting.timeRemaining().value, bank.timeRemaining().value, cooldown.timeRemaining().value,
                       mission.timeRemaining().value, fuel.timeRemaining().value, proposal.timeRemaining().value}) {
        EXPECT_FLOAT_EQ(left, 210.0f);
    }
    EXPECT_FLOAT_EQ(miniEvent.timeRemaining().value, -30.0f);  // its own countdown ends it
    EXPECT_FLOAT_EQ(open.timeRemaining().value, 300.0f);
    EXPECT_FLOAT_EQ(unlisted.timeRemaining().value, 300.0f);
}

}  // namespace
}  // namespace game

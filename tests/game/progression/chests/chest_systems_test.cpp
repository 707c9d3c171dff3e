#include "game/progression/chests/chest_systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/types/type_registry.h"
#include "game/app/view_paths.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/views/vfx_service.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/progression/chests/chests_service.h"
#include "game/progression/chests/chests_types.h"
#include "game/types/chest_serialized.h"
#include "game/types/vfx_chest_type.h"
#include "tests/game/support/chest_services.h"
#include "tests/game/support/reward_content_types.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using State = ChestSerialized::State;

class ChestSystemsTest : public testsupport::ChestServicesTest {
protected:
    ChestSystemsTest() {
        RegisterViewPaths();
        RegisterChestsTypes(engine::Types());
        testsupport::RegisterRewardContentTypes();
        time_.timestamp = 10'000;
    }

    // The game starts over its saved chests.
    void Start() {
        systems_.emplace(contexts_, prefs_, chests_, time_);
        systems_->Initialize();
        systems_->ActivateReactiveSystems();
    }
    void Frame(float seconds) {
        time_.delta = seconds;
        systems_->Execute();
        systems_->Cleanup();
    }
    ChestEntity& Chest(int slot) {
        ChestEntity* found = nullptr;
        contexts_.chest->GetGroup(ChestMatcher::OpeningChest()).ForEach([&](ChestEntity& chest) {
            if (chest.openingChest().slotIdx == slot) found = &chest;
        });
        EXPECT_NE(found, nullptr) << "no chest in slot " << slot;
        return *found;
    }
    ChestSerialized Record(int slot) {
        for (const ChestSerialized& record : chests_.GetSerializedChests().value_or(std::vector<ChestSerialized>{})) {
            if (record.slotIdx == slot) return record;
        }
        ADD_FAILURE() << "no record of slot " << slot;
        return {};
    }
    void Save(int slot, std::int64_t seconds, State state, bool serverTimed) {
        chests_.SaveChest(random_.NewGuid(), ChestType::Rare, slot, seconds, "Data/Chests/Givers/Rare", false, state,
                          serverTimed);
    }
    ~ChestSystemsTest() override {
        if (systems_) systems_->DeactivateReactiveSystems();
    }

    engine::Random random_{7};
    std::optional<ChestSystems> systems_;
};

// The saved chests come back as they were left: a counting one from its end time, a waiting one with its whole
// time; server-timed ones ask for the server's time, a tutorial's chest does not.
TEST_F(ChestSystemsTest, ChestsComeBackFromTheirRecordsAndRunDownToOpen) {
    Save(0, 10'000 + 100, State::TimeRemaining, true);
    Save(1, 600, State::ValidationRequired, true);
    Save(2, 10'000 + 50, State::TimeRemaining, false);
    Start();
    EXPECT_FLOAT_EQ(Chest(0).timeRemaining().value, 100);
    EXPECT_TRUE(Chest(0).isTimeValidationRequested());
    EXPECT_FLOAT_EQ(Chest(1).timeRemaining().value, 600);
    EXPECT_FALSE(Chest(2).isTimeValidationRequested());

    Frame(49.5f);
    EXPECT_FLOAT_EQ(Chest(1).timeRemaining().value, 600) << "a waiting chest does not run down";
    Frame(0.7f);
    EXPECT_EQ(Chest(2).chestHangarState().state, State::Open);
    EXPECT_FALSE(Chest(2).hasTimeRemaining());
    EXPECT_EQ(Record(2).state, State::TimeRemaining) << "saved at the next frame";
    Frame(0);
    EXPECT_EQ(Record(2).state, State::Open);
    EXPECT_EQ(Record(0).state, State::TimeRemaining);
}

// A first race's chest saved before its giver brought its popup on every tap, its record's flag unset, brings it now
// as a new one does, so that a player who held it past its time still opens it through its popup; a chest of another
// giver keeps its record's flag.
TEST_F(ChestSystemsTest, AFirstRacesChestSavedUnforcedBringsItsPopupAsItsGiverSays) {
    chests_.SaveChest(random_.NewGuid(), ChestType::Common, 0, 900, "Data/Chests/Givers/FirstRace", false,
                      State::ValidationRequired, true);
    Save(1, 600, State::ValidationRequired, true);
    Start();
    EXPECT_TRUE(Chest(0).isChestBoostPopupForced());
    EXPECT_FALSE(Record(0).isChestBoostPopupForced) << "the record stays as it was saved";
    EXPECT_FALSE(Chest(1).isChestBoostPopupForced());
}

// A watched video takes its hour off the countdown and off the saved end time; any other answer changes nothing,
// and the answer is gone at the frame's end either way.
TEST_F(ChestSystemsTest, AWatchedVideoTakesAnHourOffAndOpensAShortChest) {
    Save(0, 10'000 + 1800, State::TimeRemaining, true);
    Save(1, 10'000 + 7200, State::TimeRemaining, true);
    Start();
    Chest(0).AddAdsResult(AdsResultComponent::Type::Watched);
    Chest(1).AddAdsResult(AdsResultComponent::Type::Skipped);
    Frame(0);
    EXPECT_EQ(Chest(0).chestHangarState().state, State::Open);
    EXPECT_EQ(Record(0).seconds, 10'000 + 1800 - 3600);
    EXPECT_FLOAT_EQ(Chest(1).timeRemaining().value, 7200);
    EXPECT_EQ(Record(1).seconds, 10'000 + 7200);
    EXPECT_FALSE(Chest(1).hasAdsResult());
}

// A new player's chests to come are made from the tuning and stored; each chest a race takes is stored again.
TEST_F(ChestSystemsTest, WhatThePlacesGiveNextIsStoredAndKeptCurrent) {
    Start();
    const std::optional<std::string> first = prefs_.GetString("chests_give_info", std::nullopt);
    ASSERT_TRUE(first);
    const std::optional<std::string> giver = chests_.GetChestGiverForOnlineResult(1, true);
    ASSERT_TRUE(giver);
    Frame(0);
    const std::optional<std::string> after = prefs_.GetString("chests_give_info", std::nullopt);
    ASSERT_TRUE(after);
    EXPECT_NE(*after, *first);

    // The next start reads what was stored instead of starting over.
    Contexts restarted;
    ChestSystems again(restarted, prefs_, chests_, time_);
    again.Initialize();
    ASSERT_TRUE(restarted.chest->hasChestsGiveInfo());
    EXPECT_EQ(prefs_.GetString("chests_give_info", std::nullopt), after);
}

// A damaged record of what the places give next is told once, with all that is wrong in it, and the places give as
// for a new player, stored so.
TEST_F(ChestSystemsTest, ADamagedRecordOfTheChestsToComeIsToldOnceAndStartsAnew) {
    const std::string damaged = R"({"chestsGivePlaces": [{"place": "first", "giveChests": ["Crate"]}]})";
    prefs_.SetString("chests_give_info", damaged);
    {
        const testsupport::ExpectedError told("the saved \"chests_give_info\" holds " + damaged);
        Start();
    }
    const auto lines = testsupport::LoggedLines();
    EXPECT_EQ(std::ranges::count_if(
                  lines, [](const engine::LogRecord& line) { return line.level == engine::LogLevel::Error; }),
              1);
    const std::optional<std::string> stored = prefs_.GetString("chests_give_info", std::nullopt);
    ASSERT_TRUE(stored);
    EXPECT_NE(*stored, damaged);
    EXPECT_TRUE(contexts_.chest->hasChestsGiveInfo());
}

// Each visit to the garage lays the chests out in slot order with one shine on each chest that is ready to open, and
// a chest whose countdown ends there starts to shine; leaving puts every shine out, also that of a chest opened from
// the garage, so that a garage left and entered race after race keeps one shine a chest.
TEST_F(ChestSystemsTest, EachVisitToTheGarageShinesOnceOnEachOpenChest) {
    Save(2, 10'000 - 5, State::Open, true);
    Save(0, 10'000 + 100, State::TimeRemaining, false);
    Save(3, 10'000 - 60, State::Open, true);
    Start();
    VfxService vfx(contexts_);
    OpeningChestsViewSystems views(contexts_, vfx, views_);
    HangarMainVfxSystems effects(contexts_, vfx);
    const auto enter = [&] {
        for (Feature* feature : std::initializer_list<Feature*>{&views, &effects}) {
            feature->ActivateReactiveSystems();
            feature->Initialize();
        }
    };
    const auto frame = [&](float seconds) {
        Frame(seconds);
        effects.Execute();
        effects.Cleanup();
    };
    const auto leave = [&] {
        for (Feature* feature : std::initializer_list<Feature*>{&views, &effects}) {
            feature->TearDown();
            feature->DeactivateReactiveSystems();
        }
    };
    const auto shining = [&] {
        std::vector<int> slots;
        contexts_.ui
            ->GetGroup(
                Matcher::AllOf({UiMatcher::VfxChestType(), UiMatcher::ChestHandler()}).NoneOf({UiMatcher::Destroyed()}))
            .ForEach([&](UiEntity& shine) {
                EXPECT_EQ(shine.vfxChestType().value, VfxChestType::ShineIdle);
                slots.push_back(shine.chestHandler().value->openingChest().slotIdx);
            });
        std::ranges::sort(slots);
        return slots;
    };
    for (int visit = 1; visit <= 3; ++visit) {
        enter();
        frame(0);
        for (const int slot : {0, 2, 3}) {
            EXPECT_TRUE(Chest(slot).hasAsset());
            EXPECT_EQ(Chest(slot).siblingIndex().value, slot);
        }
        EXPECT_EQ(shining(), (std::vector<int>{2, 3})) << "visit " << visit;
        leave();
        EXPECT_EQ(shining(), std::vector<int>{}) << "visit " << visit;
    }

    enter();
    frame(120);
    frame(0);
    EXPECT_EQ(shining(), (std::vector<int>{0, 2, 3})) << "the chest that opened in the garage shines too";
    Chest(3).isDestroyed(true);
    leave();
    EXPECT_EQ(shining(), std::vector<int>{});
}

}  // namespace
}  // namespace game

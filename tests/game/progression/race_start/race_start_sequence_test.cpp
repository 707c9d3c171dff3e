/*
 * Runs single steps of a race start against real services on the shipped garage and reduces what
 * each does to one of three outcomes: go on, wait or stop. The fixture's Run puts a step on a
 * fresh sequence entity and reads the outcome from its order and failed flag. A table covers the
 * condition of each checking step on both sides of its limit, together with the popup it opens.
 * Separate tests follow the taking of fuel, the name question across repeated runs, and the look
 * of the fuel offer. Network, clock and account are controlled through fields that the tests
 * change between runs.
 */
#include "game/progression/race_start/race_start_sequence.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/app/view_paths.h"
#include "game/core/internet/internet_service.h"
#include "game/core/utilities/context_extensions.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/races/race_data.h"
#include "game/data/races/races_data_types.h"
#include "game/economy/account/account_service.h"
#include "game/economy/fuel/fuel_service.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/storage/shells_storage.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_mode.h"
#include "game/types/popup_type.h"
#include "game/types/slot.h"
#include "modules/analytics/http/http_environment.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

// No step reports one of these; Run derives them from the sequence after the step has returned.
enum class Outcome { Advanced, Waits, Stopped };

// Turns an outcome into words, so that a failed comparison prints readable text instead of a
// number.
const char* Name(Outcome outcome) {
    switch (outcome) {
        case Outcome::Advanced: return "goes on";
        case Outcome::Waits: return "waits on its popup";
        case Outcome::Stopped: return "stops";
    }
    // Reached only by a value outside the three enumerators, each of which returns from the
    // switch.
    return "";
}

// A player's name as the step that asks for it sees it: chosen or not yet.
class NameOfPlayer final : public IAccountService {
public:
    std::optional<std::string> Name() const override { return "Player_1"; }
    // The text is dropped and only the verified flag changes, so Name keeps answering the same
    // string.
    void SetName(const std::string&) override { verified = true; }
    bool IsNameVerified() const override { return verified; }

    bool verified = false;
};

// One step of a start, run on the shipped garage and a full tank over a sequence at its fourth step.
class RaceStartSequenceTest : public testsupport::ShippedContentTest {
protected:
    RaceStartSequenceTest() {
        // The callback reads reachable_ at each call, so a test switches the network by assigning
        // the field. It captures this fixture, which is why the destructor has to remove it: the
        // hook is static and would otherwise be left pointing at a destroyed object.
        modules::http::HttpEnvironment::UseReachability([this] { return reachable_; });
        // Setting the flag creates the fuel entity that the next line dereferences, so the two
        // cannot be swapped.
        contexts_.meta->isFuelWhole(true);
        fuel_.SetupFuelWholeEntity(*contexts_.meta->fuelWholeEntity());
        // The starting race is a map race costing 3 units and recommending level 1. Tests change
        // the fields they are about.
        race_.gameMode = GameMode::Default;
        race_.fuelCost = 3;
        race_.recommendedMinLevel = 1;
    }
    ~RaceStartSequenceTest() override { modules::http::HttpEnvironment::UseReachability(nullptr); }

    // The sequence starts at order 3, so 4 afterwards means the step went on. An order other than
    // 4 without a failure counts as waiting, and a failure outranks the order.
    Outcome Run(IRaceStartSequenceElement& step) {
        MapEntity& sequence = contexts_.map->SetStartSequence(nullptr);
        sequence.AddOrder(3);
        step.Run(race_);
        // Both results are copied out before Destroy, after which the entity's components are not
        // to be read.
        const bool failed = sequence.isFailed();
        const int order = sequence.order().value;
        sequence.Destroy();
        if (failed) return Outcome::Stopped;
        return order == 4 ? Outcome::Advanced : Outcome::Waits;
    }
    // The span does not own its entities, so it is read at once and not kept across a change to
    // the popups.
    std::span<UiEntity* const> Popups(PopupType type) {
        return ContextsExtensions::GetEntitiesWithPopup(*contexts_.ui, type);
    }
    void DestroyPopups() {
        // The entities are first copied into a buffer of Refs, so destroying them does not disturb
        // the collection being walked.
        std::vector<engine::ecs::Ref<UiEntity>> buffer;
        for (const auto& popup : contexts_.ui->GetEntities(buffer)) popup->Destroy();
    }
    ShellsStorage& Garage() { return ShellsStorage::Player(prefs_); }

    // Before the services below, which read the fuel's and the garage's content as they are made.
    static bool RegisterContent() {
        RegisterViewPaths();
        RegisterModelEnumerations(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
        return true;
    }

    // Members are initialised in the order they are declared, so this otherwise unused flag makes
    // the registration run before views_, fuel_ and the other services. The constructor's body
    // would be too late for that.
    bool registered_ = RegisterContent();
    testsupport::StepTime time_;
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    FuelService fuel_{contexts_, prefs_, time_, analytics_};
    InternetService internet_{contexts_, time_};
    NameOfPlayer account_;
    RaceData race_;
    bool reachable_ = true;
};

// Each step's condition, and what it does on either side of it: go on at once, wait on the popup it opened, or stop.
TEST_F(RaceStartSequenceTest, EachStepGoesOnWaitsOrStopsByItsCondition) {
    // Both the step and its setup are stored as functions, so that nothing is built or changed
    // until the case's turn comes. Otherwise all the setups would act at once on the same race,
    // tank and garage.
    struct Case {
        std::string what;
        std::function<std::unique_ptr<IRaceStartSequenceElement>()> step;
        std::function<void()> given;
        Outcome outcome;
        PopupType popup;  // None: no popup opens
    };
    const auto level = [this] { return std::make_unique<RaceStartSequenceElementLevelWarning>(contexts_, prefs_); };
    const auto internet = [this] {
        return std::make_unique<RaceStartSequenceElementCheckInternet>(contexts_, internet_);
    };
    const auto refill = [this] { return std::make_unique<RaceStartSequenceElementPopupFuelRefill>(contexts_); };
    const auto name = [this] {
        return std::make_unique<RaceStartSequenceElementPopupName>(contexts_, prefs_, account_);
    };
    const auto shells = [this] { return std::make_unique<RaceStartSequenceElementRedundantShells>(contexts_, prefs_); };
    // Overwrites the units on the fuel entity directly, without going through the service.
    const auto tank = [this](int units) { contexts_.meta->fuelWholeEntity()->ReplaceInteger(units); };
    // Level and capacity are read from the shipped garage, so the cases sit exactly on the limits
    // whatever the content holds: the level itself passes, and one above it warns.
    const int activeLevel = Garage().ActiveSlot()->shell.level;
    const int capacity = Garage().ShellsCapacity();
    const std::vector<Case> cases{
        {"a car at the recommended level", level, [&] { race_.recommendedMinLevel = activeLevel; }, Outcome::Advanced,
         PopupType::None},
        {"a car below the recommended level", level, [&] { race_.recommendedMinLevel = activeLevel + 1; },
         Outcome::Waits, PopupType::ShellLevelWarning},
        {"a map race without the network", internet, [&] { reachable_ = false; }, Outcome::Advanced, PopupType::None},
        {"an online race with the network", internet, [&] { race_.gameMode = GameMode::Online; }, Outcome::Advanced,
         PopupType::None},
        {"an online race without the network", internet,
         [&] {
             // Both conditions are needed: the map race above goes on without the network, and the
             // online race goes on with it.
             race_.gameMode = GameMode::Online;
             reachable_ = false;
         },
         Outcome::Stopped, PopupType::Message},
        {"a tank that holds just the cost", refill, [&] { tank(3); }, Outcome::Advanced, PopupType::None},
        {"a tank one unit short", refill, [&] { tank(2); }, Outcome::Waits, PopupType::Fuel},
        {"an online race on an empty tank", refill,
         [&] {
             // With 0 units against a cost of 3, a map race would get the fuel offer; the online
             // mode is what lets this one pass.
             tank(0);
             race_.gameMode = GameMode::Online;
         },
         Outcome::Advanced, PopupType::None},
        {"the first online race asks for a name", name, [] {}, Outcome::Waits, PopupType::ChangeName},
        {"a garage of exactly its size", shells,
         [&] {
             // Copies of the active car fill the garage up to its capacity, and the resize trims
             // it if the shipped garage held more, so the size is exact either way.
             auto all = Garage().SavedShells();
             while (static_cast<int>(all.size()) < capacity) all.push_back(Garage().ActiveSlot()->shell);
             all.resize(static_cast<std::size_t>(capacity));
             Garage().SetSavedShells(all);
         },
         Outcome::Advanced, PopupType::None},
        {"a garage one car over its size", shells,
         [&] {
             // The loop condition uses <= and so stops only at capacity + 1 cars or more: the
             // smallest garage that is too full.
             auto all = Garage().SavedShells();
             while (static_cast<int>(all.size()) <= capacity) all.push_back(Garage().ActiveSlot()->shell);
             Garage().SetSavedShells(all);
         },
         Outcome::Stopped, PopupType::ModeSelectLocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so mode, level, network and popups are put back before
        // each. The tank and the garage are not: a case that depends on them sets them itself.
        race_.gameMode = GameMode::Default;
        race_.recommendedMinLevel = 1;
        reachable_ = true;
        time_.realtime += 1;  // past the network reading's reuse
        DestroyPopups();
        c.given();
        // The clock moves a second time because given() may have changed reachable_, and the step
        // must take a new reading instead of reusing an older one.
        time_.realtime += 1;
        auto step = c.step();
        // One side is made a std::string so that the texts are compared; two plain char pointers
        // would be compared by address.
        EXPECT_EQ(Name(Run(*step)), std::string(Name(c.outcome)));
        if (c.popup == PopupType::None) {
            // The whole UI context is counted, so a popup of an unexpected type fails the case
            // too.
            EXPECT_EQ(contexts_.ui->entityCount(), 0u);
        } else {
            EXPECT_EQ(Popups(c.popup).size(), 1u);
        }
    }
}

TEST_F(RaceStartSequenceTest, TheFuelIsTakenAtTheLastStep) {
    // A full tank holds 10 units, so this cost is the most it can pay: 10 - 10 leaves 0.
    race_.fuelCost = 10;
    RaceStartSequenceElementFuelConsume take(contexts_, fuel_, time_);
    EXPECT_EQ(Name(Run(take)), std::string(Name(Outcome::Advanced)));
    EXPECT_EQ(contexts_.meta->fuelWholeEntity()->integer().value, 0) << "a tank that holds just the cost empties";
    EXPECT_FLOAT_EQ(fuel_.GetFuel(), 0);
    EXPECT_TRUE(contexts_.meta->fuelWholeEntity()->hasTimeRemaining());
}

// The name is asked for once, whatever the player did with the question.
TEST_F(RaceStartSequenceTest, TheNameIsAskedForBeforeTheFirstOnlineRaceOnly) {
    // The same step runs twice while the account stays unverified, so the second pass can only
    // come from the stored flag.
    RaceStartSequenceElementPopupName name(contexts_, prefs_, account_);
    EXPECT_EQ(Name(Run(name)), std::string(Name(Outcome::Waits)));
    // The fallback is true, so reading false proves that the step wrote the key and did not merely
    // leave it missing.
    EXPECT_FALSE(prefs_.GetBool(RaceStartSequenceElementPopupName::FirstShowKey, true));
    // The first question is removed so that the count of 0 at the end shows that the second run
    // opened nothing.
    DestroyPopups();
    EXPECT_EQ(Name(Run(name)), std::string(Name(Outcome::Advanced)));
    EXPECT_EQ(contexts_.ui->entityCount(), 0u);
}

// A name that the player has set already, in the settings, is not asked for before the first online race.
TEST_F(RaceStartSequenceTest, ANameSetBeforeTheFirstOnlineRaceIsNotAskedForAgain) {
    // Only the verified flag matters here: the first-show key has not been written, so the step
    // would otherwise ask.
    account_.SetName("Jolt Rider");
    RaceStartSequenceElementPopupName name(contexts_, prefs_, account_);
    EXPECT_EQ(Name(Run(name)), std::string(Name(Outcome::Advanced)));
    EXPECT_EQ(contexts_.ui->entityCount(), 0u);
}

TEST_F(RaceStartSequenceTest, TheOfferOfFuelIsAPooledBlurredPopup) {
    // One unit more than the full tank of 10 is enough to bring up the offer.
    race_.fuelCost = 11;
    RaceStartSequenceElementPopupFuelRefill refill(contexts_);
    Run(refill);
    const auto offers = Popups(PopupType::Fuel);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers.front()->asset().name, "GUI/Popups/Fuel/GUI_Popups_Fuel");
    EXPECT_TRUE(offers.front()->isBlur());
    EXPECT_TRUE(offers.front()->isPoolView());
}

}  // namespace
}  // namespace game

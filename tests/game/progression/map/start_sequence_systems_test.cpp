#include "game/progression/map/start_sequence_systems.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "game/app/view_paths.h"
#include "game/core/game/game_service.h"
#include "game/core/utilities/context_extensions.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/races/race_data.h"
#include "game/economy/fuel/fuel_service.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/progression/race_start/race_start_popup_systems.h"
#include "game/progression/race_start/race_start_sequence.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/game_mode.h"
#include "game/types/popup_type.h"
#include "game/types/race_start_sequence_element.h"
#include "tests/game/support/game_services.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

// A step that records its runs and then goes on, waits or stops as the test tells it.
class RecordingStep final : public IRaceStartSequenceElement {
public:
    enum class Then { Advance, Wait, Stop, Fail };
    RecordingStep(MapContext& map, Then then) : map_(map), then_(then) {}
    void Run(const RaceData&) override {
        ++runs;
        if (then_ == Then::Advance) AdvanceStartSequence(map_);
        if (then_ == Then::Stop) StopStartSequence(map_);
        if (then_ == Then::Fail) throw std::runtime_error("the step fails");
    }
    int runs = 0;

private:
    MapContext& map_;
    Then then_;
};

class StartSequenceSystemTest : public testsupport::ServiceTest {
protected:
    StartSequenceSystemTest() {
        RegisterViewPaths();
        systems_.ActivateReactiveSystems();
        systems_.Initialize();
    }

    MapEntity& Start(std::vector<std::shared_ptr<IRaceStartSequenceElement>> steps) {
        MapEntity& sequence = contexts_.map->SetStartSequence(
            std::make_shared<std::vector<std::shared_ptr<IRaceStartSequenceElement>>>(std::move(steps)));
        sequence.AddOrder(0);
        sequence.AddRaceData(&race_);
        return sequence;
    }
    std::shared_ptr<RecordingStep> Step(RecordingStep::Then then) {
        return std::make_shared<RecordingStep>(*contexts_.map, then);
    }
    void Frame() {
        systems_.Execute();
        systems_.Cleanup();
    }
    bool RaceStarted() const { return contexts_.game->isActiveRace(); }

    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    GameService game_{contexts_, prefs_};
    StartSequenceSystem systems_{contexts_, game_, tutorial_};
    RaceData race_;
};

TEST_F(StartSequenceSystemTest, AnEmptyStartStartsTheRaceAtOnce) {
    Start({});
    Frame();
    EXPECT_TRUE(RaceStarted());
    EXPECT_FALSE(contexts_.map->hasStartSequence());
    EXPECT_EQ(contexts_.game->activeRaceEntity()->raceData().value, &race_);
    EXPECT_TRUE(tutorial_.GetTutorialStorage(TutorialType::Map).IsComplete());
}

// A step that goes on at once is followed by the next in the next frame; the race starts the frame after the last.
TEST_F(StartSequenceSystemTest, StepsThatGoOnRunOneAFrame) {
    auto first = Step(RecordingStep::Then::Advance);
    auto second = Step(RecordingStep::Then::Advance);
    Start({first, second});
    Frame();
    EXPECT_EQ(first->runs, 1);
    EXPECT_EQ(second->runs, 0);
    Frame();
    EXPECT_EQ(second->runs, 1);
    EXPECT_FALSE(RaceStarted());
    Frame();
    EXPECT_TRUE(RaceStarted());
    EXPECT_EQ(first->runs, 1);
}

TEST_F(StartSequenceSystemTest, AStoppedStartIsClearedAndRunsNothingMore) {
    auto stop = Step(RecordingStep::Then::Stop);
    auto after = Step(RecordingStep::Then::Advance);
    Start({stop, after});
    Frame();
    EXPECT_FALSE(contexts_.map->hasStartSequence()) << "cleared at the frame's end";
    Frame();
    EXPECT_EQ(after->runs, 0);
    EXPECT_FALSE(RaceStarted());
}

// Leaving the chosen race marker stops a start that waits on its popup; the popup's later advance does nothing.
TEST_F(StartSequenceSystemTest, LeavingTheRaceMarkerStopsAWaitingStart) {
    MapEntity& marker = contexts_.map->CreateEntity();
    marker.AddRaceData(&race_);
    marker.isSelected(true);
    auto wait = Step(RecordingStep::Then::Wait);
    auto after = Step(RecordingStep::Then::Advance);
    Start({wait, after});
    Frame();
    EXPECT_EQ(wait->runs, 1);
    marker.isSelected(false);
    Frame();
    EXPECT_FALSE(contexts_.map->hasStartSequence());
    AdvanceStartSequence(*contexts_.map);
    Frame();
    EXPECT_EQ(after->runs, 0);
    EXPECT_FALSE(RaceStarted());
}

// A step that fails ends its start, still reporting the fault, so that the next tap on a start button starts again.
TEST_F(StartSequenceSystemTest, AFailingStepEndsItsStartAndTheNextStartRuns) {
    Start({Step(RecordingStep::Then::Fail)});
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_FALSE(contexts_.map->hasStartSequence());
    Start({});
    Frame();
    EXPECT_TRUE(RaceStarted());
}

TEST_F(StartSequenceSystemTest, AMiniEventRaceTakesItsEventAlong) {
    Start({}).AddMiniEventType(MiniEventType::RoadGiants);
    Frame();
    ASSERT_TRUE(RaceStarted());
    EXPECT_EQ(contexts_.game->activeRaceEntity()->miniEventType().value, MiniEventType::RoadGiants);
}

// A map race started by its RACE! button on the game's own services over the shipped content, its checks run by their
// systems: a full tank, a car at the race's level.
class MapRaceStartTest : public testsupport::GameServicesTest {
protected:
    MapRaceStartTest() {
        contexts_.game->ReplaceGameState(GameState::Map);
        contexts_.meta->isFuelWhole(true);
        services_.fuelService()->SetupFuelWholeEntity(*contexts_.meta->fuelWholeEntity());
        race_.gameMode = GameMode::Default;
        race_.fuelCost = 1;
        race_.recommendedMinLevel = 1;
        for (Feature* feature : {static_cast<Feature*>(&popups_), static_cast<Feature*>(&start_)}) {
            feature->ActivateReactiveSystems();
            feature->Initialize();
        }
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            popups_.Execute();
            start_.Execute();
            popups_.Cleanup();
            start_.Cleanup();
        }
    }
    void TapRace() { StartMapRace(contexts_, services_, race_); }
    int Fuel() { return contexts_.meta->fuelWholeEntity()->integer().value; }
    // What the curtain and the race leave when the player is back on the map: the curtain gone, no race under way.
    void BackOnTheMap() {
        for (UiEntity* curtain : ContextsExtensions::GetEntitiesWithPopup(*contexts_.ui, PopupType::SwitchPlane)) {
            curtain->Destroy();
        }
        contexts_.game->isActiveRace(false);
    }

    RaceStartPopupSystems popups_{contexts_, Prefs(), {}};
    StartSequenceSystem start_{contexts_, services_};
    RaceData race_;
};

// A second tap on RACE! once the start has passed its checks, before the curtain has taken the game into the race,
// begins nothing: the fuel is taken once and the race started once. Back on the map after the race, RACE! starts the
// next race.
TEST_F(MapRaceStartTest, ASecondTapBeforeTheRaceBeginsNothingAndTheNextRaceStarts) {
    const int full = Fuel();
    TapRace();
    Frames(8);
    ASSERT_TRUE(contexts_.game->isActiveRace());
    ASSERT_EQ(Fuel(), full - 1);
    TapRace();
    EXPECT_FALSE(contexts_.map->hasStartSequence());
    Frames(8);
    EXPECT_EQ(Fuel(), full - 1);
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithPopup(*contexts_.ui, PopupType::SwitchPlane).size(), 1u);

    BackOnTheMap();
    TapRace();
    Frames(8);
    EXPECT_TRUE(contexts_.game->isActiveRace());
    EXPECT_EQ(Fuel(), full - 2);
}

// While the game is on its way to another screen, behind the curtain or on a timer, RACE! begins nothing; the curtain
// that has already brought the map, still opening, holds nothing back.
TEST_F(MapRaceStartTest, NoStartBeginsWhileTheGameIsOnItsWayElsewhere) {
    const struct {
        const char* what;
        std::function<void()> given;
        bool starts;
    } cases[] = {
        {"a curtain closing toward the garage",
         [&] { services_.gameService()->SetGameStateWithSwitchPlane(GameState::HangarMain); }, false},
        {"a state that waits for its time", [&] { contexts_.game->ReplaceDelayedState(GameState::HangarMain); }, false},
        {"the curtain that brought the map, opening",
         [&] { services_.gameService()->SetGameStateWithSwitchPlane(GameState::Map); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BackOnTheMap();
        if (contexts_.game->hasDelayedState()) contexts_.game->RemoveDelayedState();
        c.given();
        TapRace();
        EXPECT_EQ(contexts_.map->hasStartSequence(), c.starts);
        Frames(8);
    }
}

}  // namespace
}  // namespace game

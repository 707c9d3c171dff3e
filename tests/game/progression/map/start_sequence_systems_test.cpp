#include "game/progression/map/start_sequence_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/app/view_paths.h"
#include "game/core/game/game_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/progression/race_start/race_start_sequence.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/race_start_sequence_element.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

// A step that records its runs and then goes on, waits or stops as the test tells it.
class RecordingStep final : public IRaceStartSequenceElement {
public:
    enum class Then { Advance, Wait, Stop };
    RecordingStep(MapContext& map, Then then) : map_(map), then_(then) {}
    void Run(const RaceData&) override {
        ++runs;
        if (then_ == Then::Advance) AdvanceStartSequence(map_);
        if (then_ == Then::Stop) StopStartSequence(map_);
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

TEST_F(StartSequenceSystemTest, AMiniEventRaceTakesItsEventAlong) {
    Start({}).AddMiniEventType(MiniEventType::RoadGiants);
    Frame();
    ASSERT_TRUE(RaceStarted());
    EXPECT_EQ(contexts_.game->activeRaceEntity()->miniEventType().value, MiniEventType::RoadGiants);
}

}  // namespace
}  // namespace game

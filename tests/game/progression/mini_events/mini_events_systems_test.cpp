// The garage's mini-event button on the game's own services over the shipped content: when it is made, what it
// shows, its slot's end and the garage's end.
#include "game/progression/mini_events/mini_events_systems.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/league/leagues_data.h"
#include "game/data/races/mini_events_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/types/popup_type.h"
#include "game/types/tutorial_step_info.h"
#include "tests/game/support/game_services.h"

namespace game {
namespace {

using engine::ecs::Ref;

class MiniEventsSystemsTest : public testsupport::GameServicesTest {
protected:
    MiniEventsSystemsTest() { contexts_.game->ReplaceGameState(GameState::HangarMain); }

    // The player at the first rank of a league.
    void League(int league) {
        MetaEntity& rank = contexts_.meta->CreateEntity();
        rank.isRank(true);
        rank.AddLong(league > 1 ? Data::Rank()->Leagues()->GetLeagueTopRank(league - 1) : 0);
    }
    void Enter() {
        systems_ = std::make_unique<MiniEventsSystems>(contexts_, services_);
        systems_->Initialize();
    }
    std::vector<Ref<UiEntity>> Buttons() {
        std::vector<Ref<UiEntity>> buttons;
        contexts_.ui->GetGroup(engine::ecs::Matcher::AllOf({UiMatcher::MiniEventType(), UiMatcher::Button()}))
            .GetEntities(buttons);
        return buttons;
    }
    MiniEventsService& Events() { return *services_.miniEventsService(); }
    std::int64_t Now() { return services_.timeService()->Timestamp(); }

    std::unique_ptr<MiniEventsSystems> systems_;
};

// From the league the events start at, the garage opens with the running event's button and the time its slot still
// runs; below it, or while a tutorial runs, there is none.
TEST_F(MiniEventsSystemsTest, TheButtonShowsTheRunningEventFromTheEventsLeague) {
    League(Data::MiniEventsData()->startLeague - 1);
    Enter();
    EXPECT_TRUE(Buttons().empty());
    systems_->TearDown();

    contexts_.meta->rankEntity()->ReplaceLong(Data::Rank()->Leagues()->GetLeagueTopRank(2));
    contexts_.game->ReplaceTutorial(TutorialType::CarUpgrade, TutorialStepInfo{});
    Enter();
    EXPECT_TRUE(Buttons().empty()) << "not during a tutorial";
    systems_->TearDown();

    contexts_.game->RemoveTutorial();
    Enter();
    ASSERT_EQ(Buttons().size(), 1u);
    const UiEntity& button = *Buttons().front();
    EXPECT_EQ(button.miniEventType().value, Events().GetMiniEventFromTime(Now()));
    EXPECT_NEAR(button.timeRemaining().value, Events().GetTimeRemaining(Now()), 2);
    EXPECT_TRUE(button.isPoolView());
}

// At the slot's end an open event popup closes and the button shows the event that runs now, with its slot's time;
// leaving the garage takes the button and any event popup.
TEST_F(MiniEventsSystemsTest, TheSlotsEndTurnsTheButtonToTheNextEventAndTheGaragesEndTakesItAway) {
    League(3);
    Enter();
    ASSERT_EQ(Buttons().size(), 1u);
    UiEntity& button = *Buttons().front();
    UiEntity& popup = contexts_.ui->CreateEntity();
    popup.AddPopup(PopupType::MiniEvent);
    popup.AddMiniEventType(button.miniEventType().value);
    button.ReplaceMiniEventType(MiniEventType::None);
    button.ReplaceTimeRemaining(0);
    systems_->Execute();
    systems_->Cleanup();
    EXPECT_TRUE(popup.isDestroyed());
    EXPECT_EQ(button.miniEventType().value, Events().GetMiniEventFromTime(Now()));
    EXPECT_GT(button.timeRemaining().value, 0);
    EXPECT_FALSE(button.isDestroyed());

    UiEntity& reopened = contexts_.ui->CreateEntity();
    reopened.AddPopup(PopupType::MiniEvent);
    reopened.AddMiniEventType(button.miniEventType().value);
    systems_->TearDown();
    EXPECT_TRUE(button.isDestroyed());
    EXPECT_TRUE(reopened.isDestroyed());
}

}  // namespace
}  // namespace game

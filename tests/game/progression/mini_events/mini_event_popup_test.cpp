// The mini event's views in the running game: the garage's button and its countdown, the popup that follows its event,
// and the start of the event's online race.
#include "game/progression/mini_events/mini_event_popup_behaviours.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ecs/group.h"
#include "engine/resources/resources.h"
#include "game/core/services.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/model/ui.h"
#include "game/progression/race_start/race_start_sequence.h"
#include "game/types/popup_type.h"
#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

using game::MiniEventType;

// A player of the second league in the garage at midnight of New Year's Day 2026, when Road Giants' slot begins.
void EnterTheGarageInTheSecondLeague(DrivenGame& game) {
    PlayCases(game, {{"pref subscription_buy_popup_closed 1 int"},
                     {"pref is_complete_main_chain_tutorial 1 int"},
                     {"pref is_starter_pack_auto_popup_showed 1 int"},
                     {"pref rank 300 text"},
                     {"pref max_achieved_rank 300 int"},
                     {"pref max_achieved_league 2 int"},
                     {"until state HangarMain 5"},
                     {"run 1"},
                     {"until text \"Road Giants\" 2"}});
}

game::UiEntity& OnlyEntityWith(game::PopupType popup) {
    const auto popups = game::ContextsExtensions::GetEntitiesWithPopup(*game::Contexts::sharedInstance().ui, popup);
    EXPECT_EQ(popups.size(), 1u);
    return *popups.front();
}

// The countdown shows whole hours past a day; the popup shows its event, and another when the event is replaced.
TEST(MiniEventPopupTest, TheButtonCountsDownInHoursAndThePopupFollowsItsEvent) {
    DrivenGame game;
    EnterTheGarageInTheSecondLeague(game);
    game::UiEntity* button =
        game::Contexts::sharedInstance()
            .ui->GetGroup(engine::ecs::Matcher::AllOf({game::UiMatcher::MiniEventType(), game::UiMatcher::Button()}))
            .GetSingleEntity();
    ASSERT_NE(button, nullptr);
    button->ReplaceTimeRemaining(90061.5f);
    PlayCases(game,
              {{"run 0.02"},
               {"until text 25:01:01 1"},
               {"press ActiveButton"},
               {"until popup MiniEvent 3"},
               {"until text \"The field is full of heavy trucks. Pick your fights and stay out of their way.\" 2"},
               {"pref current_claimed_mini_event", true, "/value", "RoadGiants"}});
    OnlyEntityWith(game::PopupType::MiniEvent).ReplaceMiniEventType(MiniEventType::EnergyRush);
    PlayCases(game, {{"run 0.1"},
                     {"until text \"Energy Rush\" 1"},
                     {"until text \"Boost energy charges twice as fast in online races. Boost often and leave them "
                      "behind.\" 1"}});
}

// A race tapped while no start may begin (here a race still under way) leaves the event's popup open for another tap;
// once a start may begin, the tap starts the event's race and the popup closes.
TEST(MiniEventPopupTest, ARefusedStartLeavesThePopupOpenForAnotherTap) {
    DrivenGame game;
    EnterTheGarageInTheSecondLeague(game);
    PlayCases(game, {{"press ActiveButton"}, {"until popup MiniEvent 3"}, {"run 1"}});
    game::Contexts& contexts = game::Contexts::sharedInstance();
    const auto open = [&] {
        return game::ContextsExtensions::GetEntitiesWithPopup(*contexts.ui, game::PopupType::MiniEvent).size();
    };
    contexts.game->isActiveRace(true);
    PlayCases(game, {{"press RaceButton"}, {"run 1"}});
    EXPECT_FALSE(contexts.map->hasStartSequence());
    EXPECT_EQ(open(), 1u);
    contexts.game->isActiveRace(false);
    PlayCases(game, {{"press RaceButton"}, {"run 1"}});
    EXPECT_EQ(open(), 0u);
}

// An event that brings its own cars starts its race without the warning about empty places; the race knows its event.
TEST(MiniEventPopupTest, AnEventWithItsOwnCarsSkipsTheEmptyPlacesWarning) {
    DrivenGame game;
    EnterTheGarageInTheSecondLeague(game);
    game::Contexts& contexts = game::Contexts::sharedInstance();
    const auto* online = engine::Resources::Current()->Load<game::RaceData>(game::RaceDataStorage::OnlineRacePath);
    ASSERT_NE(online, nullptr);
    struct Case {
        MiniEventType event;
        std::size_t steps;
    };
    for (const Case& c : std::vector<Case>{{MiniEventType::RoadGiants, 3}, {MiniEventType::HyperCharge, 4}}) {
        game::StartOnlineRace(contexts, game::Services::sharedInstance(), *online, c.event);
        game::MapEntity* sequence = contexts.map->startSequenceEntity();
        ASSERT_NE(sequence, nullptr);
        EXPECT_EQ(sequence->startSequence().elements->size(), c.steps);
        EXPECT_EQ(sequence->miniEventType().value, c.event);
        sequence->Destroy();
    }
}

}  // namespace
}  // namespace drive

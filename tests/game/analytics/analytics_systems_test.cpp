// What the analytics systems record from the game's changes, what they keep counting, and that every record goes
// once it has been delivered, a delayed one when it comes due.
#include "game/analytics/analytics_systems.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "game/abilities/ability_frame_systems.h"
#include "game/analytics/analytics_service.h"
#include "game/core/services.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/data.h"
#include "game/data/league/rank_data.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/model/ability.h"
#include "game/model/analytics.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/pursuit.h"
#include "game/model/stats.h"
#include "game/model/ui.h"
#include "game/storage/rank_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

// One analytics record flattened to text, so that a whole frame's output can be compared with a
// literal list. PrintTo makes a failed comparison readable in the test's output.
struct Record {
    std::string kind;  // "event", "property" or "screen"
    std::string name;
    std::string text;  // the property's value, the screen's class, or one parameter of the event as text

    friend bool operator==(const Record&, const Record&) = default;
    friend void PrintTo(const Record& record, std::ostream* out) {
        *out << record.kind << " " << record.name << " " << record.text;
    }
};

// Runs the full set of analytics systems over the shipped content with a hand-stepped clock. A
// test changes the game's contexts, calls RecordAll() and looks at Pending(), then calls Frame()
// to have the records delivered and removed before the next step.
class AnalyticsSystemsTest : public testsupport::ShippedContentTest {
protected:
    AnalyticsSystemsTest() {
        RegisterLeagueDataTypes(engine::Types());
        RegisterModelEnumerations(engine::Types());
        RegisterTutorialDataTypes(engine::Types());
        // The services are made in the order they need one another: the tutorial service takes the
        // view service, and the analytics service takes the tutorial service.
        services_.Initialize(
            contexts_, testsupport::ServicesComposition([this](Contexts& contexts, Services::Properties& made) {
                made.timeService = time_;
                // The preferences belong to the fixture, so the shared pointer gets a deleter that
                // does nothing; the default one would free a member.
                made.prefsService = std::shared_ptr<PrefsService>(&prefs_, [](PrefsService*) {});
                made.viewService = std::make_shared<EngineViewService>(contexts);
                made.tutorialService = std::make_shared<TutorialService>(contexts, prefs_, *made.viewService);
                made.analyticsService = std::make_shared<AnalyticsService>(contexts, prefs_, *made.tutorialService);
            }));
        // What the service recorded as it was made is not this test's.
        ForgetRecords();
        systems_ = std::make_unique<AnalyticsSystems>(contexts_, services_);
        // Activated before the state below is set, so that the change to the garage is noticed as
        // one. The frame after it delivers the resulting record, and the tests start with nothing
        // pending.
        systems_->ActivateReactiveSystems();
        systems_->Initialize();
        contexts_.game->SetGameState(GameState::HangarMain);
        Frame();  // the garage's screen view
    }

    // Destroys whatever the analytics context holds, waiting delayed events included, without
    // delivering it.
    void ForgetRecords() {
        std::vector<engine::ecs::Ref<AnalyticsEntity>> all;
        for (const auto& entity : contexts_.analytics->GetEntities(all)) entity->Destroy();
    }

    // The records not yet delivered, in the order they were made. `parameter` names the event parameter shown.
    std::vector<Record> Pending(const std::string& parameter = "") {
        std::vector<Record> records;
        std::vector<engine::ecs::Ref<AnalyticsEntity>> all;
        for (const auto& entity : contexts_.analytics->GetEntities(all)) {
            if (entity->isDestroyed()) continue;
            if (entity->hasFirebaseEvent()) {
                std::string text;
                // The parameter pointer may be null and the name may be empty; in both cases the
                // event is listed with empty text.
                if (const auto* parameters = entity->firebaseEvent().parameters.get();
                    parameters && !parameter.empty()) {
                    const std::any* value = parameters->Find(parameter);
                    // Strings and 64-bit integers are the kinds turned into text. A missing
                    // parameter, a double or a flag leaves the text empty, so "" in an expectation
                    // does not prove that the parameter is absent.
                    if (value && value->type() == typeid(std::string)) text = std::any_cast<std::string>(*value);
                    if (value && value->type() == typeid(std::int64_t)) {
                        text = std::to_string(std::any_cast<std::int64_t>(*value));
                    }
                }
                records.push_back({"event", entity->firebaseEvent().name, text});
            }
            // Separate checks and not alternatives: an entity carrying more than one kind of
            // record would be listed once for each.
            if (entity->hasFirebaseUserProperty()) {
                records.push_back(
                    {"property", entity->firebaseUserProperty().name, entity->firebaseUserProperty().value});
            }
            if (entity->hasFirebaseScreen()) {
                records.push_back({"screen", entity->firebaseScreen().screenId, entity->firebaseScreen().screenClass});
            }
        }
        return records;
    }

    // Counts the undestroyed entities of every kind, including delayed events, which Pending()
    // does not show. Comparing the two tells a waiting event from one that has gone.
    std::size_t Live() {
        std::size_t live = 0;
        std::vector<engine::ecs::Ref<AnalyticsEntity>> all;
        for (const auto& entity : contexts_.analytics->GetEntities(all)) live += entity->isDestroyed() ? 0 : 1;
        return live;
    }

    // Runs the systems up to, not including, the delivery: what they recorded stays to be looked at.
    void RecordAll() {
        // The last child is taken to be the delivery and is recognised by its address. A system
        // placed after it would make this loop run the delivery too, and Pending() would then find
        // the records gone.
        for (const auto& child : systems_->children()) {
            if (&child == &systems_->children().back()) break;
            child->Execute();
        }
    }
    // A whole frame: recording, delivery and the cleanup after it.
    void Frame() {
        systems_->Execute();
        systems_->Cleanup();
    }

    // Makes the player's coin entity with the given balance. The context owns it; the caller adds
    // an earning or a spending to the returned reference.
    MetaEntity& Coins(std::int64_t balance) {
        MetaEntity& coins = contexts_.meta->CreateEntity();
        coins.isCoins(true);
        coins.AddLong(balance);
        return coins;
    }

    std::shared_ptr<testsupport::StepTime> time_ = std::make_shared<testsupport::StepTime>();
    Services services_;
    std::unique_ptr<AnalyticsSystems> systems_;
};

TEST_F(AnalyticsSystemsTest, EarningsAreReportedAndAddedToTheTotalAndSpendingIsReported) {
    // The saved total is 250, so earning 100 must raise it to 350, both in the reported property
    // and in the preferences. The balance of 1000 plays no part in that sum.
    prefs_.SetLong("total_earned_coins", 250);
    MetaEntity& coins = Coins(1000);
    coins.AddAnalyticsCurrencyEarn(CurrencyEarnActivityType::DailyMission, 100);
    RecordAll();
    EXPECT_EQ(Pending("activity_type"), (std::vector<Record>{{"event", "ingame_currency_earned", "daily_mission"},
                                                             {"property", "total_earned_coins", "350"}}));
    EXPECT_EQ(Pending("currency_amount").front().text, "100");
    EXPECT_EQ(prefs_.GetLong("total_earned_coins", 0), 350);
    // The earning is taken off the entity once it is reported; left on, it could be reported
    // again.
    EXPECT_FALSE(coins.hasAnalyticsCurrencyEarn());
    // Delivers the two records above, so that the next list shows the spending alone.
    Frame();

    coins.AddAnalyticsCurrencySpend(CurrencySpendActivityType::UpgradeCard, 40, "card");
    RecordAll();
    // Spending gives a single event and no property: the earned total is not lowered by it.
    EXPECT_EQ(Pending("currency_type"), (std::vector<Record>{{"event", "ingame_currency_spend", "Coin"}}));
    EXPECT_FALSE(coins.hasAnalyticsCurrencySpend());
}

TEST_F(AnalyticsSystemsTest, EveryRecordGoesOnceDeliveredAndADelayedEventWhenItComesDue) {
    AnalyticsService& analytics = *services_.analyticsService();
    analytics.CreateFirebaseEvent("plain");
    analytics.CreateFirebaseUserProperty("a_property", "1");
    analytics.CreateFirebaseScreen("None", "Menu");
    analytics.CreateAppsflyerEvent("attributed", "");
    // With a delay of 1.0 and steps of 0.6, the first frame leaves 0.4 to wait and the next pass
    // goes beyond zero.
    analytics.CreateDelayedFirebaseEvent("later", 1.0f);
    time_->delta = 0.6f;
    Frame();
    // Pending() knows neither the delayed nor the attributed kind, so the count of one below is
    // what shows that the attributed event went too.
    EXPECT_EQ(Pending(), (std::vector<Record>{})) << "everything recorded so far is gone";
    EXPECT_EQ(Live(), 1u) << "the delayed event waits";

    RecordAll();  // it comes due and is recorded in its place
    EXPECT_EQ(Pending(), (std::vector<Record>{{"event", "later", ""}}));
    // Delivers the event that came due. The count of zero shows that the waiting entity did not
    // stay behind beside it.
    Frame();
    EXPECT_EQ(Live(), 0u);
}

// In the very first race, each card the player plays past the third reports its step, as often as it is played; the
// first race's tutorial names them. Once a race is counted, or with no tutorial running, nothing is reported.
TEST_F(AnalyticsSystemsTest, TheFirstRacesCardsPastTheThirdReportEachUse) {
    // This system is made and run on its own, outside the fixture's set, so no delivery runs
    // between the plays and their records pile up in order. It is activated before the entities it
    // watches are made.
    CreateTutorialAbilitiesSystem system(contexts_, *services_.analyticsService());
    system.ActivateReactiveSystems();
    StatsEntity& races = contexts_.stats->CreateEntity();
    races.isRaceCount(true);
    // A count of zero means that no race has been counted yet, which is what makes this the first
    // one.
    races.AddInteger(0);
    // The fourth card is the first past the third, so every play below is beyond the limit.
    contexts_.stats->SetCardsInMatchUsed(4);
    contexts_.game->SetTutorial(TutorialType::RaceFirst, TutorialStepInfo{});
    CarEntity& player = contexts_.car->CreateEntity();
    player.isPlayer(true);
    // Plays a card as the game would show it to the system: a new preparation entity, handled by
    // the player's car, followed by one pass.
    const auto play = [&](CardType card) {
        AbilityEntity& preparation = contexts_.ability->CreateEntity();
        preparation.AddHandler(engine::ecs::Ref<CarEntity>(&player));
        preparation.AddAbilityPreparation(card);
        system.Execute();
    };
    ForgetRecords();
    for (const CardType card : {CardType::Rocket, CardType::Rocket, CardType::Turbo, CardType::Mine}) play(card);
    // Rocket is reported twice, so these reports do not go through the once-only check for
    // tutorial steps. Mine still sends its event, with no step text to show.
    EXPECT_EQ(Pending("step_id"), (std::vector<Record>{{"event", "tutorial_steps", "used_rocket"},
                                                       {"event", "tutorial_steps", "used_rocket"},
                                                       {"event", "tutorial_steps", "used_turbo"},
                                                       {"event", "tutorial_steps", ""}}));
    EXPECT_EQ(Pending("tutorial_num").front().text, game::Data::Tutorial()->GetTutorialId(TutorialType::RaceFirst));

    ForgetRecords();
    // One counted race is enough to silence the report, although the tutorial still runs.
    races.ReplaceInteger(1);
    play(CardType::Rocket);
    // The count goes back to zero first, so that the missing tutorial is the one reason left for
    // silence.
    races.ReplaceInteger(0);
    contexts_.game->RemoveTutorial();
    play(CardType::Rocket);
    EXPECT_EQ(Pending(), (std::vector<Record>{}));
}

TEST_F(AnalyticsSystemsTest, AnOnlineRaceMovesTheLeagueRecordAndReportsARiseInLeague) {
    // Four matches with two won, then a first place, give 5 played, 3 won and 5 - 3 = 2 lost.
    prefs_.SetInt("online_matches_count", 4);
    prefs_.SetInt("online_matches_won", 2);
    MetaEntity& rank = contexts_.meta->CreateEntity();
    rank.isRank(true);
    rank.AddLong(0);
    GameEntity& race = contexts_.game->CreateEntity();
    race.isActiveRace(true);
    race.AddGameMode(GameMode::Online);
    // The race began at the rank the player still has, so the first result brings no rise in
    // league.
    race.AddStartRank(0);
    GameEntity& finish = contexts_.game->CreateEntity();
    finish.isPlayer(true);
    finish.AddPlace(1);
    RecordAll();
    EXPECT_EQ(Pending(),
              (std::vector<Record>{{"property", "league_info",
                                    R"({"lvl":1,"points":0,"matches_count":5,"matches_won":3,"matches_lost":2})"}}));
    Frame();

    // A loss in a race begun a league lower.
    rank.ReplaceLong(100000);
    const int league = RankService::GetLeagueForRank(100000);
    // The second half rests on the shipped ranks putting 100000 points in a higher league than 0.
    // If they did not, the test would stop here and not fail later for an unclear reason.
    ASSERT_GT(league, RankService::GetLeagueForRank(0));
    // The start rank is still 0, so the rise is reported even though third place counts as a loss:
    // 6 played, 3 won, 3 lost.
    finish.ReplacePlace(3);
    RecordAll();
    const std::vector<Record> records = Pending("league_lvl");
    ASSERT_EQ(records.size(), 2u);
    // Just the match counts are looked for, since the level and points beside them follow the
    // content's league table.
    EXPECT_NE(records[0].text.find("\"matches_count\":6,\"matches_won\":3,\"matches_lost\":3"), std::string::npos)
        << records[0].text;
    EXPECT_EQ(records[1], (Record{"event", "league_lvlup", std::to_string(league)}));
    EXPECT_EQ(prefs_.GetInt("online_matches_won", 0), 3);
}

TEST_F(AnalyticsSystemsTest, ScreensAndPopupsAreSeenOnlyInTheStatesThatReportThem) {
    contexts_.game->ReplaceGameState(GameState::Shop);
    contexts_.ui->CreateEntity().AddPopup(PopupType::ConnectionLost);
    // This popup leaves no record although the shop reports popups, so the popup's type matters as
    // well as the state.
    contexts_.ui->CreateEntity().AddPopup(PopupType::IntegerDynamic);
    RecordAll();
    EXPECT_EQ(Pending(), (std::vector<Record>{{"screen", "None", "Store"}, {"screen", "ConnectionLost", "Store"}}));
    Frame();

    // The same popup that was reported in the shop leaves nothing here, and neither does the
    // change of state itself.
    contexts_.game->ReplaceGameState(GameState::Result);
    contexts_.ui->CreateEntity().AddPopup(PopupType::ConnectionLost);
    RecordAll();
    EXPECT_EQ(Pending(), (std::vector<Record>{}));
}

TEST_F(AnalyticsSystemsTest, EachWaveAfterTheFirstIsOnePassedWithThePoliceCarsItDestroyed) {
    StatsEntity& cops = contexts_.stats->CreateEntity();
    cops.isCopsDestroyed(true);
    cops.AddInteger(4);
    PursuitEntity& wave = contexts_.pursuit->CreateEntity();
    // The first wave has none before it, so nothing has been passed yet.
    wave.AddWaveNumber(1);
    RecordAll();
    EXPECT_EQ(Pending(), (std::vector<Record>{}));
    // Reaching wave 2 reports the wave just passed, 2 - 1 = 1, with the four cars counted during
    // it.
    wave.ReplaceWaveNumber(2);
    RecordAll();
    EXPECT_EQ(Pending("bots_killed"), (std::vector<Record>{{"event", "pursuit_wave_1", "4"}}));
    // The report sets the counter back to zero, so the next wave counts its own cars and not a
    // running sum.
    EXPECT_EQ(cops.integer().value, 0);
}

}  // namespace
}  // namespace game

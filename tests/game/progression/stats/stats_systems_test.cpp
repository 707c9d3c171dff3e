// The player's lasting counters over starts of the game on one settings store, and the counters of a match: what each
// stores, reports and leaves alone, the day counts on the device's calendar and damaged stored values.
#include "game/progression/stats/stats_systems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/clock.h"
#include "engine/ecs/group.h"
#include "game/analytics/analytics_service.h"
#include "game/analytics/stats_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/engine_view_service.h"
#include "game/model/analytics.h"
#include "game/model/car.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/stats.h"
#include "game/tutorial/tutorial_service.h"
#include "game/types/car_type.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/race_result_type.h"
#include "modules/framework/utilities/date_time.h"
#include "modules/platform/device_clock.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/step_time.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

using engine::ecs::Ref;
using modules::general::DateTime;
using modules::general::DateTimeKind;

// The Unix time of a moment on the device's own calendar, in its time zone.
double LocalMoment(int day, int hour) {
    // DateTime gives whole milliseconds and the clock counts seconds, hence the division. Built
    // from local fields, the result names the same calendar day in whatever time zone the test
    // runs: LocalMoment(11, 1) lies 3 hours, 10800 seconds, after LocalMoment(10, 22).
    return static_cast<double>(
               DateTime(2026, 3, day, hour, 0, 0, 0, DateTimeKind::Local).ToUniversalTime().ToUnixMilliseconds()) /
           1000.0;
}

// One start of the game: fresh contexts and services over the test's settings store, with the stats systems and the
// race's counters, initialised as the game starts them.
struct Start {
    // The assignments inside depend on their order: the later services are built from references
    // to the earlier ones, so prefs and views must be set before the tutorial, the tutorial before
    // analytics, and analytics and internet before stats. Moving one up would dereference an empty
    // pointer.
    explicit Start(std::shared_ptr<testsupport::StepTime> time) {
        services.Initialize(contexts, testsupport::ServicesComposition([&](Contexts& made, Services::Properties& all) {
                                all.timeService = time;
                                all.prefsService = std::make_shared<PrefsService>(made);
                                all.viewService = std::make_shared<EngineViewService>(made);
                                all.tutorialService =
                                    std::make_shared<TutorialService>(made, *all.prefsService, *all.viewService);
                                all.analyticsService =
                                    std::make_shared<AnalyticsService>(made, *all.prefsService, *all.tutorialService);
                                all.internetService = std::make_shared<InternetService>(made, *time);
                                all.statsService = std::make_shared<StatsService>(
                                    made, *all.prefsService, *all.analyticsService, *all.internetService, *time,
                                    "http://127.0.0.1:9/v1/info/time?build=");
                            }));
        // The race's counters are separate systems here, added ahead of StatsSystems. A test that
        // drops one of them would see its counter stay still without any error.
        systems.Add(CreateIncreaseRaceCountSystem(contexts, services));
        systems.Add(CreateIncreaseFirstPlaceRaceCountSystem(contexts, services));
        systems.Add(CreateIncreaseWinCountSystem(contexts, services));
        systems.Add(CreateIncreaseCopsDestroyedSystem(contexts));
        systems.Add(CreateIncreaseBotsDestroyedSystem(contexts));
        systems.Add<StatsSystems>(contexts, services);
        // Activation comes before Initialize, so the reactive systems are already active while the
        // stored values are loaded into the contexts.
        systems.ActivateReactiveSystems();
        systems.Initialize();
    }

    void Frame() {
        systems.Execute();
        systems.Cleanup();
    }
    // Each call makes a new record and leaves the earlier ones in place, so a count that rises by
    // one per call shows that old records are not counted again. The result stays FirstPlace
    // unless given, even for place 3, so place and result can be varied apart. Both are set before
    // the frame runs.
    void Finish(int place, RaceResultType result = RaceResultType::FirstPlace) {
        GameEntity& record = contexts.game->CreateEntity();
        record.isPlayer(true);
        record.AddRaceResult(result);
        record.AddPlace(place);
        Frame();
    }
    // One state to a frame: two replacements without a frame between them would leave only the
    // second for the systems to see.
    void Enter(GameState state) {
        contexts.game->ReplaceGameState(state);
        Frame();
    }

    // The attribution events whose names start with `prefix`, or the main back end's events.
    std::vector<std::string> Reported(bool attribution, std::string_view prefix = "") {
        // The list covers the whole start so far, not just the last frame, because the event
        // entities outlive the frame that made them. A test that wants to show that nothing new
        // was reported therefore compares with the earlier list again.
        std::vector<std::string> names;
        contexts.analytics
            ->GetGroup(attribution ? AnalyticsMatcher::AppsflyerEvent() : AnalyticsMatcher::FirebaseEvent())
            .ForEach([&](AnalyticsEntity& event) {
                const std::string& name = attribution ? event.appsflyerEvent().name : event.firebaseEvent().name;
                // The default empty prefix matches every name, so leaving it out filters nothing.
                if (name.starts_with(prefix)) names.push_back(name);
            });
        return names;
    }
    // Gives no value when the property was never set, so a comparison with text then fails cleanly
    // instead of reading a missing entity. If several entities carry the name, the last one
    // visited wins.
    std::optional<std::string> UserProperty(const std::string& name) {
        std::optional<std::string> value;
        contexts.analytics->GetGroup(AnalyticsMatcher::FirebaseUserProperty()).ForEach([&](AnalyticsEntity& entry) {
            if (entry.firebaseUserProperty().name == name) value = entry.firebaseUserProperty().value;
        });
        return value;
    }

    // The order of these three matters: members are destroyed in reverse, so the systems go first,
    // while the contexts and services they were built with still exist.
    Contexts contexts;
    Services services;
    Feature systems;
};

class StatsSystemsTest : public testsupport::ServiceTest {
protected:
    // The device clock is shared by the whole process, so the fixture puts its own in place before
    // any start and takes it out in the destructor, whose body runs while clock_ is still alive.
    // Without that, later tests would be left with a pointer to a dead clock.
    StatsSystemsTest() { modules::platform::DeviceClock::Use(&clock_); }
    ~StatsSystemsTest() override { modules::platform::DeviceClock::Use(nullptr); }

    // The game starts again on the same store; the last start's contexts and services are gone.
    Start& Restart() {
        // Whatever was taken from the last start, the returned reference and its entities
        // included, dangles from here on. Tests finish with one start before asking for the next.
        // The clock and the step time belong to the fixture and carry on.
        game_.reset();
        game_.emplace(time_);
        return *game_;
    }
    // Advance takes a step and not a moment, so the difference is passed: from noon to 22:00 on
    // the same day it is 36000 seconds.
    void MoveClockTo(double unixTime) { clock_.Advance(unixTime - clock_.DeviceTime()); }

    engine::VirtualClock clock_{LocalMoment(10, 12)};
    std::shared_ptr<testsupport::StepTime> time_ = std::make_shared<testsupport::StepTime>();
    // Empty until the first Restart, which lets a test put values in the store before the game
    // first reads them.
    std::optional<Start> game_;
};

TEST_F(StatsSystemsTest, EachCounterIsStoredUnderItsKeyAndCarriesOnAfterARestart) {
    // Pairs the accessor of a counter's entity with its key in the store, so that one loop can
    // check all six. The accessor is a pointer to a member function, called below through the raw
    // context pointer because ->* needs one.
    struct Case {
        StatsEntity* (StatsContext::*entity)();
        const char* key;
    };
    const std::vector<Case> counters{{&StatsContext::videoWatchedEntity, "video_watched"},
                                     {&StatsContext::missionsCompletedCountEntity, "missions_completed_count"},
                                     {&StatsContext::carJumpCountEntity, "car_jumps"},
                                     {&StatsContext::characterDanceCountEntity, "character_dance"},
                                     {&StatsContext::openedChestsEntity, "opened_chests_count"},
                                     {&StatsContext::raceCountEntity, "race_count"}};
    Start& first = Restart();
    for (const Case& counter : counters) {
        SCOPED_TRACE(counter.key);
        StatsEntity& entity = *(first.contexts.stats.get()->*counter.entity)();
        // Adds to the present value instead of setting 2, so the stored 2 also proves that the
        // counter began at 0. The -1 given as default below tells a missing key from a stored 0.
        entity.ReplaceInteger(entity.integer().value + 2);
        first.Frame();
        EXPECT_EQ(prefs_.GetInt(counter.key, -1), 2);
    }
    Start& second = Restart();
    // Nothing is counted in this second start, so these properties can only come from the values
    // the first one stored.
    EXPECT_EQ(second.UserProperty("hangar_car_tap"), "2");
    EXPECT_EQ(second.UserProperty("hangar_pers_tap"), "2");
    EXPECT_EQ(second.UserProperty("daily_missions_completed"), "2");
    EXPECT_EQ(second.UserProperty("matches_count"), "2");
    for (const Case& counter : counters) {
        EXPECT_EQ((second.contexts.stats.get()->*counter.entity)()->integer().value, 2) << counter.key;
    }
}

TEST_F(StatsSystemsTest, SpendingAddsToItsCurrencysTotalOnceAndTheTotalOutlivesARestart) {
    Start& first = Restart();
    MetaEntity& coins = first.contexts.meta->CreateEntity();
    coins.isCoins(true);
    coins.AddLong(500);
    // The balance goes 500, 460, 400 while the total spent goes 40, 100. The component is taken
    // off and another frame run after each spend, so a system that added the same spend again on
    // the next frame would overshoot 100.
    for (const int spent : {40, 60}) {
        coins.ReplaceLong(coins.longValue().value - spent);
        coins.AddAnalyticsCurrencySpend(CurrencySpendActivityType::ShopChest, spent, "");
        first.Frame();
        coins.RemoveAnalyticsCurrencySpend();
        first.Frame();
    }
    EXPECT_EQ(prefs_.GetLong("total_spend_coins", 0), 100);
    EXPECT_EQ(first.UserProperty("total_spend_coins"), "100");
    // The default of -1 shows that the untouched currency's total is really stored as 0 and not
    // merely absent.
    EXPECT_EQ(prefs_.GetLong("total_spend_gems", -1), 0);

    Start& second = Restart();
    EXPECT_EQ(second.contexts.stats->coinsSpendEntity()->longValue().value, 100);
    EXPECT_EQ(second.contexts.stats->gemsSpendEntity()->longValue().value, 0);
}

TEST_F(StatsSystemsTest, ARaceCountsOnceAndReportsTheListedCounts) {
    // Starting from 2 makes the first finish the third race, a listed count. Four finishes follow,
    // which gives the 6 checked at the end.
    prefs_.SetInt("race_count", 2);
    Start& game = Restart();
    game.Finish(3);
    EXPECT_EQ(prefs_.GetInt("race_count", 0), 3);
    EXPECT_EQ(game.Reported(true), std::vector<std::string>{"matches_count_3"});
    game.Finish(2);
    EXPECT_EQ(prefs_.GetInt("race_count", 0), 4);
    EXPECT_EQ(game.UserProperty("matches_count"), "4");
    EXPECT_EQ(game.Reported(true), std::vector<std::string>{"matches_count_3"}) << "4 is not a listed count";
    // Both finishes so far carried the FirstPlace result but places 3 and 2, so a win needs the
    // place as well. The pursuit below is the opposite case: place 1 with a result that is no win.
    EXPECT_EQ(prefs_.GetInt("win_player_count", 0), 0);
    game.Finish(1);
    EXPECT_EQ(prefs_.GetInt("win_player_count", 0), 1);
    EXPECT_EQ(game.contexts.stats->firstPlaceRaceCountEntity()->integer().value, 1);
    // A pursuit's one car holds the only place there is when the police catch it: a race, but no win.
    game.Finish(1, RaceResultType::PlayerDestroyed);
    EXPECT_EQ(prefs_.GetInt("race_count", 0), 6);
    EXPECT_EQ(prefs_.GetInt("win_player_count", 0), 1);
    EXPECT_EQ(game.contexts.stats->firstPlaceRaceCountEntity()->integer().value, 1);
}

TEST_F(StatsSystemsTest, EachStartCountsASessionAndTheListedOnesAreReported) {
    for (const int session : {1, 2, 3, 4}) {
        Start& game = Restart();
        EXPECT_EQ(prefs_.GetInt("sessions_count", 0), session);
        EXPECT_EQ(game.contexts.stats->sessionsCountEntity()->integer().value, session);
        // The two sides are equal when the list is empty for sessions 1, 2 and 4 and not empty for
        // session 3. Events do not add up over the loop, as each start has its own contexts.
        EXPECT_EQ(game.Reported(true).empty(), session != 3) << session;
        EXPECT_EQ(game.Reported(false), std::vector<std::string>{"session_start"});
    }
}

TEST_F(StatsSystemsTest, TheFirstHoursAfterTheFirstLaunchAreItsDayAndEachRetentionDayIsReportedOnce) {
    MoveClockTo(LocalMoment(10, 22));
    Restart();
    MoveClockTo(LocalMoment(11, 1));
    Start& night = Restart();
    // The stored number follows the calendar and not the hours passed: 22:00 to 01:00 is already 1
    // day, though no retention event goes out yet. By the same count the 13th gives 3 at the end.
    EXPECT_EQ(prefs_.GetInt("days_in_game", -1), 1);
    EXPECT_TRUE(night.Reported(true, "retention_").empty()) << "3 hours after the first launch are still its day";
    MoveClockTo(LocalMoment(11, 9));
    EXPECT_TRUE(Restart().Reported(true, "retention_").empty()) << "the days in the game already said 1";
    MoveClockTo(LocalMoment(12, 9));
    EXPECT_EQ(Restart().Reported(true, "retention_"), std::vector<std::string>{"retention_2"});
    EXPECT_TRUE(prefs_.GetBool("retention_events_logged", false));
    MoveClockTo(LocalMoment(13, 9));
    EXPECT_TRUE(Restart().Reported(true, "retention_").empty());
    EXPECT_EQ(prefs_.GetInt("days_in_game", -1), 3);
}

TEST_F(StatsSystemsTest, AfterTheRatePromptFirstPlacesCountByTheDayFromTheNextDayOn) {
    // With the prompt already shown once, a first place no longer goes to the overall counter, and
    // on day 0 the daily counter does not exist either.
    prefs_.SetBool("rate_us_first_time_showed", true);
    Start& firstDay = Restart();
    firstDay.Finish(1);
    EXPECT_EQ(firstDay.contexts.stats->firstPlaceRaceCountEntity(), nullptr);
    EXPECT_EQ(firstDay.contexts.stats->firstPlaceRaceCountInDayEntity(), nullptr) << "days in game 0";

    // Shown at 13:00 on the 10th and started at 12:00 on the 11th, only 23 hours apart: the date
    // is still cleared, so calendar days are compared and not spans of 24 hours.
    prefs_.SetDate("rate_us_latest_show_date", DateTime(2026, 3, 10, 13, 0, 0, 0, DateTimeKind::Local));
    MoveClockTo(LocalMoment(11, 12));
    Start& nextDay = Restart();
    EXPECT_FALSE(prefs_.HasKey("rate_us_latest_show_date")) << "a new counting day";
    nextDay.Finish(1);
    EXPECT_EQ(prefs_.GetInt("first_place_race_count_in_day", -1), 1);

    // The store holds a daily count of 1 by now, yet no entity is made for it, because the date of
    // the prompt and the clock fall on the same day.
    prefs_.SetDate("rate_us_latest_show_date", DateTime(2026, 3, 11, 13, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(Restart().contexts.stats->firstPlaceRaceCountInDayEntity(), nullptr) << "the prompt showed today";
}

TEST_F(StatsSystemsTest, AMatchCountsItsBotsItsPoliceInAPursuitAndReportsNoCardUsed) {
    for (const GameMode mode : {GameMode::Pursuit, GameMode::Default}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Start& game = Restart();
        GameEntity& race = game.contexts.game->CreateEntity();
        race.isActiveRace(true);
        race.AddGameMode(mode);
        CarEntity& player = game.contexts.car->CreateEntity();
        player.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        player.isPlayer(true);
        // This frame, with the race and the player's car present, brings the match's counters into
        // being before any rival is destroyed.
        game.Frame();
        for (const CarType type : {CarType::Police, CarType::Police, CarType::MonsterTruck}) {
            CarEntity& rival = game.contexts.car->CreateEntity();
            rival.AddCar(type, nullptr, nullptr);
            rival.isDestroyed(true);
        }
        game.Frame();
        // Police cars count as bots too, so three destroyed rivals give 3 here in both modes, and
        // 2 of them are counted again as police in a pursuit. In the default mode the same cars
        // leave no police counter at all.
        EXPECT_EQ(game.contexts.stats->botsDestroyedEntity()->integer().value, 3);
        const StatsEntity* cops = game.contexts.stats->copsDestroyedEntity();
        if (mode == GameMode::Pursuit) {
            ASSERT_NE(cops, nullptr);
            EXPECT_EQ(cops->integer().value, 2);
        } else {
            EXPECT_EQ(cops, nullptr);
        }
        game.Enter(GameState::Result);
        game.Enter(GameState::Reward);
        std::vector<std::string> reported = game.Reported(false);
        // Counted after both the result and the reward state, so reporting it once in each would
        // give 2 and fail.
        EXPECT_EQ(std::ranges::count(reported, "no_cards_used"), 1);
        game.Enter(GameState::HangarMain);
        std::vector<Ref<StatsEntity>> buffer;
        for (const Ref<StatsEntity>& counter :
             game.contexts.stats->GetGroup(StatsMatcher::InMatchStats()).GetEntities(buffer)) {
            // Leaving for the main hangar marks the counters as destroyed. The check holds both
            // for a counter still waiting for its removal and for one already out of the group.
            EXPECT_TRUE(counter->isDestroyed());
        }
    }
}

// A race started again from the rewards screen, not from the main hangar, counts from nothing, and its counters are
// the only ones: before, the last match's were left beside them and reading the cards used failed.
TEST_F(StatsSystemsTest, ARaceStartedAgainFromTheRewardsScreenCountsFromNothing) {
    Start& game = Restart();
    GameEntity& race = game.contexts.game->CreateEntity();
    race.isActiveRace(true);
    race.AddGameMode(GameMode::Boss);
    // A race is entered by a new player's car followed by a frame. The car of the first race is
    // not removed, so the second call has to reset the counters with both present.
    const auto enterRace = [&game] {
        CarEntity& player = game.contexts.car->CreateEntity();
        player.AddCar(CarType::MonsterTruck, nullptr, nullptr);
        player.isPlayer(true);
        game.Frame();
    };
    enterRace();
    // Values other than 0 are needed here, or counters left over from the first race would look
    // the same as fresh ones.
    game.contexts.stats->ReplaceCardsInMatchUsed(5);
    game.contexts.stats->botsDestroyedEntity()->ReplaceInteger(1);
    game.Enter(GameState::Result);
    game.Enter(GameState::Reward);
    game.Enter(GameState::Start);
    enterRace();
    EXPECT_EQ(game.contexts.stats->GetGroup(StatsMatcher::CardsInMatchUsed()).count(), 1u);
    EXPECT_EQ(game.contexts.stats->cardsInMatchUsed().value, 0);
    EXPECT_EQ(game.contexts.stats->botsDestroyedEntity()->integer().value, 0);
}

TEST_F(StatsSystemsTest, ANegativeStoredCounterReadsAsNothingAndIsStoredCorrected) {
    // Declared before the start, because the damaged value is read, logged and corrected while the
    // game initialises.
    const testsupport::ExpectedError damaged("the saved \"car_jumps\" holds -7");
    prefs_.SetInt("car_jumps", -7);
    Start& game = Restart();
    EXPECT_EQ(game.contexts.stats->carJumpCountEntity()->integer().value, 0);
    EXPECT_EQ(prefs_.GetInt("car_jumps", -1), 0);
}

// A damaged spend total or win count reads as nothing, logged once with its key and value and stored so; the next win
// counts from there.
TEST_F(StatsSystemsTest, ADamagedSpendTotalOrWinCountReadsAsNothing) {
    const struct {
        const char* key;
        const char* stored;
        const char* error;
    } totals[] = {
        {"total_spend_coins", "-40", "the saved \"total_spend_coins\" holds -40, out of 0 to"},
        {"total_spend_gears", "lots", "the saved \"total_spend_gears\" holds \"lots\", no number"},
    };
    for (const auto& row : totals) {
        // Stored as text, so that a number out of range and a word that is no number go through
        // the same call. The expected text of the first row stops before the upper limit, which
        // keeps the test free of its value.
        prefs_.SetString(row.key, row.stored);
        {
            // The inner scope ends the expectation with its own row. The first total is already
            // corrected to 0 when the second row restarts the game, so only the new damage is
            // logged.
            const testsupport::ExpectedError damaged(row.error);
            Restart();
        }
        EXPECT_EQ(prefs_.GetLong(row.key, -1), 0) << row.key;
    }
    prefs_.SetInt("win_player_count", -3);
    Start& game = Restart();
    {
        // The expectation surrounds the finish and not the restart, since the win count is read
        // when a win is added to it. The count goes from -3 to 0 and then to 1, not to -2.
        const testsupport::ExpectedError damaged("the saved \"win_player_count\" holds -3");
        game.Finish(1);
    }
    EXPECT_EQ(prefs_.GetInt("win_player_count", 0), 1);
}

TEST_F(StatsSystemsTest, ACounterSetBelowNothingIsRefusedAndNotStored) {
    prefs_.SetInt("race_count", 4);
    Start& game = Restart();
    // Setting the value does not fail by itself; the frame that would store it throws. A bad value
    // from the store is corrected and logged, while one set by running code is treated as a logic
    // error, and the stored 4 survives.
    game.contexts.stats->raceCountEntity()->ReplaceInteger(-1);
    EXPECT_THROW(game.Frame(), std::logic_error);
    EXPECT_EQ(prefs_.GetInt("race_count", 0), 4);
}

}  // namespace
}  // namespace game

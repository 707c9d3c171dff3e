/*
 * Tests the service behind the player's statistics: the check of the device clock against server
 * time, the play time, the recent race places and the in-match counters. The fixture's base
 * supplies the controlled clock, the reachability switch and a local HTTP server. What must
 * outlast the service goes through the preferences, so making a second service over the same ones
 * stands for a restart. The clock check is asynchronous: a test starts it, then runs the loop
 * until the request has been answered and handled.
 */
#include "game/analytics/stats_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/storage/settings_store.h"
#include "engine/types/type_registry.h"
#include "game/analytics/analytics_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/time/time_service.h"
#include "game/core/views/engine_view_service.h"
#include "game/data/bot/bot_data.h"
#include "game/data/bot/bot_data_types.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/model/analytics.h"
#include "game/model/contexts.h"
#include "game/model/stats.h"
#include "game/tutorial/tutorial_service.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/game/support/server_time_test.h"
#include "tests/modules/analytics/support/http_test_loop.h"
#include "tests/support/logged_errors.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

using testsupport::kServerTimePath;

class StatsServiceTest : public testsupport::ServerTimeTest {
protected:
    ~StatsServiceTest() override { service_.reset(); }

    // Replaces the service with a new one over the same preferences. The earlier one is destroyed
    // first, so a reference kept from a previous call must not be used afterwards.
    StatsService& Make() {
        service_.emplace(contexts_, prefs_, analytics_, internet_, time_,
                         loop_.Url(std::string(kServerTimePath) + "?build="));
        return *service_;
    }
    // Runs frames until the one request sent has been answered and handled.
    void Settle(int expectedRequests) {
        // The wait gives up after its limit without failing, so the caller's own checks tell
        // whether the answer came. The extra frame lets it be handled.
        loop_.RunUntil([&] { return requests_ >= expectedRequests && loop_.client().pending() == 0; }, 5);
        loop_.Frame();
    }

    // The services below read their settings as they are made, so the store is in use before them.
    engine::storage::SettingsStore store_;
    // Members are made in order and destroyed in reverse, so the store is installed before the
    // preferences exist and removed after they are gone.
    engine::ScopedInstall<engine::storage::SettingsStore*> storeInstalled_{
        &modules::general::CustomPlayerPrefs::UseStore, &store_};
    Contexts contexts_;
    PrefsService prefs_{contexts_};
    EngineTimeService time_{contexts_};
    InternetService internet_{contexts_, time_};
    EngineViewService views_{contexts_};
    TutorialService tutorial_{contexts_, prefs_, views_};
    AnalyticsService analytics_{contexts_, prefs_, tutorial_};
    std::optional<StatsService> service_;

    // The user properties recorded for the analytics back end, by name and value.
    std::vector<std::pair<std::string, std::string>> UserProperties() const {
        std::vector<std::pair<std::string, std::string>> found;
        std::vector<engine::ecs::Ref<AnalyticsEntity>> buffer;
        for (const auto& entity : contexts_.analytics->GetEntities(buffer)) {
            if (entity->hasFirebaseUserProperty()) {
                found.emplace_back(entity->firebaseUserProperty().name, entity->firebaseUserProperty().value);
            }
        }
        return found;
    }
};

TEST_F(StatsServiceTest, AClockMoreThanHalfAnHourOffMarksThePlayerOnce) {
    struct Case {
        const char* body;
        int status;
        bool cheater;
    };
    // The device stands at 22:13:20, so 21:42:20 and 22:44:20 are 31 minutes off on either side
    // and 21:43:20 is exactly 30, which is still allowed. The error answer and the wrongly written
    // date carry the 31-minute time, so that their status or form alone keeps the player unmarked.
    const Case cases[] = {
        {"\"2023-11-14T21:42:20.000Z\"", 200, true},   // device 31 minutes ahead
        {"\"2023-11-14T22:44:20.000Z\"", 200, true},   // device 31 minutes behind
        {"\"2023-11-14T21:43:20.000Z\"", 200, false},  // exactly 30 minutes
        {"\"2023-11-14T21:42:20.000Z\"", 500, false},  // an error answer
        {"\"2023-11-14 21:42:20\"", 200, false},       // not the exact form
        {"not json", 200, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A loop and server for each case, since the handler answers with that case's status and
        // body.
        testsupport::HttpTestLoop loop;
        loop.server().Get(std::string(kServerTimePath), [&](const httplib::Request&, httplib::Response& res) {
            ++requests_;
            res.status = c.status;
            res.set_content(c.body, "application/json");
        });
        loop.StartServer();
        // Clears the mark an earlier case saved, before the new service is made; a marked player
        // sends no request, and the wait below would run to its limit.
        prefs_.DeleteAll();
        requests_ = 0;
        StatsService service(contexts_, prefs_, analytics_, internet_, time_, loop.Url(std::string(kServerTimePath)));
        // The contexts are shared by all cases and keep the properties already recorded, so the
        // test compares growth and not totals.
        const std::size_t propertiesBefore = UserProperties().size();
        service.CheckUserCheating();
        // The handler counts a request before its answer is written, so the count alone would end
        // the wait too early; the client must have nothing pending either.
        loop.RunUntil([&] { return requests_ >= 1 && loop.client().pending() == 0; }, 5);
        loop.Frame();
        EXPECT_EQ(service.isUserCheater(), c.cheater);
        EXPECT_EQ(prefs_.GetBool("is_user_cheater", false), c.cheater);
        const auto properties = UserProperties();
        ASSERT_EQ(properties.size(), propertiesBefore + (c.cheater ? 1 : 0));
        if (c.cheater) {
            EXPECT_EQ(properties.back(), (std::pair<std::string, std::string>{"cheaters", "1"}));
        }
    }
}

TEST_F(StatsServiceTest, AMarkedPlayerOrNoInternetSendsNothing) {
    // This answer would mark the player, so the absence of a mark can come just from no request
    // being sent.
    Answer(200, "\"2023-11-14T21:42:20.000Z\"");
    reachable_ = false;
    StatsService& service = Make();
    clock_.Advance(1.0);  // past the reachability cached at start
    service.CheckUserCheating();
    // The condition never holds, so the loop runs its full half second and a stray request has
    // time to arrive.
    loop_.RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(requests_, 0);

    reachable_ = true;
    clock_.Advance(1.0);  // past the cached reachability
    service.CheckUserCheating();
    Settle(1);
    ASSERT_TRUE(service.isUserCheater());
    // The player is marked and the internet is reachable, so the mark is what stops this second
    // request.
    service.CheckUserCheating();
    loop_.RunUntil([] { return false; }, 0.5);
    EXPECT_EQ(requests_, 1);

    // The mark survives a restart.
    EXPECT_TRUE(Make().isUserCheater());
}

TEST_F(StatsServiceTest, PlayTimeIsBankedAtEachLossOfFocus) {
    StatsService& service = Make();
    clock_.Advance(120);
    service.OnApplicationFocus(false);
    // 120 seconds are 2 minutes, read from the preferences directly to show that they were saved
    // at the loss of focus.
    EXPECT_NEAR(prefs_.GetFloat("saved_minutes_in_game", 0), 2.0f, 0.01f);
    clock_.Background(600);
    service.OnApplicationFocus(true);
    clock_.Advance(60);
    // The time away counts as well: 2 minutes saved, 10 in the background and 1 since the return
    // make 13.
    EXPECT_NEAR(service.TotalGameMinutes(), 13.0f, 0.01f);
    service.OnApplicationFocus(false);
    EXPECT_NEAR(prefs_.GetFloat("saved_minutes_in_game", 0), 13.0f, 0.01f);
    // 13 minutes are 780 seconds. Asking right after the save must not count the saved stretch
    // twice.
    EXPECT_NEAR(service.TotalGameSeconds(), 780.0f, 1.0f);
}

TEST_F(StatsServiceTest, RecentPlacesRoundTripAndADamagedListReadsEmpty) {
    Make().SetRecentPlaces({3, 1, 2});
    // A second service reads the list, so it must have come from the preferences and not from
    // memory.
    EXPECT_EQ(Make().RecentPlaces(), (std::vector<int>{3, 1, 2}));

    // A damaged list, or one of something else, reads as none and says so.
    for (const char* damaged : {"[1, \"two\"", "{\"first\": 1}", "null"}) {
        prefs_.SetString("recent_places_key", damaged);
        // Set up before the read, because the message is logged during it; the text must quote the
        // saved value as it stands.
        const testsupport::ExpectedError told(std::string("the saved \"recent_places_key\" holds \"") + damaged +
                                              "\", no list of places; none is taken instead");
        EXPECT_TRUE(Make().RecentPlaces().empty()) << damaged;
    }
    // A missing key is the ordinary first start: it reads as empty too, with no error expected.
    prefs_.DeleteKey("recent_places_key");
    EXPECT_TRUE(Make().RecentPlaces().empty());
}

// The history keeps the newest places first, as many as the bots weigh, and survives a restart.
TEST_F(StatsServiceTest, RecentPlacesKeepTheNewestUpToTheHistoryLength) {
    StatsService& service = Make();
    // The place is dropped and not kept for later: the list further down holds no trace of it.
    service.AddRecentPlace(1);
    EXPECT_TRUE(service.RecentPlaces().empty()) << "without bot data no history is weighed";

    engine::RegisterResourceTypes(engine::Types());
    RegisterDataTypes(engine::Types());
    RegisterBotDataTypes(engine::Types());
    engine::Resources content(testsupport::SourceFolder() / "content");
    const engine::ScopedInstall contentInstalled(&engine::Resources::SetCurrent, &content);
    ASSERT_NE(Data::Bot(), nullptr);
    // The number of modifiers in the bot data is the length of the history, and the expected lists
    // below depend on its being five.
    ASSERT_EQ(Data::Bot()->raceHistoryModifier.size(), 5u);
    // After the fifth place the list is 5, 4, 3, 2, 1; the sixth goes in front and pushes the
    // oldest, 1, off the end.
    for (const int place : {1, 2, 3, 4, 5, 6}) service.AddRecentPlace(place);
    EXPECT_EQ(service.RecentPlaces(), (std::vector<int>{6, 5, 4, 3, 2}));
    EXPECT_EQ(Make().RecentPlaces(), (std::vector<int>{6, 5, 4, 3, 2}));
}

TEST_F(StatsServiceTest, InMatchCountersStartAtZero) {
    StatsService& service = Make();
    service.CreateCardsUsedEntity();
    service.CreateBotsDestroyedEntity();
    service.CreateCopsDestroyedEntity();
    StatsContext& stats = *contexts_.stats;
    // The pointers are asserted before use, since a null one would end the whole test program and
    // not just this test.
    ASSERT_NE(stats.cardsInMatchUsedEntity(), nullptr);
    // Cards used have a component of their own, while the two counters of destroyed cars keep
    // their number in the general integer component.
    EXPECT_EQ(stats.cardsInMatchUsedEntity()->cardsInMatchUsed().value, 0);
    ASSERT_NE(stats.botsDestroyedEntity(), nullptr);
    EXPECT_TRUE(stats.botsDestroyedEntity()->isInMatchStats());
    EXPECT_EQ(stats.botsDestroyedEntity()->integer().value, 0);
    ASSERT_NE(stats.copsDestroyedEntity(), nullptr);
    EXPECT_EQ(stats.copsDestroyedEntity()->integer().value, 0);
}

}  // namespace
}  // namespace game

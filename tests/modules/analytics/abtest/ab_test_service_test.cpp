/*
 * Drives the A/B service through whole starts against servers on loopback and checks what each
 * start leaves behind: the group, the filled test data, the events sent and the texts in the
 * store. Most tests choose what the server answers, call the fixture's Start, and then read the
 * test data objects of that latest start. The store and the event recorder outlive a single start,
 * so a second Start in a test acts as the same player coming back, and emptying the store makes a
 * new player. Time is the loop's own clock, which lets the tests bound delays and time-outs in
 * game seconds.
 */
#include "modules/analytics/abtest/ab_test_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <mutex>
#include <tuple>

#include "desktop/standins/abtest/ab_test_stand_in.h"
#include "engine/base/scoped_install.h"
#include "engine/base/thread_pool.h"
#include "engine/resources/resources.h"
#include "tests/modules/analytics/abtest/ab_test_fixture.h"
#include "tests/modules/analytics/support/hostile_server.h"
#include "tests/modules/analytics/support/http_test_loop.h"
#include "tests/modules/analytics/support/silent_server.h"
#include "tests/support/logged_errors.h"
#include "tests/support/temporary_folder.h"

namespace modules::abtest {
namespace {

using namespace testing_support;

// X is 1 in the configuration and 2 in group A, so reading 2 proves that the group's value was
// applied last, while Name and Tags can only come from the configuration. One group with all the
// players makes joining A certain, whatever the draw.
constexpr const char* kDocument = R"({
    "config": {"Version": "7", "Data": {"X": 1, "Name": "from config", "Tags": ["b", "c"]}},
    "ab_test": {"percent": 100, "data": {"A": {"distributionPercent": 100, "X": 2}}}
})";

// Holds what the tests share: a server that honours entity tags, the store, the random generator
// and the recorded events. The served document, its tag and the list of seen tags are used by the
// request handler as well as the test, so they are touched under the mutex once the server runs.
class AbTestServiceTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        AbTestRandom::Use(&random_);
        loop_.server().Get("/v2/android/brakkon.json",
                           [this](const httplib::Request& request, httplib::Response& response) {
                               std::lock_guard lock(mutex_);
                               seenTags_.push_back(request.get_header_value("If-None-Match"));
                               // The header carries the tag in quotes, so tag-1 has to arrive as
                               // "tag-1" with them to be answered with 304 and no body. A new
                               // player sends only the two quotes, which match no tag used here,
                               // and gets the whole document.
                               if (request.get_header_value("If-None-Match") == "\"" + tag_ + "\"") {
                                   response.status = 304;
                                   return;
                               }
                               response.set_header("ETag", "\"" + tag_ + "\"");
                               response.set_content(document_, "application/json");
                           });
        // The route is registered before the server starts, so the first request already finds it.
        loop_.StartServer();
    }
    // The generator is a member of the fixture, so the global pointer to it must be cleared before
    // the fixture is destroyed.
    void TearDown() override { AbTestRandom::Use(nullptr); }

    // Changes the document and its tag under one lock, so a request cannot be given the new
    // document under the old tag. A test that wants its new document to be sent must also pass a
    // new tag, or a returning player is answered with 304.
    void Serve(std::string document, std::string tag) {
        std::lock_guard lock(mutex_);
        document_ = std::move(document);
        tag_ = std::move(tag);
    }
    std::vector<std::string> SeenTags() {
        std::lock_guard lock(mutex_);
        return seenTags_;
    }

    // One start of the game: a new service over what the store holds, with new test data objects.
    std::shared_ptr<AbTestService> Start(std::string endpoint = {}) {
        state_.Restart();
        auto settings = std::make_shared<AbTestServiceSettings>();
        // The default address ends in a slash while other tests pass one without it. Both must
        // lead to the same route, so the service has to join the path without doubling the slash.
        settings->Endpoint = endpoint.empty() ? loop_.Url("/v2/") : endpoint;
        settings->ProjectName = "brakkon";
        settings->EventLogger = events_;
        // New objects for each start keep values of an earlier start from showing through. After a
        // second Start, tuning_ and switches_ belong to that start alone.
        tuning_ = std::make_shared<TuningTestData>();
        switches_ = std::make_shared<SwitchTestData>();
        settings->SetTestData({tuning_, switches_});
        auto service = std::make_shared<AbTestService>();
        bool called = false;
        const double startedAt = loop_.now();
        // The callback writes to a local by reference, so the loop below has to run until it has
        // come, before this method returns.
        service->Initialize(settings, [&] { called = true; });
        loop_.RunUntil([&] { return called; });
        EXPECT_TRUE(called);
        EXPECT_TRUE(service->isReady());
        // Measured in the loop's game time, not in real time, which is what the time-out tests
        // compare with three seconds.
        readyAfter_ = loop_.now() - startedAt;
        return service;
    }

    testsupport::HttpTestLoop loop_;
    StoredState state_;
    // The large manifest test sets this seed again to repeat the draws of its first start.
    engine::Random random_{7};
    std::shared_ptr<RecordingEventLogger> events_ = std::make_shared<RecordingEventLogger>();
    std::shared_ptr<TuningTestData> tuning_;
    std::shared_ptr<SwitchTestData> switches_;
    double readyAfter_ = 0;
    std::mutex mutex_;
    std::string document_ = kDocument;
    std::string tag_ = "tag-1";
    std::vector<std::string> seenTags_;
};

// A first start from an empty store: the whole document is fetched, group A is joined, one event
// goes out, and both the service's data and the manifest are stored.
TEST_F(AbTestServiceTest, ANewPlayerJoinsAGroupWhoseValuesWinOverTheConfiguration) {
    const auto service = Start();
    EXPECT_EQ(service->currentGroupName(), "A");
    EXPECT_EQ(tuning_->X, 2);
    EXPECT_EQ(tuning_->Name, "from config");
    EXPECT_EQ(tuning_->Tags, (std::vector<std::string>{"b", "c"})) << "a list is replaced whole";
    EXPECT_FALSE(switches_->isNeedShowInterstitialAfterResult);
    EXPECT_EQ(service->GetTestData<TuningTestData>(), tuning_);
    ASSERT_NE(service->remoteManifestModel(), nullptr);
    EXPECT_EQ(service->remoteManifestModel()->remoteConfig()->version(), "7");
    EXPECT_EQ(SeenTags(), (std::vector<std::string>{"\"\""})) << "a first request carries an empty quoted tag";
    ASSERT_EQ(events_->events.size(), 1u);
    // The order of the parameters matters, as later tests read them by index: 1 is the group, 2 is
    // af_param_hc and 3 is the error description. A manifest that was received and read gives "0"
    // and an empty description.
    EXPECT_EQ(
        events_->events[0],
        (SentEvent{
            "ab_test_join",
            {{"af_param_test", ""}, {"af_param_group", "A"}, {"af_param_hc", "0"}, {"af_error_description", ""}}}));
    EXPECT_NE(state_.Text("ab_service_data_storage").find(R"("ManifestVersion":"2.0")"), std::string::npos);
    EXPECT_NE(state_.Text("ab_test_manifest_storage").find(R"("percent":100)"), std::string::npos);
    // One more frame lets the cancelled timer leave the queue before the pending timers are
    // counted.
    loop_.Frame();
    EXPECT_EQ(loop_.timers().pending(), 0u) << "the time-out's timer stops with the request";
}

// A manifest near its megabyte is read on a worker while the frames go on (here the worker is held for a second of
// them), and the start ends as it does when the manifest is read where it arrives.
TEST_F(AbTestServiceTest, ALargeManifestIsReadWhileTheFramesGoOnAndStartsTheSameGame) {
    std::string tags;
    // Builds the inside of a JSON array, "t0","t1" and so on up to "t49999", with a comma before
    // each entry but the first.
    for (int tag = 0; tag < 50'000; ++tag) tags += (tag == 0 ? "\"t" : ",\"t") + std::to_string(tag) + "\"";
    // Two groups of 50 percent each make the group depend on the draw. The comparison of the two
    // starts therefore also shows that reading on a worker does not change which numbers are
    // drawn.
    Serve(R"({"config": {"Version": "7", "Data": {"X": 1, "Tags": [)" + tags +
              R"(]}}, "ab_test": {"percent": 100, "data": {"A": {"distributionPercent": 50, "X": 2},
                                                       "B": {"distributionPercent": 50, "X": 3}}}})",
          "tag-large");
    std::string group;
    // Captures by reference, so each call reads the group, the test data and the store as the
    // latest start left them.
    const auto started = [&] {
        return std::tuple(group, tuning_->X, tuning_->Tags.size(), state_.Text("ab_service_data_storage").size(),
                          state_.Text("ab_test_manifest_storage").size());
    };
    // No thread pool is installed yet, so this start reads the manifest where it arrives and
    // serves as the reference for the second one.
    group = Start()->currentGroupName();
    const auto readWhereItArrived = started();
    const std::string storedWhereItArrived = state_.Text("ab_service_data_storage");
    ASSERT_EQ(tuning_->Tags.size(), 50'000u);
    EXPECT_LT(readyAfter_, 0.5);

    // Without this the second start would send tag-large, be answered with 304 and never have a
    // large body to read.
    state_.store().DeleteAll();
    random_ = engine::Random(7);  // the same draws as the first start
    // With a single worker, the waiting task below occupies the whole pool, so reading the
    // manifest has to queue behind it until the release.
    engine::ThreadPool pool(1);
    const engine::ScopedInstall workers(&http::HttpEnvironment::UseThreadPool, &pool);
    std::promise<void> release;
    // A shared future can be copied, which keeps the lambda that holds it copyable too. A plain
    // future would make it move-only.
    const engine::Task<> held = pool.Run([released = release.get_future().share()] { released.wait(); });
    // The lambda has a name because its coroutine reaches the captures through the lambda object,
    // which must stay alive while the delay is pending. The delay runs on the loop's timers, so
    // the worker is freed only if frames go on during the wait.
    const auto releaseLater = [&]() -> engine::Task<> {
        co_await loop_.timers().Delay(1.0, engine::TimeKind::Unscaled, {});
        release.set_value();
    };
    const engine::Task<> releasing = releaseLater();
    // Without real time in each frame, the loop's clock could run far ahead while the worker is
    // still reading.
    loop_.GiveEachFrameRealTime(std::chrono::milliseconds(2));  // the worker reads in real time
    group = Start()->currentGroupName();
    EXPECT_GE(readyAfter_, 1.0) << "the start went on only once the worker had read the manifest";
    EXPECT_EQ(started(), readWhereItArrived)
        << "the group, a value, the list's length and the lengths of what was stored";
    // Compared with == inside EXPECT_TRUE, so a failure does not print two texts that each hold
    // 50,000 tags.
    EXPECT_TRUE(state_.Text("ab_service_data_storage") == storedWhereItArrived) << "the same manifest was stored";
}

// The second start gets no body, so its group and values can only come from what the first one
// stored. The event recorder is shared by both starts and is cleared between them, so an empty
// list proves that the player did not join twice.
TEST_F(AbTestServiceTest, ALaterStartSendsTheTagAndKeepsEverythingOnNotModified) {
    Start();
    const auto storedModel = state_.Text("ab_test_manifest_storage");
    events_->events.clear();
    const auto again = Start();
    EXPECT_EQ(SeenTags().back(), "\"tag-1\"");
    EXPECT_EQ(again->currentGroupName(), "A");
    EXPECT_EQ(tuning_->X, 2) << "the stored manifest is applied";
    EXPECT_TRUE(events_->events.empty());
    EXPECT_EQ(state_.Text("ab_test_manifest_storage"), storedModel);
    ASSERT_NE(again->remoteManifestModel(), nullptr) << "the stored document stands in for the unsent one";
}

// The stored group A is missing from the new document, so the player leaves the test. X becomes 5
// from the configuration and not 9 from B, although B would take every new player.
TEST_F(AbTestServiceTest, APlayerWhoseGroupLeftTheDocumentStaysOutOfTestsForGood) {
    Start();
    events_->events.clear();
    Serve(
        R"({"config": {"Version": "8", "Data": {"X": 5}}, "ab_test": {"percent": 100, "data": {"B": {"distributionPercent": 100, "X": 9}}}})",
        "tag-2");
    const auto again = Start();
    EXPECT_EQ(events_->Names(), (std::vector<std::string>{"ab_test_exit", "config_change"}));
    // The reported version joins the manifest's "8" with "_default", since the player is now in no
    // group.
    EXPECT_EQ(events_->events[1].parameters, (general::abstraction::EventParameters{{"version", "8_default"}}));
    EXPECT_EQ(again->currentGroupName(), "hardcoded");
    EXPECT_EQ(tuning_->X, 5);

    events_->events.clear();
    // The new tag makes the server send the body again, while Version stays "8". The changed X is
    // applied, but only a new version counts as a configuration change.
    Serve(
        R"({"config": {"Version": "8", "Data": {"X": 6}}, "ab_test": {"percent": 100, "data": {"B": {"distributionPercent": 100}}}})",
        "tag-3");
    EXPECT_EQ(Start()->currentGroupName(), "hardcoded") << "an old player never joins again";
    EXPECT_TRUE(events_->events.empty()) << "the same version is no change";
    EXPECT_EQ(tuning_->X, 6);
}

// Covers a body that cannot be read as JSON twice: for a new player, who is left with the
// defaults, and for a player with a stored manifest, who keeps group A and its values.
TEST_F(AbTestServiceTest, AManifestThatIsNotJsonKeepsTheDefaultsOrTheStoredManifest) {
    Serve("{ not json", "bad-1");
    {
        testsupport::ExpectedError error("An error has occured while parsing ABTest manifest");
        const auto service = Start();
        EXPECT_EQ(service->currentGroupName(), "hardcoded");
    }
    EXPECT_EQ(tuning_->X, 0);
    EXPECT_EQ(tuning_->Name, "default");
    ASSERT_EQ(events_->events.size(), 1u);
    // The start still counts as a join, in the group hardcoded, with "0" and no description. A
    // document that is JSON but has values of the wrong kind is reported with "1" and a text
    // instead, as the next test shows.
    EXPECT_EQ(events_->events[0].parameters, (general::abstraction::EventParameters{{"af_param_test", ""},
                                                                                    {"af_param_group", "hardcoded"},
                                                                                    {"af_param_hc", "0"},
                                                                                    {"af_error_description", ""}}));

    // A player who has a manifest keeps it, and the stored document stays.
    state_.store().DeleteAll();
    events_->events.clear();
    Serve(kDocument, "tag-1");
    Start();
    const auto storedModel = state_.Text("ab_test_manifest_storage");
    // The tag differs from the stored tag-1, so this body is really delivered and its rejection is
    // what gets tested.
    Serve("<html>busy</html>", "bad-2");
    {
        testsupport::ExpectedError error("An error has occured while parsing ABTest manifest");
        EXPECT_EQ(Start()->currentGroupName(), "A");
    }
    EXPECT_EQ(tuning_->X, 2);
    EXPECT_EQ(state_.Text("ab_test_manifest_storage"), storedModel);
}

// Where the wrong value sits decides how much is lost. In the manifest's own fields, such as
// Version or percent, it rejects the whole document, while inside Data it costs only the member it
// was meant for.
TEST_F(AbTestServiceTest, ValuesOfTheWrongKindAreRejectedWithoutCostingTheStart) {
    // Version is a number here and has to be a string. X would be 1 if the rest of the document
    // were still used, so the 0 below shows that nothing was applied.
    Serve(R"({"config": {"Version": 5, "Data": {"X": 1}}})", "wrong-1");
    {
        testsupport::ExpectedError error("Failed to parse AB Test manifest");
        testsupport::ExpectedError detail("config.Version");
        Start();
    }
    EXPECT_EQ(tuning_->X, 0);
    ASSERT_EQ(events_->events.size(), 1u);
    EXPECT_EQ(events_->events[0].parameters[2], (std::pair<std::string, std::string>{"af_param_hc", "1"}));
    EXPECT_EQ(events_->events[0].parameters[3].second, "Failed to parse AB Test manifest.");
    EXPECT_TRUE(state_.Text("ab_test_manifest_storage").empty());

    // A player who has a manifest keeps it, and the stored document stays.
    state_.store().DeleteAll();
    Serve(kDocument, "tag-1");
    Start();
    const auto storedModel = state_.Text("ab_test_manifest_storage");
    events_->events.clear();
    // This Version is valid and new, and only percent is of the wrong kind. The missing
    // config_change event shows that no part of the document takes effect before all of it is
    // accepted.
    Serve(R"({"config": {"Version": "9"}, "ab_test": {"percent": "all", "data": {}}})", "wrong-3");
    {
        testsupport::ExpectedError error("Failed to parse AB Test manifest");
        testsupport::ExpectedError detail("ab_test.percent");
        EXPECT_EQ(Start()->currentGroupName(), "A");
    }
    EXPECT_EQ(tuning_->X, 2);
    EXPECT_EQ(state_.Text("ab_test_manifest_storage"), storedModel);
    EXPECT_TRUE(events_->events.empty());

    // A value that does not fit its member leaves that member alone and fills the rest.
    state_.store().DeleteAll();
    // X cannot take the text "many" and keeps its 0. The key is written "name" while the member is
    // Name, so the match does not depend on case.
    Serve(R"({"config": {"Version": "1", "Data": {"X": "many", "name": "set in any case"}}})", "wrong-2");
    const auto service = Start();
    EXPECT_TRUE(service->isReady());
    EXPECT_EQ(tuning_->X, 0);
    EXPECT_EQ(tuning_->Name, "set in any case");
}

// Both cases wait the same three seconds for a server that stays silent. Only the installed
// reachability answer differs, and it does not shorten the wait but chooses the description that
// is reported.
TEST_F(AbTestServiceTest, AServerThatNeverAnswersIsGivenUpAfterThreeSecondsOfGameTime) {
    testsupport::SilentServer silent;
    const struct {
        const char* name;
        bool reachable;
        const char* description;
    } cases[] = {{"timed out", true, "Failed to receive remote manifest due to timeout."},
                 {"no internet", false, "Failed to receive remote manifest due to lack of internet connection."}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        state_.store().DeleteAll();
        events_->events.clear();
        const engine::ScopedInstall reachabilityInstalled(&http::HttpEnvironment::UseReachability,
                                                          [&] { return expected.reachable; });
        const auto service = Start(silent.Url("/v2"));
        EXPECT_GE(readyAfter_, 3.0);
        // The upper bound of 3.2 leaves a few frames for the start to finish after the time-out
        // and still catches a second wait or a retry.
        EXPECT_LT(readyAfter_, 3.2);
        EXPECT_EQ(service->currentGroupName(), "hardcoded");
        EXPECT_EQ(tuning_->X, 0);
        ASSERT_EQ(events_->events.size(), 1u);
        EXPECT_EQ(events_->events[0].parameters[2].second, "1");
        EXPECT_EQ(events_->events[0].parameters[3].second, expected.description);
    }

    // A player with a stored manifest gets it applied when the server does not answer.
    state_.store().DeleteAll();
    // This start uses the fixture's own server, so that a manifest is stored before the silent
    // server is asked.
    Start();
    events_->events.clear();
    Start(silent.Url("/v2"));
    EXPECT_EQ(tuning_->X, 2);
    EXPECT_TRUE(events_->events.empty());
}

// Whatever the server does, the player is ready within the time-out and keeps the defaults. The
// store is emptied for each behaviour, so no earlier manifest can hide a failure.
TEST_F(AbTestServiceTest, AHostileServerCostsAtMostTheTimeOutAndKeepsTheDefaults) {
    using testsupport::HostileServer;
    for (const auto behaviour : HostileServer::kEveryBehaviour) {
        SCOPED_TRACE(HostileServer::Name(behaviour));
        HostileServer hostile(behaviour);
        state_.store().DeleteAll();
        // Optional because the server that never answers logs no error to expect. It is filled
        // before the start and stays in place until the end of the round, so it covers the errors
        // of the whole start.
        std::optional<testsupport::ExpectedError> expected;
        if (behaviour == HostileServer::Behaviour::DeepBody) {
            expected.emplace("An error has occured while parsing ABTest manifest: status[0][0][0]…: nested deeper");
        } else if (behaviour != HostileServer::Behaviour::NeverAnswers) {
            expected.emplace("Network exception");
        }
        const auto service = Start(hostile.Url() + "/v2");
        EXPECT_LT(readyAfter_, 3.2);
        EXPECT_EQ(service->currentGroupName(), "hardcoded");
        EXPECT_EQ(tuning_->X, 0);
    }
}

TEST_F(AbTestServiceTest, TestDataIsServedOnlyWhenReadyAndByTheFirstRegisteredMatch) {
    AbTestService idle;
    EXPECT_THROW(idle.GetTestData<TuningTestData>(), general::InvalidOperationError);

    auto settings = std::make_shared<AbTestServiceSettings>();
    settings->Endpoint = loop_.Url("/v2");
    settings->ProjectName = "brakkon";
    settings->EventLogger = events_;
    // The derived object comes first in the list, so a request for the base class finds it before
    // the plain one. The two plain objects are of the same class: later takes the place of first,
    // and the list becomes derived, later.
    auto derived = std::make_shared<DerivedTuningTestData>();
    auto first = std::make_shared<TuningTestData>();
    auto later = std::make_shared<TuningTestData>();
    settings->SetTestData({derived, first, later});
    EXPECT_EQ(settings->TestData(), (std::vector<std::shared_ptr<general::abstraction::IAbTestData>>{derived, later}))
        << "a second object of a class replaces the first";
    auto service = std::make_shared<AbTestService>();
    bool called = false;
    service->Initialize(settings, [&] { called = true; });
    loop_.RunUntil([&] { return called; });
    EXPECT_EQ(service->GetTestData<TuningTestData>(), derived);
    EXPECT_EQ(derived->X, 2) << "every registered object is filled";
    // A class that was never registered gives a different error from a service that is not ready,
    // so a caller can tell the two apart.
    EXPECT_THROW(service->GetTestData<SwitchTestData>(), std::out_of_range);

    // Initializing a running service is refused with a logged error, but the callback still has to
    // come, or whoever waits for it would wait forever.
    testsupport::ExpectedError error("Service is already running or starting.");
    bool calledAgain = false;
    service->Initialize(settings, [&] { calledAgain = true; });
    loop_.RunUntil([&] { return calledAgain; });
    EXPECT_TRUE(calledAgain) << "the callback comes also after a failed start";
}

TEST_F(AbTestServiceTest, WithoutAnAddressTheStandInAnswersAnEmptyManifestThenNotModified) {
    desktop::standins::AbTestStandIn::Register(loop_.client());
    http::HttpEnvironment::Use(&loop_.client(), &loop_.timers());
    auto settings = [&] {
        auto made = std::make_shared<AbTestServiceSettings>();
        made->ProjectName = "brakkon";
        made->EventLogger = events_;
        // The assignment inside the list registers the new object and keeps it in tuning_ at once,
        // so the checks below read the object of the latest start.
        made->SetTestData({tuning_ = std::make_shared<TuningTestData>()});
        return made;
    };
    // The store and the recorded events are left as they are between the two rounds. The second
    // start can then send the stored tag, and the single event of the first must still be the only
    // one.
    for (const int start : {1, 2}) {
        state_.Restart();
        auto service = std::make_shared<AbTestService>();
        bool called = false;
        const double startedAt = loop_.now();
        service->Initialize(settings(), [&] { called = true; });
        loop_.RunUntil([&] { return called; });
        // At sixty frames a second, 0.25 is fifteen frames, far below the three seconds of a
        // time-out.
        EXPECT_LT(loop_.now() - startedAt, 0.25) << "start-up waits a few frames, never on a network";
        EXPECT_EQ(service->currentGroupName(), "hardcoded");
        EXPECT_EQ(tuning_->X, 0);
        if (start == 1) {
            EXPECT_EQ(events_->Names(), (std::vector<std::string>{"ab_test_join"}));
            EXPECT_EQ(events_->events[0].parameters[2].second, "0");
        } else {
            EXPECT_EQ(events_->events.size(), 1u) << "the second start is answered not modified";
        }
    }
    EXPECT_NE(state_.Text("ab_service_data_storage").find(desktop::standins::AbTestStandIn::EntityTag),
              std::string::npos);
}

// Settings made with a manifest name read it from the installed content and need no endpoint. A
// missing manifest takes the same second and ends with the defaults.
TEST_F(AbTestServiceTest, ATestManifestIsReadFromTheContentAfterASecond) {
    testsupport::TemporaryFolder content;
    // The stream is a temporary and closes at the end of this statement, so the whole document is
    // on disk before the service reads it.
    std::ofstream(content.path() / "ab_manifest_test.json") << kDocument;
    engine::Resources resources(content.path());
    const engine::ScopedInstall resourcesInstalled(&engine::Resources::SetCurrent, &resources);
    for (const bool present : {true, false}) {
        SCOPED_TRACE(present ? "present" : "missing");
        state_.Restart();
        // Without this the missing manifest would be covered by the one stored in the round
        // before, and the group would stay A.
        state_.store().DeleteAll();
        auto settings = std::make_shared<AbTestServiceSettings>(present ? "ab_manifest_test" : "no_such_manifest");
        settings->EventLogger = events_;
        settings->SetTestData({tuning_ = std::make_shared<TuningTestData>()});
        auto service = std::make_shared<AbTestService>();
        bool called = false;
        const double startedAt = loop_.now();
        service->Initialize(settings, [&] { called = true; });
        loop_.RunUntil([&] { return called; });
        // Read in the frame in which the second is up; the loop's clock is a sum of sixtieths, so it may fall short
        // of 1 by a rounding.
        EXPECT_GE(loop_.now() - startedAt, 1.0 - 1e-9);
        EXPECT_EQ(service->currentGroupName(), present ? "A" : "hardcoded");
        EXPECT_EQ(tuning_->X, present ? 2 : 0);
    }
}

// Follows the switch for the test address from the service to new API clients, then checks that a
// reset clears both the stored data and the switch.
TEST_F(AbTestServiceTest, ResettingLeavesAnEmptyStoreAndTheTestUrlSwitchesThePath) {
    const auto service = Start();
    EXPECT_FALSE(service->shouldUseTestUrl());
    service->SetShouldUseTestUrl(true);
    // The client is not given the service and still sees the switch. Its path starts with /test in
    // place of the endpoint's /v2 and leaves out the host.
    EXPECT_EQ(WebApiClient(nullptr, "http://a.test/v2", "brakkon").ManifestUrl(), "/test/android/brakkon.json");
    EXPECT_EQ(
        WebApiClient(nullptr, "http://a.test/v2", "brakkon", general::abstraction::AndroidTarget::Huawei).ManifestUrl(),
        "/test/huawei/brakkon.json");
    // A target without a manifest folder is refused with an error, not sent to the path of another
    // target.
    EXPECT_THROW(WebApiClient(nullptr, "e", "p", general::abstraction::AndroidTarget::Samsung).ManifestUrl(),
                 general::NotSupportedError);
    service->ResetAbTestData();
    EXPECT_EQ(state_.store().Find("ab_service_data_storage"), nullptr);
    EXPECT_EQ(state_.store().Find("test_url_toggle_state"), nullptr);
    // The space and the exclamation mark each become an underscore, so "my game!" turns into
    // "my_game_". The validity check only reports and changes nothing: letters, digits and a
    // hyphen pass, a space does not.
    EXPECT_EQ(AbTestServiceUtils::FormatProjectName("my game!"), "my_game_");
    EXPECT_FALSE(AbTestServiceUtils::IsValidProjectName("my game"));
    EXPECT_TRUE(AbTestServiceUtils::IsValidProjectName("Brakkon-2"));
}

}  // namespace
}  // namespace modules::abtest

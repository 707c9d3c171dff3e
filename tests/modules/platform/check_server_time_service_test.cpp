/*
 * Checks how the service turns a server's time answer into an offset against the device clock, and
 * what it does with answers it cannot use. The fixture's handler answers at /v1/info/time with the
 * current status and body, while a virtual clock plays the device's. A test sets these up, starts
 * a check, calls Settle() to let the exchange run, and then compares RealUtcTime() with the
 * server's moment or with the device's own time. The last true time seen is also looked up in
 * CustomPlayerPrefs, which outlives a single service object.
 */
#include "modules/platform/check_server_time_service.h"

#include <atomic>

#include "modules/framework/ioc/service_container.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/modules/analytics/support/hostile_server.h"
#include "tests/modules/platform/web_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::platform {
namespace {

using general::DateTime;

constexpr const char* kServerTime = "2026-12-28T20:00:00.250Z";
const DateTime kServerMoment(2026, 12, 28, 20, 0, 0, 250, general::DateTimeKind::Utc);

class CheckServerTimeTest : public WebServiceTest {
protected:
    // The device reads 22:00:00.250 while the server says 20:00:00.250, so a good check has to
    // find an offset of minus two hours. Dividing by 1000.0 rather than 1000 keeps the 250
    // milliseconds, without which the exact comparisons with kServerMoment would not hold.
    CheckServerTimeTest() : WebServiceTest("serverTime") {
        // The device clock runs two hours ahead of the server's.
        clock = engine::VirtualClock(static_cast<double>(kServerMoment.ToUnixMilliseconds()) / 1000.0 + 7200);
        server.Get("/v1/info/time", [this](const httplib::Request& request, httplib::Response& response) {
            ++requests;
            build = request.get_param_value("build");
            response.status = status;
            response.set_content(body, "application/json");
        });
        Start();
    }

    DateTime DeviceNow() const { return DeviceClock::UtcNow(); }

    CheckServerTimeService service;
    // Atomic because httplib runs the handler on a thread of the server's, while the tests read
    // the count on their own.
    std::atomic<int> requests{0};
    std::string build = "unset";
    int status = 200;
    // The quotes belong to the body: the answer is a JSON string, not a bare time.
    std::string body = std::string("\"") + kServerTime + "\"";
};

TEST_F(CheckServerTimeTest, AnAnswerInItsExactFormSetsTheOffsetAndTheLastTrueTime) {
    // Before the first check there is no offset, so the true time is simply the device's.
    EXPECT_EQ(service.RealUtcTime(), DeviceNow());
    auto check = service.CheckServerTime();
    Settle();
    ASSERT_TRUE(check.succeeded());
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(build, "brakkon1.4.0");

    EXPECT_EQ(service.RealUtcTime(), kServerMoment);
    EXPECT_EQ(service.LastRealUtcTime(), kServerMoment);
    EXPECT_EQ(service.CheckedDate(), kServerMoment);
    clock.Advance(10);  // the true time keeps running with the device clock
    EXPECT_EQ(service.RealUtcTime(), kServerMoment.AddSeconds(10));
    clock.MoveDeviceClock(8 * 86400.0);  // but a player moving the device clock after the check moves no true time
    EXPECT_EQ(service.RealUtcTime(), kServerMoment.AddSeconds(10));
}

TEST_F(CheckServerTimeTest, AnAnswerThatIsNoTimeChangesNothingAndIsLoggedAsItsKindSays) {
    struct Case {
        int status;
        std::string body;
        const char* logged;  // the error line, or none
        bool fails;
    };
    // The rows part three outcomes. An empty body is logged but does not fail the check. A body
    // that is cut short, is no JSON string, has another form or names an impossible day such as 30
    // February is logged and fails it. A status of 500 or 404 does neither, even when the body
    // holds a perfectly good time.
    const Case cases[] = {
        {200, "", "Check time: Data cannot be handled", false},
        {200, "{\"time\": ", "is not a JSON text", true},
        {200, "\"2026-12-28 20:00:00\"", "is not a time of the form yyyy-MM-ddTHH:mm:ss.fffZ", true},
        {200, "\"2026-02-30T20:00:00.000Z\"", "is not a time of the form", true},
        {200, "1798400000", "is not a JSON text", true},
        {500, "\"2026-12-28T20:00:00.250Z\"", nullptr, false},
        {404, "", nullptr, false},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.body + " " + std::to_string(one.status));
        status = one.status;
        body = one.body;
        std::optional<testsupport::ExpectedError> expected;
        if (one.logged) expected.emplace(one.logged);
        service.TryCheckServerTime();
        // A new service also starts without an offset, so the comparison with the device time
        // below speaks for this row alone.
        CheckServerTimeService checker;  // a service keeps the address it first built
        auto check = checker.CheckServerTime();
        Settle();
        EXPECT_EQ(check.failed(), one.fails);
        EXPECT_EQ(checker.RealUtcTime(), DeviceNow());
        EXPECT_FALSE(general::CustomPlayerPrefs::HasKey(CheckServerTimeService::LastRealUtcTimeKey));
    }
}

TEST_F(CheckServerTimeTest, ANetworkProblemIsLoggedAndChangesNothing) {
    testsupport::ExpectedError expected("Check time: network problem!");
    client->SetNetworkCut(true);
    service.TryCheckServerTime();
    Settle();
    EXPECT_EQ(service.RealUtcTime(), DeviceNow());
}

TEST_F(CheckServerTimeTest, TheCheckedDateNeverGoesBackBeforeTheLastTrueTimeSeen) {
    // One hour ahead of the device. CheckedDate() gives the later of this stored time and the true
    // time: the stored one at first, then, after 7200 seconds, the device's, which is by then 3600
    // seconds past it.
    const DateTime later = DeviceNow().AddSeconds(3600);
    service.SetLastRealUtcTime(later);
    EXPECT_EQ(service.CheckedDate(), later);
    clock.Advance(7200);
    EXPECT_EQ(service.CheckedDate(), DeviceNow());
}

TEST_F(CheckServerTimeTest, ChecksStartAtStartOnReturnFromTheBackgroundAndWhenTheNetworkComesBack) {
    general::ioc::ServiceContainer container;
    bool completed = false;
    service.InitializeService(container, [&] { completed = true; }, {});
    // Checked before Settle(): initialising completes without waiting for the server's answer.
    EXPECT_TRUE(completed);
    Settle();
    EXPECT_EQ(requests, 1);

    Device().SetVisible(false);
    Settle();
    EXPECT_EQ(requests, 1);
    Device().SetVisible(true);
    Settle();
    EXPECT_EQ(requests, 2);

    Device().SetNetworkStatus(0);
    Settle();
    EXPECT_EQ(requests, 2);
    // Reported on the device's own thread, sent from the main thread.
    std::thread native([] { Device().SetNetworkStatus(1); });
    // Joined before Settle(), so the report has certainly been made when the main thread gets its
    // turn to send.
    native.join();
    Settle();
    EXPECT_EQ(requests, 3);
    // Going from 1 to 2 sends a check too, although the status was not 0 in between.
    Device().SetNetworkStatus(2);
    Settle();
    EXPECT_EQ(requests, 4);
}

TEST(CheckServerTimeBuildTest, TheBuildValueIsWhatFollowsTheSecondDotThenTheVersion) {
    struct Case {
        const char* identifier;
        const char* version;
        const char* build;
    };
    // Only the first two dots count, so "com.studio.game.lite" keeps "game.lite" with its own dot.
    // With no second dot, as in "a.b", the version stands alone.
    for (const Case& one : {Case{"a.b.c", "1.4.0", "c1.4.0"}, Case{"com.studio.game.lite", "2", "game.lite2"},
                            Case{"a.b", "1.0", "1.0"}, Case{"", "", ""}}) {
        EXPECT_EQ(CheckServerTimeService::BuildValue(one.identifier, one.version), one.build) << one.identifier;
    }
}

TEST_F(CheckServerTimeTest, AHostileServerChangesNothing) {
    using Behaviour = testsupport::HostileServer::Behaviour;
    for (const auto behaviour : testsupport::HostileServer::kEveryBehaviour) {
        testsupport::HostileServer hostile(behaviour);
        RouteTo(hostile.Url());
        // A lost exchange is logged and leaves check.failed() false, whereas DeepBody ends in a
        // failed check.
        const bool lost = behaviour == Behaviour::ClosesEarly || behaviour == Behaviour::HugeBody;
        std::optional<testsupport::ExpectedError> expected;
        if (lost) expected.emplace("Check time: network problem!");
        CheckServerTimeService checker;  // a service keeps the address it first built
        auto check = checker.CheckServerTime();
        Settle();
        // The check has no time-out of its own, and the start does not wait for it.
        EXPECT_EQ(check.done(), behaviour != Behaviour::NeverAnswers) << testsupport::HostileServer::Name(behaviour);
        EXPECT_EQ(check.failed(), behaviour == Behaviour::DeepBody) << testsupport::HostileServer::Name(behaviour);
        EXPECT_EQ(checker.RealUtcTime(), DeviceNow());
        EXPECT_FALSE(general::CustomPlayerPrefs::HasKey(CheckServerTimeService::LastRealUtcTimeKey));
    }
}

}  // namespace
}  // namespace modules::platform

/*
 * Runs the server time service against a local HTTP server and checks how an answer becomes a
 * server clock, and how the outcome reaches the adjusters, the signals and the entities that
 * asked. Building the service already starts a validation; the test then pumps the network loop,
 * the scheduler and the virtual clock by hand until the outcome arrives. After a fetch the server
 * clock runs on elapsed real time, so moving the device clock must change nothing. A failed
 * validation leaves a status on the asker and raises the failure signal.
 */
#include "game/core/time/time_validation_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/internet/internet_service.h"
#include "game/core/time/time_service.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/shop.h"
#include "game/types/time_validation_status.h"
#include "modules/framework/runtime/scheduler.h"
#include "tests/game/support/server_time_test.h"
#include "tests/modules/analytics/support/http_test_loop.h"
#include "tests/modules/analytics/support/silent_server.h"

namespace game {
namespace {

using testsupport::kServerTimePath;

// 2021-03-04 05:06:07 UTC.
constexpr std::int64_t kServerTime = 1'614'834'367;
// Records the server time handed over at each adjustment, so a test can check both the value and
// how often the adjusters ran. It writes into a vector it doesn't own, which has to outlive the
// service that owns the adjuster.
class CountingAdjuster final : public ITimeHackAdjuster {
public:
    explicit CountingAdjuster(std::vector<std::int64_t>& seen) : seen_(seen) {}
    void Adjust(std::int64_t serverTimestamp) override { seen_.push_back(serverTimestamp); }

private:
    std::vector<std::int64_t>& seen_;
};

// A shop item's cooldown that ends at a fixed server time.
class CooldownAdjuster final : public ITimeHackAdjuster {
public:
    CooldownAdjuster(ShopEntity& item, std::int64_t end) : item_(item), end_(end) {}
    void Adjust(std::int64_t serverTimestamp) override { CheckTimeRemaining(item_, end_, serverTimestamp); }

private:
    ShopEntity& item_;
    std::int64_t end_;
};

class TimeValidationServiceTest : public testsupport::ServerTimeTest {
protected:
    // Destroys the service before any member goes. Left to member order, the two connections
    // declared after it would be destroyed first.
    ~TimeValidationServiceTest() override { service_.reset(); }

    // Builds the service, which sends its first request from the constructor, and only then
    // connects the handlers. That order loses no signal because an outcome is delivered on a later
    // pass, never during construction.
    TimeValidationServiceImpl& Start(std::string url) {
        std::vector<std::unique_ptr<ITimeHackAdjuster>> adjusters;
        adjusters.push_back(std::make_unique<CountingAdjuster>(adjusted_));
        service_.emplace(contexts_, std::move(url), internet_, time_, std::move(adjusters));
        refreshed_ = service_->OnServerTimestampRefreshed().Connect(
            [this](ITimeValidationService&, std::int64_t time) { refreshedWith_.push_back(time); });
        failed_ = service_->OnServerTimestampRefreshFailed().Connect([this](ITimeValidationService&) { ++failures_; });
        return *service_;
    }
    TimeValidationServiceImpl& StartOnServer() { return Start(loop_.Url(std::string(kServerTimePath) + "?build=")); }

    // One pass of 1/60 s: the clock moves first, then the network loop, then the scheduler. Use it
    // where exactly one pass matters, such as an outcome put off to the next one.
    void Frame() {
        clock_.Advance(1.0 / 60.0);
        loop_.Frame();
        scheduler().FrameStep(1.0f / 60.0f, 1.0f / 60.0f);
    }
    // Steps the scheduler and the clock inside the loop's own condition, before `done` is asked.
    // By the time `done` first holds, the clock has therefore moved one frame beyond the pass that
    // brought the answer, and this is why clocks read afterwards are a second ahead.
    void RunUntil(const std::function<bool()>& done, double seconds) {
        loop_.RunUntil(
            [&] {
                scheduler().FrameStep(1.0f / 60.0f, 1.0f / 60.0f);
                clock_.Advance(1.0 / 60.0);
                return done();
            },
            seconds);
    }
    static modules::general::Scheduler& scheduler() {
        return static_cast<modules::general::Scheduler&>(*modules::general::Scheduler::Instance());
    }

    // Tells "no outcome yet" (nullopt) apart from any status the service wrote.
    std::optional<TimeValidationStatus> StatusOf(const MetaEntity& entity) const {
        if (!entity.hasTimeValidationStatus()) return std::nullopt;
        return entity.timeValidationStatus().value;
    }
    // The flag is what makes an entity an asker; the service writes the status onto entities that
    // carry it when the outcome arrives.
    MetaEntity& Asker() {
        auto& entity = contexts_.meta->CreateEntity();
        entity.isTimeValidationRequested(true);
        return entity;
    }

    Contexts contexts_;
    EngineTimeService time_{contexts_};
    InternetService internet_{contexts_, time_};
    std::vector<std::int64_t> adjusted_;
    std::vector<std::int64_t> refreshedWith_;
    int failures_ = 0;
    // Optional because each test picks the URL and adjusters, and because a request starts at
    // construction, so the server's answer must be set up first.
    std::optional<TimeValidationServiceImpl> service_;
    engine::Connection refreshed_;
    engine::Connection failed_;
};

TEST_F(TimeValidationServiceTest, TheExactAnswerSetsTheServerClock) {
    Answer(200, "\"2021-03-04T05:06:07.890Z\"");
    MetaEntity& asker = Asker();
    auto& service = StartOnServer();
    // Until an answer arrives the server clock reads 0.
    EXPECT_EQ(service.ServerTimestamp(), 0);
    RunUntil([&] { return service.IsServerTimestampFetched(); }, 5);

    ASSERT_TRUE(service.IsServerTimestampFetched());
    // At the fetch itself the clock is the answer, the milliseconds cut off.
    EXPECT_EQ(adjusted_, std::vector<std::int64_t>{kServerTime});
    EXPECT_EQ(refreshedWith_, std::vector<std::int64_t>{kServerTime});
    EXPECT_EQ(StatusOf(asker), TimeValidationStatus::Success);
    EXPECT_TRUE(asker.isTimeValidationRequested());  // the asker withdraws its own request

    // A frame has passed since; elapsed real time is rounded up to whole seconds.
    EXPECT_EQ(service.ServerTimestamp(), kServerTime + 1);
    // Elapsed time is now 2.2 s plus one frame, about 2.22 s, which rounds up to 3.
    clock_.Advance(2.2);
    EXPECT_EQ(service.ServerTimestamp(), kServerTime + 3);
}

// The reading after the fetch is the answer plus 1, one frame rounded up. The 90 s in the
// background then make about 90.02 s, rounded up to 91, hence exactly `fetched + 90`.
TEST_F(TimeValidationServiceTest, TheDeviceClockDoesNotMoveTheServerClock) {
    Answer(200, "\"2021-03-04T05:06:07.000Z\"");
    auto& service = StartOnServer();
    RunUntil([&] { return service.IsServerTimestampFetched(); }, 5);
    const std::int64_t fetched = service.ServerTimestamp();
    clock_.MoveDeviceClock(-86'400);
    EXPECT_EQ(service.ServerTimestamp(), fetched);
    clock_.MoveDeviceClock(30 * 86'400);
    EXPECT_EQ(service.ServerTimestamp(), fetched);
    clock_.Background(90);  // real time away does count
    EXPECT_EQ(service.ServerTimestamp(), fetched + 90);
}

TEST_F(TimeValidationServiceTest, AMovedDeviceClockDoesNotShortenATimer) {
    Answer(200, "\"2021-03-04T05:06:07.000Z\"");
    auto& coins = contexts_.shop->CreateEntity();

    std::vector<std::unique_ptr<ITimeHackAdjuster>> adjusters;
    // The end lies on the server clock, so the time left is the end minus the server time passed
    // to the adjuster: 600 at the fetch itself.
    adjusters.push_back(std::make_unique<CooldownAdjuster>(coins, kServerTime + 600));  // ten minutes left
    service_.emplace(contexts_, loop_.Url(std::string(kServerTimePath)), internet_, time_, std::move(adjusters));
    RunUntil([&] { return service_->IsServerTimestampFetched(); }, 5);
    EXPECT_NEAR(coins.timeRemaining().value, 600.0f, 1.0f);

    for (double jump : {86'400.0 * 30, -86'400.0 * 365}) {  // a month ahead, then a year back
        clock_.MoveDeviceClock(jump);
        // The clock is already fetched, so this only queues another run of the adjusters, which
        // happens in the next frame. They see the answer plus 1 and leave 599, within the
        // tolerance of 1.
        service_->StartTimeValidation();
        Frame();
        EXPECT_NEAR(coins.timeRemaining().value, 600.0f, 1.0f) << jump;
    }
    // About 300 s and a few frames have now passed, rounded up to 301, so 299 s are left.
    clock_.Background(300);  // real time does count
    service_->StartTimeValidation();
    Frame();
    EXPECT_NEAR(coins.timeRemaining().value, 300.0f, 1.0f);
}

// An accepted body is a quoted timestamp with milliseconds. The same instant without them, or as a
// bare number in an object, is refused, and a refusal raises the failure signal once and gives the
// asker ServerError.
TEST(TimeValidationAnswers, AnswersThatAreNoTimeAreServerErrors) {
    struct Case {
        int status;
        const char* body;
        bool accepted;
    };
    // The status is not looked at: only the body decides.
    for (const Case& c :
         {Case{500, "oops", false}, Case{200, "\"2021-03-04T05:06:07Z\"", false}, Case{200, "", false},
          Case{200, "{\"time\": 1614834367}", false}, Case{500, "\"2021-03-04T05:06:07.890Z\"", true}}) {
        SCOPED_TRACE(std::string(c.body) + " with " + std::to_string(c.status));
        // A new server and service for each case: a clock fetched by one case would otherwise
        // never be asked for again.
        testsupport::HttpTestLoop loop;
        loop.server().Get(std::string(kServerTimePath), [&](const httplib::Request&, httplib::Response& res) {
            res.status = c.status;
            res.set_content(c.body, "text/plain");
        });
        loop.StartServer();
        Contexts contexts;
        EngineTimeService time(contexts);
        InternetService internet(contexts, time);
        MetaEntity& asker = contexts.meta->CreateEntity();
        asker.isTimeValidationRequested(true);
        int failures = 0;
        TimeValidationServiceImpl service(contexts, loop.Url(std::string(kServerTimePath)), internet, time, {});
        auto failed = service.OnServerTimestampRefreshFailed().Connect([&](ITimeValidationService&) { ++failures; });
        // Waits for the asker's status rather than the fetched clock, because both outcomes write
        // a status but only success sets the clock.
        loop.RunUntil([&] { return asker.hasTimeValidationStatus(); }, 5);
        ASSERT_TRUE(asker.hasTimeValidationStatus());
        EXPECT_EQ(service.IsServerTimestampFetched(), c.accepted);
        EXPECT_EQ(asker.timeValidationStatus().value,
                  c.accepted ? TimeValidationStatus::Success : TimeValidationStatus::ServerError);
        EXPECT_EQ(failures, c.accepted ? 0 : 1);
    }
}

// Brackets the limit: no status after 4.9 s of waiting, and Timeout within one more second. The
// scheduler and the clock move together in the wait, so the limit is reached by stepped frames.
TEST_F(TimeValidationServiceTest, AServerThatNeverAnswersTimesOutAfterFiveSecondsOfGameTime) {
    testsupport::SilentServer silent;
    MetaEntity& asker = Asker();
    Start(silent.Url(std::string(kServerTimePath)));
    RunUntil([&] { return asker.hasTimeValidationStatus(); }, 4.9);
    EXPECT_FALSE(asker.hasTimeValidationStatus());
    RunUntil([&] { return asker.hasTimeValidationStatus(); }, 1.0);
    EXPECT_EQ(StatusOf(asker), TimeValidationStatus::Timeout);
    EXPECT_EQ(failures_, 1);
    EXPECT_FALSE(service_->IsServerTimestampFetched());
}

TEST_F(TimeValidationServiceTest, WithoutInternetTheFailureComesOnTheNextPassAndNothingIsSent) {
    // The server would give a good answer, so a request count of 0 shows that the service gave up
    // before sending.
    Answer(200, "\"2021-03-04T05:06:07.890Z\"");
    reachable_ = false;
    clock_.Advance(InternetService::CacheValiditySeconds);  // past the reading taken while it was reachable
    MetaEntity& asker = Asker();
    StartOnServer();
    EXPECT_FALSE(asker.hasTimeValidationStatus());  // never inside the caller's own call
    EXPECT_EQ(failures_, 0);
    Frame();
    EXPECT_EQ(StatusOf(asker), TimeValidationStatus::NoInternet);
    EXPECT_EQ(failures_, 1);
    EXPECT_EQ(requests_, 0);
}

TEST_F(TimeValidationServiceTest, ARequestInFlightIsSharedAndAFetchedClockIsNotAskedAgain) {
    Answer(200, "\"2021-03-04T05:06:07.890Z\"");
    auto& service = StartOnServer();
    // Both calls come while the constructor's request is still in flight and join it, so the
    // server counts one request in all.
    service.StartTimeValidation();
    service.StartTimeValidation();
    RunUntil([&] { return service.IsServerTimestampFetched(); }, 5);
    EXPECT_EQ(requests_, 1);

    MetaEntity& asker = Asker();
    // With the clock already fetched, the new asker gets Success on the next pass without any
    // traffic. The adjusters run a second time, but the refreshed signal stays at one because no
    // new server time came in.
    service.StartTimeValidation();
    EXPECT_FALSE(asker.hasTimeValidationStatus());
    Frame();
    EXPECT_EQ(StatusOf(asker), TimeValidationStatus::Success);
    EXPECT_EQ(adjusted_.size(), 2u);  // the timers are re-aimed once more
    EXPECT_EQ(refreshedWith_.size(), 1u);
    EXPECT_EQ(requests_, 1);
}

TEST_F(TimeValidationServiceTest, OnlyEntitiesStillAskingHearTheOutcome) {
    Answer(200, "\"2021-03-04T05:06:07.890Z\"");
    MetaEntity& withdrawn = Asker();
    auto& chest = contexts_.chest->CreateEntity();
    chest.isTimeValidationRequested(true);  // a chest asks only while it is opening
    auto& service = StartOnServer();
    // The request is already under way here. The askers are looked up when the outcome arrives, so
    // withdrawing in between is enough to hear nothing.
    withdrawn.isTimeValidationRequested(false);
    RunUntil([&] { return service.IsServerTimestampFetched(); }, 5);
    EXPECT_FALSE(withdrawn.hasTimeValidationStatus());
    EXPECT_FALSE(chest.hasTimeValidationStatus());
}

}  // namespace
}  // namespace game

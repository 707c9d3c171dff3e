/*
 * Checks the wrappers that repeat or hold back an HTTP operation. Most tests wrap a scripted
 * operation that answers from a list of codes and notes the loop's time at each send, so the gaps
 * between sends can be compared with the expected pauses. The loop drives that clock, and so a
 * delay passes only while a test runs the loop. One test repeats a request to a real server
 * instead, and the last covers waiting for the internet.
 */
#include "modules/analytics/http/repeaters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "modules/analytics/http/engine_http_client.h"
#include "modules/analytics/http/internet_reachability_waiter.h"
#include "tests/modules/analytics/support/http_test_loop.h"

namespace modules::http {
namespace {

// Carries a status and an empty header map. The map is a member because headers returns a
// reference, which stays valid as long as the response.
struct ScriptedResponse final : IHttpResponse {
    explicit ScriptedResponse(std::int32_t code) : code(code) {}
    std::int32_t responseCode() const override { return code; }
    const HttpHeaderMap& headers() const override { return none; }
    std::int32_t code;
    HttpHeaderMap none;
};

// Answers each send with the next of its codes (a code of -2 throws), noting the game time of every send.
class ScriptedOperation final : public IHttpOperation<IHttpResponse> {
public:
    // The loop is held by reference and must outlive the operation. The list needs at least one
    // code, since an empty one makes the lookup in SendAsync throw.
    ScriptedOperation(testsupport::HttpTestLoop& loop, std::vector<std::int32_t> codes)
        : loop_(loop), codes_(std::move(codes)) {}

    engine::Task<std::shared_ptr<IHttpResponse>> SendAsync(engine::CancellationToken) override {
        sentAt.push_back(loop_.now());
        // The send was noted just before, so the size is its number. With codes 503 and 200, sends
        // 1 and 2 take indexes 0 and 1, and every later send repeats the last code.
        const auto code = codes_.at(std::min(sentAt.size(), codes_.size()) - 1);
        // The error travels inside the returned task; the call itself does not throw.
        if (code == -2)
            return engine::Task<std::shared_ptr<IHttpResponse>>::FromError(
                std::make_exception_ptr(std::runtime_error("broken")));
        return engine::Task<std::shared_ptr<IHttpResponse>>::FromResult(std::make_shared<ScriptedResponse>(code));
    }

    // Sends at 0, 1 and 3 seconds give pauses of 1 and 2. A single send, or none, gives an empty
    // list.
    std::vector<double> Pauses() const {
        std::vector<double> pauses;
        for (std::size_t i = 1; i < sentAt.size(); ++i) pauses.push_back(sentAt[i] - sentAt[i - 1]);
        return pauses;
    }

    std::vector<double> sentAt;

private:
    testsupport::HttpTestLoop& loop_;
    std::vector<std::int32_t> codes_;
};

void ExpectPauses(const std::vector<double>& actual, const std::vector<double>& expected) {
    // A wrong count ends this helper before the loop would read past the shorter list, but the
    // calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.05) << "pause " << i;
}

TEST(RepeatersTest, ErrorStatusesAreSentAgainAfterTheirPausesOnTheGameClock) {
    using Uniform = UniformRepeaterExtensions;
    using Incremental = IncrementalRepeaterExtensions;
    using Make = std::function<std::shared_ptr<IHttpOperation<IHttpResponse>>(std::shared_ptr<ScriptedOperation>)>;
    // Pauses are in seconds while the setters take milliseconds. A row's sends number one more
    // than its pauses: two pauses mean three sends, so the 200 in fourth place is never reached
    // and the answer stays 500.
    const struct {
        const char* name;
        std::vector<std::int32_t> codes;
        Make make;
        std::int32_t answer;
        std::vector<double> pauses;
    } cases[] = {
        {"uniform, then success", {503, 200}, [](auto op) { return Uniform::AddUniformRepeater(op); }, 200, {1.0}},
        {"uniform gives up after two sends",
         {503, 503, 200},
         [](auto op) { return Uniform::AddUniformRepeater(op); },
         503,
         {1.0}},
        {"uniform without a limit",
         {500, 500, 500, 200},
         [](auto op) { return Uniform::SetDelay(Uniform::MakeInfinity(Uniform::AddUniformRepeater(op)), 250); },
         200,
         {0.25, 0.25, 0.25}},
        {"incremental gives up after three sends",
         {500, 500, 500, 200},
         [](auto op) { return Incremental::AddIncrementalRepeater(op); },
         500,
         {1.0, 2.0}},
        {"incremental with a cap",
         {500, 500, 500, 500, 200},
         [](auto op) {
             // The pause would grow from 1 second to 2, but the cap of 1500 ms holds it at 1.5
             // from the second one on.
             return Incremental::SetMaxDelay(Incremental::MakeInfinity(Incremental::AddIncrementalRepeater(op)), 1500);
         },
         200,
         {1.0, 1.5, 1.5, 1.5}},
        {"not modified is no error", {304, 200}, [](auto op) { return Uniform::AddUniformRepeater(op); }, 304, {}},
        {"no status is no error", {0, 200}, [](auto op) { return Incremental::AddIncrementalRepeater(op); }, 0, {}},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        // Each row gets its own loop, so no time or pending work carries over from the row before.
        testsupport::HttpTestLoop loop;
        auto operation = std::make_shared<ScriptedOperation>(loop, expected.codes);
        auto policy = expected.make(operation);
        auto task = loop.Await(policy->SendAsync(engine::CancellationToken()));
        ASSERT_TRUE(task.succeeded());
        EXPECT_EQ(task.Get()->responseCode(), expected.answer);
        ExpectPauses(operation->Pauses(), expected.pauses);

        // A second send counts its attempts afresh.
        operation->sentAt.clear();
        // Emptying sentAt also rewinds the script, because its size picks the next code: the row
        // with 503 and 200 meets the 503 again.
        loop.Await(policy->SendAsync(engine::CancellationToken()));
        EXPECT_GE(operation->sentAt.size(), 1u);
    }
}

TEST(RepeatersTest, ACancellationOrAFailureEndsTheRepetitionAtOnce) {
    testsupport::HttpTestLoop loop;
    auto failing = std::make_shared<ScriptedOperation>(loop, std::vector<std::int32_t>{500});
    auto repeater = UniformRepeaterExtensions::MakeInfinity(UniformRepeaterExtensions::AddUniformRepeater(failing));
    engine::CancellationSource cancel;
    auto task = repeater->SendAsync(cancel.token());
    loop.RunUntil([&] { return failing->sentAt.size() == 2; });
    // The second send has just happened, so this half second brings the clock to the middle of the
    // one-second pause.
    loop.RunUntil([] { return false; }, 0.5);
    cancel.Cancel();
    // The limit is shorter than the rest of the pause, so the task ends in time only if the
    // cancellation cuts the pause short.
    loop.Await(task, 0.1);
    EXPECT_TRUE(task.cancelled());
    // Two seconds is longer than a pause, so a send still scheduled would show up here.
    loop.RunUntil([] { return false; }, 2.0);
    EXPECT_EQ(failing->sentAt.size(), 2u) << "nothing is sent after the cancellation";

    auto broken = std::make_shared<ScriptedOperation>(loop, std::vector<std::int32_t>{-2});
    auto fails = loop.Await(IncrementalRepeaterExtensions::AddIncrementalRepeater(broken)->SendAsync({}));
    EXPECT_TRUE(fails.failed());
    EXPECT_EQ(broken->sentAt.size(), 1u) << "an error is never repeated";
}

TEST(RepeatersTest, TheSameRequestIsSentAgainToARealServer) {
    testsupport::HttpTestLoop loop;
    std::atomic<int> calls = 0;
    loop.server().Get("/flaky", [&](const httplib::Request&, httplib::Response& response) {
        // The handler runs on a server thread, hence the atomic counter. The first call gets a 503
        // and the later ones a 200.
        response.status = ++calls == 1 ? 503 : 200;
        response.set_content("ok", "text/plain");
    });
    loop.StartServer();
    auto client = std::make_shared<EngineHttpClient>(loop.Url());
    const double start = loop.now();
    auto task = loop.Await(UniformRepeaterExtensions::AddUniformRepeater(client->Get("/flaky"))->SendAsync({}));
    ASSERT_TRUE(task.succeeded());
    EXPECT_EQ(task.Get()->responseCode(), 200);
    EXPECT_EQ(task.Get()->body(), "ok");
    EXPECT_EQ(calls.load(), 2);
    EXPECT_GE(loop.now() - start, 1.0);
}

TEST(InternetReachabilityWaiterTest, SendsOnceAReadingShowsTheInternet) {
    testsupport::HttpTestLoop loop;
    int readings = 0;
    // Each reading raises the count, so the first three report no internet. Taken at 0, 1, 2 and 3
    // seconds, the fourth lets the request go.
    HttpEnvironment::UseReachability([&] { return ++readings > 3; });
    auto operation = std::make_shared<ScriptedOperation>(loop, std::vector<std::int32_t>{200});
    auto task =
        loop.Await(InternetReachabilityWaiterExtensions::AddInternetReachabilityWaiter(operation)->SendAsync({}));
    ASSERT_TRUE(task.succeeded());
    ASSERT_EQ(operation->sentAt.size(), 1u);
    EXPECT_NEAR(operation->sentAt[0], 3.0, 0.05) << "one reading a second, the fourth shows the internet";

    // Starting the count again puts the waiter back offline. In the 1.5 seconds below it takes too
    // few readings to see the internet, so the cancellation meets it still waiting.
    readings = 0;
    engine::CancellationSource cancel;
    auto waiting =
        InternetReachabilityWaiterExtensions::AddInternetReachabilityWaiter(operation)->SendAsync(cancel.token());
    loop.RunUntil([] { return false; }, 1.5);
    cancel.Cancel();
    EXPECT_TRUE(loop.Await(waiting, 0.1).cancelled());
}

}  // namespace
}  // namespace modules::http

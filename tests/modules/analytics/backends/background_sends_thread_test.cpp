// Events that the back ends send from worker threads all reach the events file whole.
#include "engine/base/thread_pool.h"
#include "modules/analytics/backends/firebase_analytics_service_implementor.h"
#include "modules/analytics/backends/kv_firebase_settings.h"
#include "tests/modules/analytics/backends/backends_fixture.h"

namespace modules::firebase {
namespace {

class BackgroundSendsTest : public analytics::testing::BackendsTest {};

// Sends 400 numbered events through four workers, then checks the number of lines and that every
// number from 0 to 399 appears. The order is left open.
TEST_F(BackgroundSendsTest, EventsSentFromWorkersArriveWholeAndNoneIsLost) {
    KvFirebaseSettings settings;
    FirebaseAnalyticsServiceImplementor backEnd(&settings);
    FirebaseManager::SetUserConsent(true);
    {
        engine::ThreadPool pool(4);
        analytics::PlatformSdks::UseThreadPool(&pool);
        for (int i = 0; i < 400; ++i)
            backEnd.SendEvent("tick", general::abstraction::EventParameters{{"n", std::to_string(i)}});
        // The pointer is withdrawn while the pool still exists; the pool's end then waits for the
        // queued sends, so the file is read after the last of them.
        analytics::PlatformSdks::UseThreadPool(nullptr);
    }  // the pool finishes what was queued
    const auto lines = LinesOf("analytics", "event");
    ASSERT_EQ(lines.size(), 400u);
    std::vector<bool> seen(400);
    for (const auto& line : lines) {
        const auto at = line.find(R"("n":")");
        ASSERT_NE(at, std::string::npos) << line;
        // Five characters lead past "n":" to the digits, and stoi stops at the closing quote. With
        // exactly 400 lines, a number written twice would leave another one unseen.
        seen[std::stoi(line.substr(at + 5))] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 400);
}

}  // namespace
}  // namespace modules::firebase

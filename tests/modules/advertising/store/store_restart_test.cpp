// Each start of the game here is a process of its own, killed at the end of its step without any shutdown, as a
// player's phone may kill the game at any moment.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/clock.h"
#include "modules/platform/device_clock.h"
#include "tests/modules/advertising/store/store_fixture.h"

namespace modules::store::testing {
namespace {

using desktop::standins::StoreAnswer;

constexpr const char* kStepVariable = "BRAKKON_STORE_STEP";
constexpr const char* kFolderVariable = "BRAKKON_STORE_FOLDER";
constexpr const char* kTimeVariable = "BRAKKON_STORE_TRUE_TIME";
constexpr const char* kDeviceVariable = "BRAKKON_STORE_DEVICE_TIME";

std::string Describe(const std::vector<std::shared_ptr<iap::IPurchaseItemResult>>& results) {
    std::string text;
    for (const auto& result : results) {
        text += result->transactionId() + ":" + std::to_string(static_cast<int>(result->transactionState())) + " ";
    }
    return text;
}

// One step of a start, in the child process; what it saw goes to the report, line by line.
void RunStep(const std::string& step, StoreSession& session, std::ostream& report) {
    auto& manager = session.manager();
    if (step == "buy-unconfirmed") {
        report << "heard " << Describe(session.Buy("coins_pack_1", false, "bank")) << "\n";
    } else if (step == "buy-cancelled") {
        session.standIn().SetAnswer(StoreAnswer::Cancel);
        report << "heard " << Describe(session.Buy("noads", true)) << "\n";
    } else if (step == "buy-weekly") {
        report << "heard " << Describe(session.Buy("diamondweekly", true)) << "\n";
    } else if (step == "confirm") {
        for (const auto& pending : manager.pendingPurchases()) manager.ConfirmPendingPurchase(pending);
        session.Frames();
    }
    report << "pending " << Describe(manager.pendingPurchases()) << "\n";
    report << "ledger " << session.standIn().ledger().purchases().size() << "\n";
    report << "noads " << manager.IsStoreItemPurchased("noads") << "\n";
    report << "active " << manager.hasAnyActiveSubscription() << "\n";
    report << "trial " << manager.IsSubscriptionTrialAvailable("diamondweekly") << "\n";
}

// The child's side: not a test of its own, it runs only when the parent starts this program for one step.
TEST(StoreRestartStep, Run) {
    const char* step = std::getenv(kStepVariable);
    if (!step) GTEST_SKIP() << "runs only as a step of the restart tests";
    const std::filesystem::path folder = std::getenv(kFolderVariable);
    const DateTime trueNow(std::stoll(std::getenv(kTimeVariable)), general::DateTimeKind::Utc);
    engine::VirtualClock device(static_cast<double>(trueNow.ToUnixMilliseconds()) / 1000.0);
    if (const char* deviceTime = std::getenv(kDeviceVariable)) {
        device.MoveDeviceClock(std::stod(deviceTime) - device.DeviceTime());
    }
    platform::DeviceClock::Use(&device);
    {
        StoreSession session(folder, trueNow);
        std::ofstream report(folder / "report.txt", std::ios::trunc);
        RunStep(step, session, report);
        report.close();
        ::raise(SIGKILL);
    }
}

class StoreRestartTest : public ::testing::Test {
protected:
    // Starts the game for one step and answers its report; the game must end killed, not by itself.
    std::string Start(const std::string& step, DateTime trueNow, std::optional<DateTime> deviceNow = std::nullopt) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv(kStepVariable, step.c_str(), 1);
            ::setenv(kFolderVariable, folder.root().c_str(), 1);
            ::setenv(kTimeVariable, std::to_string(trueNow.ticks()).c_str(), 1);
            if (deviceNow) {
                ::setenv(kDeviceVariable,
                         std::to_string(static_cast<double>(deviceNow->ToUnixMilliseconds()) / 1000.0).c_str(), 1);
            }
            ::execl("/proc/self/exe", "store-step", "--gtest_filter=StoreRestartStep.Run", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << step << " ended with status " << status;
        std::ifstream report(folder.root() / "report.txt");
        std::stringstream text;
        text << report.rdbuf();
        std::filesystem::remove(folder.root() / "report.txt");
        return text.str();
    }

    testsupport::ContentFolder folder;
};

TEST_F(StoreRestartTest, APurchaseNotConfirmedComesBackOnceAndAConfirmedOneNeverAgain) {
    EXPECT_EQ(Start("buy-unconfirmed", kStart),
              "heard test.1:1 \npending test.1:1 \nledger 1\nnoads 0\nactive 0\ntrial 1\n");
    // Delivered again at the next start, as a repeated delivery, once.
    EXPECT_EQ(Start("confirm", kStart), "pending test.1:2 \nledger 1\nnoads 0\nactive 0\ntrial 1\n");
    EXPECT_EQ(Start("start", kStart), "pending \nledger 1\nnoads 0\nactive 0\ntrial 1\n");
}

TEST_F(StoreRestartTest, AKillBeforeTheConfirmationRedeliversAtEveryStartUntilConfirmed) {
    Start("buy-unconfirmed", kStart);
    EXPECT_EQ(Start("start", kStart), "pending test.1:2 \nledger 1\nnoads 0\nactive 0\ntrial 1\n");
    EXPECT_EQ(Start("start", kStart), "pending test.1:2 \nledger 1\nnoads 0\nactive 0\ntrial 1\n");
}

TEST_F(StoreRestartTest, ACancelledPurchaseLeavesNothingBehind) {
    EXPECT_EQ(Start("buy-cancelled", kStart), "heard :0 \npending \nledger 0\nnoads 0\nactive 0\ntrial 1\n");
    EXPECT_EQ(Start("start", kStart), "pending \nledger 0\nnoads 0\nactive 0\ntrial 1\n");
}

// A bought subscription renews by itself at the end of its week, by the true time and never by the device clock.
TEST_F(StoreRestartTest, ASubscriptionRenewsByTheTrueTimeAndNeverByTheDeviceClock) {
    // The history that decides the free trial is read when the store starts.
    EXPECT_EQ(Start("buy-weekly", kStart), "heard test.1:1 \npending \nledger 1\nnoads 0\nactive 1\ntrial 1\n");
    const DateTime dayLater = kStart.AddTicks(kDay);
    EXPECT_EQ(Start("start", dayLater, kStart.AddTicks(30 * kDay)), "pending \nledger 1\nnoads 0\nactive 1\ntrial 0\n");
    EXPECT_EQ(Start("start", kStart.AddTicks(8 * kDay), dayLater), "pending \nledger 1\nnoads 0\nactive 1\ntrial 0\n");
}

// A subscription that an older ledger keeps, from before the store kept renewals, ends with its week: by the true
// time, and never by the device clock.
TEST_F(StoreRestartTest, AnOlderLedgersSubscriptionEndsByTheTrueTimeAndNeverByTheDeviceClock) {
    desktop::standins::LedgerPurchase weekly;
    weekly.transactionId = "test.1";
    weekly.productId = "diamondweekly";
    weekly.type = ProductType::Subscription;
    weekly.purchaseTime = kStart.ToUnixMilliseconds();
    weekly.expiryTime = kStart.AddTicks(7 * kDay).ToUnixMilliseconds();
    weekly.confirmed = true;
    ASSERT_TRUE(desktop::standins::StoreLedger(folder.root()).Add(weekly));
    const DateTime dayLater = kStart.AddTicks(kDay);
    EXPECT_EQ(Start("start", dayLater, kStart.AddTicks(30 * kDay)), "pending \nledger 1\nnoads 0\nactive 1\ntrial 0\n");
    EXPECT_EQ(Start("start", kStart.AddTicks(8 * kDay), dayLater), "pending \nledger 1\nnoads 0\nactive 0\ntrial 0\n");
}

}  // namespace
}  // namespace modules::store::testing

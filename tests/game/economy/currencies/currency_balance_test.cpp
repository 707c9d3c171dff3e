#include "game/economy/currencies/currency_balance.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/base/application.h"
#include "engine/storage/settings_store.h"
#include "game/core/internet/internet_service.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/currencies/currency_persist_system.h"
#include "game/economy/currencies/currency_service.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/purchase_actions.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/shop.h"
#include "game/storage/rank_service.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/currency_type.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/target_settings.h"
#include "tests/game/economy/shop/fake_store.h"
#include "tests/game/economy/shop/pending_purchases.h"
#include "tests/game/support/service_test.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

class CurrencyBalanceTest : public testsupport::ServiceTest {
protected:
    static MetaEntity& GemsWith(MetaContext& meta, std::int64_t balance) {
        meta.isGems(true);
        meta.gemsEntity()->AddLong(balance);
        return *meta.gemsEntity();
    }

    MetaEntity& gems_ = GemsWith(*contexts_.meta, 100);
};

// Earnings of one frame share their report: the amounts add up and the later activity names it.
TEST_F(CurrencyBalanceTest, EarningsAddToTheBalanceAndShareTheirReport) {
    EarnCurrency(*contexts_.meta, CurrencyType::Gem, CurrencyEarnActivityType::MatchResult, 30);
    EarnCurrency(*contexts_.meta, CurrencyType::Gem, CurrencyEarnActivityType::Chest, 5);
    EXPECT_EQ(gems_.longValue().value, 135);
    EXPECT_EQ(gems_.analyticsCurrencyEarn().earnAmountValue, 35);
    EXPECT_EQ(gems_.analyticsCurrencyEarn().activityType, CurrencyEarnActivityType::Chest);
}

// A price up to the balance is spent and reported; a higher one spends nothing, so that the caller can offer the
// mini-bank; spendings of one frame share their report as earnings do.
TEST_F(CurrencyBalanceTest, APriceIsSpentOnlyWhenTheBalanceCoversIt) {
    EXPECT_FALSE(SpendCurrency(*contexts_.meta, CurrencyType::Gem, CurrencySpendActivityType::ShopChest, 101, "chest"));
    EXPECT_EQ(gems_.longValue().value, 100);
    EXPECT_FALSE(gems_.hasAnalyticsCurrencySpend());

    EXPECT_TRUE(SpendCurrency(*contexts_.meta, CurrencyType::Gem, CurrencySpendActivityType::ShopChest, 40, "chest"));
    EXPECT_TRUE(SpendCurrency(*contexts_.meta, CurrencyType::Gem, CurrencySpendActivityType::Refuel, 60, "fuel"));
    EXPECT_EQ(gems_.longValue().value, 0);
    EXPECT_EQ(gems_.analyticsCurrencySpend().spentAmountValue, 100);
    EXPECT_EQ(gems_.analyticsCurrencySpend().currencySpendActivityType, CurrencySpendActivityType::Refuel);
    EXPECT_EQ(gems_.analyticsCurrencySpend().itemId, "fuel");
}

// A balance that is not loaded yet cannot be changed, and a value that is no currency has no balance.
TEST_F(CurrencyBalanceTest, OnlyTheLoadedBalancesOfTheThreeCurrenciesChange) {
    EXPECT_THROW(EarnCurrency(*contexts_.meta, CurrencyType::Coin, CurrencyEarnActivityType::MatchResult, 1),
                 std::logic_error);
    EXPECT_THROW(SpendCurrency(*contexts_.meta, CurrencyType::None, CurrencySpendActivityType::None, 1, ""),
                 std::out_of_range);
}

constexpr const char* kStepVariable = "BRAKKON_CURRENCY_STEP";
constexpr const char* kFolderVariable = "BRAKKON_CURRENCY_FOLDER";
constexpr std::int64_t kStoredGems = 10;
constexpr std::int64_t kRaceGems = 500;
constexpr std::int64_t kChestPrice = 60;

// The game's balances and its shop over the shipped content: everything that earns, spends and buys gems within a
// frame, and the frame's end that stores and saves them.
class CurrencyFrameTest : public testsupport::ShippedContentTest {
protected:
    CurrencyFrameTest() {
        application_.identifier = "com.example.racer";
        modules::general::TargetSettings::UseApplication(&application_);
        RegisterShopDataTypes(engine::Types());
        RegisterOffersDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
    }
    ~CurrencyFrameTest() override {
        modules::general::Services::Reset();
        modules::general::TargetSettings::UseApplication(nullptr);
    }

    // The amount of the shipped pack that the player buys and that the store delivers again.
    static std::int64_t PackGems() {
        const auto packs = Data::ShopData()->shopItems.GemsData();
        const auto pack = std::ranges::find(packs, std::string("gems_pack_1"), &ShopCurrencyData::shopItemId);
        return pack == packs.end() ? 0 : (*pack)->currencyAmount;
    }

    // A race pays gems that are not stored yet; in the same frame the player buys a pack and spends on a chest.
    void EarnBuyAndSpend() {
        EarnCurrency(*contexts_.meta, CurrencyType::Gem, CurrencyEarnActivityType::MatchResult, kRaceGems);
        CurrencyPurchaseAction(*contexts_.meta, currencies_)
            .RunIfNeeded(std::make_shared<fakestore::Bought>(ShopItemsRepository::GetProductId("gems_pack_1")));
        ASSERT_TRUE(SpendCurrency(*contexts_.meta, CurrencyType::Gem, CurrencySpendActivityType::ShopChest, kChestPrice,
                                  "chest"));
    }

    // At start-up the store delivers again a pack bought in a run that ended before it was given.
    void Redeliver() {
        auto store = fakestore::FakeStore::Install();
        store->pending = {std::make_shared<fakestore::Bought>(ShopItemsRepository::GetProductId("gems_pack_1"))};
        ShopService shop(contexts_, prefs_, internet_);
        RankService rank(contexts_, prefs_);
        OffersService offers(contexts_, shop, prefs_, rank);
        fakestore::ProcessPendingPurchases(contexts_, shop, offers, currencies_);
    }

    // The frame's end: the persist system stores the balances, and the settings are written if a save was asked
    // for; with no request they would wait for the autosave a second later.
    // The frame's end, and then the wait for its save to reach the disk, which the game leaves to a writer thread.
    void EndFrame(engine::storage::SettingsStore& settings) {
        persist_.Execute();
        settings.CommitIfDue(0.0);
        settings.AwaitWrite();
    }

    std::int64_t Gems() { return contexts_.meta->gemsEntity()->longValue().value; }

    engine::ApplicationInfo application_;
    testsupport::StepTime clock_;
    InternetService internet_{contexts_, clock_};
    CurrencyService currencies_{contexts_, prefs_};
    CurrencyPersistSystem persist_{contexts_, currencies_};
};

// Within one frame every writer adds to the balance in memory: the race's gems, not yet stored, are not lost to the
// purchase that follows, and the redelivered pack joins them. A delivery stores the balance it reached at once, so
// that it is on the disk before the store hears of it; the frame's store keeps what came after.
TEST_F(CurrencyFrameTest, EarningBuyingSpendingAndARedeliveryInOneFrameKeepEveryGem) {
    prefs_.SetLong("currency_gems", kStoredGems);
    persist_.Initialize();
    EarnBuyAndSpend();
    EXPECT_EQ(prefs_.GetLong("currency_gems", 0), kStoredGems + kRaceGems + PackGems());
    Redeliver();
    const std::int64_t owed = kStoredGems + kRaceGems + 2 * PackGems() - kChestPrice;
    EXPECT_EQ(Gems(), owed);
    persist_.Execute();
    EXPECT_EQ(prefs_.GetLong("currency_gems", 0), owed);
}

// One start of the game in a child process over a data folder, killed at the end of its frame without any shutdown.
// Not a test of its own: it runs only when the test below starts this program for one step.
TEST_F(CurrencyFrameTest, StepOfAKilledRun) {
    const char* step = std::getenv(kStepVariable);
    if (!step) GTEST_SKIP() << "runs only as a step of the kill test";
    auto settings = engine::storage::SettingsStore::Open(std::getenv(kFolderVariable));
    modules::general::CustomPlayerPrefs::UseStore(&settings);
    if (std::string(step) == "first") {
        prefs_.SetLong("currency_gems", kStoredGems);
        settings.Commit();
        persist_.Initialize();
        EarnBuyAndSpend();
    } else {
        persist_.Initialize();
        Redeliver();
    }
    EndFrame(settings);
    ::raise(SIGKILL);
}

// Runs one step in a child process over the test's data folder; the child must end killed.
void RunKilledStep(const std::string& step, const std::filesystem::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::setenv(kStepVariable, step.c_str(), 1);
        ::setenv(kFolderVariable, folder.c_str(), 1);
        ::execl("/proc/self/exe", "currency-step", "--gtest_filter=CurrencyFrameTest.StepOfAKilledRun",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << step << " ended with status " << status;
}

std::int64_t SavedGems(const std::filesystem::path& folder) {
    return std::stoll(engine::storage::SettingsStore::Open(folder).GetString("currency_gems", "0"));
}

// A kill right after the frame that earned, bought and spent, and another after the frame that took a redelivered
// purchase at the next start: the save holds every gem of both.
TEST_F(CurrencyFrameTest, AKillAfterTheFrameKeepsEveryGemOfIt) {
    const testsupport::TemporaryFolder folder;
    RunKilledStep("first", folder.path());
    const std::int64_t firstRun = kStoredGems + kRaceGems + PackGems() - kChestPrice;
    EXPECT_EQ(SavedGems(folder.path()), firstRun);
    RunKilledStep("redelivery", folder.path());
    EXPECT_EQ(SavedGems(folder.path()), firstRun + PackGems());
}

}  // namespace
}  // namespace game

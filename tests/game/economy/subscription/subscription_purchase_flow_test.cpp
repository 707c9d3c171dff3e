#include "game/economy/subscription/subscription_purchase_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/subscription/in_memory_store_results.h"
#include "tests/game/economy/shop/fake_store.h"
#include "tests/game/economy/subscription/subscription_session.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

namespace iap = modules::general::abstraction::in_app_purchase;
using desktop::standins::StoreAnswer;
using modules::general::abstraction::SubscriptionType;
using Error = SubscriptionPurchaseError;

// The steps as a purchase takes them, by the names the log gives them; the last step, which does nothing, writes none.
const std::vector<std::string> kLoggedSteps = {
    "HasActiveSubscriptionPurchaseFlowStep",     "TimeValidationSubscriptionPurchaseFlowStep",
    "InternetCheckSubscriptionPurchaseFlowStep", "IapLoadSubscriptionPurchaseFlowStep",
    "RestoreSubscriptionPurchaseFlowStep",       "IapPerformSubscriptionPurchaseFlowStep",
};

// What the subscription's code has written to the log since the test started.
std::vector<std::string> SubscriptionLines() {
    std::vector<std::string> lines;
    for (const engine::LogRecord& record : testsupport::LoggedLines()) {
        if (record.source == "Subscription") lines.push_back(record.message);
    }
    return lines;
}

// The steps that started, in the order they did.
std::vector<std::string> StartedSteps() {
    constexpr std::string_view prefix = "[Subscription] ";
    constexpr std::string_view suffix = " started";
    std::vector<std::string> steps;
    for (const std::string& line : SubscriptionLines()) {
        if (line.starts_with(prefix) && line.ends_with(suffix)) {
            steps.push_back(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()));
        }
    }
    return steps;
}

class SubscriptionPurchaseFlowTest : public SubscriptionSessionTest {
protected:
    struct Outcome {
        bool succeeded = false;
        std::optional<Error> error;
    };

    void Run(SubscriptionType type) {
        flow_ = std::make_unique<SubscriptionPurchaseFlow>(type, contexts_, *service_, *shop_, server_, internet_,
                                                           nullptr, nullptr);
        flow_->SetSuccessCallback([this] { outcome_ = Outcome{true, std::nullopt}; });
        flow_->SetErrorCallback([this](Error error) { outcome_ = Outcome{false, error}; });
        flow_->Run();
    }
    // Plays until the flow has ended, for half a minute at most (the products' request gives up after 20 s).
    void PlayToTheEnd() {
        for (int frame = 0; frame < 300 && !outcome_; ++frame) Play(0.1f);
        ASSERT_TRUE(outcome_) << "the flow never ended";
    }
    std::vector<desktop::standins::LedgerPurchase> Paid() { return session_->standIn().ledger().purchases(); }

    std::unique_ptr<SubscriptionPurchaseFlow> flow_;
    std::optional<Outcome> outcome_;
};

// With nothing in the way every step runs in its order and the store sells the subscription; the flow keeps the
// store's answer. Another product's answer that comes meanwhile is left to its own buyer: the flow neither takes it
// for its own nor tells the store that it was handled.
TEST_F(SubscriptionPurchaseFlowTest, EveryStepRunsInItsOrderAndTheStoreSellsTheSubscription) {
    Start();
    Run(SubscriptionType::Weekly);
    EXPECT_EQ(SubscriptionLines().front(), "[Subscription] created purchase flow Weekly ");
    // The shop's products come in after two seconds; the store answers a purchase in the next frame.
    for (int frame = 0; frame < 50 && StartedSteps().size() < kLoggedSteps.size(); ++frame) Play(0.1f);
    ASSERT_EQ(StartedSteps(), kLoggedSteps);
    ASSERT_FALSE(outcome_) << "the purchase ended before the store answered it";
    const auto coins = session_->manager().GetStoreItem("coins_pack_1");
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(session_->manager().purchaseComplete().Invoke(
        std::make_shared<PurchaseEditorItemResult>(coins, iap::PurchaseTransactionState::Purchased, "")));
    EXPECT_EQ(flow_->purchaseInfo().Info(), nullptr);

    PlayToTheEnd();
    EXPECT_TRUE(outcome_->succeeded);
    const std::vector<std::string> lines = SubscriptionLines();
    for (const std::string& step : kLoggedSteps) {
        EXPECT_NE(std::ranges::find(lines, "[Subscription] " + step + " succeeded"), lines.end()) << step;
    }
    const auto info = flow_->purchaseInfo().Info();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isSucceeded());
    EXPECT_EQ(info->storeItem()->productId(), ShopItemsRepository::GetProductId("diamondweekly"));
    ASSERT_EQ(Paid().size(), 1u);
    EXPECT_EQ(Paid()[0].productId, "diamondweekly");
}

// Why a purchase is refused, and the step that refuses it.
enum class Obstacle { Running, ServerClockFails, Offline, Unpriced, StoreFails, CalledOff, HeldByTheStore };

struct Refusal {
    const char* name;
    Obstacle obstacle;
    Error error;
    std::size_t failingStep;  // its index in kLoggedSteps
};

class SubscriptionPurchaseRefusalTest : public SubscriptionPurchaseFlowTest,
                                        public ::testing::WithParamInterface<Refusal> {};

// The first step that fails ends the flow with its error: no later step runs, and the store sells nothing.
TEST_P(SubscriptionPurchaseRefusalTest, TheFirstFailingStepEndsThePurchaseWithItsError) {
    const Refusal& refusal = GetParam();
    if (refusal.obstacle == Obstacle::HeldByTheStore) Ledger("diamondweekly", 7, true);
    std::optional<testsupport::ExpectedError> unsold;
    if (refusal.obstacle == Obstacle::Unpriced) {
        unsold.emplace("diamondweekly' is not registered");
        auto catalogue = resources_.Load<modules::store::StoreSettings>("Store/StoreSettings")->storeItemsSettings();
        std::erase_if(catalogue, [](const auto& item) { return item.id == "diamondweekly"; });
        Start(kStart, catalogue);
    } else {
        Start();
    }
    switch (refusal.obstacle) {
        case Obstacle::Running: Record(SubscriptionType::Weekly, kStartSeconds, kStartSeconds + 7 * kDay); break;
        case Obstacle::ServerClockFails: server_.server = 0; break;
        case Obstacle::Offline:
            Network(false);
            clock_.realtime += 1;
            break;
        case Obstacle::StoreFails: session_->standIn().SetAnswer(StoreAnswer::Fail); break;
        case Obstacle::CalledOff: session_->standIn().SetAnswer(StoreAnswer::Cancel); break;
        case Obstacle::Unpriced:
        case Obstacle::HeldByTheStore: break;
    }
    const std::size_t paidBefore = Paid().size();
    Run(SubscriptionType::Weekly);
    if (refusal.obstacle == Obstacle::ServerClockFails) {
        EXPECT_FALSE(outcome_) << "the flow did not wait for the server's clock";
        EXPECT_EQ(server_.starts, 1);
        server_.OnServerTimestampRefreshFailed().Emit(server_);
    }
    PlayToTheEnd();

    EXPECT_FALSE(outcome_->succeeded);
    EXPECT_EQ(outcome_->error, refusal.error);
    const std::vector<std::string> reached(kLoggedSteps.begin(),
                                           kLoggedSteps.begin() + static_cast<long>(refusal.failingStep) + 1);
    EXPECT_EQ(StartedSteps(), reached);
    EXPECT_EQ(SubscriptionLines().back(), "[Subscription] " + kLoggedSteps[refusal.failingStep] +
                                              " failed with error " + std::to_string(static_cast<int>(refusal.error)));
    EXPECT_EQ(Paid().size(), paidBefore);
    if (refusal.obstacle == Obstacle::HeldByTheStore) {
        EXPECT_EQ(Stored(SubscriptionType::Weekly).expirationTimestamp, kStartSeconds + 7 * kDay)
            << "what the store held was not recorded";
    }
    if (refusal.obstacle == Obstacle::CalledOff) {
        ASSERT_NE(flow_->purchaseInfo().Info(), nullptr);
        EXPECT_EQ(flow_->purchaseInfo().Info()->resultCode(), iap::PurchaseItemResultCode::Canceled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SubscriptionPurchaseRefusalTest,
    ::testing::Values(Refusal{"ASubscriptionRuns", Obstacle::Running, Error::AlreadyHaveSubscription, 0},
                      Refusal{"TheServersClockCannotBeFetched", Obstacle::ServerClockFails, Error::NoInternet, 1},
                      Refusal{"NoConnection", Obstacle::Offline, Error::NoInternet, 2},
                      Refusal{"TheStoreNeverPricesTheProduct", Obstacle::Unpriced, Error::IapNotLoaded, 3},
                      Refusal{"TheStoreFailsTheRestore", Obstacle::StoreFails, Error::StoreError, 4},
                      Refusal{"TheStoreHoldsASubscriptionAlready", Obstacle::HeldByTheStore,
                              Error::AlreadyHaveSubscription, 4},
                      Refusal{"ThePlayerCallsThePurchaseOff", Obstacle::CalledOff, Error::StoreError, 5}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A store with no back end of its own answers a purchase without a transaction, and a success in every state but a
// failed one.
TEST(PurchaseEditorItemResultTest, OnlyAFailedTransactionIsAFailure) {
    const auto item = std::make_shared<fakestore::Product>("weekly");
    struct Case {
        iap::PurchaseTransactionState state;
        iap::PurchaseItemResultCode code;
    };
    for (const Case c : {Case{iap::PurchaseTransactionState::Failed, iap::PurchaseItemResultCode::Failed},
                         Case{iap::PurchaseTransactionState::Purchased, iap::PurchaseItemResultCode::Ok},
                         Case{iap::PurchaseTransactionState::RePurchased, iap::PurchaseItemResultCode::Ok},
                         Case{iap::PurchaseTransactionState::Restored, iap::PurchaseItemResultCode::Ok},
                         Case{iap::PurchaseTransactionState::DeferredPrePurchased, iap::PurchaseItemResultCode::Ok}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        const PurchaseEditorItemResult result(item, c.state, "said");
        EXPECT_EQ(result.resultCode(), c.code);
        EXPECT_EQ(result.isSucceeded(), c.code == iap::PurchaseItemResultCode::Ok);
        EXPECT_EQ(result.transactionState(), c.state);
        EXPECT_EQ(result.storeItem(), item);
        EXPECT_EQ(result.message(), "said");
        EXPECT_EQ(result.transactionId(), "");
    }
}

}  // namespace
}  // namespace game

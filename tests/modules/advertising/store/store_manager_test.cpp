/*
 * Runs the store manager against the test store and compares what the game hears, what the manager
 * reports and what the ledger holds. A purchase or restore stays open until the session's frames
 * run, which is how the tests catch the manager in the middle of one. Time for subscriptions moves
 * only when a test sets the session's true time. Other tests build the analytics helper or the
 * subscription info directly, and the last one lets a player answer through the dialog.
 */
#include "modules/advertising/store/store_manager.h"

#include <algorithm>
#include <optional>

#include "desktop/standins/platform/dialog_layer.h"
#include "engine/base/log.h"
#include "modules/advertising/store/store_analytics_helper.h"
#include "modules/advertising/store/subscription_info.h"
#include "modules/framework/json/json.h"
#include "modules/framework/runtime/device_info.h"
#include "tests/modules/advertising/store/store_fixture.h"
#include "tests/modules/analytics/support/hostile_server.h"
#include "tests/modules/analytics/support/http_test_loop.h"
#include "tests/modules/platform/dialog_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::store::testing {
namespace {

using desktop::standins::StoreAnswer;
using iap::PurchaseItemResultCode;
using iap::PurchaseTransactionState;

std::shared_ptr<general::IDataStateService> DataState() { return general::DataStateService::Instance(); }

class StoreManagerTest : public ::testing::Test {
protected:
    // Declared before the session, which keeps its settings and ledger in this folder, and so
    // removed after it.
    testsupport::ContentFolder folder;
    // The session's constructor already runs a few frames, so the purchase service has answered
    // before a test body begins.
    StoreSession session{folder.root(), kStart};
    StoreManager& manager = session.manager();
    const desktop::standins::StoreLedger& ledger() { return session.standIn().ledger(); }
};

TEST_F(StoreManagerTest, TheCatalogueArrivesOnceThePurchaseServiceAnswers) {
    ASSERT_TRUE(manager.isInitialized());
    const auto items = manager.storeItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0]->isPriceActual());
    EXPECT_EQ(items[0]->localizedPrice(), "$0.99");
    EXPECT_EQ(items[0]->realPrice(), "0.99");
    EXPECT_EQ(items[0]->currencyCode(), "USD");
    // The full store id finds the same object as the short one would.
    EXPECT_EQ(manager.GetStoreItem("com.studio.brakkon.iap.noads"), items[1]);
    // Must exist before the lookup, as it announces the error about to be logged. An unknown id
    // and an empty one both give null.
    testsupport::ExpectedError error("StoreManager: an item with id 'gold' is not registered.");
    EXPECT_EQ(manager.GetStoreItem("gold"), nullptr);
    EXPECT_EQ(manager.GetStoreItem(""), nullptr);
}

TEST_F(StoreManagerTest, AHandledPurchaseIsConfirmedAtOnceAndAnUnhandledOneWaitsUntilTheGameConfirmsIt) {
    const auto handled = session.Buy("coins_pack_1", true);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_EQ(handled[0]->resultCode(), PurchaseItemResultCode::Ok);
    EXPECT_EQ(handled[0]->transactionState(), PurchaseTransactionState::Purchased);
    EXPECT_TRUE(manager.pendingPurchases().empty());
    ASSERT_EQ(ledger().purchases().size(), 1u);
    EXPECT_TRUE(ledger().purchases()[0].confirmed);

    // The callback returns false this time, so the manager lists the purchase as pending and the
    // ledger keeps it unconfirmed, although the player has paid.
    const auto unhandled = session.Buy("coins_pack_1", false);
    ASSERT_EQ(unhandled.size(), 1u);
    ASSERT_EQ(manager.pendingPurchases().size(), 1u);
    EXPECT_EQ(manager.pendingPurchases()[0]->transactionId(), unhandled[0]->transactionId());
    EXPECT_FALSE(ledger().Find(unhandled[0]->transactionId())->confirmed);
    manager.ConfirmPendingPurchase(manager.pendingPurchases()[0]);
    // Checked without another frame: the confirmation reaches the ledger within the call.
    EXPECT_TRUE(ledger().Find(unhandled[0]->transactionId())->confirmed);
}

TEST_F(StoreManagerTest, APurchaseIsRefusedWhileAnotherOrARestoreRunsAndBeforeTheStoreIsUp) {
    std::vector<std::shared_ptr<iap::IPurchaseItemResult>> refused;
    auto keep = [&refused](const auto& result) {
        refused.push_back(result);
        return true;
    };
    // No frame runs between these two calls, so the first purchase is still open when the second
    // is refused.
    manager.PurchaseItem("coins_pack_1", nullptr, {}, nullptr);
    manager.PurchaseItem("noads", keep, {}, nullptr);
    session.Frames();
    // Likewise the restore is still open when the next purchase comes. It is refused with the same
    // words as during a purchase.
    manager.RestorePurchases(nullptr);
    manager.PurchaseItem("noads", keep, {}, nullptr);
    session.Frames();
    // A manager that was never initialised. It has no catalogue to look an id up in, so the item
    // itself is made from the settings and passed in.
    StoreManager early;
    general::TargetSettings::UseApplication(&Application());
    StoreSettings settings;
    settings.SetStoreItemsSettings(SmallCatalogue());
    const auto items = settings.GetStoreItems(early);
    early.PurchaseItem(items[1], keep, {}, nullptr);

    ASSERT_EQ(refused.size(), 3u);
    // The message names the full store id, although the item was asked for as "noads".
    const std::string prefix = "StoreManager: cannot start purchase operation for com.studio.brakkon.iap.noads";
    EXPECT_EQ(refused[0]->message(), prefix + " while another is in progress.");
    EXPECT_EQ(refused[1]->message(), prefix + " while another is in progress.");
    EXPECT_EQ(refused[2]->message(), prefix + " because native store manager hasn't been initialized yet.");
    for (const auto& result : refused) EXPECT_EQ(result->resultCode(), PurchaseItemResultCode::InvalidState);
    EXPECT_EQ(ledger().purchases().size(), 1u);  // only the first purchase went through
}

TEST_F(StoreManagerTest, ACancelledOrFailedPurchaseLeavesTheLedgerAndThePlacementAsTheyWere) {
    struct Case {
        StoreAnswer answer;
        PurchaseItemResultCode code;
        const char* message;
    };
    // Both outcomes run in the same session, so the second also shows that the first left nothing
    // open: a purchase still in progress would have it refused with InvalidState.
    for (const Case& c : {Case{StoreAnswer::Cancel, PurchaseItemResultCode::Canceled, ""},
                          Case{StoreAnswer::Fail, PurchaseItemResultCode::Failed, "PaymentDeclined"}}) {
        session.standIn().SetAnswer(c.answer);
        int managerHeard = 0;
        // The manager's own signal hears an unsuccessful purchase too, once, besides the callback
        // given to the purchase.
        auto connection =
            manager.purchaseComplete().Connect([&managerHeard](const auto&) { return ++managerHeard, false; });
        const auto results = session.Buy("noads", false, "shop");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]->resultCode(), c.code);
        // A cancelled purchase carries no message; a failed one carries the name of the store's
        // reason.
        EXPECT_EQ(results[0]->message(), c.message);
        EXPECT_EQ(managerHeard, 1);
        EXPECT_TRUE(ledger().purchases().empty());
        EXPECT_TRUE(manager.pendingPurchases().empty());
        EXPECT_FALSE(manager.IsStoreItemPurchased("noads"));
        // The placement "shop" was kept for the running purchase only. Left behind, it would be
        // taken for that of a later one.
        EXPECT_EQ(DataState()->Get<std::string>(StoreManager::UnprocessedPurchasePlacementKey, "none"), "none");
    }
}

TEST_F(StoreManagerTest, RestoreReportsExactlyWhatTheLedgerHoldsThatThePlayerOwns) {
    session.Buy("noads", true);
    session.Buy("diamondweekly", true);
    // A consumable is used up and not owned, so it must be missing from the restored items below.
    session.Buy("coins_pack_1", true);
    general::CustomPlayerPrefs::DeleteAll();  // clearing the settings leaves the store's record
    EXPECT_FALSE(manager.IsStoreItemPurchased("noads"));

    int purchasesHeard = 0;
    auto connection =
        manager.purchaseComplete().Connect([&purchasesHeard](const auto&) { return ++purchasesHeard, true; });
    std::shared_ptr<iap::IRestorePurchasesResult> heard;
    auto restored = manager.restorePurchasesComplete().Connect([&heard](const auto& result) { heard = result; });
    // There is no callback here, so the result is heard through the signal.
    manager.RestorePurchases(nullptr);
    session.Frames();

    ASSERT_TRUE(heard);
    EXPECT_TRUE(heard->isSucceeded());
    const std::set<std::shared_ptr<iap::IStoreItem>> owned = {manager.GetStoreItem("noads"),
                                                              manager.GetStoreItem("diamondweekly")};
    EXPECT_EQ(heard->storeItems(), owned);
    // Restored items are not announced as purchases, which would let the game reward them a second
    // time.
    EXPECT_EQ(purchasesHeard, 0);
    // The restore has written the ownership back that DeleteAll cleared.
    EXPECT_TRUE(manager.IsStoreItemPurchased("noads"));

    session.standIn().SetAnswer(StoreAnswer::Fail);
    manager.RestorePurchases(nullptr);
    session.Frames();
    // `heard` still held the first, successful result, so a failure here shows that a new one
    // arrived.
    EXPECT_FALSE(heard->isSucceeded());
}

TEST_F(StoreManagerTest, TheDeveloperPayloadIsOneJsonObjectEvenWhenThePlacementNeedsEscaping) {
    // A quote, a backslash, a line break and a control character: each would break the JSON if it
    // were copied in as it is.
    const std::string placement = "shop \"gems\" \\ tab\n\x01";
    ASSERT_EQ(session.Buy("coins_pack_1", true, placement).size(), 1u);
    EXPECT_EQ(DataState()->Get<std::string>(StoreManager::PlacementKey, ""), placement);

    const std::string payload = ledger().purchases()[0].developerPayload;
    const auto value = general::compact_json::Json::Deserialize(payload);
    ASSERT_EQ(value.kind(), general::compact_json::Value::Kind::Dictionary) << payload;
    std::vector<std::string> keys;
    for (const auto& [key, entry] : value.entries()) keys.push_back(key.AsString());
    // The order of the keys is checked as well as their names.
    EXPECT_EQ(keys,
              (std::vector<std::string>{"appsflyer_id", "advertising_id", "os_version", "app_version", "placement"}));
    EXPECT_EQ(value.Find("placement")->AsString(), placement);
    EXPECT_EQ(value.Find("advertising_id")->AsString(), "ad-id-1");
    EXPECT_EQ(payload.find('\n'), std::string::npos) << "control characters are escaped";
}

// Parameters that the analytics module adds, one of them without a way to read it.
class Parameters final : public general::abstraction::IPurchaseAnalyticsParameters {
public:
    const general::abstraction::PurchaseParameters& parameters() const override { return parameters_; }
    // Parameters stay in the order they were added, and an empty function is kept, so that the
    // helper has to deal with one it cannot call.
    void SetParameter(const std::string& name, std::function<std::string()> read) override {
        parameters_.emplace_back(name, std::move(read));
    }

private:
    general::abstraction::PurchaseParameters parameters_;
};

TEST_F(StoreManagerTest, ThePayloadCarriesTheAnalyticsParametersAfterThePlacementAndANullForOneThatCannotBeRead) {
    auto parameters = std::make_shared<Parameters>();
    parameters->SetParameter("session", [] { return std::string("s-7"); });
    parameters->SetParameter("cohort", nullptr);
    const StoreAnalyticsHelper helper(nullptr, std::make_shared<FixedAdvertisingId>(), nullptr, parameters);
    DataState()->Set<std::string>(StoreManager::PlacementKey, "last", true);
    // The comparison is of the whole text, so order and form count. Without a source the first id
    // is an empty text, not a missing key; "cohort", which has no reader, becomes null. No
    // purchase is running, so the placement is the last one, "last".
    EXPECT_EQ(helper.developerPayload(),
              R"({"appsflyer_id":"","advertising_id":"ad-id-1","os_version":")" +
                  general::DeviceInfo::OperationSystemVersion() +
                  R"(","app_version":"1.4.0","placement":"last","session":"s-7","cohort":null})");
    // The placement of a running purchase goes before the last one, which is still set.
    DataState()->Set<std::string>(StoreManager::UnprocessedPurchasePlacementKey, "now", false);
    EXPECT_EQ(StoreAnalyticsHelper::placement(), "now");
    // The data state belongs to the whole process, so a value left here would be the placement
    // seen by later tests.
    DataState()->Remove(StoreManager::UnprocessedPurchasePlacementKey);
}

// A store without extensions, as the desktop's is: the report names no store user.
class NoExtensions final : public IExtensionProvider {
public:
    IGooglePlayStoreExtensions* googlePlay() override { return nullptr; }
    IAppleExtensions* apple() override { return nullptr; }
    IAmazonExtensions* amazon() override { return nullptr; }
};

// A purchase server that never answers, hangs up early, sends a body without end or one nested deep ends the
// subscriptions report within its time-out, having read no more of the answer than its limit, and nothing else.
TEST_F(StoreManagerTest, AHostilePurchaseServerEndsTheSubscriptionsReportWithinItsTimeOut) {
    using testsupport::HostileServer;
    for (const auto behaviour : HostileServer::kEveryBehaviour) {
        // A new server and a new loop for each behaviour, so that one round's connections and
        // clock do not reach into the next.
        HostileServer hostile(behaviour);
        engine::net::ServiceTable services;
        services[std::string(StoreAnalyticsHelper::PurchaseReportService)] = {.address = hostile.Url()};
        testsupport::HttpTestLoop loop(std::move(services));
        // A deep body is an answer (200), only logged; the others are no answer at all.
        const bool answered = behaviour == HostileServer::Behaviour::DeepBody;
        // Optional, because the error is expected only when no answer comes; a deep body is a
        // finished answer and logs no network error.
        std::optional<testsupport::ExpectedError> expected;
        if (!answered) expected.emplace("Network exception");
        StoreAnalyticsHelper helper(nullptr, std::make_shared<FixedAdvertisingId>(), nullptr, nullptr);
        NoExtensions extensions;
        const engine::Task<> report = helper.SendAvailableSubscriptionsInfoAsync(extensions);
        loop.RunUntil([&] { return report.done(); }, 60);
        // The task succeeds in the failing rounds too: the report handles a lost answer itself,
        // and only the log tells the two apart.
        const char* name = HostileServer::Name(behaviour);
        EXPECT_TRUE(report.succeeded()) << name;
        // The half second is slack over the time-out, for the steps of the loop.
        EXPECT_LE(loop.now(), StoreAnalyticsHelper::PurchaseReportTimeoutSeconds + 0.5) << name;
        const auto lines = testsupport::LoggedLines();
        const std::string told = answered ? "Subscriptions info event success" : "Subscriptions info event failed";
        EXPECT_TRUE(std::ranges::any_of(lines, [&](const auto& line) { return line.message.starts_with(told); }))
            << name << ": " << told;
    }
}

TEST_F(StoreManagerTest, ASubscriptionEndsWhenTheTrueTimePassesItsEnd) {
    session.Buy("diamondweekly", true);
    EXPECT_TRUE(manager.hasAnyActiveSubscription());
    EXPECT_TRUE(manager.IsStoreItemPurchased("diamondweekly"));

    // The week runs from the purchase at kStart. One second before seven days it is active; at
    // exactly seven days it is over. The manager goes by the time at the moment of asking, so no
    // frame is needed.
    session.trueTime().now = kStart.AddTicks(7 * kDay - DateTime::kTicksPerSecond);
    EXPECT_TRUE(manager.hasAnyActiveSubscription());
    session.trueTime().now = kStart.AddTicks(7 * kDay);
    EXPECT_FALSE(manager.hasAnyActiveSubscription());
    EXPECT_TRUE(manager.GetActiveSubscriptions().empty());
}

TEST_F(StoreManagerTest, RewardDaysCountTheDayOfPurchaseAndAClaimKeepsThePartOfADayNotYetRewarded) {
    // Outside development a unit of reward is a day.
    engine::log::SetDebugEnabled(false);
    session.Buy("diamondweekly", true);
    auto rewards = manager.subscriptionRewardManager();
    auto& dates = static_cast<SubscriptionRewardManager&>(*rewards);
    // Three days and five hours after the purchase give 4: three whole days and the day of
    // purchase itself.
    session.trueTime().now = kStart.AddTicks(3 * kDay + 5 * 3600 * DateTime::kTicksPerSecond);
    EXPECT_EQ(rewards->subscriptionDaysForReward(), 4);
    EXPECT_EQ(dates.lastSubscriptionRewardDate(), kStart);
    EXPECT_TRUE(rewards->isRewardPopupAvailable());
    rewards->ClaimReward();
    // The claim moves the date on by whole days, to day 3 and not to the present moment. The five
    // hours stay unrewarded and count towards the next day.
    EXPECT_EQ(dates.lastSubscriptionRewardDate(), kStart.AddTicks(3 * kDay));
    EXPECT_EQ(rewards->subscriptionDaysForReward(), 0);

    // After the end only the days up to the end count.
    session.trueTime().now = kStart.AddTicks(30 * kDay);
    // The subscription ended on day 7 and days up to 3 are rewarded, so 7 - 3 = 4 remain, however
    // late it is asked. The popup is not offered, although days are left to count.
    EXPECT_EQ(rewards->subscriptionDaysForReward(), 4);
    EXPECT_FALSE(rewards->isRewardPopupAvailable());
    // The debug switch is process-wide, so it is put back for the tests that follow.
    engine::log::SetDebugEnabled(true);
}

TEST(SubscriptionRewardTest, ASwitchToAnotherSubscriptionCountsTheRestOfTheOldOneAndTheTimeSinceTheNewOneWasBought) {
    engine::log::SetDebugEnabled(false);
    testsupport::ContentFolder folder;
    auto catalogue = SmallCatalogue();
    catalogue.push_back(Item("diamondmonthly", ProductType::Subscription, 6, iap::SubscriptionType::Monthly));
    StoreSession session(folder.root(), kStart, nullptr, std::move(catalogue));
    auto rewards = session.manager().subscriptionRewardManager();
    session.Buy("diamondweekly", true);
    session.trueTime().now = kStart.AddTicks(3 * kDay);
    // Three days passed and the day of purchase make 4; the claim then sets the reward date to day
    // 3.
    ASSERT_EQ(rewards->subscriptionDaysForReward(), 4);
    rewards->ClaimReward();

    // The weekly one ends on day 7; a day without any passes before the monthly one is bought.
    session.trueTime().now = kStart.AddTicks(8 * kDay);
    session.Buy("diamondmonthly", true);
    session.trueTime().now = kStart.AddTicks(10 * kDay);
    // Four days are left of the weekly one and two have passed of the monthly one, 6 in all. The
    // day between them counts nothing, and the new purchase adds no day of its own as the first
    // one did.
    EXPECT_EQ(rewards->subscriptionDaysForReward(), (7 - 3) + (10 - 8));
    EXPECT_TRUE(rewards->isRewardPopupAvailable());
    engine::log::SetDebugEnabled(true);
}

TEST(SubscriptionInfoTest, WithoutARecordTheAnswersAreTheUnfavourableOnes) {
    testsupport::ContentFolder folder;
    general::TargetSettings::UseApplication(&Application());
    StoreManager manager;
    auto item = std::make_shared<StoreItem>(Item("diamondweekly", ProductType::Subscription), manager);
    const SubscriptionInfoImplementor info(std::nullopt, item);
    EXPECT_EQ(info.productId(), "");
    // Unknown dates are the latest possible ones, so "expired" below cannot come from comparing
    // them with the present: without a record it is simply true.
    EXPECT_EQ(info.purchaseDate(), DateTime(DateTime::kMaxTicks));
    EXPECT_EQ(info.expirationDate(), DateTime(DateTime::kMaxTicks));
    EXPECT_TRUE(info.isExpired());
    EXPECT_TRUE(info.isCancelled());
    EXPECT_FALSE(info.isSubscribed() || info.isFreeTrial() || info.isAutoRenewing());
    // A record left at its defaults gives the same answers as none: not subscribed, and expired.
    SubscriptionRecord unsupported;
    const SubscriptionInfoImplementor unknown(unsupported, item);
    EXPECT_FALSE(unknown.isSubscribed());
    EXPECT_TRUE(unknown.isExpired());
    EXPECT_THROW(SubscriptionInfoImplementor(std::nullopt, nullptr), general::ArgumentError);
}

// The test store's dialog says that nothing is charged; Buy buys and Cancel cancels. Buy takes no tap until the
// dialog has stood for a double click's interval, so that the second click of a double click on a price, which lands
// where Buy comes up, buys nothing unseen.
class StoreDialogTest : public platform::DialogTest {
protected:
    testsupport::ContentFolder folder;
    // Declared before the session, whose store keeps a pointer to it.
    desktop::standins::DialogLayer dialogs{world, resources};
    StoreSession session{folder.root(), kStart, &dialogs};

    // The dialogs get their frame first and the store after them, so an answer tapped in a dialog
    // can reach the game within the same step.
    void Step() {
        Frames(1);
        session.Frames(1);
    }
};

TEST_F(StoreDialogTest, ThePlayerBuysOrCancelsInTheTestPurchaseDialog) {
    std::vector<PurchaseItemResultCode> codes;
    auto keep = [&codes](const auto& result) {
        codes.push_back(result->resultCode());
        return true;
    };
    session.manager().PurchaseItem("noads", keep, "shop", nullptr);
    Step();
    EXPECT_EQ(dialogs.topTitle(), desktop::standins::StoreStandIn::DialogTitle);
    // Cancel takes a tap after a single step; only Buy has to wait.
    Tap("Cancel");
    Step();
    session.manager().PurchaseItem("noads", keep, "shop", nullptr);
    Step();
    // Too early: the dialog has stood for one step only. The tap is dropped, so the codes below
    // still hold just the cancellation and the dialog stays open.
    Tap("Buy");
    Step();
    EXPECT_EQ(codes, std::vector<PurchaseItemResultCode>{PurchaseItemResultCode::Canceled});
    EXPECT_EQ(dialogs.openCount(), 1u);
    // Thirty frames of 1/60 s make half a second, enough for Buy to take the next tap.
    session.Frames(30);
    Tap("Buy");
    Step();
    EXPECT_EQ(codes,
              (std::vector<PurchaseItemResultCode>{PurchaseItemResultCode::Canceled, PurchaseItemResultCode::Ok}));
    // The cancelled purchase and the dropped tap left nothing in the ledger; the single entry is
    // from the second tap on Buy.
    EXPECT_EQ(session.standIn().ledger().purchases().size(), 1u);
    EXPECT_EQ(dialogs.openCount(), 0u);
}

}  // namespace
}  // namespace modules::store::testing

/*
 * Checks the test store's ledger on disk, and then the helper that reads Google Play's purchase
 * history. The ledger tests write through one StoreLedger and read back through another opened on
 * the same folder, so that they see what reached the file and not what an object still holds. Two
 * of them also overwrite the file by hand, once with an older form and once with a broken one. The
 * history test needs no ledger: a scripted billing library hands its records straight to the
 * helper.
 */
#include "desktop/standins/store/store_ledger.h"

#include <fstream>

#include "modules/advertising/store/purchase_history.h"
#include "tests/modules/advertising/store/store_fixture.h"

namespace modules::store::testing {
namespace {

using desktop::standins::LedgerPurchase;
using desktop::standins::StoreLedger;

LedgerPurchase Purchase(std::string transactionId, std::string productId) {
    LedgerPurchase purchase;
    purchase.transactionId = std::move(transactionId);
    purchase.productId = std::move(productId);
    purchase.purchaseTime = 1'772'445'600'000;  // beyond 32 bits, as every real date is
    return purchase;
}

TEST(StoreLedgerTest, APurchaseAndItsConfirmationSurviveAReopening) {
    testsupport::ContentFolder folder;
    {
        // The scope closes this ledger before the next one opens the folder. NextTransactionId
        // only tells the coming id, "test.1" on an empty ledger; adding the purchase is what moves
        // it on, so the second one gets "test.2".
        StoreLedger ledger(folder.root());
        ASSERT_TRUE(ledger.Add(Purchase(ledger.NextTransactionId(), "noads")));
        ASSERT_TRUE(ledger.Add(Purchase(ledger.NextTransactionId(), "coins_pack_1")));
        ASSERT_TRUE(ledger.Confirm("test.1"));
        EXPECT_FALSE(ledger.Confirm("test.1")) << "a purchase is confirmed once";
        // An id that the ledger never gave out is refused with false, the same answer as a
        // repeated confirmation.
        EXPECT_FALSE(ledger.Confirm("test.9"));
    }
    const StoreLedger reopened(folder.root());
    ASSERT_EQ(reopened.purchases().size(), 2u);
    EXPECT_TRUE(reopened.Find("test.1")->confirmed);
    EXPECT_FALSE(reopened.Find("test.2")->confirmed);
    EXPECT_EQ(reopened.Find("test.2")->purchaseTime, 1'772'445'600'000);
    // The count of ids is kept with the purchases. If it began again after a reopening, a new
    // purchase would share its id with an old one.
    EXPECT_EQ(reopened.NextTransactionId(), "test.3");
}

// A subscription runs its first term, here free days, and then renews a period at a time, the last period running
// up to its end; one kept by an older ledger, which holds no renewals, ends with its first term.
TEST(StoreLedgerTest, ASubscriptionRenewsAPeriodAtATimeFromTheEndOfItsFirstTerm) {
    constexpr std::int64_t kDayMs = 86'400'000;
    testsupport::ContentFolder folder;
    LedgerPurchase trial = Purchase("test.1", "diamondweekly");
    const std::int64_t bought = trial.purchaseTime;
    trial.type = ProductType::Subscription;
    trial.expiryTime = bought + 3 * kDayMs;
    trial.renewalPeriod = 7 * kDayMs;
    trial.freeTrial = true;
    // The ledger lives only for this statement, so the values compared below come from the file.
    ASSERT_TRUE(StoreLedger(folder.root()).Add(trial));
    const StoreLedger reopened(folder.root());
    const LedgerPurchase& kept = reopened.purchases().at(0);
    EXPECT_EQ(kept.renewalPeriod, 7 * kDayMs);
    EXPECT_TRUE(kept.freeTrial);

    struct Case {
        std::int64_t at;
        std::int64_t expiry;
        bool freeTrial;
    };
    // Times are offsets from the purchase. Terms end at 3, 10 and 17 days, and an end belongs to
    // the term that follows: one millisecond before day 3 the expiry is day 3 and the trial still
    // runs, while at day 3 exactly the expiry is already day 10 and the trial is over.
    for (const Case c :
         {Case{0, 3 * kDayMs, true}, Case{3 * kDayMs - 1, 3 * kDayMs, true}, Case{3 * kDayMs, 10 * kDayMs, false},
          Case{10 * kDayMs - 1, 10 * kDayMs, false}, Case{10 * kDayMs, 17 * kDayMs, false}}) {
        SCOPED_TRACE(c.at);
        EXPECT_EQ(kept.ExpiryAt(bought + c.at), bought + c.expiry);
        EXPECT_EQ(kept.FreeTrialAt(bought + c.at), c.freeTrial);
    }

    // This record has neither a renewal period nor a trial flag. Its expiry lies 604,800,000 ms
    // after the purchase, which is seven days. The stream is a temporary, so the text is flushed
    // and the file closed before the ledger opens it.
    std::ofstream(folder.root() / StoreLedger::FileName, std::ios::trunc)
        << R"({"nextTransaction":"2","purchases":[{"transactionId":"test.1","productId":"diamondweekly","type":2,)"
        << R"("purchaseTime":"1772445600000","expiryTime":"1773050400000","confirmed":true}]})";
    // Taken by value, because the ledger that owns the list is gone at the end of this statement.
    const LedgerPurchase older = StoreLedger(folder.root()).purchases().at(0);
    // Thirty days past the end the expiry has not moved, as there is no period to add.
    EXPECT_EQ(older.ExpiryAt(1773050400000 + 30 * kDayMs), 1773050400000);
    EXPECT_FALSE(older.FreeTrialAt(1772445600000));
}

TEST(StoreLedgerTest, ADamagedLedgerIsSetAsideAndItsLastGoodCopyServes) {
    testsupport::ContentFolder folder;
    {
        StoreLedger ledger(folder.root());
        ASSERT_TRUE(ledger.Add(Purchase(ledger.NextTransactionId(), "noads")));
        ASSERT_TRUE(ledger.Add(Purchase(ledger.NextTransactionId(), "diamondweekly")));
    }
    // The text stops in the middle of a key, as after an interrupted write, so it cannot be
    // parsed.
    std::ofstream(folder.root() / StoreLedger::FileName, std::ios::trunc) << "{\"purchases\": [{\"transac";
    const StoreLedger ledger(folder.root());
    ASSERT_EQ(ledger.purchases().size(), 1u) << "the copy before the last write";
    EXPECT_EQ(ledger.purchases()[0].productId, "noads");
    // The copy dates from when one purchase was held, so its count of ids is that of then too, and
    // "test.2" is free again.
    EXPECT_EQ(ledger.NextTransactionId(), "test.2");
    bool setAside = false;
    // The unreadable file must still be in the folder under a name that says so, and not be
    // deleted or silently overwritten.
    for (const auto& entry : std::filesystem::directory_iterator(folder.root())) {
        setAside = setAside || entry.path().filename().string().find("damaged") != std::string::npos;
    }
    EXPECT_TRUE(setAside);
}

// A billing library that answers the two history queries with given records.
class History final : public IExtensionProvider, public IGooglePlayStoreExtensions {
public:
    // Response code and records by query type, "subs" or "inapp"; code 0 is success.
    std::map<std::string, std::pair<int, std::vector<PurchaseHistoryRecord>>> answers;

    IGooglePlayStoreExtensions* googlePlay() override { return this; }
    IAppleExtensions* apple() override { return nullptr; }
    IAmazonExtensions* amazon() override { return nullptr; }
    void RestoreTransactions(std::function<void(bool)>) override {}
    bool IsPurchasedProductDeferred(const Product&) const override { return false; }
    void SetDeferredPurchaseListener(std::function<void(const std::shared_ptr<Product>&)>) override {}
    void QueryPurchaseHistoryAsync(
        const std::string& type,
        std::function<void(int, const std::vector<PurchaseHistoryRecord>&)> listener) override {
        // Answers before the query returns, so the helper has its records as soon as Initialize is
        // done. A type without an entry gets code 0 and an empty list, since operator[] creates
        // it.
        listener(answers[type].first, answers[type].second);
    }
};

TEST(PurchaseHistoryTest, GooglePlayListsEveryProductOfEverySuccessfulAnswer) {
    general::TargetSettings::UseApplication(&Application());
    StoreManager manager;
    const auto item = [&manager](const char* id) { return StoreItem(Item(id, ProductType::Subscription), manager); };
    History billing;
    // One record may name several products, and both of these must count. They are full store ids
    // while the items below are made from short ones, so a match needs the application set above.
    billing.answers["subs"] = {0,
                               {{{"com.studio.brakkon.iap.diamondweekly", "com.studio.brakkon.iap.diamondmonthly"}}}};
    billing.answers["inapp"] = {3, {{{"com.studio.brakkon.iap.noads"}}}};  // billing unavailable: nothing counts
    auto helper = std::make_shared<GooglePlayPurchaseHistoryHelper>();
    helper->Initialize(billing);
    EXPECT_TRUE(helper->WasItemPurchased(item("diamondweekly")));
    EXPECT_TRUE(helper->WasItemPurchased(item("diamondmonthly")));
    EXPECT_FALSE(helper->WasItemPurchased(item("noads")));
    // The dummy helper denies even the item that the Google Play helper has just found.
    EXPECT_FALSE(DummyPurchaseHistoryHelper().WasItemPurchased(item("diamondweekly")));
    EXPECT_THROW(GooglePlayPurchaseHistoryRecord(nullptr), general::ArgumentError);
}

}  // namespace
}  // namespace modules::store::testing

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
        StoreLedger ledger(folder.root());
        ASSERT_TRUE(ledger.Add(Purchase(ledger.NextTransactionId(), "noads")));
        ASSERT_TRUE(ledger.Add(Purchase(ledger.NextTransactionId(), "coins_pack_1")));
        ASSERT_TRUE(ledger.Confirm("test.1"));
        EXPECT_FALSE(ledger.Confirm("test.1")) << "a purchase is confirmed once";
        EXPECT_FALSE(ledger.Confirm("test.9"));
    }
    const StoreLedger reopened(folder.root());
    ASSERT_EQ(reopened.purchases().size(), 2u);
    EXPECT_TRUE(reopened.Find("test.1")->confirmed);
    EXPECT_FALSE(reopened.Find("test.2")->confirmed);
    EXPECT_EQ(reopened.Find("test.2")->purchaseTime, 1'772'445'600'000);
    EXPECT_EQ(reopened.NextTransactionId(), "test.3");
}

TEST(StoreLedgerTest, ADamagedLedgerIsSetAsideAndItsLastGoodCopyServes) {
    testsupport::ContentFolder folder;
    {
        StoreLedger ledger(folder.root());
        ASSERT_TRUE(ledger.Add(Purchase(ledger.NextTransactionId(), "noads")));
        ASSERT_TRUE(ledger.Add(Purchase(ledger.NextTransactionId(), "diamondweekly")));
    }
    std::ofstream(folder.root() / StoreLedger::FileName, std::ios::trunc) << "{\"purchases\": [{\"transac";
    const StoreLedger ledger(folder.root());
    ASSERT_EQ(ledger.purchases().size(), 1u) << "the copy before the last write";
    EXPECT_EQ(ledger.purchases()[0].productId, "noads");
    EXPECT_EQ(ledger.NextTransactionId(), "test.2");
    bool setAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder.root())) {
        setAside = setAside || entry.path().filename().string().find("damaged") != std::string::npos;
    }
    EXPECT_TRUE(setAside);
}

// A billing library that answers the two history queries with given records.
class History final : public IExtensionProvider, public IGooglePlayStoreExtensions {
public:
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
        listener(answers[type].first, answers[type].second);
    }
};

TEST(PurchaseHistoryTest, GooglePlayListsEveryProductOfEverySuccessfulAnswer) {
    general::TargetSettings::UseApplication(&Application());
    StoreManager manager;
    const auto item = [&manager](const char* id) { return StoreItem(Item(id, ProductType::Subscription), manager); };
    History billing;
    billing.answers["subs"] = {0,
                               {{{"com.studio.brakkon.iap.diamondweekly", "com.studio.brakkon.iap.diamondmonthly"}}}};
    billing.answers["inapp"] = {3, {{{"com.studio.brakkon.iap.noads"}}}};  // billing unavailable: nothing counts
    auto helper = std::make_shared<GooglePlayPurchaseHistoryHelper>();
    helper->Initialize(billing);
    EXPECT_TRUE(helper->WasItemPurchased(item("diamondweekly")));
    EXPECT_TRUE(helper->WasItemPurchased(item("diamondmonthly")));
    EXPECT_FALSE(helper->WasItemPurchased(item("noads")));
    EXPECT_FALSE(DummyPurchaseHistoryHelper().WasItemPurchased(item("diamondweekly")));
    EXPECT_THROW(GooglePlayPurchaseHistoryRecord(nullptr), general::ArgumentError);
}

}  // namespace
}  // namespace modules::store::testing

// The store manager's rarer paths, against a purchase service that the test drives by hand: deferred purchases,
// starting once the device is online, parent products and the stores without a restore of their own.
#include "modules/advertising/store/store_manager.h"

#include "tests/modules/advertising/store/store_fixture.h"
#include "tests/support/logged_errors.h"

namespace modules::store::testing {
namespace {

using iap::PurchaseItemResultCode;
using iap::PurchaseTransactionState;

// One object plays the service, its controller and its extensions. It notes what the manager asks
// for and answers nothing by itself: a test calls Answer() to finish the start, and listener() to
// deliver or fail a purchase. It must be owned by a shared_ptr, because Answer() hands out shared
// pointers to itself.
class ScriptedStore final : public IPurchasingModule,
                            public IStoreController,
                            public IExtensionProvider,
                            public IGooglePlayStoreExtensions,
                            public IAmazonExtensions,
                            public std::enable_shared_from_this<ScriptedStore> {
public:
    explicit ScriptedStore(StoreType type) : type_(type) {}

    StoreType storeType() const override { return type_; }
    // Only takes the listener and builds one product for each configured definition. The manager
    // is not told that the store is up until Answer(), so a test can look at the time between.
    void Initialize(std::weak_ptr<IStoreListener> listener, const ConfigurationBuilder& configuration) override {
        ++starts;
        listener_ = listener;
        for (const auto& definition : configuration.products()) {
            products_.push_back(
                std::make_shared<Product>(Product{definition, {"$1.00", definition.id, "", "EUR", 1.0}, true}));
        }
    }
    // Needs an earlier Initialize and a manager that is still alive; otherwise the weak pointer
    // locks to null.
    void Answer() { listener_.lock()->OnInitialized(shared_from_this(), shared_from_this()); }
    IStoreListener& listener() { return *listener_.lock(); }

    std::vector<std::shared_ptr<Product>> products() const override { return products_; }
    std::shared_ptr<Product> WithId(const std::string& id) const override {
        for (const auto& product : products_) {
            if (product->definition.id == id) return product;
        }
        return nullptr;
    }
    // The request is noted and left open. The purchase stays in progress until the test reports an
    // outcome through listener().
    void InitiatePurchase(const std::shared_ptr<Product>& product, const std::string&) override {
        bought.push_back(product->definition.id);
    }
    void ConfirmPendingPurchase(const std::shared_ptr<Product>& product) override {
        confirmed.push_back(product->transactionId);
    }

    // Each store offers only its own extensions, so the manager's choice of path follows from the
    // type given to the constructor.
    IGooglePlayStoreExtensions* googlePlay() override { return type_ == StoreType::GooglePlay ? this : nullptr; }
    IAppleExtensions* apple() override { return nullptr; }
    IAmazonExtensions* amazon() override { return type_ == StoreType::AmazonAppStore ? this : nullptr; }
    std::string amazonUserId() const override { return "amazon-user"; }

    void RestoreTransactions(std::function<void(bool)> callback) override { callback(true); }
    // Compares transaction ids, so one delivery at a time can be deferred. With `deferred` empty,
    // a product without a transaction id would match as well; deliveries therefore carry one.
    bool IsPurchasedProductDeferred(const Product& product) const override { return deferred == product.transactionId; }
    void SetDeferredPurchaseListener(std::function<void(const std::shared_ptr<Product>&)> listener) override {
        deferredListener = std::move(listener);
    }
    // The listener is dropped, so a history query stays unanswered in these tests.
    void QueryPurchaseHistoryAsync(const std::string&,
                                   std::function<void(int, const std::vector<PurchaseHistoryRecord>&)>) override {}

    // A delivery of the product with this transaction.
    std::shared_ptr<Product> Delivered(const std::string& id, const std::string& transactionId) {
        // Changes and returns the store's own product, not a copy: the transaction id stays on it
        // until the next delivery. The id must be in the catalogue, as a null product is not
        // caught here.
        auto product = WithId(id);
        product->transactionId = transactionId;
        return product;
    }

    int starts = 0;
    std::vector<std::string> bought;
    std::vector<std::string> confirmed;
    std::string deferred;
    std::function<void(const std::shared_ptr<Product>&)> deferredListener;

private:
    StoreType type_;
    // Weak, so that the store does not keep the manager alive.
    std::weak_ptr<IStoreListener> listener_;
    std::vector<std::shared_ptr<Product>> products_;
};

class StorePathsTest : public ::testing::Test {
protected:
    StorePathsTest() {
        InstallDevice();
        general::TargetSettings::UseApplication(&Application());
        // The settings member is already built when this body runs. The destructor takes the
        // pointer back before the member goes, so nothing process-wide is left pointing at a dead
        // store.
        general::CustomPlayerPrefs::UseStore(&settings);
        platform::ReachabilityHandler::Instance().SetNetworkStatus(platform::NetworkStatus::ReachableViaWiFi);
    }
    ~StorePathsTest() override {
        PurchasingPlatform::Install(nullptr);
        general::CustomPlayerPrefs::UseStore(nullptr);
    }

    // The service is installed before the manager is initialised, since that is where the manager
    // finds it. Afterwards the manager is still waiting: a test that needs it ready calls
    // store->Answer() itself.
    void Start(StoreType type, std::vector<StoreItemSettings> catalogue = SmallCatalogue()) {
        store = std::make_shared<ScriptedStore>(type);
        PurchasingPlatform::Install(store);
        storeSettings = std::make_shared<StoreSettings>();
        storeSettings->SetStoreItemsSettings(std::move(catalogue));
        const auto error =
            manager->Initialize(storeSettings, std::make_shared<FixedAdvertisingId>(), nullptr, nullptr, nullptr);
        ASSERT_FALSE(error) << *error;
    }
    void SchedulerFrame() {
        static_cast<general::Scheduler&>(*general::Scheduler::Instance()).FrameStep(1.0f / 60, 1.0f / 60);
    }
    // The default "none" tells a key that was never set from one that holds an empty text.
    static std::string DataState(std::string_view key) {
        return general::DataStateService::Instance()->Get<std::string>(key, std::string("none"));
    }

    // Declared before the settings, which open in this folder as they are constructed.
    testsupport::ContentFolder folder;
    engine::storage::SettingsStore settings = engine::storage::SettingsStore::Open(folder.root());
    std::shared_ptr<ScriptedStore> store;
    std::shared_ptr<StoreSettings> storeSettings;
    std::shared_ptr<StoreManager> manager = std::make_shared<StoreManager>();
};

TEST_F(StorePathsTest, OfflineTheStoreStartsAtTheFirstReachableStatusAndOnlyOnce) {
    auto& reachability = platform::ReachabilityHandler::Instance();
    // The fixture begins online, so the network has to be taken away before Start.
    reachability.SetNetworkStatus(platform::NetworkStatus::NotReachable);
    Start(StoreType::GooglePlay);
    SchedulerFrame();
    EXPECT_EQ(store->starts, 0);
    // Reachable, lost and reachable again: the second reachable status must not start the store a
    // second time, and the further frames must not either.
    reachability.SetNetworkStatus(platform::NetworkStatus::ReachableViaWwan);
    reachability.SetNetworkStatus(platform::NetworkStatus::NotReachable);
    reachability.SetNetworkStatus(platform::NetworkStatus::ReachableViaWiFi);
    SchedulerFrame();
    SchedulerFrame();
    EXPECT_EQ(store->starts, 1);
    store->Answer();
    // A repeated Initialize comes back with an error text, where a successful one returns an empty
    // optional.
    EXPECT_EQ(manager->Initialize(storeSettings, std::make_shared<FixedAdvertisingId>(), nullptr, nullptr, nullptr),
              "StoreManager: StoreManager is already initialized.");
}

TEST_F(StorePathsTest, ADeferredPurchaseKeepsItsPlacementForTheLaterDeliveryAsThePlayersOwn) {
    Start(StoreType::GooglePlay);
    store->Answer();
    std::vector<std::shared_ptr<iap::IPurchaseItemResult>> heard;
    manager->PurchaseItem(
        "coins_pack_1",
        [&heard](const auto& result) {
            heard.push_back(result);
            return true;
        },
        "bank", nullptr);
    // The request has reached the service and no outcome was given, so the purchase is now the one
    // waiting.
    ASSERT_EQ(store->bought, (std::vector<std::string>{"coins_pack_1"}));

    // Announced as deferred: the waiting operation ends with that state and the transaction keeps the placement.
    store->deferred = "t-9";
    EXPECT_EQ(store->listener().ProcessPurchase(store->Delivered("coins_pack_1", "t-9")),
              PurchaseProcessingResult::Pending);
    store->deferredListener(store->Delivered("coins_pack_1", "t-9"));
    SchedulerFrame();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0]->resultCode(), PurchaseItemResultCode::DeferredPrePurchased);
    // The placement is saved in the settings under the transaction id, because the payment may
    // come long after this operation has ended.
    EXPECT_EQ(general::CustomPlayerPrefs::GetString("t-9"), "bank");
    EXPECT_TRUE(manager->canStartExclusiveOperation());

    // Paid later, with no purchase waiting: the player's own purchase, at the placement it was started from.
    store->deferred.clear();
    int handled = 0;
    auto connection = manager->purchaseComplete().Connect([&handled](const auto& result) {
        EXPECT_EQ(result->transactionState(), PurchaseTransactionState::Purchased);
        return ++handled, true;
    });
    // The same transaction, no longer deferred. The handler returns true, so the store is told
    // Complete. The state is Purchased and not RePurchased, which is what the delivery "c-1" in
    // the next test gets, having no saved placement.
    EXPECT_EQ(store->listener().ProcessPurchase(store->Delivered("coins_pack_1", "t-9")),
              PurchaseProcessingResult::Complete);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(DataState(StoreManager::PlacementKey), "bank");
    // The saved placement is used up by the delivery and its entry is removed.
    EXPECT_FALSE(general::CustomPlayerPrefs::HasKey("t-9"));
}

TEST_F(StorePathsTest, WithNobodyWaitingAnUnhandledSubscriptionIsFinishedAndAConsumableIsKept) {
    Start(StoreType::GooglePlay);
    store->Answer();
    // No handler is connected, so both deliveries go unhandled. The subscription is finished all
    // the same, while the consumable stays Pending and is listed, so that its reward can still be
    // given.
    EXPECT_EQ(store->listener().ProcessPurchase(store->Delivered("diamondweekly", "s-1")),
              PurchaseProcessingResult::Complete);
    EXPECT_EQ(store->listener().ProcessPurchase(store->Delivered("coins_pack_1", "c-1")),
              PurchaseProcessingResult::Pending);
    ASSERT_EQ(manager->pendingPurchases().size(), 1u);
    EXPECT_EQ(manager->pendingPurchases()[0]->transactionState(), PurchaseTransactionState::RePurchased);
}

TEST_F(StorePathsTest, AHandlerThatThrowsIsReportedWithTheProductAfterTheOperationEnded) {
    Start(StoreType::GooglePlay);
    store->Answer();
    auto connection =
        manager->purchaseComplete().Connect([](const auto&) -> bool { throw std::runtime_error("boom"); });
    // Without a callback of its own, the outcome goes to the connected handler, whose exception
    // passes through the manager to whoever called ProcessPurchase.
    manager->PurchaseItem("coins_pack_1", nullptr, {}, nullptr);
    try {
        store->listener().ProcessPurchase(store->Delivered("coins_pack_1", "c-2"));
        ADD_FAILURE() << "the handler's error is carried out";
    } catch (const std::exception& error) {
        // rfind from position 0 succeeds only for a prefix, so the text after it is left open.
        EXPECT_EQ(std::string(error.what())
                      .rfind("Got an exception when trying to calculate rewards for \"coins_pack_1\"!", 0),
                  0u)
            << error.what();
    }
    // The operation is over in spite of the exception. Were it still marked as running, later
    // purchases would be refused.
    EXPECT_TRUE(manager->canStartExclusiveOperation());
}

TEST_F(StorePathsTest, OnAmazonAParentProductIsBoughtWhenTheSettingsSaySoAndRestoreEndsAtOnce) {
    StoreItemSettings weekly = Item("diamondweekly", ProductType::Subscription);
    weekly.storeSpecificIds = {{StoreType::AmazonAppStore, "", "diamond", false}};
    Start(StoreType::AmazonAppStore, {weekly});
    store->Answer();
    manager->PurchaseItem("diamondweekly", nullptr, {}, nullptr);
    // Ends the first purchase, as the second would be refused while it runs.
    store->listener().OnPurchaseFailed(store->WithId("diamondweekly"), PurchaseFailureReason::UserCancelled);
    // Changed after the manager was initialised and still obeyed: the setting is looked at when a
    // purchase starts. The same item is first bought as "diamondweekly" and then through its
    // parent "diamond", under the full store id.
    storeSettings->SetShouldPurchaseParentProduct(true);
    manager->PurchaseItem("diamondweekly", nullptr, {}, nullptr);
    EXPECT_EQ(store->bought, (std::vector<std::string>{"diamondweekly", "com.studio.brakkon.iap.diamond"}));
    // The failure names the item's own product, though its parent was bought, and it frees the
    // manager for the restore.
    store->listener().OnPurchaseFailed(store->WithId("diamondweekly"), PurchaseFailureReason::UserCancelled);

    std::shared_ptr<iap::IRestorePurchasesResult> restored;
    manager->RestorePurchases([&restored](const auto& result) { restored = result; });
    // No frame has run since the call, so the result came before RestorePurchases returned. It is
    // a success with no items.
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored->isSucceeded());
    EXPECT_TRUE(restored->storeItems().empty());
}

}  // namespace
}  // namespace modules::store::testing

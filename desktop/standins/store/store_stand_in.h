#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/standins/store/store_ledger.h"
#include "engine/base/handle.h"
#include "modules/advertising/store/purchasing.h"
#include "modules/framework/abstraction/module_records.h"

namespace modules::store {
class StoreSettings;
}

namespace desktop::standins {

class DialogLayer;

// What the test store sells a product for: a price, and for a subscription how long each period lasts and how many
// free days come before the first for a player who never had it.
struct StoreStandInProduct {
    double price = 0;
    modules::general::abstraction::SubscriptionType period = modules::general::abstraction::SubscriptionType::None;
    std::int32_t freeTrialDays = 0;
};

// How the test store answers a purchase: with its dialog, which says that nothing is charged, or at once.
enum class StoreAnswer { Dialog, Approve, Cancel, Fail };

// The two moments of a purchase at which a test may stop the game: once the store has recorded the payment, before
// the game hears of it; and once the game has said it gave the purchase, before the store records that.
enum class StorePoint { AfterPayment, AfterGrant };

// The desktop's in-app purchase service. It sells the whole catalogue at the catalogue's prices, charges nothing,
// and keeps what was bought in its ledger, which serves restores, subscription terms by the true time and the
// redelivery, at the next start, of purchases that the game has not confirmed. A subscription starts with its free
// days for a player who never had it, or else with a paid period, and renews by itself a period at a time, as the
// game's offers say. It answers each request once, on the main thread, when the frame next drains the main thread's
// queue.
class StoreStandIn final : public modules::store::IPurchasingModule,
                           public modules::store::IStoreController,
                           public modules::store::IExtensionProvider,
                           public modules::store::IGooglePlayStoreExtensions,
                           public engine::Trackable,
                           public std::enable_shared_from_this<StoreStandIn> {
public:
    static constexpr const char* DialogTitle = "Test purchase";
    static constexpr const char* DialogMessage = "This is a test purchase: no money is charged.";
    static constexpr const char* BuyLabel = "Buy";
    static constexpr const char* CancelLabel = "Cancel";

    // `trueTime` dates purchases and ends subscriptions; `dialogs` may be none, and then purchases are approved.
    StoreStandIn(const std::filesystem::path& dataFolder, DialogLayer* dialogs,
                 std::function<modules::general::DateTime()> trueTime,
                 std::map<std::string, StoreStandInProduct> catalogue);

    // From now on; without a dialog layer `Dialog` approves.
    void SetAnswer(StoreAnswer answer) {
        answer_ = answer == StoreAnswer::Dialog && !dialogs_ ? StoreAnswer::Approve : answer;
    }
    StoreAnswer answer() const { return answer_; }
    // Calls `interruption` when a purchase reaches that point; a test ends the process there, as a kill would.
    void InterruptAt(StorePoint point, std::function<void()> interruption) {
        interruptionPoint_ = point;
        interruption_ = std::move(interruption);
    }
    const StoreLedger& ledger() const { return ledger_; }
    // When a subscription in the ledger ends as the store tells it now: with the term that runs at the true time.
    std::int64_t ExpiryNow(const LedgerPurchase& purchase) const { return purchase.ExpiryAt(NowMilliseconds()); }

    // The one installed as the platform's purchase service, if any.
    static std::shared_ptr<StoreStandIn> Installed();
    // The prices and periods of the catalogue's items, by identifier.
    static std::map<std::string, StoreStandInProduct> CatalogueOf(const modules::store::StoreSettings& settings);

    modules::store::StoreType storeType() const override { return modules::store::StoreType::GooglePlay; }
    void Initialize(std::weak_ptr<modules::store::IStoreListener> listener,
                    const modules::store::ConfigurationBuilder& configuration) override;

    std::vector<std::shared_ptr<modules::store::Product>> products() const override;
    std::shared_ptr<modules::store::Product> WithId(const std::string& id) const override;
    void InitiatePurchase(const std::shared_ptr<modules::store::Product>& product,
                          const std::string& developerPayload) override;
    void ConfirmPendingPurchase(const std::shared_ptr<modules::store::Product>& product) override;

    IGooglePlayStoreExtensions* googlePlay() override { return this; }
    modules::store::IAppleExtensions* apple() override { return nullptr; }
    modules::store::IAmazonExtensions* amazon() override { return nullptr; }

    void RestoreTransactions(std::function<void(bool)> callback) override;
    bool IsPurchasedProductDeferred(const modules::store::Product&) const override { return false; }
    void SetDeferredPurchaseListener(
        std::function<void(const std::shared_ptr<modules::store::Product>&)> listener) override {
        deferredListener_ = std::move(listener);
    }
    void QueryPurchaseHistoryAsync(
        const std::string& productType,
        std::function<void(int, const std::vector<modules::store::PurchaseHistoryRecord>&)> listener) override;

private:
    void AnswerLater(std::function<void()> work);
    void Approve(std::shared_ptr<modules::store::Product> product, std::string developerPayload);
    void Refuse(std::shared_ptr<modules::store::Product> product, modules::store::PurchaseFailureReason reason);
    // Tells the game of a delivery and finishes it at once when the game says it took care of it.
    void Deliver(const LedgerPurchase& purchase);
    void RefreshRecord(modules::store::Product& product) const;
    // How long each period of a bought subscription runs: a week unless the catalogue says otherwise.
    modules::general::abstraction::SubscriptionType PeriodOf(const std::string& productId) const;
    // The free days that a purchase of the product would start with now: the catalogue's, unless the player had it.
    std::int32_t FreeDaysOf(const std::string& productId) const;
    void ReachPoint(StorePoint point) const;
    std::int64_t NowMilliseconds() const;

    StoreLedger ledger_;
    DialogLayer* dialogs_;
    std::function<modules::general::DateTime()> trueTime_;
    std::map<std::string, StoreStandInProduct> catalogue_;
    StoreAnswer answer_;
    std::weak_ptr<modules::store::IStoreListener> listener_;
    std::vector<std::shared_ptr<modules::store::Product>> products_;
    std::function<void(const std::shared_ptr<modules::store::Product>&)> deferredListener_;
    std::optional<StorePoint> interruptionPoint_;
    std::function<void()> interruption_;
};

}  // namespace desktop::standins

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "modules/advertising/store/purchasing.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"

namespace modules::store {

namespace iap = general::abstraction::in_app_purchase;

// Whether the player has ever bought an item, which the store's current purchases cannot tell: the store manager
// asks it before offering a subscription's free trial.
class IPurchaseHistoryHelper {
public:
    virtual ~IPurchaseHistoryHelper() = default;
    virtual void Initialize(IExtensionProvider& extensions) = 0;
    virtual bool WasItemPurchased(const iap::IStoreItem& storeItem) = 0;
};

// One entry of the billing library's purchase history.
class GooglePlayPurchaseHistoryRecord {
public:
    // Throws ArgumentError without a record.
    explicit GooglePlayPurchaseHistoryRecord(std::shared_ptr<const PurchaseHistoryRecord> javaObject);

    const std::vector<std::string>& products() const { return javaObject_->products; }
    const std::string& developerPayload() const { return javaObject_->developerPayload; }
    const std::string& originalJson() const { return javaObject_->originalJson; }
    const std::string& purchaseToken() const { return javaObject_->purchaseToken; }
    const std::string& signature() const { return javaObject_->signature; }
    general::DateTime purchaseDate() const;

private:
    std::shared_ptr<const PurchaseHistoryRecord> javaObject_;
};

// Hears one answer of the billing library's history query and hands its records on; an unsuccessful answer hands
// on an empty list.
class GooglePlayPurchaseHistoryResponseListener {
public:
    explicit GooglePlayPurchaseHistoryResponseListener(
        std::function<void(const std::vector<GooglePlayPurchaseHistoryRecord>&)> historyRecordsCallback)
        : historyRecordsCallback_(std::move(historyRecordsCallback)) {}

    void OnPurchaseHistoryResponse(int responseCode, const std::vector<PurchaseHistoryRecord>& records) const;

private:
    std::function<void(const std::vector<GooglePlayPurchaseHistoryRecord>&)> historyRecordsCallback_;
};

// The Google Play history: both of the billing library's queries (subscriptions, then one-time products) fill a
// table of product ids; the answers arrive on the library's thread, the questions come from the main thread.
class GooglePlayPurchaseHistoryHelper final : public IPurchaseHistoryHelper,
                                              public std::enable_shared_from_this<GooglePlayPurchaseHistoryHelper> {
public:
    void Initialize(IExtensionProvider& extensions) override;
    bool WasItemPurchased(const iap::IStoreItem& storeItem) override;
    void ProcessHistoryRecords(const std::vector<GooglePlayPurchaseHistoryRecord>& records);

private:
    std::mutex lock_;
    std::map<std::string, GooglePlayPurchaseHistoryRecord> purchaseHistoryRecords_;
};

// The Apple history: the application's receipt lists every in-app purchase.
class ApplePurchaseHistoryHelper final : public IPurchaseHistoryHelper {
public:
    void Initialize(IExtensionProvider& extensions) override;
    bool WasItemPurchased(const iap::IStoreItem& storeItem) override;

private:
    std::function<std::string()> getReceipt_;
    std::function<std::optional<AppleReceipt>(const std::string&)> parseReceipt_;
};

// The stores without a history: nothing was ever bought.
class DummyPurchaseHistoryHelper final : public IPurchaseHistoryHelper {
public:
    void Initialize(IExtensionProvider&) override {}
    bool WasItemPurchased(const iap::IStoreItem&) override { return false; }
};

}  // namespace modules::store

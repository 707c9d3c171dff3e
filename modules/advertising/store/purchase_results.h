#pragma once

#include <memory>
#include <set>
#include <string>

#include "modules/advertising/store/purchasing.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"

namespace modules::store {

namespace iap = general::abstraction::in_app_purchase;

// How one purchase ended: its code and message, the item, and the store's transaction with its state.
class PurchaseItemResult final : public iap::IPurchaseItemResult {
public:
    // A refusal or failure: no transaction.
    PurchaseItemResult(std::shared_ptr<iap::IStoreItem> item, iap::PurchaseItemResultCode code, std::string message);
    // A delivery by the store: Failed and DeferredPrePurchased states carry their own codes, any other is Ok.
    PurchaseItemResult(std::shared_ptr<iap::IStoreItem> item, const Product& product,
                       iap::PurchaseTransactionState state);

    iap::PurchaseItemResultCode resultCode() const override { return resultCode_; }
    std::string message() const override { return message_; }
    std::shared_ptr<iap::IStoreItem> storeItem() const override { return storeItem_; }
    std::string transactionId() const override { return transactionId_; }
    iap::PurchaseTransactionState transactionState() const override { return transactionState_; }
    bool isSucceeded() const override { return resultCode_ == iap::PurchaseItemResultCode::Ok; }

private:
    iap::PurchaseItemResultCode resultCode_;
    std::string message_;
    std::shared_ptr<iap::IStoreItem> storeItem_;
    std::string transactionId_;
    iap::PurchaseTransactionState transactionState_ = iap::PurchaseTransactionState::Failed;
};

// How one restore ended, with the items it brought back.
class RestorePurchasesResult final : public iap::IRestorePurchasesResult {
public:
    RestorePurchasesResult(iap::RestorePurchasesResultCode code, std::string message)
        : resultCode_(code), message_(std::move(message)) {}

    iap::RestorePurchasesResultCode resultCode() const override { return resultCode_; }
    std::string message() const override { return message_; }
    std::set<std::shared_ptr<iap::IStoreItem>> storeItems() const override { return storeItems_; }
    void SetStoreItems(std::set<std::shared_ptr<iap::IStoreItem>> items) { storeItems_ = std::move(items); }
    bool isSucceeded() const override { return resultCode_ == iap::RestorePurchasesResultCode::Ok; }

private:
    iap::RestorePurchasesResultCode resultCode_;
    std::string message_;
    std::set<std::shared_ptr<iap::IStoreItem>> storeItems_;
};

}  // namespace modules::store

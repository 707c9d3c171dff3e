#pragma once

#include <memory>
#include <string>

#include "modules/advertising/store/purchase_results.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"

namespace game {

// A purchase's end as a store with no back end of its own reports it: no transaction, and a success in every state
// but a failed one.
class PurchaseEditorItemResult final : public modules::general::abstraction::in_app_purchase::IPurchaseItemResult {
public:
    PurchaseEditorItemResult(std::shared_ptr<modules::general::abstraction::in_app_purchase::IStoreItem> storeItem,
                             modules::general::abstraction::in_app_purchase::PurchaseTransactionState transactionState,
                             std::string message);

    modules::general::abstraction::in_app_purchase::PurchaseItemResultCode resultCode() const override;
    std::string message() const override { return message_; }
    std::shared_ptr<modules::general::abstraction::in_app_purchase::IStoreItem> storeItem() const override {
        return storeItem_;
    }
    std::string transactionId() const override { return {}; }
    modules::general::abstraction::in_app_purchase::PurchaseTransactionState transactionState() const override {
        return transactionState_;
    }
    bool isSucceeded() const override;

private:
    std::shared_ptr<modules::general::abstraction::in_app_purchase::IStoreItem> storeItem_;
    modules::general::abstraction::in_app_purchase::PurchaseTransactionState transactionState_;
    std::string message_;
};

// A restore's end as a store with no back end reports it is the store's own restore result: the code and message it
// is given, and the restored items, none until they are set.
using RestoreEditorPurchasesResult = modules::store::RestorePurchasesResult;

}  // namespace game

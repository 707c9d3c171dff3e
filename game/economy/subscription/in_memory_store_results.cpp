/*
 * Derives a purchase's result code and its success from the transaction state given at
 * construction, so the three cannot disagree.
 */
#include "game/economy/subscription/in_memory_store_results.h"

#include <utility>

namespace game {

namespace iap = modules::general::abstraction::in_app_purchase;

PurchaseEditorItemResult::PurchaseEditorItemResult(std::shared_ptr<iap::IStoreItem> storeItem,
                                                   iap::PurchaseTransactionState transactionState, std::string message)
    : storeItem_(std::move(storeItem)), transactionState_(transactionState), message_(std::move(message)) {}

// Worked out on each call, not stored: a Restored state gives Ok, for example.
iap::PurchaseItemResultCode PurchaseEditorItemResult::resultCode() const {
    return transactionState_ == iap::PurchaseTransactionState::Failed ? iap::PurchaseItemResultCode::Failed
                                                                      : iap::PurchaseItemResultCode::Ok;
}

// Asks resultCode() so that the rule for failure lives in one place.
bool PurchaseEditorItemResult::isSucceeded() const { return resultCode() == iap::PurchaseItemResultCode::Ok; }

}  // namespace game

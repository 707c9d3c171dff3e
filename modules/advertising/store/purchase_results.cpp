/*
 * Builds a purchase result either from a refusal, whose code the caller gives, or from a store
 * delivery, whose code follows from the transaction state.
 */
#include "modules/advertising/store/purchase_results.h"

namespace modules::store {
namespace {

iap::PurchaseItemResultCode CodeOf(iap::PurchaseTransactionState state) {
    switch (state) {
        case iap::PurchaseTransactionState::Failed: return iap::PurchaseItemResultCode::Failed;
        case iap::PurchaseTransactionState::DeferredPrePurchased:
            return iap::PurchaseItemResultCode::DeferredPrePurchased;
        default: return iap::PurchaseItemResultCode::Ok;
    }
}

}  // namespace

// transactionState_ keeps its default, Failed, whatever code is given.
PurchaseItemResult::PurchaseItemResult(std::shared_ptr<iap::IStoreItem> item, iap::PurchaseItemResultCode code,
                                       std::string message)
    : resultCode_(code), message_(std::move(message)), storeItem_(std::move(item)) {}

// The transaction id is copied because the product holds only that of its latest delivery;
// message_ stays empty.
PurchaseItemResult::PurchaseItemResult(std::shared_ptr<iap::IStoreItem> item, const Product& product,
                                       iap::PurchaseTransactionState state)
    : resultCode_(CodeOf(state)),
      storeItem_(std::move(item)),
      transactionId_(product.transactionId),
      transactionState_(state) {}

}  // namespace modules::store

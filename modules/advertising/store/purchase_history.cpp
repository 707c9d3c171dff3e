/*
 * Answers whether an item was ever bought, with one helper per store. The Google helper sends its
 * queries in Initialize and collects the answers in a table as they arrive, so a question asked
 * earlier than the answer gets false. The Apple helper keeps no table and reads the receipt anew
 * for each question.
 */
#include "modules/advertising/store/purchase_history.h"

#include <algorithm>

#include "modules/framework/ioc/framework_errors.h"

namespace modules::store {

// The check here lets the accessors dereference the record without testing it.
GooglePlayPurchaseHistoryRecord::GooglePlayPurchaseHistoryRecord(
    std::shared_ptr<const PurchaseHistoryRecord> javaObject)
    : javaObject_(std::move(javaObject)) {
    if (!javaObject_) throw general::ArgumentError("Value cannot be null. (Parameter 'javaObject')");
}

general::DateTime GooglePlayPurchaseHistoryRecord::purchaseDate() const {
    return general::DateTime::FromUnixMilliseconds(javaObject_->purchaseTime);
}

void GooglePlayPurchaseHistoryResponseListener::OnPurchaseHistoryResponse(
    int responseCode, const std::vector<PurchaseHistoryRecord>& records) const {
    if (!historyRecordsCallback_) return;
    std::vector<GooglePlayPurchaseHistoryRecord> list;
    if (responseCode == 0) {
        for (const auto& record : records) {
            // Each record is copied, so the list does not depend on the caller's vector.
            list.emplace_back(std::make_shared<const PurchaseHistoryRecord>(record));
        }
    }
    historyRecordsCallback_(list);
}

void GooglePlayPurchaseHistoryHelper::Initialize(IExtensionProvider& extensions) {
    IGooglePlayStoreExtensions* billing = extensions.googlePlay();
    if (!billing) return;
    // An answer may arrive after the helper is gone; the weak pointer then fails to lock and the
    // records are dropped. The helper must be owned by a shared_ptr, or the pointer is empty from
    // the start.
    std::weak_ptr<GooglePlayPurchaseHistoryHelper> self = weak_from_this();
    for (const char* productType : {"subs", "inapp"}) {
        auto listener = std::make_shared<GooglePlayPurchaseHistoryResponseListener>(
            [self](const std::vector<GooglePlayPurchaseHistoryRecord>& records) {
                if (auto helper = self.lock()) helper->ProcessHistoryRecords(records);
            });
        billing->QueryPurchaseHistoryAsync(productType,
                                           [listener](int code, const std::vector<PurchaseHistoryRecord>& records) {
                                               listener->OnPurchaseHistoryResponse(code, records);
                                           });
    }
}

void GooglePlayPurchaseHistoryHelper::ProcessHistoryRecords(
    const std::vector<GooglePlayPurchaseHistoryRecord>& records) {
    // Guards the table against a question asked while an answer is being stored.
    std::lock_guard guard(lock_);
    for (const auto& record : records) {
        // A product named again keeps its first record.
        for (const auto& product : record.products()) purchaseHistoryRecords_.emplace(product, record);
    }
}

bool GooglePlayPurchaseHistoryHelper::WasItemPurchased(const iap::IStoreItem& storeItem) {
    std::lock_guard guard(lock_);
    return purchaseHistoryRecords_.contains(storeItem.productId());
}

void ApplePurchaseHistoryHelper::Initialize(IExtensionProvider& extensions) {
    IAppleExtensions* apple = extensions.apple();
    if (!apple) return;
    // Both functions hold the plain extension pointer, so the extension must outlive this helper.
    getReceipt_ = [apple] { return apple->GetTransactionReceipt(); };
    parseReceipt_ = [apple](const std::string& base64) { return apple->ParseReceipt(base64); };
}

// Before Initialize, without the Apple extension or with a receipt that does not parse, the item
// counts as never bought.
bool ApplePurchaseHistoryHelper::WasItemPurchased(const iap::IStoreItem& storeItem) {
    if (!getReceipt_ || !parseReceipt_) return false;
    const auto receipt = parseReceipt_(getReceipt_());
    if (!receipt) return false;
    const auto& ids = receipt->inAppPurchaseProductIds;
    return std::find(ids.begin(), ids.end(), storeItem.productId()) != ids.end();
}

}  // namespace modules::store

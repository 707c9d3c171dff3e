/*
 * Reads product data from the store and settles the purchases it still holds. The price and
 * currency getters go through FindStoreItem, which fetches the store anew on each call, so nothing
 * about a product is cached here. Pending purchases pass through the purchase repository's
 * Deliver, the same path a live purchase takes, and then mark the item in the items repository.
 */
#include "game/economy/shop/shop_service.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "game/economy/shop/purchase_actions.h"
#include "game/model/contexts.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"

namespace game {

namespace iap = modules::general::abstraction::in_app_purchase;

namespace {

// Null when there is no store, so callers test the result before reading it.
std::shared_ptr<iap::IStoreItem> FindStoreItem(std::string_view productId) {
    const std::shared_ptr<iap::IStoreManager> store = modules::general::Services::StoreManager();
    return store ? store->GetStoreItem(std::string(productId)) : nullptr;
}

// Digits with at most one decimal point and at least one digit; nothing else.
bool IsPlainNumber(const std::string& text) {
    // The digit flag turns away "" and ".", on which std::stof would throw.
    bool point = false;
    bool digit = false;
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

}  // namespace

ShopService::ShopService(Contexts& contexts, PrefsService& prefsService, InternetService& internetService)
    : Service(contexts),
      itemsRepository_(contexts, prefsService, internetService),
      purchaseRepository_(contexts, prefsService) {}

ShopService::~ShopService() = default;

void ShopService::ProcessPendingPurchases(Services& services) {
    const std::shared_ptr<iap::IStoreManager> store = modules::general::Services::StoreManager();
    if (!store) return;
    PurchaseActions actions(contexts_, services);
    // A purchase recorded earlier also gets true from Deliver, so it is marked and confirmed
    // without giving anything again. One that could not be written stays unconfirmed, and the loop
    // goes on to the next.
    for (const auto& pending : store->pendingPurchases()) {
        // Told only once what it gives is on the disk: a kill before then delivers it again rather than never.
        if (!purchaseRepository_.Deliver(pending, actions)) continue;
        // After the offer's removal, which clears its purchased flag.
        if (const auto item = pending->storeItem()) itemsRepository_.SetPurchased(item->productId());
        store->ConfirmPendingPurchase(pending);
    }
}

std::string ShopService::RealPriceStringValue(std::string_view productId) const {
    const auto item = FindStoreItem(productId);
    return item ? item->realPrice() : std::string();
}

float ShopService::RealPriceForProduct(std::string_view productId) const {
    return ParseRealPrice(RealPriceStringValue(productId));
}

// " 129,99" becomes "129.99" and gives 129.99, while "1.299,00" becomes "1.299.00", whose second
// point makes it 0. A currency sign gives 0 too.
float ShopService::ParseRealPrice(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    std::erase_if(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    if (!IsPlainNumber(text)) return 0.0f;
    return std::stof(text);
}

std::string ShopService::CurrencyCodeForProduct(std::string_view productId) const {
    const auto item = FindStoreItem(productId);
    return item ? item->currencyCode() : std::string();
}

}  // namespace game

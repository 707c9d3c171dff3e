#pragma once

#include <string>
#include <string_view>

#include "game/core/service.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_purchase_repository.h"

namespace game {

class InternetService;
class PrefsService;
class Services;

// The shop's link to the store: its catalogue of products and the prices the store reports for them, also for the
// purchase reports of analytics.
class ShopService : public Service {
public:
    ShopService(Contexts& contexts, PrefsService& prefsService, InternetService& internetService);
    ~ShopService() override;

    ShopItemsRepository& itemsRepository() { return itemsRepository_; }
    const ShopItemsRepository& itemsRepository() const { return itemsRepository_; }
    ShopPurchaseRepository& purchaseRepository() { return purchaseRepository_; }

    // Settles the purchases that the store still holds from an earlier run: each gives what it gives, unless it was
    // given before its run ended, is marked bought, and only then is confirmed to the store.
    void ProcessPendingPurchases(Services& services);

    // The store's plain price text of a product ("129.99"); empty when the store has no such product.
    std::string RealPriceStringValue(std::string_view productId) const;
    // That text as a number, a comma read as the decimal point; 0 when it is not a plain number.
    float RealPriceForProduct(std::string_view productId) const;
    // The store's currency code of a product; empty when the store has no such product.
    std::string CurrencyCodeForProduct(std::string_view productId) const;

    // A store's plain price text as a number: a comma is the decimal point and blanks are dropped; 0 for anything
    // but digits with at most one point.
    static float ParseRealPrice(std::string text);

private:
    ShopItemsRepository itemsRepository_;
    ShopPurchaseRepository purchaseRepository_;
};

}  // namespace game

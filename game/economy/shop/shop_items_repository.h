#pragma once

#include <string>
#include <string_view>

namespace game {

class PrefsService;

// The shop's catalogue of store products: it turns the shop item ids of the configuration into store product ids
// and back, and keeps one purchased flag per product on this device.
class ShopItemsRepository {
public:
    static constexpr std::string_view PurchasedPrefix = "purchased_";
    static constexpr float MaxTimeout = 20.0f;

    explicit ShopItemsRepository(PrefsService& prefsService);

    // The application identifier followed by ".iap.", as the store builds its own product ids.
    static std::string IapPrefix();
    static std::string GetProductId(std::string_view shopItemId);
    // The product id without the prefix, wherever it occurs.
    static std::string GetShopItemId(std::string_view productId);

    bool IsPurchased(std::string_view productId) const;
    void SetPurchased(std::string_view productId);
    void DeleteSavedPrefsPurchased(std::string_view productId);

private:
    PrefsService& prefsService_;
};

}  // namespace game

#include "game/economy/shop/shop_items_repository.h"

#include "game/core/prefs/prefs_service.h"
#include "modules/advertising/store/store_utilities.h"

namespace game {

namespace {

std::string PurchasedKey(std::string_view productId) {
    return std::string(ShopItemsRepository::PurchasedPrefix) + std::string(productId);
}

}  // namespace

ShopItemsRepository::ShopItemsRepository(PrefsService& prefsService) : prefsService_(prefsService) {}

std::string ShopItemsRepository::IapPrefix() { return modules::store::StoreUtilities::ProductIdPrefix(); }

std::string ShopItemsRepository::GetProductId(std::string_view shopItemId) {
    return IapPrefix() + std::string(shopItemId);
}

std::string ShopItemsRepository::GetShopItemId(std::string_view productId) {
    const std::string prefix = IapPrefix();
    std::string shopItemId(productId);
    if (prefix.empty()) return shopItemId;
    for (std::size_t at = shopItemId.find(prefix); at != std::string::npos; at = shopItemId.find(prefix, at)) {
        shopItemId.erase(at, prefix.size());
    }
    return shopItemId;
}

bool ShopItemsRepository::IsPurchased(std::string_view productId) const {
    return prefsService_.GetBool(PurchasedKey(productId), false);
}

void ShopItemsRepository::SetPurchased(std::string_view productId) {
    prefsService_.SetBool(PurchasedKey(productId), true);
}

void ShopItemsRepository::DeleteSavedPrefsPurchased(std::string_view productId) {
    prefsService_.DeleteKey(PurchasedKey(productId));
}

}  // namespace game

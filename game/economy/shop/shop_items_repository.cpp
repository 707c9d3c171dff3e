#include "game/economy/shop/shop_items_repository.h"

#include "game/core/prefs/prefs_service.h"
#include "game/data/shop/shop_product_ids.h"

namespace game {

namespace {

std::string PurchasedKey(std::string_view productId) {
    return std::string(ShopItemsRepository::PurchasedPrefix) + std::string(productId);
}

}  // namespace

ShopItemsRepository::ShopItemsRepository(PrefsService& prefsService) : prefsService_(prefsService) {}

std::string ShopItemsRepository::IapPrefix() { return ShopProductIds::IapPrefix(); }

std::string ShopItemsRepository::GetProductId(std::string_view shopItemId) {
    return ShopProductIds::GetProductId(shopItemId);
}

std::string ShopItemsRepository::GetShopItemId(std::string_view productId) {
    return ShopProductIds::GetShopItemId(productId);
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

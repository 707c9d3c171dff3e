/*
 * Converts between shop item ids and store product ids by adding or removing the store's prefix.
 */
#include "game/data/shop/shop_product_ids.h"

#include "modules/advertising/store/store_utilities.h"

namespace game {

std::string ShopProductIds::IapPrefix() { return modules::store::StoreUtilities::ProductIdPrefix(); }

std::string ShopProductIds::GetProductId(std::string_view shopItemId) { return IapPrefix() + std::string(shopItemId); }

std::string ShopProductIds::GetShopItemId(std::string_view productId) {
    const std::string prefix = IapPrefix();
    std::string shopItemId(productId);
    // An empty prefix is found at every position and erasing it removes nothing, so the loop below
    // would never end.
    if (prefix.empty()) return shopItemId;
    for (std::size_t at = shopItemId.find(prefix); at != std::string::npos; at = shopItemId.find(prefix, at)) {
        shopItemId.erase(at, prefix.size());
    }
    return shopItemId;
}

}  // namespace game

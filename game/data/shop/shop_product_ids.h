#pragma once

#include <string>
#include <string_view>

namespace game {

// A store product id is the application identifier, ".iap." and the shop item id of the configuration, as the store
// builds its own ids.
class ShopProductIds {
public:
    static std::string IapPrefix();
    static std::string GetProductId(std::string_view shopItemId);
    // The product id with the prefix taken out wherever it occurs.
    static std::string GetShopItemId(std::string_view productId);
};

}  // namespace game

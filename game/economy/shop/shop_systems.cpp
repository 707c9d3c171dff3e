#include "game/economy/shop/shop_systems.h"

#include "game/economy/shop/price_string_update_system.h"
#include "game/economy/shop/purchase_request_reactive_system.h"
#include "game/model/shop.h"

namespace game {

ShopSystems::ShopSystems(Contexts& contexts, Services& services) : Feature("ShopSystems") {
    Add<PurchaseRequestReactiveSystem>(contexts, services);
    Add<PriceStringUpdateSystem>(contexts, services);
}

}  // namespace game

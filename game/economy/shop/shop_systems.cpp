/*
 * Registers the shop's request and price systems, built here from the contexts and services,
 * followed by a feedback system that the caller builds.
 */
#include "game/economy/shop/shop_systems.h"

#include <utility>

#include "game/economy/shop/price_string_update_system.h"
#include "game/economy/shop/purchase_request_reactive_system.h"
#include "game/model/shop.h"

namespace game {

ShopSystems::ShopSystems(Contexts& contexts, Services& services,
                         std::unique_ptr<engine::ecs::System> offerPurchaseFeedback)
    : Feature("ShopSystems") {
    Add<PurchaseRequestReactiveSystem>(contexts, services);
    Add<PriceStringUpdateSystem>(contexts, services);
    // Ownership passes to the feature, leaving the caller's pointer empty.
    Add(std::move(offerPurchaseFeedback));
}

}  // namespace game

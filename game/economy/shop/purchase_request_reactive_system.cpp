/*
 * Passes newly requested shop entities on to the purchase repository, which starts the buying by
 * product id. The collector gathers entities as the request is added, Filter drops the unfit ones
 * and Execute handles the rest.
 */
#include "game/economy/shop/purchase_request_reactive_system.h"

#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/economy/shop/shop_purchase_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"

namespace game {

PurchaseRequestReactiveSystem::PurchaseRequestReactiveSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(contexts.shop->CreateCollector({ShopMatcher::PurchaseRequested().Added()})),
      services_(services),
      purchaseRepository_(RequiredService(services.shopService(), "purchases", "shop service").purchaseRepository()) {}

// An entity may have changed since it was collected, and Execute reads its product id without a
// check.
bool PurchaseRequestReactiveSystem::Filter(ShopEntity& entity) {
    return entity.hasProductId() && entity.isPurchaseRequested();
}

void PurchaseRequestReactiveSystem::Execute(std::span<const engine::ecs::Ref<ShopEntity>> entities) {
    for (const auto& entity : entities) purchaseRepository_.PurchaseProduct(entity->productId().value, services_);
}

}  // namespace game

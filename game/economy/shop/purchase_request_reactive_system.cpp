#include "game/economy/shop/purchase_request_reactive_system.h"

#include <stdexcept>

#include "game/core/services.h"
#include "game/economy/shop/shop_purchase_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"

namespace game {

namespace {

ShopPurchaseRepository& RepositoryOf(Services& services) {
    if (services.shopService() == nullptr) throw std::logic_error("Purchases need the shop service");
    return services.shopService()->purchaseRepository();
}

}  // namespace

PurchaseRequestReactiveSystem::PurchaseRequestReactiveSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(contexts.shop->CreateCollector({ShopMatcher::PurchaseRequested().Added()})),
      services_(services),
      purchaseRepository_(RepositoryOf(services)) {}

bool PurchaseRequestReactiveSystem::Filter(ShopEntity& entity) {
    return entity.hasProductId() && entity.isPurchaseRequested();
}

void PurchaseRequestReactiveSystem::Execute(std::span<const engine::ecs::Ref<ShopEntity>> entities) {
    for (const auto& entity : entities) purchaseRepository_.PurchaseProduct(entity->productId().value, services_);
}

}  // namespace game

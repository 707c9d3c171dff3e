/*
 * Strips both purchase result components from the shop entities at cleanup, so that no outcome
 * outlives the frame that showed it.
 */
#include "game/economy/shop/purchase_components_cleanup_system.h"

#include <vector>

#include "game/model/contexts.h"
#include "game/model/shop.h"

namespace game {

PurchaseComponentsCleanupSystem::PurchaseComponentsCleanupSystem(Contexts& contexts, Services&)
    : PurchaseComponentsCleanupSystem(contexts) {}

PurchaseComponentsCleanupSystem::PurchaseComponentsCleanupSystem(Contexts& contexts)
    : purchased_(contexts.shop->GetGroup(
          engine::ecs::Matcher::AnyOf({ShopMatcher::PurchaseInfo(), ShopMatcher::PurchaseTransactionState()}))) {}

void PurchaseComponentsCleanupSystem::Cleanup() {
    // The loop walks a filled buffer, since removing the components takes entities out of the
    // group.
    std::vector<engine::ecs::Ref<ShopEntity>> buffer;
    for (const auto& entity : purchased_.GetEntities(buffer)) {
        // The group matches either component, so each is checked before its removal.
        if (entity->hasPurchaseInfo()) entity->RemovePurchaseInfo();
        if (entity->hasPurchaseTransactionState()) entity->RemovePurchaseTransactionState();
    }
}

}  // namespace game

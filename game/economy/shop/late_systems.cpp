/*
 * Fills the feature with a single system, PurchaseComponentsCleanupSystem, built from the same
 * contexts and services.
 */
#include "game/economy/shop/late_systems.h"

#include "game/economy/shop/purchase_components_cleanup_system.h"

namespace game {

LateSystems::LateSystems(Contexts& contexts, Services& services) : Feature("LateSystems") {
    Add<PurchaseComponentsCleanupSystem>(contexts, services);
}

}  // namespace game

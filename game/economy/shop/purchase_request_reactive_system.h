#pragma once

#include "engine/ecs/reactive_system.h"

namespace game {

class Contexts;
class Services;
class ShopEntity;
class ShopPurchaseRepository;

// Starts the store purchase of a shop entity's product as soon as the player asks to buy it.
class PurchaseRequestReactiveSystem final : public engine::ecs::ReactiveSystem<ShopEntity> {
public:
    PurchaseRequestReactiveSystem(Contexts& contexts, Services& services);

protected:
    bool Filter(ShopEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<ShopEntity>> entities) override;

private:
    Services& services_;
    ShopPurchaseRepository& purchaseRepository_;
};

}  // namespace game

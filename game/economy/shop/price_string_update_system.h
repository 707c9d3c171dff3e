#pragma once

#include "engine/ecs/reactive_system.h"

namespace game {

class Contexts;
class Services;
class ShopItemsRepository;

// Gives a shop or subscription entity the price text of its product as soon as it shows one, when the store has
// reported the price; an entity whose price is still loading gets it when the product arrives.
class PriceStringUpdateSystem final : public engine::ecs::MultiReactiveSystem {
public:
    PriceStringUpdateSystem(Contexts& contexts, Services& services);
    PriceStringUpdateSystem(Contexts& contexts, ShopItemsRepository& itemsRepository);

protected:
    bool Filter(engine::ecs::Entity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<engine::ecs::Entity>> entities) override;

private:
    ShopItemsRepository& itemsRepository_;
};

}  // namespace game

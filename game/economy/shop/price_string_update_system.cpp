/*
 * Adds price texts to entities that show a product. Two collectors, one per context, watch for a
 * ProductId; Filter keeps the entities that still lack a text, and Execute finds each one's
 * concrete type and has Price ask the repository.
 */
#include "game/economy/shop/price_string_update_system.h"

#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/economy/shop/shop_items_repository.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "game/model/subscription.h"

namespace game {

namespace {

// The collectors are pushed one by one because unique_ptr cannot be copied out of an initializer
// list.
std::vector<std::unique_ptr<engine::ecs::CollectorBase>> ProductCollectors(Contexts& contexts) {
    std::vector<std::unique_ptr<engine::ecs::CollectorBase>> collectors;
    collectors.push_back(contexts.shop->CreateCollector({ShopMatcher::ProductId().Added()}));
    collectors.push_back(contexts.subscription->CreateCollector({SubscriptionMatcher::ProductId().Added()}));
    return collectors;
}

// The same for an entity of either context that shows a product.
template <class Entity>
void Price(Entity& entity, ShopItemsRepository& items) {
    std::string price;
    // In any other state no text is added, not even an empty one, so the entity still counts as
    // unpriced for Filter.
    if (items.TryGetProductPrice(entity.productId().value, price) == ShopItemsRepository::ProductState::Available) {
        entity.AddPriceString(price);
    }
}

}  // namespace

PriceStringUpdateSystem::PriceStringUpdateSystem(Contexts& contexts, Services& services)
    : PriceStringUpdateSystem(contexts,
                              RequiredService(services.shopService(), "prices", "shop service").itemsRepository()) {}

PriceStringUpdateSystem::PriceStringUpdateSystem(Contexts& contexts, ShopItemsRepository& itemsRepository)
    : MultiReactiveSystem(ProductCollectors(contexts)), itemsRepository_(itemsRepository) {}

bool PriceStringUpdateSystem::Filter(engine::ecs::Entity& entity) {
    // Price only ever adds the component, so an entity that has a text already must be held back
    // here. The product is tested again because it may have been removed since the entity was
    // collected.
    if (auto* shop = dynamic_cast<ShopEntity*>(&entity)) return shop->hasProductId() && !shop->hasPriceString();
    if (auto* subscription = dynamic_cast<SubscriptionEntity*>(&entity)) {
        return subscription->hasProductId() && !subscription->hasPriceString();
    }
    return false;
}

void PriceStringUpdateSystem::Execute(std::span<const engine::ecs::Ref<engine::ecs::Entity>> entities) {
    for (const auto& entity : entities) {
        // Collected entities arrive as the base type, and the cast decides which context's
        // accessors Price is compiled against.
        if (auto* shop = dynamic_cast<ShopEntity*>(entity.get())) {
            Price(*shop, itemsRepository_);
        } else if (auto* subscription = dynamic_cast<SubscriptionEntity*>(entity.get())) {
            Price(*subscription, itemsRepository_);
        }
    }
}

}  // namespace game

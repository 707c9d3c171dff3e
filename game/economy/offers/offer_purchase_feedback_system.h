#pragma once

#include "engine/ecs/reactive_system.h"
#include "game/model/shop.h"

namespace game {

class Contexts;
class Services;

// What the player sees of an offer bought or given back by a restore: the till's sound and a light buzz, the offer
// gone from the shop when it is bought for good, and for a restored starter pack a message, with its car back in the
// garage's list when the garage is open.
class OfferPurchaseFeedbackSystem final : public engine::ecs::ReactiveSystem<ShopEntity> {
public:
    static constexpr const char* RestoredMessage = "Your Starter Pack purchase is restored!";

    OfferPurchaseFeedbackSystem(Contexts& contexts, Services& services);

protected:
    bool Filter(ShopEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<ShopEntity>> entities) override;

private:
    void ShowRestoredStarterPack(const struct OfferInfo& offer);
    void DestroyCells(ShopEntity& cell, bool isStarterPack);

    Contexts& contexts_;
    Services& services_;
    engine::ecs::Group<ShopEntity>& offerCells_;
};

}  // namespace game

#pragma once

#include "engine/ecs/systems.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class Contexts;
class Services;
class ShopEntity;

// A purchase's outcome stays on the shop entity that asked for it for exactly one frame: the views and the offer
// feedback see it, and at the frame's end it goes.
class PurchaseComponentsCleanupSystem final : public engine::ecs::System {
public:
    PurchaseComponentsCleanupSystem(Contexts& contexts, Services& services);
    explicit PurchaseComponentsCleanupSystem(Contexts& contexts);

    void Cleanup() override;

private:
    engine::ecs::Group<ShopEntity>& purchased_;
};

}  // namespace game

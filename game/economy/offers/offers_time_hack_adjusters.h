#pragma once

#include <cstdint>
#include <vector>

#include "engine/ecs/ref.h"
#include "game/core/time/time_validation_service.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class Contexts;
class OffersService;
class ProposalEntity;
class ShopEntity;

// The offer proposal runs until the end that the offers service keeps for its product.
class ProposalTimeHackAdjuster final : public ITimeHackAdjuster {
public:
    ProposalTimeHackAdjuster(Contexts& contexts, OffersService& offersService);

    void Adjust(std::int64_t serverTimestamp) override;

private:
    engine::ecs::Group<ProposalEntity>& offerButtons_;
    OffersService& offersService_;
};

// The bank's offers run until the end that the offers service keeps for each; an offer without one is left alone.
class ShopOfferItemsTimeHackAdjuster final : public ITimeHackAdjuster {
public:
    ShopOfferItemsTimeHackAdjuster(Contexts& contexts, OffersService& offersService);

    void Adjust(std::int64_t serverTimestamp) override;

private:
    engine::ecs::Group<ShopEntity>& offerItems_;
    std::vector<engine::ecs::Ref<ShopEntity>> buffer_;
    OffersService& offersService_;
};

}  // namespace game

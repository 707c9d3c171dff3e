#include "game/core/time/time_hack_adjusters.h"

#include <vector>

#include "game/core/prefs/prefs_service.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"

namespace game {

using engine::ecs::Matcher;

struct ShopAdsAndFreeItemsTimeHackAdjuster::Group {
    engine::ecs::Group<ShopEntity>& entities;
    std::vector<Ref<ShopEntity>> buffer;
};

ShopAdsAndFreeItemsTimeHackAdjuster::ShopAdsAndFreeItemsTimeHackAdjuster(Contexts& contexts, PrefsService& prefsService)
    : freeItems_(std::make_unique<Group>(Group{
          contexts.shop->GetGroup(Matcher::AnyOf({ShopMatcher::CoinsForAds(), ShopMatcher::GemsForAds(),
                                                  ShopMatcher::ChestForFree(), ShopMatcher::CardForAds()})),
          {}})),
      prefsService_(prefsService) {}

ShopAdsAndFreeItemsTimeHackAdjuster::~ShopAdsAndFreeItemsTimeHackAdjuster() = default;

void ShopAdsAndFreeItemsTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    for (const auto& entity : freeItems_->entities.GetEntities(freeItems_->buffer)) {
        // An item that is several kinds at once keeps the cooldown of the first.
        const std::string_view key = entity->isCoinsForAds()    ? CoinsKey
                                     : entity->isGemsForAds()   ? GemsKey
                                     : entity->isChestForFree() ? ChestKey
                                                                : CardKey;
        CheckTimeRemaining(*entity, prefsService_.GetLong(key, 0), serverTimestamp);
    }
    freeItems_->buffer.clear();
}

}  // namespace game

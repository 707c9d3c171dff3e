/*
 * Collects the shop entities of four free kinds and passes each one's saved moment, with the
 * server's time, to CheckTimeRemaining.
 */
#include "game/economy/shop/shop_time_hack_adjuster.h"

#include <limits>

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"

namespace game {

using engine::ecs::Matcher;

ShopAdsAndFreeItemsTimeHackAdjuster::ShopAdsAndFreeItemsTimeHackAdjuster(Contexts& contexts, PrefsService& prefsService)
    : freeItems_(contexts.shop->GetGroup(Matcher::AnyOf({ShopMatcher::CoinsForAds(), ShopMatcher::GemsForAds(),
                                                         ShopMatcher::ChestForFree(), ShopMatcher::CardForAds()}))),
      prefsService_(prefsService) {}

// The last branch needs no test of its own: the group matches just these four kinds, so what is
// not coins, gems or a chest is a card.
void ShopAdsAndFreeItemsTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    for (const auto& entity : freeItems_.GetEntities(buffer_)) {
        // An item that is several kinds at once keeps the cooldown of the first.
        const std::string_view key = entity->isCoinsForAds()    ? CoinsKey
                                     : entity->isGemsForAds()   ? GemsKey
                                     : entity->isChestForFree() ? ChestKey
                                                                : CardKey;
        CheckTimeRemaining(*entity, ReadSavedMoment(prefsService_, key, 0, "Shop"), serverTimestamp);
    }
    // Drops the entity references between runs but keeps the vector's capacity for the next one.
    buffer_.clear();
}

}  // namespace game

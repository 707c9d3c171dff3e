/*
 * Hands out the subscription settings through a cache slot private to this file, and describes
 * their fields together with a rule on the store products.
 */
#include "game/data/other/subscription_data.h"

#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/data/garage/shells_storage_data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot subscriptionData;

}  // namespace

const SubscriptionData* Data::Subscription() { return Cached<SubscriptionData>(&Data::subscription, subscriptionData); }

void SubscriptionData::Describe(engine::TypeBuilder<SubscriptionData>& type) {
    type.Name("SubscriptionData")
        .Constructor<>()
        .Field("gemsPerDay", &SubscriptionData::gemsPerDay)
        .Field("shell", &SubscriptionData::shell)
        .Field("shopItemIds", &SubscriptionData::shopItemIds);
    // The ids tell which store products are the subscription, so with an empty list no product
    // would count as one. One id is enough to pass.
    type.Rule([](const SubscriptionData& data, engine::RuleSink& sink) {
        if (data.shopItemIds.empty()) sink.Fail("shopItemIds", "names no store product");
    });
}

}  // namespace game

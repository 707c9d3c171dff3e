#include "game/economy/subscription/subscription_popups.h"

#include <string>

#include "game/analytics/analytics_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/ui_systems.h"
#include "game/model/contexts.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"

namespace game {

using modules::general::abstraction::SubscriptionType;

namespace {

// The suffix of the template of a week or unlimited popup's one offer, after the popup's own template.
constexpr const char* kPriceLabelSuffix = "_price_label";
// "subsсription_view_type": its fifth letter is the Cyrillic es, as the store's reports spell it.
constexpr const char* kViewTypeParameter = "subs\u0441ription_view_type";

}  // namespace

std::optional<std::string> SubscriptionProductId(SubscriptionType type) {
    const auto store = modules::general::Services::StoreManager();
    if (!store) return std::nullopt;
    for (const auto& item : store->storeItems()) {
        if (item && item->isSubscription() && item->subscriptionType() == type) return item->productId();
    }
    return std::nullopt;
}

UiEntity& SubscriptionPopups::CreateSubscriptionWeekPopup(Contexts& contexts, AnalyticsService* analytics) {
    const std::string& path = AssetsPathPopups::Popups().at(PopupType::SubscriptionWeek).popup;
    UiEntity& popup = contexts.ui->CreateEntity();
    popup.AddPopup(PopupType::SubscriptionWeek);
    popup.AddAsset(path);
    popup.AddParent(GameUiRoots().lateUiRoot, false);

    SubscriptionEntity& product = contexts.subscription->CreateEntity();
    product.AddSubscriptionType(SubscriptionType::Weekly);
    product.AddProductId(SubscriptionProductId(SubscriptionType::Weekly).value_or(""));
    product.isSelected(true);
    product.AddAsset(path + kPriceLabelSuffix);
    product.AddUiHandler(engine::ecs::Ref<UiEntity>(&popup));
    product.AddPurchasePlacement("start");

    if (analytics) {
        analytics->CreateFirebaseEvent(
            "subscription_show", {{"placement", std::string("start")}, {kViewTypeParameter, std::string("start")}});
    }
    return popup;
}

bool SubscriptionPopups::IsSubscriptionBuyPopupType(PopupType type) {
    return type == PopupType::SubscriptionFull || type == PopupType::SubscriptionWeek ||
           type == PopupType::SubscriptionUnlimited;
}

}  // namespace game

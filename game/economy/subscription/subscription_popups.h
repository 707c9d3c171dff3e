#pragma once

#include <optional>
#include <string>

#include "game/types/popup_type.h"
#include "modules/framework/abstraction/module_records.h"

namespace game {

class AnalyticsService;
class Contexts;
class UiEntity;

// The store's product id of a subscription period, as the store's catalogue lists it; none for a period it does not
// sell or before it knows its products.
std::optional<std::string> SubscriptionProductId(modules::general::abstraction::SubscriptionType type);

// The popups that offer a subscription for sale. Each is a popup entity on the late interface root, with one product
// entity per offer that its view shows under the popup's offer root.
class SubscriptionPopups {
public:
    // The weekly offer that a new player's game opens with: one product, the weekly subscription, chosen already.
    static UiEntity& CreateSubscriptionWeekPopup(Contexts& contexts, AnalyticsService* analytics);
    static bool IsSubscriptionBuyPopupType(PopupType type);
};

}  // namespace game

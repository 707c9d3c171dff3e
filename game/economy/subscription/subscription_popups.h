#pragma once

#include <array>
#include <span>
#include <string>
#include <utility>

#include "game/types/popup_type.h"
#include "modules/framework/abstraction/module_records.h"

namespace game {

class AnalyticsService;
class Contexts;
class StatsService;
class SubscriptionEntity;
class UiEntity;

// The popups that offer a subscription for sale. Each is a popup entity on the late interface root, with one product
// entity per offer that its view shows under the popup's offer root.
class SubscriptionPopups {
public:
    // The three periods, yearly first with the weekly one chosen; the placement says where it was opened.
    static UiEntity& CreateSubscriptionFullPopup(Contexts& contexts, const std::string& placement,
                                                 AnalyticsService* analytics);
    // The weekly offer that a new player's game opens with: one product, the weekly subscription, chosen already.
    static UiEntity& CreateSubscriptionWeekPopup(Contexts& contexts, AnalyticsService* analytics);
    // The one-off purchase that never ends.
    static UiEntity& CreateSubscriptionUnlimitedPopup(Contexts& contexts, AnalyticsService* analytics,
                                                      StatsService* stats);
    static bool IsSubscriptionBuyPopupType(PopupType type);
    // Closes every popup that offers a subscription for sale.
    static void CloseAll(Contexts& contexts);
    // The player left an offer of these periods without buying.
    static void SendSkip(Contexts& contexts, AnalyticsService* analytics, StatsService* stats,
                         std::span<const modules::general::abstraction::SubscriptionType> shownTypes);

    // The full offer's periods, yearly first with the weekly one in the middle where the eye goes.
    static constexpr std::array FullPopupTypesOrder{modules::general::abstraction::SubscriptionType::Yearly,
                                                    modules::general::abstraction::SubscriptionType::Weekly,
                                                    modules::general::abstraction::SubscriptionType::Monthly};
    // The badge of each period in the full offer.
    static constexpr std::array<std::pair<modules::general::abstraction::SubscriptionType, const char*>, 3>
        ProfitsByType{{{modules::general::abstraction::SubscriptionType::Yearly, "Save 70%"},
                       {modules::general::abstraction::SubscriptionType::Weekly, "Most popular"},
                       {modules::general::abstraction::SubscriptionType::Monthly, "Save 30%"}}};
    // The analytics parameters that name an offer's view and its period, "subsсription_view_type" and
    // "subsсription_type": their fifth letter is the Cyrillic es, as the store's reports spell them.
    static constexpr const char* ViewTypeParameter = "subs\u0441ription_view_type";
    static constexpr const char* TypeParameter = "subs\u0441ription_type";
};

// What a product entity of an offer tells of the offer that shows it.
struct SubscriptionEntityExtension {
    // "usual" for a product of the full offer, "start" for the weekly offer; a logic error for any other.
    static std::string GetViewType(SubscriptionEntity& product);
};

// The product id of a subscription period, as the store's catalogue lists it; empty before the store knows it.
std::string SubscriptionProductId(modules::general::abstraction::SubscriptionType type);

}  // namespace game

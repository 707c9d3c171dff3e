/*
 * Builds the popups that sell a subscription as linked entities, reports them to analytics and
 * closes them again. Each create method makes the popup entity first, then its product entities,
 * whose asset names are derived from the popup's own and which hold a reference back to it.
 * GetViewType later follows that reference from a product to its popup to tell which offer it
 * belongs to. Analytics and stats may be null: the popup is still built, and the event is left out
 * or its minutes sent as zero.
 */
#include "game/economy/subscription/subscription_popups.h"

#include <fmt/format.h>
#include <array>
#include <stdexcept>
#include <utility>
#include <vector>

#include "game/analytics/analytics_service.h"
#include "game/analytics/stats_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/ui_systems.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/economy/subscription/subscription_storage.h"
#include "game/model/contexts.h"
#include "game/model/stats.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"

namespace game {

using modules::general::abstraction::SubscriptionType;

namespace {

// The suffixes of an offer's template after its popup's own: a period's button in the full offer, the one price of
// the weekly and unlimited offers.
constexpr const char* kBuyButtonSuffix = "_buy_button";
constexpr const char* kPriceLabelSuffix = "_price_label";

// Scans the badge table for the period and returns an empty text for a type that has no row there,
// such as None, so the result is never null.
const char* ProfitOf(SubscriptionType type) {
    for (const auto& [period, profit] : SubscriptionPopups::ProfitsByType) {
        if (period == type) return profit;
    }
    return "";
}

// How far the player has played: the races run and the minutes spent in the game.
AnalyticsParameters ProgressParameters(Contexts& contexts, StatsService* stats) {
    const StatsEntity* races = contexts.stats->raceCountEntity();
    // The race count falls back to 0 when its entity is absent or holds no integer yet. The
    // minutes go out as formatted text, the races as a number.
    return {{"match_number", races && races->hasInteger() ? races->integer().value : 0},
            {"total_minutes_in_game", fmt::format("{}", stats ? stats->TotalGameMinutes() : 0.0f)}};
}

// The asset must be set here, before any product is made, because the callers read the popup's
// asset name to build the names of their products.
UiEntity& CreatePopup(Contexts& contexts, PopupType type) {
    UiEntity& popup = contexts.ui->CreateEntity();
    popup.AddPopup(type);
    popup.AddAsset(AssetsPathPopups::Popups().at(type).popup);
    popup.AddParent(GameUiRoots().lateUiRoot, false);
    return popup;
}

SubscriptionEntity& CreateProduct(Contexts& contexts, UiEntity& popup, SubscriptionType type, std::string asset) {
    SubscriptionEntity& product = contexts.subscription->CreateEntity();
    product.AddSubscriptionType(type);
    // The id is looked up once, at creation: if the store does not know the product by then, the
    // entity is given an empty id.
    product.AddProductId(SubscriptionProductId(type));
    product.AddAsset(std::move(asset));
    // The way back from a product to its offer; GetViewType throws for a product without it.
    product.AddUiHandler(engine::ecs::Ref<UiEntity>(&popup));
    return product;
}

}  // namespace

std::string SubscriptionProductId(SubscriptionType type) {
    const auto item = SubscriptionProductIds::Get(type);
    return item ? item->productId() : std::string();
}

UiEntity& SubscriptionPopups::CreateSubscriptionFullPopup(Contexts& contexts, const std::string& placement,
                                                          AnalyticsService* analytics) {
    UiEntity& popup = CreatePopup(contexts, PopupType::SubscriptionFull);
    const std::string path = popup.asset().name;
    for (const SubscriptionType type : FullPopupTypesOrder) {
        // All three buttons share one asset name, so the products differ by type, id and badge: a
        // popup asset named "a" gives "a_buy_button" for each.
        SubscriptionEntity& product = CreateProduct(contexts, popup, type, path + kBuyButtonSuffix);
        // Weekly occurs once in the order array, so exactly one product starts out selected.
        if (type == SubscriptionType::Weekly) product.isSelected(true);
        product.AddText(ProfitOf(type));
        product.AddPurchasePlacement(placement);
    }
    if (analytics) {
        analytics->CreateFirebaseEvent(
            "subscription_show",
            {{"placement", placement}, {SubscriptionPopups::ViewTypeParameter, std::string("usual")}});
    }
    return popup;
}

UiEntity& SubscriptionPopups::CreateSubscriptionWeekPopup(Contexts& contexts, AnalyticsService* analytics) {
    UiEntity& popup = CreatePopup(contexts, PopupType::SubscriptionWeek);
    SubscriptionEntity& product =
        CreateProduct(contexts, popup, SubscriptionType::Weekly, popup.asset().name + kPriceLabelSuffix);
    product.isSelected(true);
    // The same word goes into the event below as placement and view type, and GetViewType returns
    // it for this popup's product; change them together.
    product.AddPurchasePlacement("start");
    if (analytics) {
        analytics->CreateFirebaseEvent(
            "subscription_show",
            {{"placement", std::string("start")}, {SubscriptionPopups::ViewTypeParameter, std::string("start")}});
    }
    return popup;
}

UiEntity& SubscriptionPopups::CreateSubscriptionUnlimitedPopup(Contexts& contexts, AnalyticsService* analytics,
                                                               StatsService* stats) {
    UiEntity& popup = CreatePopup(contexts, PopupType::SubscriptionUnlimited);
    SubscriptionEntity& product =
        CreateProduct(contexts, popup, SubscriptionType::None, popup.asset().name + kPriceLabelSuffix);
    // The only product of this offer, so it is selected from the start. Unlike those of the other
    // two offers, it gets no purchase placement.
    product.isSelected(true);
    if (analytics) {
        AnalyticsParameters parameters = ProgressParameters(contexts, stats);
        parameters.Set(SubscriptionPopups::TypeParameter, std::string("None"));
        analytics->CreateFirebaseEvent("subscription_show", parameters);
    }
    return popup;
}

void SubscriptionPopups::SendSkip(Contexts& contexts, AnalyticsService* analytics, StatsService* stats,
                                  std::span<const SubscriptionType> shownTypes) {
    if (!analytics) return;
    AnalyticsParameters parameters = ProgressParameters(contexts, stats);
    for (std::size_t i = 0; i < shownTypes.size(); ++i) {
        // Numbers the parameters from 1 in the order shown: yearly then weekly gives the type
        // parameter's name ending in "1" for yearly and in "2" for weekly. An empty span sends the
        // progress alone.
        parameters.Set(SubscriptionPopups::TypeParameter + std::to_string(i + 1),
                       std::string(SubscriptionTypeName(shownTypes[i])));
    }
    analytics->CreateFirebaseEvent("subscription_skip", parameters);
}

// CloseAll relies on this list, so a new kind of offer popup has to be added here or it stays
// open.
bool SubscriptionPopups::IsSubscriptionBuyPopupType(PopupType type) {
    return type == PopupType::SubscriptionFull || type == PopupType::SubscriptionWeek ||
           type == PopupType::SubscriptionUnlimited;
}

void SubscriptionPopups::CloseAll(Contexts& contexts) {
    std::vector<engine::ecs::Ref<UiEntity>> popups;
    for (const auto& popup : contexts.ui->GetGroup(UiMatcher::Popup()).GetEntities(popups)) {
        // Only marks the popup as destroyed; the entity is not removed in this loop, and its
        // products are not touched here.
        if (IsSubscriptionBuyPopupType(popup->popup().type)) popup->isDestroyed(true);
    }
}

std::string SubscriptionEntityExtension::GetViewType(SubscriptionEntity& product) {
    // The popup is null both when the product has no handler and when the reference yields
    // nothing; either case ends in the throw below, which reads the product's type and so needs
    // that component present.
    const UiEntity* popup = product.hasUiHandler() ? product.uiHandler().handler.get() : nullptr;
    if (popup && popup->hasPopup() && popup->popup().type == PopupType::SubscriptionFull) return "usual";
    if (popup && popup->hasPopup() && popup->popup().type == PopupType::SubscriptionWeek) return "start";
    throw std::logic_error(std::string("Can't buy ") + SubscriptionTypeName(product.subscriptionType().value) +
                           " due to viewType missing");
}

}  // namespace game

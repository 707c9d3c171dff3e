/*
 * Runs the daily gifts popup: its buttons, its row of day cells, and the picture and texts of a
 * cell. On binding, the buttons' script takes the handler and the popup type from the popup's
 * entity. A choice is then written on that handler with a request for a time check, and the popup
 * closes; no gift is given and no gem is taken here. The same handler picks out the cells that
 * belong in the popup's row. The cells' scripts read their entity once, when they are bound, and
 * do not listen for later changes.
 */
#include "game/progression/daily/daily_gifts_popup_behaviours.h"

#include <vector>

#include "engine/resources/resources.h"
#include "engine/resources/script_types.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/services.h"
#include "game/core/views/optional_node.h"
#include "game/data/daily_gifts/daily_gifts_data.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/contexts.h"
#include "game/model/daily_gift.h"
#include "game/model/meta.h"
#include "game/progression/daily_gifts/daily_gifts_systems.h"
#include "game/types/currency_type.h"
#include "game/ui/popup_close_button_behaviour.h"

namespace game {
namespace {

using Action = DailyRewardActionComponent::Type;

}  // namespace

void PopupDailyGiftsButtonsBehaviour::Describe(engine::TypeBuilder<PopupDailyGiftsButtonsBehaviour>& type) {
    type.Name("PopupDailyGiftsButtonsBehaviour").Base<engine::Script>();
    // The price's label and gem are the only fields not required, so a template may leave them
    // out; the popup then works without showing a price.
    type.Field("popupCloseButtonBehaviour", &PopupDailyGiftsButtonsBehaviour::popupCloseButtonBehaviour)
        .Required()
        .Field("buttonClaim", &PopupDailyGiftsButtonsBehaviour::buttonClaim)
        .Required()
        .Field("buttonStartOver", &PopupDailyGiftsButtonsBehaviour::buttonStartOver)
        .Required()
        .Field("buttonContinue", &PopupDailyGiftsButtonsBehaviour::buttonContinue)
        .Required()
        .Field("buttonAdsContinue", &PopupDailyGiftsButtonsBehaviour::buttonAdsContinue)
        .Required()
        .Field("claimRoot", &PopupDailyGiftsButtonsBehaviour::claimRoot)
        .Required()
        .Field("continueRoot", &PopupDailyGiftsButtonsBehaviour::continueRoot)
        .Required()
        .Field("priceLabel", &PopupDailyGiftsButtonsBehaviour::priceLabel)
        .Field("priceGem", &PopupDailyGiftsButtonsBehaviour::priceGem);
    // Templates refer to these methods by the strings given here, so renaming a string cuts off
    // the buttons that use it.
    type.Handler("ButtonClaim_OnClick", &PopupDailyGiftsButtonsBehaviour::ButtonClaim_OnClick)
        .Handler("ButtonStartOver_OnClick", &PopupDailyGiftsButtonsBehaviour::ButtonStartOver_OnClick)
        .Handler("ButtonContinue_OnClick", &PopupDailyGiftsButtonsBehaviour::ButtonContinue_OnClick)
        .Handler("ButtonAdsContinue_OnClick", &PopupDailyGiftsButtonsBehaviour::ButtonAdsContinue_OnClick)
        .Handler("ButtonClose_OnClick", &PopupDailyGiftsButtonsBehaviour::ButtonClose_OnClick);
}

void PopupDailyGiftsButtonsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* popup = dynamic_cast<UiEntity*>(&entity);
    // Without a popup or a handler nothing is bound: popup_ and handler_ stay empty, and the click
    // methods check them, or contexts_, before they act.
    if (!popup || !popup->hasPopup() || !popup->hasDailyGiftHandler()) return;
    popup_ = engine::ecs::Ref<UiEntity>(popup);
    popup->AddUiAdsResultListener(engine::Handle(this));
    handler_ = popup->dailyGiftHandler().handler;
    contexts_ = &game.contexts;
    services_ = &game.services;
    analytics_ = game.services.analyticsService();
    bank_ = game.services.bankService();
    popupType_ = popup->popup().type;
    // The two tests are exact opposites, so one form shows and the other hides for whatever popup
    // type arrives.
    SetActive(claimRoot, popupType_ == PopupType::DailyGifts);
    SetActive(continueRoot, popupType_ != PopupType::DailyGifts);
    const int price = Price();
    // A price of 0 reads "Free" and hides the gem, while 50 reads "50" with the gem beside it.
    SetText(priceLabel, price > 0 ? std::to_string(price) : std::string("Free"));
    SetActive(priceGem, price > 0);
    SetButtonsEnabled(true);
}

// The listener is removed before popup_ is reset, since the reference is what leads back to the
// entity. With handler_ empty, a late click changes nothing.
void PopupDailyGiftsButtonsBehaviour::DestroyListeners() {
    if (popup_) popup_->RemoveUiAdsResultListener(engine::Handle(this));
    popup_.Reset();
    handler_.Reset();
}

// With no game controller running, the price comes from a default InGameAbTestData. Label and
// charge both go through here, so they follow the same rule.
int PopupDailyGiftsButtonsBehaviour::Price() {
    const GameController* controller = GameController::InstanceIfExist();
    return controller ? controller->inGameAbTestData().dailyGiftRestoreGemPrice()
                      : InGameAbTestData().dailyGiftRestoreGemPrice();
}

void PopupDailyGiftsButtonsBehaviour::Active(Action actionType, int gemPrice) {
    // The handler can go away while the popup is still open; the choice is then dropped and the
    // popup is not closed from here.
    if (!handler_ || !handler_->entityEnabled()) return;
    // The action and its price are written before the check is requested, so whatever reacts to
    // the request finds the choice already in place.
    handler_->ReplaceDailyRewardAction(actionType, gemPrice);
    handler_->isTimeValidationRequested(true);
    if (popupCloseButtonBehaviour) popupCloseButtonBehaviour->ClosePopup();
}

// Searches the day cells for the first one with this number and a filled info. The result is null
// before binding or when no cell matches, so callers must be ready for null.
const IDailyGiftReward* PopupDailyGiftsButtonsBehaviour::GetDailyGiftRewardByDay(int day) const {
    if (!contexts_ || !services_) return nullptr;
    std::vector<engine::ecs::Ref<DailyGiftEntity>> cells;
    contexts_->dailyGift->GetGroup(DailyGiftMatcher::RewardDayInfo()).GetEntities(cells);
    for (const auto& cell : cells) {
        if (cell->rewardDayInfo().number != day || !cell->rewardDayInfo().info) continue;
        return DailyGiftRewardOf(*cell->rewardDayInfo().info, *contexts_, *services_);
    }
    return nullptr;
}

void PopupDailyGiftsButtonsBehaviour::SetButtonsEnabled(bool enabled) {
    // The list holds pointers to the handles, and an empty handle is skipped rather than followed.
    for (const auto* button : {&buttonClaim, &buttonStartOver, &buttonContinue, &buttonAdsContinue}) {
        if (*button) (*button)->SetInteractable(enabled);
    }
}

void PopupDailyGiftsButtonsBehaviour::ButtonClaim_OnClick() { Active(Action::Claimed); }

void PopupDailyGiftsButtonsBehaviour::ButtonStartOver_OnClick() { Active(Action::StartOver); }

// The gems are checked here and taken only once the server's date has accepted the continue.
void PopupDailyGiftsButtonsBehaviour::ButtonContinue_OnClick() {
    if (!contexts_) return;
    const int price = Price();
    const std::int64_t balance = Balance(contexts_->meta->gemsEntity());
    // A balance equal to the price is enough. With a price of 50 and 30 gems, the small bank is
    // offered for the missing 20 and the popup stays open, so the player can press again after
    // buying.
    if (balance < price) {
        if (bank_) bank_->CreateMiniBank(CurrencyType::Gem, price - balance, Placement);
        return;
    }
    Active(Action::Continue, price);
}

void PopupDailyGiftsButtonsBehaviour::ButtonAdsContinue_OnClick() {
    if (!popup_ || !popup_->entityEnabled() || !handler_) return;
    // The buttons are locked before the video is asked for, so a second tap cannot ask twice or
    // choose another action meanwhile; OnAdsResult unlocks them.
    SetButtonsEnabled(false);
    if (analytics_) analytics_->CreateFirebaseEvent("video_time", {{"placement", std::string(Placement)}});
    // The reward serves only to describe the request for analytics. When the day has none, an
    // empty chest parameter and "{}" go out instead, and the video is still requested.
    const IDailyGiftReward* reward = GetDailyGiftRewardByDay(handler_->groupInfo().dayNumber);
    popup_->ReplaceAdsRewardedVideoRequested(
        Placement, reward ? reward->AnalyticInfoChestTypeString() : AnalyticsService::GetChestFirebaseParameter({}),
        reward ? reward->AnalyticInfoRewardJson() : std::string("{}"));
}

void PopupDailyGiftsButtonsBehaviour::OnAdsResult(UiEntity& entity, AdsResultComponent::Type) {
    // The result is taken off the entity once heard, so it does not linger into the next request.
    // The outcome itself is not read here.
    if (entity.hasAdsResult()) entity.RemoveAdsResult();
    SetButtonsEnabled(true);
}

void PopupDailyGiftsButtonsBehaviour::ButtonClose_OnClick() {
    // Closing counts as a choice: the plain form claims and the continue form starts over. For any
    // other type, such as the initial None, nothing is sent.
    if (popupType_ == PopupType::DailyGifts) {
        Active(Action::Claimed);
    } else if (popupType_ == PopupType::DailyGiftsContinue) {
        Active(Action::StartOver);
    }
}

void PopupDailyGiftsSetParentCellsBehaviour::Describe(
    engine::TypeBuilder<PopupDailyGiftsSetParentCellsBehaviour>& type) {
    type.Name("PopupDailyGiftsSetParentCellsBehaviour").Base<engine::Script>();
    type.Field("cellRoot", &PopupDailyGiftsSetParentCellsBehaviour::cellRoot).Required();
}

void PopupDailyGiftsSetParentCellsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* popup = dynamic_cast<UiEntity*>(&entity);
    if (!popup || !popup->hasDailyGiftHandler()) return;
    const engine::ecs::Ref<DailyGiftEntity> handler = popup->dailyGiftHandler().handler;
    std::vector<engine::ecs::Ref<DailyGiftEntity>> cells;
    // The group spans every gift entity that has an asset and a handler, so the loop below still
    // has to compare handlers to leave out cells of another one.
    game.contexts.dailyGift
        ->GetGroup(DailyGiftMatcher::AllOf({DailyGiftMatcher::Asset(), DailyGiftMatcher::DailyGiftHandler()}))
        .GetEntities(cells);
    for (const auto& cell : cells) {
        if (cell->dailyGiftHandler().handler == handler) cell->ReplaceParent(cellRoot, false);
    }
}

void PopupDailyGiftsCellIconBehaviour::Describe(engine::TypeBuilder<PopupDailyGiftsCellIconBehaviour>& type) {
    type.Name("PopupDailyGiftsCellIconBehaviour").Base<engine::Script>();
    type.Field("iconRoot", &PopupDailyGiftsCellIconBehaviour::iconRoot).Required();
}

void PopupDailyGiftsCellIconBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* cell = dynamic_cast<DailyGiftEntity*>(&entity);
    if (!cell || !cell->hasAssetIcon() || !iconRoot) return;
    // The entity's value is a path below "Prefabs/": "Gifts/Chest" loads "Prefabs/Gifts/Chest". If
    // nothing loads, the cell simply stays without a picture.
    const auto* prefab = engine::Resources::Current()->Load<engine::Template>("Prefabs/" + cell->assetIcon().value);
    engine::Node* icon = prefab ? prefab->Instantiate(world(), iconRoot.get()) : nullptr;
    if (!icon) return;
    icon_ = icon->handle();
    // The handle is stored before this return, so pictures of other days are also destroyed on
    // unbinding.
    if (!cell->isNow()) return;
    if (auto* now = icon->GetScript<PopupDailyGiftsCellIconNowViewBehaviour>()) now->SetNowView();
}

void PopupDailyGiftsCellIconBehaviour::DestroyListeners() {
    // The picture was made by this script, so it is destroyed here; otherwise binding the cell
    // again would put a second one beside it.
    if (engine::Node* icon = icon_.get()) icon->Destroy();
    icon_.Reset();
}

void PopupDailyGiftsCellIconNowViewBehaviour::Describe(
    engine::TypeBuilder<PopupDailyGiftsCellIconNowViewBehaviour>& type) {
    type.Name("PopupDailyGiftsCellIconNowViewBehaviour").Base<engine::Script>();
    type.Field("shadow", &PopupDailyGiftsCellIconNowViewBehaviour::shadow)
        .Required()
        .Field("shadowForNow", &PopupDailyGiftsCellIconNowViewBehaviour::shadowForNow)
        .Required()
        .Field("iconRoot", &PopupDailyGiftsCellIconNowViewBehaviour::iconRoot)
        .Required();
}

// The picture's top edge moves up to its parent's top; its bottom edge and sides stay.
void PopupDailyGiftsCellIconNowViewBehaviour::SetNowView() {
    if (shadow) shadow->SetSprite(shadowForNow);
    engine::ui::RectTransform* rect = iconRoot.get();
    if (!rect) return;
    const glm::vec2 size = rect->sizeDelta();
    const glm::vec2 position = rect->anchoredPosition();
    const float pivot = rect->pivot().y;
    // Offsets are measured from the anchor, taken to be at the parent's top. With height 100,
    // pivot 0.5 and y -80, the bottom is -80 - 50 = -130. The new height is 130 and the new y is
    // -130 + 65 = -65, so the top lands at 0 and the bottom stays at -130. The bottom must lie
    // below the anchor, or the height would turn negative.
    const float bottom = position.y - size.y * pivot;
    rect->SetSizeDelta({size.x, -bottom});
    rect->SetAnchoredPosition({position.x, bottom - bottom * pivot});
}

void PopupDailyGiftsCellTextBehaviour::Describe(engine::TypeBuilder<PopupDailyGiftsCellTextBehaviour>& type) {
    type.Name("PopupDailyGiftsCellTextBehaviour").Base<engine::Script>();
    type.Field("countDay", &PopupDailyGiftsCellTextBehaviour::countDay)
        .Required()
        .Field("info", &PopupDailyGiftsCellTextBehaviour::info)
        .Required();
}

void PopupDailyGiftsCellTextBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* cell = dynamic_cast<DailyGiftEntity*>(&entity);
    if (!cell) return;
    // Each text is set only when its component is there; otherwise the template's own text
    // remains. Day 3 gives "DAY 3".
    if (cell->hasRewardDayInfo()) SetText(countDay, engine::Format(FormatCountDay, cell->rewardDayInfo().number));
    if (cell->hasInfo()) SetText(info, cell->info().value);
}

// A new script of this popup needs its own line here before a template can use it.
void RegisterDailyGiftsPopupScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<PopupDailyGiftsButtonsBehaviour>(types);
    engine::AddScriptType<PopupDailyGiftsSetParentCellsBehaviour>(types);
    engine::AddScriptType<PopupDailyGiftsCellIconBehaviour>(types);
    engine::AddScriptType<PopupDailyGiftsCellIconNowViewBehaviour>(types);
    engine::AddScriptType<PopupDailyGiftsCellTextBehaviour>(types);
}

}  // namespace game

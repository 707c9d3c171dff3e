/*
 * Adds behaviour to shop cells for offers and the subscription, each script bound to one cell
 * entity and reacting to its components. One locks an offer that can be bought only once; another
 * takes an offer out of the shop when its timer ends, after asking for the server's time and
 * falling back on the local clock if that fails. The rest show the starter pack's profit and open
 * the popup about the full subscription. The scripts share no state with each other; they meet
 * only through the cell and the services.
 */
#include "game/economy/shop/views/shop_offer_cell_behaviours.h"

#include <sstream>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/views/optional_node.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/shop/badge_recounts.h"
#include "game/economy/shop/shop_service.h"
#include "game/economy/subscription/subscription_popups.h"
#include "game/model/contexts.h"
#include "game/model/subscription.h"
#include "game/types/time_validation_status.h"
#include "modules/framework/abstraction/module_records.h"

namespace game {

using engine::ecs::Ref;
using modules::general::abstraction::PurchaseTransactionState;

void OfferPurchaseOnceMessageBehaviour::Describe(engine::TypeBuilder<OfferPurchaseOnceMessageBehaviour>& type) {
    type.Name("OfferPurchaseOnceMessageBehaviour").Base<engine::Script>();
    type.Field("buttonBuy", &OfferPurchaseOnceMessageBehaviour::buttonBuy)
        .Required()
        .Field("priceRoot", &OfferPurchaseOnceMessageBehaviour::priceRoot)
        .Required()
        .Field("purchasedRoot", &OfferPurchaseOnceMessageBehaviour::purchasedRoot)
        .Required();
}

// The check runs once at binding as well, so an offer bought earlier shows as purchased without a
// new transaction. It needs both the offer and the product id on the cell.
void OfferPurchaseOnceMessageBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    cell_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    services_ = &game.services;
    cell_->AddPurchaseTransactionStateListener(engine::Handle(this));
    if (cell_->hasOffer() && cell_->hasProductId())
        CheckOfferPurchase(cell_->offer().offerId, cell_->productId().value);
}

void OfferPurchaseOnceMessageBehaviour::DestroyListeners() {
    if (cell_ && cell_->hasPurchaseTransactionStateListener())
        cell_->RemovePurchaseTransactionStateListener(engine::Handle(this));
    cell_.Reset();
    services_ = nullptr;
}

void OfferPurchaseOnceMessageBehaviour::OnPurchaseTransactionState(ShopEntity& cell, PurchaseTransactionState state) {
    // A failed purchase cannot change what is owned. Any other state only triggers a fresh look at
    // the repository; the state itself is not taken as proof of purchase.
    if (state == PurchaseTransactionState::Failed || !cell.hasOffer() || !cell.hasProductId()) return;
    CheckOfferPurchase(cell.offer().offerId, cell.productId().value);
}

// The offer's details are found by its offer id, while ownership is asked by product id, so both
// are needed.
void OfferPurchaseOnceMessageBehaviour::CheckOfferPurchase(const std::string& offerId, const std::string& productId) {
    const OffersData* offers = Data::Offers();
    const OfferInfo* offer = offers ? OffersDataExtension::TryGetOfferInfoByShopItemId(*offers, offerId) : nullptr;
    ShopService* shop = services_ ? services_->shopService() : nullptr;
    const bool purchased = shop && shop->itemsRepository().IsPurchased(productId);
    // The offer is locked only if it is purchased, its details are found and it is marked as once
    // only. A purchased offer without that mark stays on sale, and with no shop service nothing
    // counts as purchased.
    const bool buyable = !purchased || !offer || !offer->isOncePurchased;
    if (auto* buy = buttonBuy.get()) buy->SetInteractable(buyable);
    SetActive(priceRoot, buyable);
    SetActive(purchasedRoot, !buyable);
}

void OfferRemoveFromShopBehaviour::Describe(engine::TypeBuilder<OfferRemoveFromShopBehaviour>& type) {
    type.Name("OfferRemoveFromShopBehaviour").Base<engine::Script>();
}

void OfferRemoveFromShopBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    cell_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    services_ = &game.services;
    cell_->AddShopTimeRemainingRemovedListener(engine::Handle(this));
}

void OfferRemoveFromShopBehaviour::DestroyListeners() {
    if (cell_) {
        if (cell_->hasShopTimeRemainingRemovedListener())
            cell_->RemoveShopTimeRemainingRemovedListener(engine::Handle(this));
        // Needs cell_, so it comes before the reset.
        StopWaitingForServerTime();
    }
    cell_.Reset();
    services_ = nullptr;
}

// The end of the countdown does not remove the offer by itself; it starts a server time check. A
// destroyed cell is past asking, and the waiting flag keeps the listeners from being added twice.
void OfferRemoveFromShopBehaviour::OnTimeRemainingRemoved(ShopEntity& cell) {
    if (waitingForServerTime_ || cell.isDestroyed()) return;
    waitingForServerTime_ = true;
    cell.AddShopTimeValidationStatusListener(engine::Handle(this));
    cell.AddShopTimeValidationRequestedRemovedListener(engine::Handle(this));
    cell.isTimeValidationRequested(true);
}

// Does nothing unless a check is under way, so both the answer and the teardown may call it.
void OfferRemoveFromShopBehaviour::StopWaitingForServerTime() {
    if (!waitingForServerTime_) return;
    waitingForServerTime_ = false;
    if (cell_->hasShopTimeValidationStatusListener())
        cell_->RemoveShopTimeValidationStatusListener(engine::Handle(this));
    if (cell_->hasShopTimeValidationRequestedRemovedListener()) {
        cell_->RemoveShopTimeValidationRequestedRemovedListener(engine::Handle(this));
    }
}

// Without a status the check was given up and the wait ends; with one, OnTimeValidationStatus does
// the rest.
void OfferRemoveFromShopBehaviour::OnTimeValidationRequestedRemoved(ShopEntity& cell) {
    if (!cell.hasTimeValidationStatus()) StopWaitingForServerTime();
}

// Decides the offer's fate by comparing its removal time with the best clock available. The
// check's components are cleared first, so every way out leaves the cell ready for another check.
// A cell with no offer, or no offers service, is left as it is.
void OfferRemoveFromShopBehaviour::OnTimeValidationStatus(ShopEntity& cell, TimeValidationStatus status) {
    if (cell.hasTimeValidationStatus()) cell.RemoveTimeValidationStatus();
    StopWaitingForServerTime();
    cell.isTimeValidationRequested(false);
    OffersService* offers = services_->offersService();
    if (!offers || !cell.hasOffer()) return;
    // Kept as a copy, so the id does not depend on the cell's component during the removal.
    const std::string id = cell.offer().offerId;
    const std::int64_t removal = offers->GetActiveOfferRemoveTimestamp(id);
    if (status == TimeValidationStatus::Success) {
        // The server says time is left: the cell stays, at zero.
        if (removal > services_->timeValidationService()->ServerTimestamp()) return;
        offers->RemoveOffer(id);
        Remove(cell);
        return;
    }
    const std::int64_t now = services_->timeService()->Timestamp();
    // The check failed, so the local time decides. With removal at 5000 and now at 4400 the cell
    // gets a new timer of 600 seconds, and when that ends the server is asked again.
    if (removal > now) {
        cell.AddTimeRemaining(static_cast<float>(removal - now));
        return;
    }
    // Only the server's clock may take the offer away; the tab leaves out an offer whose time has passed.
    Remove(cell);
}

// Removes the cell from view only; the stored offer is taken away separately, in the branch where
// the server's time was confirmed. The badge update follows the destroyed mark, so it can take
// account of it.
void OfferRemoveFromShopBehaviour::Remove(ShopEntity& cell) {
    cell.isDestroyed(true);
    if (BadgeRecounts* badges = services_->badgeRecounts()) {
        badges->CreateShopItemNotificationUpdate(cell);
    }
}

void OfferStarterPackProfitBehaviour::Describe(engine::TypeBuilder<OfferStarterPackProfitBehaviour>& type) {
    type.Name("OfferStarterPackProfitBehaviour").Base<engine::Script>();
    type.Field("profitText", &OfferStarterPackProfitBehaviour::profitText).Required();
}

// Set once on creation, with no cell involved. The stream prints a fractional value without
// trailing zeros, so 2.5 reads x2.5, where std::to_string would give x2.500000.
void OfferStarterPackProfitBehaviour::OnCreated() {
    const OffersData* offers = Data::Offers();
    auto* text = profitText.get();
    if (!offers || !text) return;
    std::ostringstream profit;
    profit << offers->profitValue;
    text->SetText("x" + profit.str());
}

void SubscriptionFullShowPopupBehaviour::Describe(engine::TypeBuilder<SubscriptionFullShowPopupBehaviour>& type) {
    type.Name("SubscriptionFullShowPopupBehaviour").Base<engine::Script>();
    type.Field("blockRoot", &SubscriptionFullShowPopupBehaviour::blockRoot)
        .Required()
        .Field("button", &SubscriptionFullShowPopupBehaviour::button)
        .Required();
    type.Handler("Button_OnClick", &SubscriptionFullShowPopupBehaviour::Button_OnClick);
}

// The listeners cover the unavailable mark on any shop entity, though they are kept on this cell;
// the handlers compare entities for that reason. The present state is applied at once.
void SubscriptionFullShowPopupBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    cell_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
    cell_->AddShopAnyUnavailableListener(engine::Handle(this));
    cell_->AddShopAnyUnavailableRemovedListener(engine::Handle(this));
    ShowLocked(cell_->isUnavailable());
}

void SubscriptionFullShowPopupBehaviour::DestroyListeners() {
    if (cell_) {
        if (cell_->hasShopAnyUnavailableListener()) cell_->RemoveShopAnyUnavailableListener(engine::Handle(this));
        if (cell_->hasShopAnyUnavailableRemovedListener())
            cell_->RemoveShopAnyUnavailableRemovedListener(engine::Handle(this));
    }
    cell_.Reset();
    contexts_ = nullptr;
    services_ = nullptr;
}

void SubscriptionFullShowPopupBehaviour::OnAnyUnavailable(ShopEntity& entity) {
    if (&entity == cell_.get()) ShowLocked(true);
}

void SubscriptionFullShowPopupBehaviour::OnAnyUnavailableRemoved(ShopEntity& entity) {
    if (&entity == cell_.get()) ShowLocked(false);
}

// Locked means the block is shown and the button does not react; unlocking reverses both.
void SubscriptionFullShowPopupBehaviour::ShowLocked(bool locked) {
    SetActive(blockRoot, locked);
    if (auto* tap = button.get()) tap->SetInteractable(!locked);
}

void SubscriptionFullShowPopupBehaviour::Button_OnClick() {
    // The popup is skipped when the subscription is already active, and also when the script is
    // not bound to a cell.
    if (!contexts_ || contexts_->subscription->isActiveSubscription()) return;
    SubscriptionPopups::CreateSubscriptionFullPopup(*contexts_, Placement, services_->analyticsService());
}

}  // namespace game

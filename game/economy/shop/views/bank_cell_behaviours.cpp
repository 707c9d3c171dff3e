/*
 * Binds the views of bank cells and their popup to entities: placing cells in a row, taking the
 * tap to buy, and showing price, look and purchase feedback. Each behaviour takes its entity in
 * CreateListeners and lets it go in DestroyListeners. Three of them listen on the cell itself; the
 * popup row and the pack's look listen through a holder entity of their own, hear about other
 * cells too, and filter them out. A tap just raises the cell's purchase request, and the outcome
 * comes back as its transaction state.
 */
#include "game/economy/shop/views/bank_cell_behaviours.h"

#include <utility>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/internet/internet_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/utilities/int64_extension.h"
#include "game/core/views/optional_node.h"
#include "game/core/views/view.h"
#include "game/data/shop/shop_items_data.h"
#include "game/economy/shop/views/shop_amounts.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/platform/vibration_type.h"

namespace game {

using modules::general::abstraction::PurchaseTransactionState;

void BankPopupCellsBehaviour::Describe(engine::TypeBuilder<BankPopupCellsBehaviour>& type) {
    type.Name("BankPopupCellsBehaviour").Base<engine::Script>();
    type.Field("contentRoot", &BankPopupCellsBehaviour::contentRoot).Required();
}

// The entity here must be the popup's UiEntity, as the reference cast throws on any other type.
// Cells live in the shop context, so the listener sits on a holder entity created there rather
// than on the popup.
void BankPopupCellsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    popup_ = engine::ecs::Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    ShopEntity& holder = bankCellListener_.Create(*game.contexts.shop);
    holder.AddAnyBankCellListener(engine::Handle<BankPopupCellsBehaviour>(this));
}

void BankPopupCellsBehaviour::DestroyListeners() {
    bankCellListener_.Destroy();
    popup_.Reset();
}

void BankPopupCellsBehaviour::OnAnyBankCell(ShopEntity& cell) {
    // A cell belongs here when its handler is this very popup. Cells without a handler, or with
    // another one, are left alone.
    if (!popup_ || !cell.hasUiHandler() || cell.uiHandler().handler != popup_) return;
    if (!cell.hasView() || !cell.view().value || !contentRoot) return;
    cell.view().value->SetParent(&contentRoot->node(), false);
}

void BuyButtonBehaviour::Describe(engine::TypeBuilder<BuyButtonBehaviour>& type) {
    type.Name("BuyButtonBehaviour").Base<engine::Script>();
    type.Field("buyButton", &BuyButtonBehaviour::buyButton).Required();
    type.Handler("BuyButton_OnClick", &BuyButtonBehaviour::BuyButton_OnClick);
}

void BuyButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    ShopEntity& cell = dynamic_cast<ShopEntity&>(entity);
    cell_ = engine::ecs::Ref<ShopEntity>(&cell);
    internet_ = game.services.internetService();
    cell.AddPurchaseTransactionStateListener(engine::Handle<BuyButtonBehaviour>(this));
    // A reused view may still have its button off from a tap whose answer never reached it, so
    // each binding turns it on.
    if (engine::ui::Button* button = buyButton.get()) button->SetInteractable(true);
}

void BuyButtonBehaviour::DestroyListeners() {
    // The cell may have lost its listener component before the view is torn down, so removal is
    // tried only while it is there.
    if (cell_ && cell_->hasPurchaseTransactionStateListener()) {
        cell_->RemovePurchaseTransactionStateListener(engine::Handle<BuyButtonBehaviour>(this));
    }
    cell_.Reset();
    internet_ = nullptr;
}

void BuyButtonBehaviour::BuyButton_OnClick() {
    // Each early return comes before the button is turned off. No answer will follow a tap that
    // asked for nothing, so a button turned off here would have nothing to turn it on again.
    if (!cell_ || cell_->isPurchaseRequested()) return;
    if (internet_ && !internet_->IsInternetAvailable()) {
        internet_->ShowNoInternetPopup();
        return;
    }
    if (!cell_->hasPriceString()) return;
    // Off before the request is raised: an answer that came at once would then turn the button on
    // last, not be overridden by this line.
    if (engine::ui::Button* button = buyButton.get()) button->SetInteractable(false);
    cell_->isPurchaseRequested(true);
}

// The state is ignored because a failure must free the button and close the popup just as a
// success does. A cell whose handler has no popup leaves that handler standing.
void BuyButtonBehaviour::OnPurchaseTransactionState(ShopEntity& cell, PurchaseTransactionState) {
    if (engine::ui::Button* button = buyButton.get()) button->SetInteractable(true);
    if (cell.hasUiHandler() && cell.uiHandler().handler && cell.uiHandler().handler->hasPopup()) {
        cell.uiHandler().handler->isDestroyed(true);
    }
}

void PriceLabelBehaviour::Describe(engine::TypeBuilder<PriceLabelBehaviour>& type) {
    type.Name("PriceLabelBehaviour").Base<engine::Script>();
    type.Field("loadingSpinnerRoot", &PriceLabelBehaviour::loadingSpinnerRoot)
        .Required()
        .Field("priceText", &PriceLabelBehaviour::priceText)
        .Required();
}

void PriceLabelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    ShopEntity& cell = dynamic_cast<ShopEntity&>(entity);
    cell_ = engine::ecs::Ref<ShopEntity>(&cell);
    cell.AddShopPriceStringListener(engine::Handle<PriceLabelBehaviour>(this));
    // The listener reports later changes, so a price that arrived before the binding is shown from
    // the cell right away. Without one, null brings up the spinner.
    Show(cell.hasPriceString() ? &cell.priceString().value : nullptr);
}

void PriceLabelBehaviour::DestroyListeners() {
    if (cell_ && cell_->hasShopPriceStringListener()) {
        cell_->RemoveShopPriceStringListener(engine::Handle<PriceLabelBehaviour>(this));
    }
    cell_.Reset();
}

void PriceLabelBehaviour::OnPriceString(ShopEntity&, std::string value) { Show(&value); }

// Null means the price is not known yet. An empty string still counts as a price: it hides the
// spinner and shows an empty label. Spinner and label are switched oppositely, so the two are not
// seen together.
void PriceLabelBehaviour::Show(const std::string* price) {
    SetActive(loadingSpinnerRoot, price == nullptr);
    engine::ui::Text* text = priceText.get();
    if (!text) return;
    text->node().SetActive(price != nullptr);
    if (price) text->SetText(*price);
}

void CurrencyPurchaseResultBehaviour::Describe(engine::TypeBuilder<CurrencyPurchaseResultBehaviour>& type) {
    type.Name("CurrencyPurchaseResultBehaviour").Base<engine::Script>();
}

void CurrencyPurchaseResultBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    ShopEntity& cell = dynamic_cast<ShopEntity&>(entity);
    cell_ = engine::ecs::Ref<ShopEntity>(&cell);
    sound_ = game.services.soundService();
    vibration_ = game.services.vibrationService();
    cell.AddPurchaseTransactionStateListener(engine::Handle<CurrencyPurchaseResultBehaviour>(this));
}

void CurrencyPurchaseResultBehaviour::DestroyListeners() {
    if (cell_ && cell_->hasPurchaseTransactionStateListener()) {
        cell_->RemovePurchaseTransactionStateListener(engine::Handle<CurrencyPurchaseResultBehaviour>(this));
    }
    cell_.Reset();
}

void CurrencyPurchaseResultBehaviour::OnPurchaseTransactionState(ShopEntity&, PurchaseTransactionState state) {
    // Failed is the one state kept silent; any other state gives the buzz and the sound.
    if (state == PurchaseTransactionState::Failed) return;
    if (vibration_) vibration_->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
    if (sound_) sound_->PlaySound(BuySound);
}

void CurrencyShopCellVisualBehaviour::Describe(engine::TypeBuilder<CurrencyShopCellVisualBehaviour>& type) {
    type.Name("CurrencyShopCellVisualBehaviour").Base<engine::Script>();
    type.Field("mostPopularRibbon", &CurrencyShopCellVisualBehaviour::mostPopularRibbon)
        .Required()
        .Field("bestValueRibbon", &CurrencyShopCellVisualBehaviour::bestValueRibbon)
        .Required()
        .Field("mainImage", &CurrencyShopCellVisualBehaviour::mainImage)
        .Required()
        .Field("currencyIcon", &CurrencyShopCellVisualBehaviour::currencyIcon)
        .Required()
        .Field("nameText", &CurrencyShopCellVisualBehaviour::nameText)
        .Required()
        .Field("currencyAmountText", &CurrencyShopCellVisualBehaviour::currencyAmountText)
        .Required();
}

void CurrencyShopCellVisualBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    ShopEntity& cell = dynamic_cast<ShopEntity&>(entity);
    cell_ = engine::ecs::Ref<ShopEntity>(&cell);
    // The "any" listeners report every shop entity's ribbon and data, so they go on a separate
    // holder, and the handlers compare the entity with cell_.
    ShopEntity& holder = holder_.Create(*game.contexts.shop);
    holder.AddAnyRibbonListener(engine::Handle<CurrencyShopCellVisualBehaviour>(this));
    holder.AddAnyShopItemDataListener(engine::Handle<CurrencyShopCellVisualBehaviour>(this));
    // A pooled view may be bound after its cell's data arrived: it shows what the cell holds now.
    ShowRibbon(BankCellRibbonType::None);
    // These direct calls pass the same filter as later events, which is why cell_ is set first.
    // The ribbon was hidden beforehand because a cell without one would not call OnAnyRibbon,
    // leaving the previous cell's ribbon in view.
    if (cell.hasShopItemData()) OnAnyShopItemData(cell, cell.shopItemData().value);
    if (cell.hasRibbon()) OnAnyRibbon(cell, cell.ribbon().type);
}

// Destroying the holder ends both subscriptions together. The picture and texts stay as they are
// until the next pack's data replaces them.
void CurrencyShopCellVisualBehaviour::DestroyListeners() {
    holder_.Destroy();
    cell_.Reset();
    ShowRibbon(BankCellRibbonType::None);
}

void CurrencyShopCellVisualBehaviour::OnAnyRibbon(ShopEntity& entity, BankCellRibbonType type) {
    if (&entity == cell_.get()) ShowRibbon(type);
}

void CurrencyShopCellVisualBehaviour::OnAnyShopItemData(ShopEntity& entity, const BaseShopItemData* value) {
    if (&entity != cell_.get()) return;
    // Data of another kind, or null, gives a null pack here and leaves the view unchanged.
    const auto* pack = dynamic_cast<const ShopCurrencyData*>(value);
    if (!pack) return;
    if (engine::ui::Image* image = mainImage.get()) {
        image->SetSprite(pack->mainSprite);
        // The size is taken from the sprite, so this has to follow SetSprite. The currency icon
        // keeps the size it has in the layout.
        image->SetNativeSize();
    }
    if (engine::ui::Image* icon = currencyIcon.get()) icon->SetSprite(pack->currencyIcon);
    if (engine::ui::Text* name = nameText.get()) name->SetText(pack->name);
    if (engine::ui::Text* amount = currencyAmountText.get()) {
        amount->SetText(Int64Extension::ToAbbreviatedString(pack->currencyAmount, kAbbreviateFromDigits));
    }
}

// Both ribbons are set on each call, so at most one is on: MostPopular turns the first on and the
// second off, and None turns both off.
void CurrencyShopCellVisualBehaviour::ShowRibbon(BankCellRibbonType type) {
    SetActive(mostPopularRibbon, type == BankCellRibbonType::MostPopular);
    SetActive(bestValueRibbon, type == BankCellRibbonType::BestValue);
}

}  // namespace game

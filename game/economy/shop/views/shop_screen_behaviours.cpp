/*
 * Runs the shop screen around one shared value, the tab type held by the screen's UI entity. A tap
 * on a tab button or a currency counter replaces that value; the page then drops its old cells and
 * resets its layout, the buttons switch their sprites, and new cells are placed as their events
 * arrive. When the refresh countdown is removed, because it ran out or was paid off in gems, the
 * header writes the same tab again to have it rebuilt and starts a new offer period. Behaviours
 * take their entity and services in CreateListeners, so that call has to come before events and
 * taps can have an effect.
 */
#include "game/economy/shop/views/shop_screen_behaviours.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/utilities/time_left_text.h"
#include "game/core/views/view.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/shop/shop_cards_generation_data.h"
#include "game/data/shop/shop_cars_generation_data.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/economy/shop/shop_offers_storage.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/types/currency_type.h"

namespace game {

using engine::ecs::Ref;

namespace {

// These are upper limits for a tab, not fixed counts: FitColumns goes below them when the page is
// too narrow.
constexpr int kColumns = 3;
constexpr int kOfferColumns = 2;

bool IsOfferCell(const ShopEntity& cell) { return cell.hasOffer() || cell.isSubscriptionOffer(); }

// A wide offer goes in the column above the grid, by its offer's tuning.
bool IsWideOffer(const ShopEntity& cell) {
    // A subscription cell without an offer component stops here, so it stays in the grid although
    // IsOfferCell counts it as an offer for the cell size.
    if (!cell.hasOffer()) return false;
    const OffersData* offers = Data::Offers();
    // Missing offers data or an offer id without an entry counts as not wide, so the cell still
    // gets a place in the grid.
    const OfferInfo* info =
        offers ? OffersDataExtension::TryGetOfferInfoByShopItemId(*offers, cell.offer().offerId) : nullptr;
    return info && info->isCellSizeHorizontal;
}

}  // namespace

void ShopScreenFillBehaviour::Describe(engine::TypeBuilder<ShopScreenFillBehaviour>& type) {
    type.Name("ShopScreenFillBehaviour").Base<engine::Script>();
    // Fields without Required() may stay unset, which is why page is checked before it is used.
    type.Field("cellsRoot", &ShopScreenFillBehaviour::cellsRoot)
        .Required()
        .Field("offerCellsRoot", &ShopScreenFillBehaviour::offerCellsRoot)
        .Required()
        .Field("page", &ShopScreenFillBehaviour::page)
        .Field("regularCellSize", &ShopScreenFillBehaviour::regularCellSize)
        .Field("increasedCellSize", &ShopScreenFillBehaviour::increasedCellSize)
        .Field("offerCellSize", &ShopScreenFillBehaviour::offerCellSize);
}

// Null when cellsRoot is unset or its node carries no grid script; callers have to check. The
// lookup is repeated on each call, so no pointer to the script is kept.
engine::ui::GridLayoutGroup* ShopScreenFillBehaviour::Grid() const {
    return cellsRoot ? cellsRoot->node().GetScript<engine::ui::GridLayoutGroup>() : nullptr;
}

engine::ui::VerticalLayoutGroup* ShopScreenFillBehaviour::OfferColumn() const {
    return offerCellsRoot ? offerCellsRoot->node().GetScript<engine::ui::VerticalLayoutGroup>() : nullptr;
}

void ShopScreenFillBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // The cast is to a reference, so binding this view to an entity that is not a UiEntity throws
    // std::bad_cast instead of leaving a half-bound page.
    screen_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    screen_->AddAnyShopTypeListener(engine::Handle(this));
    // The screen is a UiEntity and cannot carry listeners for shop cells, so a separate entity in
    // the shop context holds them. Destroying the holder in DestroyListeners ends those two
    // subscriptions.
    ShopEntity& holder = holder_.Create(*game.contexts.shop);
    holder.AddAnyBankCellListener(engine::Handle(this));
    holder.AddAnyBankCellRemovedListener(engine::Handle(this));
    cells_.clear();
    // Tab changes, wide offers and FitColumns overwrite the spacing, top padding and width later.
    // The values found here are what other tabs return to, and the width limit is computed from
    // them rather than from the current size.
    if (const auto* grid = Grid()) {
        defaultSpacing_ = grid->spacing();
        defaultGridTop_ = grid->padding().top;
        defaultGridWidth_ = cellsRoot->sizeDelta().x;
    }
    if (const auto* column = OfferColumn()) defaultAlignment_ = column->childAlignment();
}

void ShopScreenFillBehaviour::DestroyListeners() {
    if (screen_ && screen_->hasAnyShopTypeListener()) screen_->RemoveAnyShopTypeListener(engine::Handle(this));
    holder_.Destroy();
    screen_.Reset();
    cells_.clear();
}

void ShopScreenFillBehaviour::OnAnyShopType(UiEntity& entity, ShopType value) {
    // The listener hears of a shop type on any UI entity, and tab buttons carry one too. Without
    // this check another entity's type would clear the page.
    if (&entity != screen_.get()) return;
    for (const auto& cell : cells_) {
        // The view is hidden at once, so the old tab's cells do not show among the new ones
        // however late the destroyed flag is acted on.
        if (cell->hasView() && cell->view().value) cell->view().value->SetActive(false);
        cell->isDestroyed(true);
    }
    cells_.clear();
    if (page) {
        // Movement is stopped before the jump to the top (1 is the top, 0 the bottom); otherwise
        // the scrolling left over from the old tab could carry the new one away from its start.
        page->StopMovement();
        page->SetVerticalNormalizedPosition(1);
    }
    // The old tab's wide offers are gone, so the room kept above them is given back. The first
    // wide offer of the new tab sets it again.
    SetTopPaddings(0, defaultGridTop_);
    auto* grid = Grid();
    auto* column = OfferColumn();
    if (!grid || !column) return;
    if (value == ShopType::Offer) {
        columns_ = kOfferColumns;
        grid->SetSpacing({GridCellSpaceOffers, defaultSpacing_.y});
        column->SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);
    } else {
        columns_ = kColumns;
        grid->SetSpacing(defaultSpacing_);
        column->SetChildAlignment(defaultAlignment_);
    }
    FitColumns();
}

// Repeated each frame because the window may be resized while a tab is open. FitColumns starts
// from the stored default width, not from its own last result, so repeating it does not shrink the
// page further and a widened window gets its columns back.
void ShopScreenFillBehaviour::OnLateUpdate() { FitColumns(); }

void ShopScreenFillBehaviour::FitColumns() {
    auto* grid = Grid();
    auto* column = OfferColumn();
    if (!grid || !column) return;
    // The column is as wide as the grid it holds, in the middle of the page: a wide window (21:9) leaves even strips
    // at both sides, not one beside the offers, which stand at the column's left. A narrow window (4:3) has no room
    // for the tab's columns: the column and the grid narrow to the page and the grid takes as many as it holds, so
    // that no cell is cut off at its edges and those shown stand in the middle.
    const engine::ui::Padding padding = column->padding();
    const auto* viewport = offerCellsRoot->node().parent()
                               ? offerCellsRoot->node().parent()->GetScript<engine::ui::RectTransform>()
                               : nullptr;
    const float room = defaultGridWidth_ + padding.left + padding.right;
    // The column's parent sets the limit. Without a parent that has a RectTransform, the full
    // default width is used.
    offerCellsRoot->SetSizeDelta({viewport ? std::min(room, viewport->size().x) : room, offerCellsRoot->sizeDelta().y});
    const float width = offerCellsRoot->sizeDelta().x - padding.left - padding.right;
    const float spacing = grid->spacing().x;
    // A row of n cells needs n cell widths and n - 1 gaps, so one gap is added to the width before
    // dividing. On the offers tab with cells of 560 and gaps of 110, a width of 1230 gives (1230 +
    // 110) / 670 = 2 columns, while 1229 gives 1.
    const int fitting = static_cast<int>(std::floor((width + spacing) / (grid->cellSize().x + spacing)));
    // At least one column stays even when a single cell is wider than the page, and spare width
    // never adds columns beyond the tab's own number.
    grid->SetConstraint(engine::ui::GridConstraint::FixedColumnCount, std::clamp(fitting, 1, columns_));
    cellsRoot->SetSizeDelta({std::min(defaultGridWidth_, width), cellsRoot->sizeDelta().y});
}

void ShopScreenFillBehaviour::OnAnyBankCell(ShopEntity& cell) {
    // A cell is placed only if it already has a view and belongs to this screen. Cells of other
    // handlers share the same shop context and are left alone, and a skipped cell is not added to
    // cells_ either.
    if (!screen_ || !cell.hasView() || !cell.view().value || !cell.hasUiHandler()) return;
    if (cell.uiHandler().handler != screen_ || !cellsRoot || !offerCellsRoot) return;
    // The grid has one size for all its cells: the last to come decides it.
    if (auto* grid = Grid()) {
        // The offer test comes first, so an offer cell that also has car data gets the offer size.
        grid->SetCellSize(IsOfferCell(cell)       ? offerCellSize
                          : cell.hasShopCarData() ? increasedCellSize
                                                  : regularCellSize);
        // The new cell width can change how many columns fit, so the count is worked out again now
        // rather than at the next late update.
        FitColumns();
    }
    IView& view = *cell.view().value;
    if (IsWideOffer(cell)) {
        // On top, above the wide offers that came before it and the grid.
        view.SetParent(&offerCellsRoot->node(), false);
        view.SetSiblingIndex(0);
        SetTopPaddings(PaddingTopOffers, PaddingTopGridOffers);
    } else {
        view.SetParent(&cellsRoot->node(), false);
    }
    // Remembered so that the next tab change can hide this cell and mark it destroyed.
    cells_.emplace_back(&cell);
}

void ShopScreenFillBehaviour::OnAnyBankCellRemoved(ShopEntity& cell) {
    // Cells are matched by identity. A cell that was never placed here, or was already cleared by
    // a tab change, matches nothing and the erase does no harm.
    std::erase_if(cells_, [&cell](const Ref<ShopEntity>& kept) { return kept.get() == &cell; });
    // Only the column's own child, the grid, is left in it: no wide offer is shown any more.
    if (offerCellsRoot && offerCellsRoot->node().childCount() == 1) SetTopPaddings(0, defaultGridTop_);
}

// Copies each padding, changes its top and writes it back, so the other sides survive. FitColumns
// relies on the column's left and right padding.
void ShopScreenFillBehaviour::SetTopPaddings(float column, float grid) {
    if (auto* list = OfferColumn()) {
        engine::ui::Padding padding = list->padding();
        padding.top = column;
        list->SetPadding(padding);
    }
    if (auto* cells = Grid()) {
        engine::ui::Padding padding = cells->padding();
        padding.top = grid;
        cells->SetPadding(padding);
    }
}

void ShopScreenFillButtonsBehaviour::Describe(engine::TypeBuilder<ShopScreenFillButtonsBehaviour>& type) {
    type.Name("ShopScreenFillButtonsBehaviour").Base<engine::Script>();
    type.Field("root", &ShopScreenFillButtonsBehaviour::root).Required();
}

void ShopScreenFillButtonsBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    screen_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    screen_->AddAnyShopButtonListener(engine::Handle(this));
}

void ShopScreenFillButtonsBehaviour::DestroyListeners() {
    if (screen_ && screen_->hasAnyShopButtonListener()) screen_->RemoveAnyShopButtonListener(engine::Handle(this));
    screen_.Reset();
}

void ShopScreenFillButtonsBehaviour::OnAnyShopButton(UiEntity& button, const ShopButtonData*) {
    // Buttons of every screen are announced here; the handler check keeps those of another screen
    // out of this row.
    if (!screen_ || !root || !button.hasUiHandler() || button.uiHandler().handler != screen_) return;
    if (button.hasView() && button.view().value) button.view().value->SetParent(&root->node(), false);
}

void ShopButtonBehaviour::Describe(engine::TypeBuilder<ShopButtonBehaviour>& type) {
    type.Name("ShopButtonBehaviour").Base<engine::Script>();
    type.Field("backImage", &ShopButtonBehaviour::backImage)
        .Required()
        .Field("iconImage", &ShopButtonBehaviour::iconImage)
        .Required()
        .Field("text", &ShopButtonBehaviour::text)
        .Required()
        .Field("initialDelay", &ShopButtonBehaviour::initialDelay)
        .Field("tweenParams", &ShopButtonBehaviour::tweenParams);
    type.Handler("OnPointerClick", &ShopButtonBehaviour::OnPointerClick);
}

void ShopButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    button_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    ui_ = game.contexts.ui.get();
    button_->AddAnyShopTypeListener(engine::Handle(this));
    button_->AddAnyShopButtonListener(engine::Handle(this));
    button_->AddUiActiveInScrollListener(engine::Handle(this));
    // The button data may have been set before this view was bound, and then no later event would
    // bring it, so the look is drawn right away.
    if (button_->hasShopButton()) ShowLook(button_->shopButton().value);
}

void ShopButtonBehaviour::DestroyListeners() {
    if (button_) {
        if (button_->hasAnyShopTypeListener()) button_->RemoveAnyShopTypeListener(engine::Handle(this));
        if (button_->hasAnyShopButtonListener()) button_->RemoveAnyShopButtonListener(engine::Handle(this));
        if (button_->hasUiActiveInScrollListener()) button_->RemoveUiActiveInScrollListener(engine::Handle(this));
    }
    // Stops a pop-in that is still running, so it does not go on scaling the node after the button
    // is unbound.
    tweens_.Kill(&node());
    button_.Reset();
    ui_ = nullptr;
}

// Whose type changed does not matter: ShowLook reads the screen's current tab afresh, so both the
// tab being left and the one being opened end up with the right sprites.
void ShopButtonBehaviour::OnAnyShopType(UiEntity&, ShopType) {
    if (button_ && button_->hasShopButton()) ShowLook(button_->shopButton().value);
}

void ShopButtonBehaviour::OnAnyShopButton(UiEntity& entity, const ShopButtonData* data) {
    if (&entity == button_.get()) ShowLook(data);
}

void ShopButtonBehaviour::ShowLook(const ShopButtonData* data) {
    if (!data || !button_ || !button_->hasShopType() || !button_->hasUiHandler()) return;
    const UiEntity* screen = button_->uiHandler().handler.get();
    // The button's own type is compared with its screen's: a Gem button is lit while the screen
    // shows Gem and unlit while it shows Coin. A screen with no type yet leaves it unlit.
    const bool active = screen && screen->hasShopType() && screen->shopType().value == button_->shopType().value;
    if (auto* back = backImage.get()) back->SetSprite(active ? data->activeBackSprite : data->inactiveBackSprite);
    if (auto* icon = iconImage.get()) icon->SetSprite(active ? data->activeIconSprite : data->inactiveIconSprite);
    if (auto* label = text.get()) label->SetText(data->text);
}

void ShopButtonBehaviour::OnActiveInScroll(UiEntity&, std::int32_t index) {
    PopIn(tweens_, node(), tweenParams, initialDelay, index);
}

void ShopButtonBehaviour::OnPointerClick() {
    if (!button_ || !ui_ || !button_->hasShopType() || !button_->hasUiHandler()) return;
    UiEntity* screen = button_->uiHandler().handler.get();
    const ShopType tab = button_->shopType().value;
    // A tap on the tab already shown is ignored, since writing the type again would clear and
    // rebuild the page.
    if (!screen || (screen->hasShopType() && screen->shopType().value == tab)) return;
    // The first write switches the open screen; the second records the tab in the UI context,
    // outside this screen's entity.
    screen->ReplaceShopType(tab);
    ui_->ReplaceShopScreenType(tab);
}

void ShopScreenCurrencyCountersBehaviour::Describe(engine::TypeBuilder<ShopScreenCurrencyCountersBehaviour>& type) {
    type.Name("ShopScreenCurrencyCountersBehaviour").Base<engine::Script>();
    type.Handler("OpenCoinsTab", &ShopScreenCurrencyCountersBehaviour::OpenCoinsTab)
        .Handler("OpenGemsTab", &ShopScreenCurrencyCountersBehaviour::OpenGemsTab);
}

void ShopScreenCurrencyCountersBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    screen_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
}

void ShopScreenCurrencyCountersBehaviour::Open(ShopType tab) {
    // The same guard as for a tab button, but only the screen's own type is replaced here and the
    // context's ShopScreenType stays as it was.
    if (!screen_ || (screen_->hasShopType() && screen_->shopType().value == tab)) return;
    screen_->ReplaceShopType(tab);
}

void ShopActiveInScrollBehaviour::Describe(engine::TypeBuilder<ShopActiveInScrollBehaviour>& type) {
    DescribeSettings(type, "ShopActiveInScrollBehaviour");
}

void ShopActiveInScrollBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    cell_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    cell_->AddShopActiveInScrollListener(engine::Handle(this));
    cell_->AddShopActiveInScrollRemovedListener(engine::Handle(this));
}

void ShopActiveInScrollBehaviour::DestroyListeners() {
    if (cell_) {
        if (cell_->hasShopActiveInScrollListener()) cell_->RemoveShopActiveInScrollListener(engine::Handle(this));
        if (cell_->hasShopActiveInScrollRemovedListener())
            cell_->RemoveShopActiveInScrollRemovedListener(engine::Handle(this));
    }
    // A pooled view may next show a cell that never pops in, such as a pack of the mini bank: it goes back whole.
    tweens_.Kill(&node());
    // A killed tween leaves the scale wherever it had got to, and a cell without a place is left
    // out of the layout; both are put back for the view's next use.
    node().SetLocalScale({1, 1, 1});
    if (auto* element = layoutElement.get()) element->SetIgnoreLayout(false);
    cell_.Reset();
}

void ShopAbilityCardsHeaderBehaviour::Describe(engine::TypeBuilder<ShopAbilityCardsHeaderBehaviour>& type) {
    type.Name("ShopAbilityCardsHeaderBehaviour").Base<engine::Script>();
    type.Field("label", &ShopAbilityCardsHeaderBehaviour::label)
        .Required()
        .Field("timerText", &ShopAbilityCardsHeaderBehaviour::timerText);
}

void ShopAbilityCardsHeaderBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    header_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    prefs_ = game.services.prefsService();
    if (header_->hasUiHandler()) screen_ = header_->uiHandler().handler;
    header_->AddShopTimeRemainingListener(engine::Handle(this));
    header_->AddShopTimeRemainingRemovedListener(engine::Handle(this));
    // Shows the time already on the entity instead of leaving the label stale until the next
    // change.
    if (header_->hasTimeRemaining()) OnTimeRemaining(*header_, header_->timeRemaining().value);
}

void ShopAbilityCardsHeaderBehaviour::DestroyListeners() {
    if (header_) {
        if (header_->hasShopTimeRemainingListener()) header_->RemoveShopTimeRemainingListener(engine::Handle(this));
        if (header_->hasShopTimeRemainingRemovedListener()) {
            header_->RemoveShopTimeRemainingRemovedListener(engine::Handle(this));
        }
    }
    header_.Reset();
    screen_.Reset();
    prefs_ = nullptr;
}

void ShopAbilityCardsHeaderBehaviour::OnTimeRemaining(ShopEntity&, float seconds) {
    // With the format of this class, 3725 seconds read "01h 02m 05s", placed directly after
    // timerText; any space between them has to be part of timerText.
    if (auto* text = label.get()) text->SetText(timerText + FormatHoursMinutesSeconds(TimeFormat, seconds));
}

void ShopAbilityCardsHeaderBehaviour::OnTimeRemainingRemoved(ShopEntity& header) {
    // A header that goes with its tab has nothing left to renew.
    if (header.isDestroyed() || !screen_ || !screen_->hasShopType()) return;
    const ShopType tab = screen_->shopType().value;
    // The value does not change; replacing it is the signal that makes the page clear itself and
    // the tab get built again. A check for an equal value here would stop the refresh.
    screen_->ReplaceShopType(tab);
    RefreshTimeData(tab);
}

void ShopAbilityCardsHeaderBehaviour::RefreshTimeData(ShopType shopType) {
    const ShopData* shop = Data::ShopData();
    if (!shop || !prefs_) return;
    // The offer objects are temporary wrappers over the tab's data and the prefs, so the reset has
    // to reach the prefs to outlive this call. Tabs other than Car and Card are left untouched.
    if (shopType == ShopType::Car && shop->Cars()) ShopCarsOffers(*shop->Cars(), *prefs_).ResetFirstGenerationTime();
    if (shopType == ShopType::Card && shop->Cards()) {
        ShopCardsOffers(*shop->Cards(), *prefs_).ResetFirstGenerationTime();
    }
}

void ShopRefreshButtonBehaviour::Describe(engine::TypeBuilder<ShopRefreshButtonBehaviour>& type) {
    type.Name("ShopRefreshButtonBehaviour").Base<engine::Script>();
    type.Field("button", &ShopRefreshButtonBehaviour::button)
        .Required()
        .Field("buttonTitlePrice", &ShopRefreshButtonBehaviour::buttonTitlePrice)
        .Required();
    type.Handler("BuyRefresh", &ShopRefreshButtonBehaviour::BuyRefresh);
}

std::int32_t ShopRefreshButtonBehaviour::GetPrice(ShopType shopType) {
    const ShopData* shop = Data::ShopData();
    if (!shop) return 0;
    if (shopType == ShopType::Car && shop->Cars()) return shop->Cars()->PriceSkipRefreshTime();
    if (shopType == ShopType::Card && shop->Cards()) return shop->Cards()->PriceSkipRefreshTime();
    return 0;
}

void ShopRefreshButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    header_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    meta_ = game.contexts.meta.get();
    bank_ = game.services.bankService();
    const UiEntity* screen = header_->hasUiHandler() ? header_->uiHandler().handler.get() : nullptr;
    // The price is read once per binding and used for both the title and the charge, so the player
    // pays the amount shown.
    price_ = screen && screen->hasShopType() ? GetPrice(screen->shopType().value) : 0;
    if (auto* text = buttonTitlePrice.get()) text->SetText(std::to_string(price_));
}

void ShopRefreshButtonBehaviour::BuyRefresh() {
    // Without a running countdown there is nothing to skip. As a purchase removes the countdown, a
    // second tap right after it does not charge again.
    if (!header_ || !header_->hasTimeRemaining() || !meta_) return;
    MetaEntity* gems = meta_->gemsEntity();
    const std::int64_t balance = Balance(gems);
    if (balance < price_) {
        // Only the shortfall is asked for: with a price of 30 and a balance of 12, the mini bank
        // opens for 18 gems. Nothing is spent and the countdown goes on.
        if (bank_) bank_->CreateMiniBank(CurrencyType::Gem, price_ - balance, Placement);
        return;
    }
    // Skipping the wait is not reported as a spending.
    gems->ReplaceLong(balance - price_);
    // Removing the component is the whole refresh as far as this button goes: the header listens
    // for the removal and does the rebuild and the new period, just as when the time runs out by
    // itself.
    header_->RemoveTimeRemaining();
}

void TimeRemainingBehaviour::Describe(engine::TypeBuilder<TimeRemainingBehaviour>& type) {
    type.Name("TimeRemainingBehaviour").Base<engine::Script>();
    type.Field("remainingTimeText", &TimeRemainingBehaviour::remainingTimeText)
        .Required()
        .Field("timerRoot", &TimeRemainingBehaviour::timerRoot);
}

std::string TimeRemainingBehaviour::GetTimeStringFormat(float seconds) {
    // For example, 3725 seconds become "01:02:05", and 0, used when a countdown is removed,
    // becomes "00:00:00".
    return FormatHoursMinutesSeconds(TimeFormat, seconds);
}

void TimeRemainingBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    // Pointer casts give null on a mismatch, so the two kinds of entity can be tried in turn. Just
    // one of shop_ and proposal_ is set by a binding, and the other checks rely on telling them
    // apart by null.
    if (auto* shop = dynamic_cast<ShopEntity*>(&entity)) {
        shop_ = Ref<ShopEntity>(shop);
        shop->AddShopTimeRemainingListener(engine::Handle(this));
        shop->AddShopTimeRemainingRemovedListener(engine::Handle(this));
    } else if (auto* proposal = dynamic_cast<ProposalEntity*>(&entity)) {
        proposal_ = Ref<ProposalEntity>(proposal);
        proposal->AddProposalTimeRemainingListener(engine::Handle(this));
        proposal->AddProposalTimeRemainingRemovedListener(engine::Handle(this));
    } else {
        // Only shop cells and proposals count down: a label bound to anything else is a content mistake.
        throw std::invalid_argument("a countdown label is bound to an entity that has no timer of the shop's");
    }
    if (auto* root = timerRoot.get()) {
        // Only the frame's visibility is settled here; the text is first written when a time event
        // arrives.
        root->SetActive((shop_ && shop_->hasTimeRemaining()) || (proposal_ && proposal_->hasTimeRemaining()));
    }
}

void TimeRemainingBehaviour::DestroyListeners() {
    if (shop_) {
        if (shop_->hasShopTimeRemainingListener()) shop_->RemoveShopTimeRemainingListener(engine::Handle(this));
        if (shop_->hasShopTimeRemainingRemovedListener())
            shop_->RemoveShopTimeRemainingRemovedListener(engine::Handle(this));
    }
    if (proposal_) {
        if (proposal_->hasProposalTimeRemainingListener())
            proposal_->RemoveProposalTimeRemainingListener(engine::Handle(this));
        if (proposal_->hasProposalTimeRemainingRemovedListener()) {
            proposal_->RemoveProposalTimeRemainingRemovedListener(engine::Handle(this));
        }
    }
    shop_.Reset();
    proposal_.Reset();
}

void TimeRemainingBehaviour::Show(const std::string& time) {
    // A countdown may start after the binding hid the frame, so each update shows it again. The
    // removal events come through here too, so an ended countdown stays visible at zero.
    if (auto* root = timerRoot.get()) root->SetActive(true);
    if (auto* text = remainingTimeText.get()) text->SetText(time);
}

}  // namespace game

/*
 * Runs the collection screen: tabs, the grids behind them, and the cells of cards and cars with
 * their marks, names, chapters and info buttons. Each script binds to one entity in
 * CreateListeners, shows the state it finds there and then follows changes through listeners.
 * Views find their place through the ui handler: a tab's handler is its collection node, and a
 * cell's handler is the node whose grid holds it. A tap on a tab raises the active flag on its
 * entity, and the tab's look follows from that flag. Marks are cleared on the entity and in the
 * stored progress together.
 */
#include "game/garage/views/collection_views.h"

#include <string>

#include "engine/render/canvas.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/views/optional_node.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/garage/views/view_placement.h"
#include "game/model/contexts.h"
#include "game/progression/notifications/game_notification_service.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "game/types/collection_node_type.h"
#include "game/types/popup_type.h"

namespace game {
namespace {

using engine::ecs::Ref;

// Gives null both for an empty handle and for a node that has no rectangle, so callers test the
// result once.
engine::ui::RectTransform* Rect(const engine::Handle<engine::Node>& node) {
    return node ? node->GetScript<engine::ui::RectTransform>() : nullptr;
}

// Widens a rectangle by `amount` on one side, its other side staying where it was.
void Widen(const engine::Handle<engine::Node>& node, float amount, bool toTheLeft) {
    if (auto* rect = Rect(node)) {
        // The size grows about the pivot, so the shift of half the amount brings the far side
        // back. With a middle pivot, 100 to the left adds 50 on each side, then the move by -50
        // leaves the right edge where it was and puts the left one 100 further out.
        rect->SetSizeDelta(rect->sizeDelta() + engine::Vec2{amount, 0});
        rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vec2{(toTheLeft ? -amount : amount) / 2, 0});
    }
}

// The popup comes back without its subject; each caller adds the car or the card to it straight
// away.
UiEntity& OpenPopup(Contexts& contexts, PopupType type) {
    UiEntity& popup = CreatePopup(contexts, type);
    popup.isPoolView(true);
    return popup;
}

}  // namespace

void CollectionScreenFillBehaviour::Describe(engine::TypeBuilder<CollectionScreenFillBehaviour>& type) {
    type.Name("CollectionScreenFillBehaviour").Base<engine::Script>();
    type.Field("tabsRoot", &CollectionScreenFillBehaviour::tabsRoot)
        .Required()
        .Field("contentRoot", &CollectionScreenFillBehaviour::contentRoot)
        .Required();
}

void CollectionScreenFillBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    // Both listeners sit on one holder entity, so the single Destroy in DestroyListeners ends them
    // together.
    UiEntity& holder = holder_.Create(*game.contexts.ui);
    holder.AddAnyCollectionNodeListener(engine::Handle<CollectionScreenFillBehaviour>(this));
    holder.AddUiAnyUiHandlerListener(engine::Handle<CollectionScreenFillBehaviour>(this));
    // The nodes and tabs made in the frame before the screen came take their places now.
    PlaceExisting(*game.contexts.ui, engine::ecs::Matcher::AllOf({UiMatcher::CollectionNode(), UiMatcher::View()}),
                  [this](UiEntity& node) { PlaceView(node, contentRoot); });
    // The matcher takes any ui entity with a handler and a view, not only tabs, so these go
    // through OnAnyUiHandler and its check rather than straight to PlaceView.
    PlaceExisting(*game.contexts.ui, engine::ecs::Matcher::AllOf({UiMatcher::UiHandler(), UiMatcher::View()}),
                  [this](UiEntity& tab) { OnAnyUiHandler(tab, tab.uiHandler().handler); });
}

void CollectionScreenFillBehaviour::OnAnyCollectionNode(UiEntity& entity, CollectionNodeType) {
    PlaceView(entity, contentRoot);
}

void CollectionScreenFillBehaviour::OnAnyUiHandler(UiEntity& entity, Ref<UiEntity> handler) {
    // What makes an entity a tab here is a handler that is a collection node; entities with an
    // empty or different handler stay where they are.
    if (handler && handler->hasCollectionNode()) PlaceView(entity, tabsRoot);
}

void CollectionNodeFillBehaviour::Describe(engine::TypeBuilder<CollectionNodeFillBehaviour>& type) {
    type.Name("CollectionNodeFillBehaviour").Base<engine::Script>();
    type.Field("gridRoot", &CollectionNodeFillBehaviour::gridRoot)
        .Required()
        .Field("scroll", &CollectionNodeFillBehaviour::scroll)
        .Required();
}

void CollectionNodeFillBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    node_ = Bound<UiEntity>(entity);
    // The grid takes its shown or hidden state before any listener is added, as the listeners
    // report only later changes. Without a ui entity it stays hidden and the script listens to
    // nothing.
    node().SetActive(node_ && node_->isActive());
    if (!node_) return;
    node_->AddUiActiveListener(engine::Handle<CollectionNodeFillBehaviour>(this));
    node_->AddUiActiveRemovedListener(engine::Handle<CollectionNodeFillBehaviour>(this));
    // The two holders listen to the whole card and car contexts, so each grid hears of the other
    // grid's cells as well; PlaceCell sorts them out.
    cardsListener_.Create(*game.contexts.card)
        .AddCardAnyCardListener(engine::Handle<CollectionNodeFillBehaviour>(this));
    carsListener_.Create(*game.contexts.car)
        .AddCarAnyCarTypeListener(engine::Handle<CollectionNodeFillBehaviour>(this));
    // Cells whose type was set before this grid was bound raise no new event, so they are looked
    // up once here.
    PlaceExisting(*game.contexts.card, engine::ecs::Matcher::AllOf({CardMatcher::UiHandler(), CardMatcher::View()}),
                  [this](CardEntity& card) { PlaceCell(card); });
    PlaceExisting(*game.contexts.car, engine::ecs::Matcher::AllOf({CarMatcher::UiHandler(), CarMatcher::View()}),
                  [this](CarEntity& car) { PlaceCell(car); });
}

void CollectionNodeFillBehaviour::DestroyListeners() {
    // Each listener is removed only if the entity still has one of that kind. The reference is
    // reset last because the removals go through it.
    if (node_ && node_->hasUiActiveListener()) {
        node_->RemoveUiActiveListener(engine::Handle<CollectionNodeFillBehaviour>(this));
    }
    if (node_ && node_->hasUiActiveRemovedListener()) {
        node_->RemoveUiActiveRemovedListener(engine::Handle<CollectionNodeFillBehaviour>(this));
    }
    cardsListener_.Destroy();
    carsListener_.Destroy();
    node_.Reset();
}

template <class E>
void CollectionNodeFillBehaviour::PlaceCell(E& cell) {
    // Cards and cars share this test: a cell belongs here only if its handler is this very node.
    // As a template defined in this source file, it can be used only from here.
    if (cell.hasUiHandler() && cell.uiHandler().handler == node_) PlaceView(cell, gridRoot);
}

// The type event is just the signal; the handler decides. It must be on the cell by the time the
// event arrives, because no listener here waits for the handler alone.
void CollectionNodeFillBehaviour::OnAnyCard(CardEntity& entity, CardType) { PlaceCell(entity); }
void CollectionNodeFillBehaviour::OnAnyCarType(CarEntity& entity, CarType) { PlaceCell(entity); }
// A grid shows from its top, also the first time, when it was filled while hidden.
void CollectionNodeFillBehaviour::OnActive(UiEntity&) {
    node().SetActive(true);
    ScrollToTop();
}

void CollectionNodeFillBehaviour::OnActiveRemoved(UiEntity&) {
    node().SetActive(false);
    ScrollToTop();
}

void CollectionNodeFillBehaviour::ScrollToTop() {
    // Vertical position 1 is the top end of the list. The horizontal position is read and passed
    // back so that it does not move.
    if (scroll) scroll->SetNormalizedPosition({scroll->horizontalNormalizedPosition(), 1});
}

void TabButtonBehaviour::Describe(engine::TypeBuilder<TabButtonBehaviour>& type) {
    type.Name("TabButtonBehaviour").Base<engine::Script>();
    // The canvas, the font materials and the shines carry no Required mark. The canvas is tested
    // before use, and the shines are switched through the SetActive helper instead of being called
    // directly.
    type.Field("clickButton", &TabButtonBehaviour::clickButton)
        .Required()
        .Field("canvas", &TabButtonBehaviour::canvas)
        .Field("blackoutRoot", &TabButtonBehaviour::blackoutRoot)
        .Required()
        .Field("shadowRoot", &TabButtonBehaviour::shadowRoot)
        .Required()
        .Field("backgroundRoot", &TabButtonBehaviour::backgroundRoot)
        .Required()
        .Field("labelsRoot", &TabButtonBehaviour::labelsRoot)
        .Required()
        .Field("textTitle", &TabButtonBehaviour::textTitle)
        .Required()
        .Field("textCount", &TabButtonBehaviour::textCount)
        .Required()
        .Field("textActive", &TabButtonBehaviour::textActive)
        .Field("textNotActive", &TabButtonBehaviour::textNotActive)
        .Field("shineRoot", &TabButtonBehaviour::shineRoot)
        .Field("shineLeft", &TabButtonBehaviour::shineLeft)
        .Field("shineRight", &TabButtonBehaviour::shineRight);
}

void TabButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    tab_ = Bound<UiEntity>(entity);
    if (!tab_) return;
    tab_->AddUiActiveListener(engine::Handle<TabButtonBehaviour>(this));
    tab_->AddUiActiveRemovedListener(engine::Handle<TabButtonBehaviour>(this));
    // Sibling index 1 is the right tab. A tab with another index, or with none, is laid out as the
    // left one.
    const bool isRight = tab_->hasSiblingIndex() && tab_->siblingIndex().value == 1;
    for (const auto& part : {labelsRoot, blackoutRoot, backgroundRoot}) Widen(part, PlusWidth, isRight);
    if (backgroundRoot) backgroundRoot->SetLocalScale({isRight ? -1.f : 1.f, 1, 1});
    SetActive(shineLeft, !isRight);
    SetActive(shineRight, isRight);
    // Saved after Widen, which also moves the rectangles: a left tab's background that stood at x
    // 0 now stands at 50. Saved earlier, the old place would come back with the first SetTabActive
    // and undo that shift. SetTabActive therefore has to come after both lines.
    if (auto* rect = Rect(backgroundRoot)) backgroundRaised_ = rect->anchoredPosition();
    if (auto* rect = Rect(blackoutRoot)) blackoutRaised_ = rect->anchoredPosition();
    SetTabActive(tab_->isActive());
}

void TabButtonBehaviour::DestroyListeners() {
    if (tab_ && tab_->hasUiActiveListener()) tab_->RemoveUiActiveListener(engine::Handle<TabButtonBehaviour>(this));
    if (tab_ && tab_->hasUiActiveRemovedListener()) {
        tab_->RemoveUiActiveRemovedListener(engine::Handle<TabButtonBehaviour>(this));
    }
    tab_.Reset();
}

void TabButtonBehaviour::OnEnabled() {
    if (engine::ui::Button* button = clickButton.get()) {
        // The tap only raises the flag on the entity; the look changes when OnActive comes back
        // from it. The tab is tested at the tap, not on connecting, so the button may be enabled
        // before an entity is bound. A tap on the chosen tab does nothing.
        clicks_ = button->clicked().Connect([this] {
            if (tab_ && !tab_->isActive()) tab_->isActive(true);
        });
    }
}

// The inactive tab's top edge sits lower by the drop, which here moves its background and blackout down.
void TabButtonBehaviour::SetTabActive(bool isActive) {
    SetActive(shadowRoot, isActive);
    SetActive(blackoutRoot, !isActive);
    SetActive(shineRoot, isActive);
    if (engine::Canvas* own = canvas.get()) own->SetSortingOrder(isActive ? SortingOrderActive : SortingOrderNotActive);
    // For an inactive tab the drop is -17 / 2 = -8.5 and the shrink is -17. With a middle pivot
    // the smaller height lowers the top edge by 8.5 and raises the bottom by 8.5; the move down by
    // 8.5 then puts the top 17 lower and the bottom back where it was.
    const engine::Vec2 drop{0, isActive ? 0 : -PixelsDropBackground / 2};
    const engine::Vec2 shrink{0, isActive ? 0 : -PixelsDropBackground};
    for (auto [node, raised] :
         {std::pair{backgroundRoot, backgroundRaised_}, std::pair{blackoutRoot, blackoutRaised_}}) {
        if (auto* rect = Rect(node)) {
            // Counted from the saved position, not from the current one, so that repeated calls
            // with the same state do not push the tab further down.
            rect->SetAnchoredPosition(raised + drop);
            // The height delta is overwritten with 0 or -17, whatever it was before, while the
            // width keeps what Widen added. Any other height set on these two rectangles is lost
            // here.
            rect->SetSizeDelta({rect->sizeDelta().x, shrink.y});
        }
    }
    const FontMaterial& font = isActive ? textActive : textNotActive;
    if (auto* title = textTitle.get()) {
        title->SetColor(isActive ? ColorActiveTitle : ColorNoActiveTitle);
        font.ApplyTo(*title);
    }
    if (auto* count = textCount.get()) {
        count->SetColor(isActive ? ColorActiveCount : ColorNoActiveCount);
        font.ApplyTo(*count);
    }
}

void CollectionTabTitleBehaviour::Describe(engine::TypeBuilder<CollectionTabTitleBehaviour>& type) {
    type.Name("CollectionTabTitleBehaviour").Base<engine::Script>();
    type.Field("titleLabel", &CollectionTabTitleBehaviour::titleLabel)
        .Required()
        .Field("itemsCountLabel", &CollectionTabTitleBehaviour::itemsCountLabel)
        .Required();
}

void CollectionTabTitleBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    tab_ = Bound<UiEntity>(entity);
    if (!tab_) return;
    tab_->AddUiUiHandlerListener(engine::Handle<CollectionTabTitleBehaviour>(this));
    // The listener reports later changes only, so a handler that is already there is passed on by
    // hand.
    if (tab_->hasUiHandler()) OnUiHandler(*tab_, tab_->uiHandler().handler);
}

void CollectionTabTitleBehaviour::DestroyListeners() {
    if (tab_ && tab_->hasUiUiHandlerListener()) {
        tab_->RemoveUiUiHandlerListener(engine::Handle<CollectionTabTitleBehaviour>(this));
    }
    tab_.Reset();
}

void CollectionTabTitleBehaviour::OnUiHandler(UiEntity&, Ref<UiEntity> handler) {
    if (!handler || !handler->hasCollectionNode()) return;
    // Any node type other than Car is titled as cards, so a new type needs its own case here.
    titleLabel->SetText(handler->collectionNode().type == CollectionNodeType::Car ? "Cars" : "Cards");
    // The count is read at the moment the handler is set, so the node should have its quantity by
    // then. Without one the label keeps its words.
    if (handler->hasQuantity()) {
        itemsCountLabel->SetText(std::to_string(handler->quantity().value) + "/" +
                                 std::to_string(handler->quantity().maxValue));
    }
}

void CollectionTabGameNotificationBehaviour::Describe(
    engine::TypeBuilder<CollectionTabGameNotificationBehaviour>& type) {
    type.Name("CollectionTabGameNotificationBehaviour").Base<engine::Script>();
    type.Field("newAlert", &CollectionTabGameNotificationBehaviour::newAlert).Required();
}

GameNotificationType CollectionTabGameNotificationBehaviour::BoundType(engine::ecs::Entity& entity) {
    // The mark stays hidden until a quantity above zero arrives for this tab's type.
    SetActive(newAlert, false);
    const auto* tab = dynamic_cast<UiEntity*>(&entity);
    const UiEntity* node = tab && tab->hasUiHandler() ? tab->uiHandler().handler.get() : nullptr;
    // Only a tab whose handler is a card node counts cards. Everything else, including a tab that
    // has no handler yet, falls to the cars' count, so the handler must be set before this runs.
    const bool isCards = node && node->hasCollectionNode() && node->collectionNode().type == CollectionNodeType::Card;
    type_ = isCards ? GameNotificationType::NewCollectionCards : GameNotificationType::NewCollectionCars;
    return type_;
}

void CollectionTabGameNotificationBehaviour::SetNotificationQuantity(GameNotificationType type, int quantity) {
    // Quantities of other types are passed over. For its own type, 3 shows the mark and 0 hides
    // it.
    if (type == type_) SetActive(newAlert, quantity > 0);
}

void CollectionCellNewNotificationBehaviour::Describe(
    engine::TypeBuilder<CollectionCellNewNotificationBehaviour>& type) {
    type.Name("CollectionCellNewNotificationBehaviour").Base<engine::Script>();
    type.Field("clickButton", &CollectionCellNewNotificationBehaviour::clickButton)
        .Required()
        .Field("newAlert", &CollectionCellNewNotificationBehaviour::newAlert)
        .Required();
}

void CollectionCellNewNotificationBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    services_ = &game.services;
    card_ = Bound<CardEntity>(entity);
    car_ = Bound<CarEntity>(entity);
    // One script serves card cells and car cells; whichever reference is filled decides the
    // listeners and the first state of the mark.
    if (card_) {
        card_->AddCardNewListener(engine::Handle<CollectionCellNewNotificationBehaviour>(this));
        card_->AddCardNewRemovedListener(engine::Handle<CollectionCellNewNotificationBehaviour>(this));
        SetAlert(card_->isNew());
    } else if (car_) {
        car_->AddCarNewListener(engine::Handle<CollectionCellNewNotificationBehaviour>(this));
        car_->AddCarNewRemovedListener(engine::Handle<CollectionCellNewNotificationBehaviour>(this));
        SetAlert(car_->isNew());
    }
}

void CollectionCellNewNotificationBehaviour::DestroyListeners() {
    const engine::Handle<CollectionCellNewNotificationBehaviour> self(this);
    if (card_ && card_->hasCardNewListener()) card_->RemoveCardNewListener(self);
    if (card_ && card_->hasCardNewRemovedListener()) card_->RemoveCardNewRemovedListener(self);
    if (car_ && car_->hasCarNewListener()) car_->RemoveCarNewListener(self);
    if (car_ && car_->hasCarNewRemovedListener()) car_->RemoveCarNewRemovedListener(self);
    card_.Reset();
    car_.Reset();
}

void CollectionCellNewNotificationBehaviour::OnEnabled() {
    if (engine::ui::Button* button = clickButton.get()) {
        // The references are read at the tap, so the connection stays valid if the cell is bound
        // to another entity while the button is enabled.
        clicks_ = button->clicked().Connect([this] {
            if (card_) RemoveNewNotification(*card_);
            if (car_) RemoveNewNotification(*car_);
        });
    }
}

void CollectionCellNewNotificationBehaviour::SetAlert(bool shown) { SetActive(newAlert, shown); }

// Reached by a tap and also from OnNewRemoved, so it can run for an entity whose flag is already
// down. The mark, the flag and the stored value are only ever set to false here, so a second run
// leaves them as they are.
void CollectionCellNewNotificationBehaviour::RemoveNewNotification(CardEntity& entity) {
    SetAlert(false);
    entity.isNew(false);
    // Without the prefs service or a card type nothing is stored, yet the mark still goes and the
    // recount is still asked for.
    if (PrefsService* prefs = services_->prefsService(); prefs && entity.hasCard()) {
        CardsProgress::GetPrefsStorage(entity.card().type, *prefs).SetIsNewInCollection(false);
    }
    // Asked for after the stored flag is cleared, so that a count taken from storage no longer
    // includes this card.
    RequestBadgeRecounts(*services_, {GameNotificationType::NewCollectionCards});
}

// The same steps in the same order for a car: its type picks the storage, and only the cars' count
// is asked for again.
void CollectionCellNewNotificationBehaviour::RemoveNewNotification(CarEntity& entity) {
    SetAlert(false);
    entity.isNew(false);
    if (PrefsService* prefs = services_->prefsService(); prefs && entity.hasCarType()) {
        CarsProgress::GetPrefsStorage(entity.carType().value, *prefs).SetIsNewInCollection(false);
    }
    RequestBadgeRecounts(*services_, {GameNotificationType::NewCollectionCars});
}

std::string UnlockChapterText(int chapter) { return "Chapter " + std::to_string(chapter); }

void CollectionCellUnlockChapterBehaviour::Describe(engine::TypeBuilder<CollectionCellUnlockChapterBehaviour>& type) {
    type.Name("CollectionCellUnlockChapterBehaviour").Base<engine::Script>();
    type.Field("chapterLabel", &CollectionCellUnlockChapterBehaviour::chapterLabel).Required();
}

void CollectionCellUnlockChapterBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = Bound<CardEntity>(entity);
    car_ = Bound<CarEntity>(entity);
    if (card_) {
        card_->AddCardLevelListener(engine::Handle<CollectionCellUnlockChapterBehaviour>(this));
        // In the collection the level of a card or car is read as its chapter, so level 3 gives
        // "Chapter 3". A level that comes later arrives through OnLevel.
        if (card_->hasLevel()) ShowChapter(card_->level().value);
    } else if (car_) {
        car_->AddCarLevelListener(engine::Handle<CollectionCellUnlockChapterBehaviour>(this));
        if (car_->hasLevel()) ShowChapter(car_->level().value);
    }
}

void CollectionCellUnlockChapterBehaviour::DestroyListeners() {
    const engine::Handle<CollectionCellUnlockChapterBehaviour> self(this);
    if (card_ && card_->hasCardLevelListener()) card_->RemoveCardLevelListener(self);
    if (car_ && car_->hasCarLevelListener()) car_->RemoveCarLevelListener(self);
    card_.Reset();
    car_.Reset();
}

void CollectionCellUnlockChapterBehaviour::ShowChapter(int chapter) {
    chapterLabel->SetText(UnlockChapterText(chapter));
}

void CollectionShellCellTitleBehaviour::Describe(engine::TypeBuilder<CollectionShellCellTitleBehaviour>& type) {
    type.Name("CollectionShellCellTitleBehaviour").Base<engine::Script>();
    type.Field("text", &CollectionShellCellTitleBehaviour::text).Required();
}

void CollectionShellCellTitleBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    car_ = Bound<CarEntity>(entity);
    if (!car_) return;
    car_->AddCarCarTypeListener(engine::Handle<CollectionShellCellTitleBehaviour>(this));
    // A type set before the binding raises no event, so the name is filled in here.
    if (car_->hasCarType()) OnCarType(*car_, car_->carType().value);
}

void CollectionShellCellTitleBehaviour::DestroyListeners() {
    if (car_ && car_->hasCarCarTypeListener()) {
        car_->RemoveCarCarTypeListener(engine::Handle<CollectionShellCellTitleBehaviour>(this));
    }
    car_.Reset();
}

void CollectionShellCellTitleBehaviour::OnCarType(CarEntity&, CarType value) {
    // The table may not be there, or may hold no entry for this type; in both cases the label
    // keeps the text it had.
    const CarData* data = Data::Cars() ? Data::Cars()->GetCarData(value) : nullptr;
    if (data) text->SetText(data->name);
}

void CollectionCarInfoButtonBehaviour::Describe(engine::TypeBuilder<CollectionCarInfoButtonBehaviour>& type) {
    type.Name("CollectionCarInfoButtonBehaviour").Base<engine::Script>();
    type.Field("clickButton", &CollectionCarInfoButtonBehaviour::clickButton).Required();
}

void CollectionCarInfoButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // Nothing is listened to here, which is why DestroyListeners is empty. The car and the
    // contexts are kept only for the tap.
    carEntity_ = Bound<CarEntity>(entity);
    contexts_ = &game.contexts;
}

void CollectionCarInfoButtonBehaviour::OnEnabled() {
    if (engine::ui::Button* button = clickButton.get()) {
        clicks_ = button->clicked().Connect([this] { ButtonInfo_OnClick(); });
    }
}

void CollectionCarInfoButtonBehaviour::ButtonInfo_OnClick() {
    // A tap before the cell is bound, or on a cell whose entity is not a car, opens nothing.
    if (contexts_ && carEntity_) OpenPopup(*contexts_, PopupType::CollectionCar).AddHandler(carEntity_);
}

void CollectionCardInfoButtonBehaviour::Describe(engine::TypeBuilder<CollectionCardInfoButtonBehaviour>& type) {
    type.Name("CollectionCardInfoButtonBehaviour").Base<engine::Script>();
    type.Field("clickButton", &CollectionCardInfoButtonBehaviour::clickButton).Required();
}

void CollectionCardInfoButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    cardEntity_ = Bound<CardEntity>(entity);
    contexts_ = &game.contexts;
}

void CollectionCardInfoButtonBehaviour::OnEnabled() {
    if (engine::ui::Button* button = clickButton.get()) {
        clicks_ = button->clicked().Connect([this] { ButtonInfo_OnClick(); });
    }
}

void CollectionCardInfoButtonBehaviour::ButtonInfo_OnClick() {
    // A card goes in through AddCardHandler where the car popup uses AddHandler, so code that
    // reads the subject of a popup must ask for the matching one.
    if (contexts_ && cardEntity_) OpenPopup(*contexts_, PopupType::CollectionCard).AddCardHandler(cardEntity_);
}

// A script added to this source file needs its own line here before the registry knows it.
void RegisterCollectionScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<CollectionScreenFillBehaviour>(types);
    engine::AddScriptType<CollectionNodeFillBehaviour>(types);
    engine::AddScriptType<TabButtonBehaviour>(types);
    engine::AddScriptType<CollectionTabTitleBehaviour>(types);
    engine::AddScriptType<CollectionTabGameNotificationBehaviour>(types);
    engine::AddScriptType<CollectionCellNewNotificationBehaviour>(types);
    engine::AddScriptType<CollectionCellUnlockChapterBehaviour>(types);
    engine::AddScriptType<CollectionShellCellTitleBehaviour>(types);
    engine::AddScriptType<CollectionCarInfoButtonBehaviour>(types);
    engine::AddScriptType<CollectionCardInfoButtonBehaviour>(types);
}

}  // namespace game

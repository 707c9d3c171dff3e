/*
 * Turns taps on the garage's car cells, their popups and the buy-a-place tile into purchases, slot
 * changes and popups, and keeps what those buttons show in step with the car entities. Binding an
 * entity through CreateListeners stores the contexts, the services and a reference to the car;
 * taps that come without a bound car are ignored or fall back to the subscription offer. A tap
 * that changes the garage goes through ShellsStorage first and then replaces components on the
 * entities, so listeners redraw from the stored result. DestroyListeners drops the references
 * again, after removing whatever listeners were added. Currency is spent before storage is
 * touched, so a refused payment leaves the garage as it was.
 */
#include "game/garage/views/shell_button_views.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/analytics_service.h"
#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/data.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/data/other/subscription_data.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/economy/subscription/subscription_popups.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/slot.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/progression/notifications/game_notification_service.h"
#include "game/storage/shells_storage.h"
#include "game/tutorial/tutorial_announcer_views.h"
#include "game/tutorial/tutorial_service.h"
#include "game/tutorial/tutorial_step_buttons.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/currency_type.h"
#include "game/types/popup_type.h"
#include "game/types/screen_element_type.h"
#include "game/types/slot.h"
#include "game/types/tutorial_type.h"
#include "game/ui/ui_script_types.h"
#include "modules/framework/json/json.h"
#include "modules/platform/vibration_type.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
namespace json = modules::general::compact_json;

// Gems the hangar asks for one more place in the garage.
constexpr const char* kStoragePlacement = "shell_storage_capacity";

// Without a vibration service the tap carries on silently.
void Vibrate(Services& services) {
    if (VibrationService* vibration = services.vibrationService()) {
        vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
    }
}

// Packs the pairs into one dictionary and returns its text, so several facts about a car travel as
// a single analytics parameter.
std::string JsonText(std::initializer_list<std::pair<const char*, json::Value>> members) {
    json::Value object = json::Value::Dictionary();
    for (const auto& [key, value] : members) object.Set(json::Value(std::string(key)), value);
    return json::Json::Serialize(object);
}

// The members are gathered into a local vector before the first one is marked, so a change that
// marking causes in the group cannot disturb the loop. Entities are flagged with isDestroyed here,
// not deleted on the spot.
template <class E>
void DestroyWhere(engine::ecs::Group<E>& group, const std::function<bool(E&)>& matches) {
    std::vector<Ref<E>> entities;
    for (const Ref<E>& entity : group.GetEntities(entities)) {
        if (matches(*entity)) entity->isDestroyed(true);
    }
}

// A premium-only car opens the subscription's offers, which lend it; the placement tells which tap opened them.
void OfferSubscription(Contexts& contexts, Services& services, const std::string& placement) {
    SubscriptionPopups::CreateSubscriptionFullPopup(contexts, placement, services.analyticsService());
}

// The car is attached as the popup's handler before the popup is flagged for a pooled view. The
// popup is returned so that a caller can hang further entities on it, as SelectShell does with its
// car card.
UiEntity& OpenShellPopup(Contexts& contexts, PopupType type, ShellEntity& shell) {
    UiEntity& popup = CreatePopup(contexts, type);
    popup.AddShellHandler(Ref<ShellEntity>(shell));
    popup.isPoolView(true);
    return popup;
}

}  // namespace

// --- upgrade

void ShellUpgradeButtonBehaviour::Describe(engine::TypeBuilder<ShellUpgradeButtonBehaviour>& type) {
    type.Name("ShellUpgradeButtonBehaviour").Base<engine::Script>();
    type.Field("stateDependentObjectsDictionary", &ShellUpgradeButtonBehaviour::stateDependentObjectsDictionary)
        .Field("priceLabels", &ShellUpgradeButtonBehaviour::priceLabels)
        .Field("upgradeButton", &ShellUpgradeButtonBehaviour::upgradeButton)
        .Field("unavailableButton", &ShellUpgradeButtonBehaviour::unavailableButton);
}

// An enum cannot carry a static Describe of its own, so this is a free overload in the enum's
// namespace. The names matter because the states are the keys of stateDependentObjectsDictionary.
void Describe(engine::TypeBuilder<ShellUpgradeButtonBehaviour::ShellState>& type) {
    using State = ShellUpgradeButtonBehaviour::ShellState;
    type.Name("ShellUpgradeButtonBehaviour.ShellState")
        .Value("Regular", State::Regular)
        .Value("Upgrade", State::Upgrade)
        .Value("MaxLevel", State::MaxLevel)
        .Value("Unavailable", State::Unavailable);
}

// Yields null when the entity is not a shell, which CreateListeners takes as nothing to bind. An
// override may find the car through another kind of entity, and the rest of the class then works
// on that car.
ShellEntity* ShellUpgradeButtonBehaviour::GetShellEntity(engine::ecs::Entity& entity) {
    return dynamic_cast<ShellEntity*>(&entity);
}

void ShellUpgradeButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // Set before the shell is checked, so a button left without a car can still open the
    // subscription offer, whose handler needs just these two pointers.
    contexts_ = &game.contexts;
    services_ = &game.services;
    ShellEntity* shell = GetShellEntity(entity);
    if (!shell) return;
    shell_ = Ref<ShellEntity>(*shell);
    shell->AddShellLevelListener(engine::Handle<ShellUpgradeButtonBehaviour>(this));
    // The two "any" listeners report changes on whichever shell had them, so their handlers
    // compare the entity with shell_ before redrawing.
    shell->AddShellAnyUnavailableListener(engine::Handle<ShellUpgradeButtonBehaviour>(this));
    shell->AddShellAnyUnavailableRemovedListener(engine::Handle<ShellUpgradeButtonBehaviour>(this));
    // The balance decides between Regular and Upgrade, so a change in gears has to redraw the
    // button too. With no gears entity the button still binds, but nothing then redraws it for a
    // new balance.
    if (MetaEntity* gears = contexts_->meta->gearsEntity()) {
        gears_ = Ref<MetaEntity>(*gears);
        gears->AddMetaActualLongListener(engine::Handle<ShellUpgradeButtonBehaviour>(this));
    }
    // Draws the first look at once instead of waiting for a change to be reported.
    ShowState();
}

// Listeners come off before the references are reset, since the references are what leads to them.
// Each removal is guarded because binding may have stopped early or the listener component may
// already be gone from the entity.
void ShellUpgradeButtonBehaviour::DestroyListeners() {
    const engine::Handle<ShellUpgradeButtonBehaviour> self(this);
    if (shell_ && shell_->hasShellLevelListener()) shell_->RemoveShellLevelListener(self);
    if (shell_ && shell_->hasShellAnyUnavailableListener()) shell_->RemoveShellAnyUnavailableListener(self);
    if (shell_ && shell_->hasShellAnyUnavailableRemovedListener()) {
        shell_->RemoveShellAnyUnavailableRemovedListener(self);
    }
    if (gears_ && gears_->hasMetaActualLongListener()) gears_->RemoveMetaActualLongListener(self);
    // Lets go of a button still held from the last purchase, so the hold does not outlast the
    // binding.
    settle_.Release();
    shell_.Reset();
    gears_.Reset();
}

// Clicks are tied to the script being enabled, not to an entity being bound, so a click can arrive
// with no car. That is why both click handlers check their state first.
void ShellUpgradeButtonBehaviour::OnEnabled() {
    if (engine::ui::Button* button = upgradeButton.get()) {
        upgradeClicks_ = button->clicked().Connect([this] { UpgradeButton_OnClick(); });
    }
    if (engine::ui::Button* button = unavailableButton.get()) {
        unavailableClicks_ = button->clicked().Connect([this] { UnavailableButton_OnClick(); });
    }
}

void ShellUpgradeButtonBehaviour::OnDisabled() {
    upgradeClicks_.Disconnect();
    unavailableClicks_.Disconnect();
}

// The reported values are ignored: ShowState reads the car's record and the balance afresh, so
// both listeners lead to the same result.
void ShellUpgradeButtonBehaviour::OnLevel(ShellEntity&, std::int32_t) { ShowState(); }
void ShellUpgradeButtonBehaviour::OnActualLong(MetaEntity&, std::int64_t) { ShowState(); }

void ShellUpgradeButtonBehaviour::OnAnyUnavailable(ShellEntity& entity) {
    if (&entity == shell_.get()) ShowState();
}

void ShellUpgradeButtonBehaviour::OnAnyUnavailableRemoved(ShellEntity& entity) {
    if (&entity == shell_.get()) ShowState();
}

// A player holding exactly the price can pay it.
ShellUpgradeButtonBehaviour::ShellState ShellUpgradeButtonBehaviour::GetState(ShellEntity& shell) {
    // Checked ahead of the price, so a car that is closed to the player shows as Unavailable even
    // when the gears would cover its next level or it has no level left.
    if (shell.isUnavailable()) return ShellState::Unavailable;
    const Shell& record = shell.shell().value;
    const std::optional<int> price = ShellsUpgradeData::NextLevelPrice(record.rarityType, record.level);
    // No next price means there is no level left to buy. The labels are left untouched on this
    // path and on the Unavailable one, so they keep their former text.
    if (!price) return ShellState::MaxLevel;
    // Working out the state also writes the price, which keeps the labels and the comparison below
    // on the same number.
    for (const auto& label : priceLabels) {
        if (label) label->SetText(std::to_string(*price));
    }
    const std::int64_t gears = Balance(gears_.get());
    // With a price of 300, a balance of 300 gives Upgrade and 299 gives Regular.
    return gears >= *price ? ShellState::Upgrade : ShellState::Regular;
}

// Does nothing between bindings or while the entity has no shell record, so listeners may call it
// freely.
void ShellUpgradeButtonBehaviour::ShowState() {
    if (shell_ && shell_->hasShell()) UpdateStateDependentObjects(GetState(*shell_));
}

// A state the template lists no objects for changes nothing.
void ShellUpgradeButtonBehaviour::UpdateStateDependentObjects(ShellState state) {
    const auto objects = stateDependentObjectsDictionary.find(state);
    if (objects != stateDependentObjectsDictionary.end()) ApplyStateDependentObjects(objects->second);
}

// The gears, the level and both saved lists change in this frame and are saved at its end together, so a game
// killed right after the tap keeps all of them or none.
void ShellUpgradeButtonBehaviour::UpgradeButton_OnClick() {
    if (!shell_ || !shell_->hasShell()) return;
    // A copy, not a reference: the record on the entity is replaced further down, while the price
    // and the analytics must keep describing the car as it was when tapped.
    const Shell shell = shell_->shell().value;
    // Worked out again at the tap, so neither the label's text nor the state on show decides what
    // is charged. A car at its top level ends here before any gears are spent.
    const std::optional<int> price = ShellsUpgradeData::NextLevelPrice(shell.rarityType, shell.level);
    if (!price) return;
    // Payment comes first. When it is refused, the level, the saved lists and the analytics are
    // all left alone.
    if (!SpendCurrency(*contexts_->meta, CurrencyType::Gear, CurrencySpendActivityType::UpgradeCar, *price,
                       AnalyticsService::GetCarIdValue(shell.carType))) {
        return;
    }
    PrefsService& prefs = *services_->prefsService();
    if (AnalyticsService* analytics = services_->analyticsService()) {
        // The level sent is the one being left: upgrading a car from level 3 reports 3. The second
        // event repeats the car's facts as one JSON text under the same event name.
        analytics->CreateFirebaseEvent("content_upgrade",
                                       {{"content_class", std::string("Car")},
                                        {"content_type", std::string(ToString(shell.carType))},
                                        {"content_category", std::string(ToString(shell.rarityType))},
                                        {"content_level", shell.level}});
        analytics->CreateFirebaseEvent(
            "content_upgrade",
            {{"upgrade_details", JsonText({{"id", json::Value(shell.id)},
                                           {"level", json::Value(static_cast<std::int64_t>(shell.level))},
                                           {"type", json::Value(std::string("car"))},
                                           {"rarity", json::Value(std::string(ToString(shell.rarityType)))}})}});
    }
    // Storage makes the new record and the entity then takes it over, so the level on screen comes
    // from what was stored and is not counted up separately here.
    const Shell upgraded = ShellsStorage::Player(prefs).UpgradeShell(shell);
    // The record goes in before the level because OnLevel ignores its argument and reads the
    // record. In the other order, a redraw set off by the level could still find the old price.
    shell_->ReplaceShell(upgraded);
    shell_->ReplaceLevel(upgraded.level);
    RequestBadgeRecounts(*services_, {GameNotificationType::UpgradeCars, GameNotificationType::UpgradeCardsAndCars});
    Vibrate(*services_);
    // Holds the button after a completed purchase, so a quick second tap does not run straight
    // into the next, dearer or cheaper, level.
    settle_.Hold(upgradeButton.get());
    // An upgrade made outside a tutorial is credited to CarUpgrade through LearnTutorialAhead.
    // While a tutorial is running, the tap just reports its tutorial event.
    if (contexts_->game->tutorialEntity() == nullptr) {
        LearnTutorialAhead(*services_, TutorialType::CarUpgrade);
    } else if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateTutorialFirebaseEvent("cars_upgraded");
    }
}

void ShellUpgradeButtonBehaviour::UnavailableButton_OnClick() {
    // Checking contexts_ covers services_ as well, as CreateListeners sets both together.
    if (contexts_) OfferSubscription(*contexts_, *services_, "sub_car_upgrade");
}

// --- a place more

void NewShellBehaviour::Describe(engine::TypeBuilder<NewShellBehaviour>& type) {
    type.Name("NewShellBehaviour").Base<engine::Script>();
    type.Field("newShellPrice", &NewShellBehaviour::newShellPrice);
    type.Handler("BuyNewShellSlot", &NewShellBehaviour::BuyNewShellSlot);
}

void NewShellBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    // The reference cast throws std::bad_cast if the entity is not a shell, unlike the pointer
    // cast in GetShellEntity. This tile must therefore be bound to a shell entity.
    tile_ = Ref<ShellEntity>(&dynamic_cast<ShellEntity&>(entity));
    tile_->AddShellNewShellPriceListener(engine::Handle<NewShellBehaviour>(this));
    // A price that was set before binding is shown right away; later ones arrive through the
    // listener.
    if (tile_->hasNewShellPrice()) OnNewShellPrice(*tile_, tile_->newShellPrice().price);
}

void NewShellBehaviour::DestroyListeners() {
    // The tile is checked first, so calling this without a bound tile is harmless, and the
    // listener is removed while tile_ still leads to it.
    if (tile_ && tile_->hasShellNewShellPriceListener()) {
        tile_->RemoveShellNewShellPriceListener(engine::Handle<NewShellBehaviour>(this));
    }
    settle_.Release();
    tile_.Reset();
}

void NewShellBehaviour::OnNewShellPrice(ShellEntity&, std::int32_t price) {
    if (newShellPrice) newShellPrice->SetText(std::to_string(price));
}

// The gems and the new capacity are saved at the frame's end together; a later tap pays for a second place.
void NewShellBehaviour::BuyNewShellSlot() {
    if (!tile_ || !tile_->hasNewShellPrice()) return;
    const int price = tile_->newShellPrice().price;
    MetaEntity* gems = contexts_->meta->gemsEntity();
    const std::int64_t held = Balance(gems);
    // The small bank is asked for the shortfall, not the whole price: at a price of 50 with 30
    // gems held, it is opened for 20. The purchase does not resume from here, so the player has to
    // tap again.
    if (held < price) {
        if (BankService* bank = services_->bankService())
            bank->CreateMiniBank(CurrencyType::Gem, price - held, kStoragePlacement);
        return;
    }
    // Looked up before the payment, so that no gems are spent when there is no counter entity to
    // show the new place.
    ShellEntity* emptyShells = contexts_->shell->emptyShellsEntity();
    if (!emptyShells) return;
    if (!SpendCurrency(*contexts_->meta, CurrencyType::Gem, CurrencySpendActivityType::HangarSlot, price, "car_slot"))
        return;
    PrefsService& prefs = *services_->prefsService();
    ShellsStorage& storage = ShellsStorage::Player(prefs);
    // Both counts are taken before the place is added, so the event describes the garage as it
    // was. With a capacity of 10 and 8 stored cars it reports 2 free places out of 10; with 12
    // stored cars the free count is held at 0 instead of going to -2.
    const int capacity = storage.ShellsCapacity();
    const int stored = static_cast<int>(storage.SavedShells().size());
    if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateFirebaseEvent("add_slot", {{"count_car_slots", stored},
                                                    {"count_car_active", static_cast<int>(storage.SavedSlots().size())},
                                                    {"count_free_slots", std::max(capacity - stored, 0)},
                                                    {"count_slots", capacity}});
    }
    // The capacity has to grow before the free places are counted again, otherwise the counter
    // entity would be given the old number and the bought place would not show.
    storage.SetShellsCapacity(capacity + 1);
    emptyShells->ReplaceEmptyShellsCount(storage.GetFreeShellsCount());
    // The button is looked up on the script's own node, so this script belongs on the node that
    // carries the tile's button.
    settle_.Hold(node().GetScript<engine::ui::Button>());
}

// --- use

void ShellUseButtonBehaviour::Describe(engine::TypeBuilder<ShellUseButtonBehaviour>& type) {
    type.Name("ShellUseButtonBehaviour").Base<engine::Script>();
    type.Field("buttonLabel", &ShellUseButtonBehaviour::buttonLabel);
    type.Handler("UseShell", &ShellUseButtonBehaviour::UseShell);
}

std::string ShellUseButtonBehaviour::GetButtonText(bool isUnavailable) {
    return isUnavailable ? "Premium only" : "Use";
}

std::string ShellUseButtonBehaviour::AnalyticJsonConvertShell(const Shell& shell) {
    return JsonText({{"car_type", json::Value(std::string(ToString(shell.carType)))},
                     {"car_rarity", json::Value(std::string(ToString(shell.rarityType)))},
                     {"car_lvl", json::Value(static_cast<std::int64_t>(shell.level))}});
}

void ShellUseButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    shell_ = Ref<ShellEntity>(&dynamic_cast<ShellEntity&>(entity));
    if (buttonLabel) buttonLabel->SetText(GetButtonText(shell_->isUnavailable()));
    // The listeners sit on an entity of the script's own, not on the car. Destroying that holder
    // takes them both away, so DestroyListeners needs no removal for each.
    ShellEntity& holder = holder_.Create(*contexts_->shell);
    holder.AddShellAnyUnavailableListener(engine::Handle<ShellUseButtonBehaviour>(this));
    holder.AddShellAnyUnavailableRemovedListener(engine::Handle<ShellUseButtonBehaviour>(this));
}

void ShellUseButtonBehaviour::DestroyListeners() {
    holder_.Destroy();
    shell_.Reset();
}

// Called for whichever car became unavailable, so other cars are filtered out. The text follows
// the event itself and does not read the flag again.
void ShellUseButtonBehaviour::OnAnyUnavailable(ShellEntity& entity) {
    if (&entity == shell_.get() && buttonLabel) buttonLabel->SetText(GetButtonText(true));
}

void ShellUseButtonBehaviour::OnAnyUnavailableRemoved(ShellEntity& entity) {
    if (&entity == shell_.get() && buttonLabel) buttonLabel->SetText(GetButtonText(false));
}

// The views of the slot's old car and cards, and the cards shown for the car that comes in, make way for the slot's
// new content, which the hangar builds from the replaced slot.
void ShellUseButtonBehaviour::CleanupCurrentSlotElements(SlotEntity& slot) {
    auto& handledCards = contexts_->card->GetGroup(Matcher::AllOf({CardMatcher::ShellHandler()}));
    // Cards are matched by comparing their handler with this reference, which picks those opened
    // for the car about to go into the slot.
    const Ref<ShellEntity> used = shell_;
    DestroyWhere<CardEntity>(handledCards, [&](CardEntity& card) { return card.shellHandler().handler == used; });
    // Generic, because cars, cards and shells each have a slotHandler of their own. The slot is
    // matched by its address, so views in other slots stay.
    const auto inSlot = [&](auto& entity) { return entity.slotHandler().handler.get() == &slot; };
    DestroyWhere<CarEntity>(contexts_->car->GetGroup(Matcher::AllOf({CarMatcher::SlotHandler()})), inSlot);
    DestroyWhere<CardEntity>(contexts_->card->GetGroup(Matcher::AllOf({CardMatcher::SlotHandler()})), inSlot);
    std::vector<Ref<ShellEntity>> shells;
    // The cards of a shell in the slot point at the shell and not at the slot, so the slot test
    // above does not find them by that link. They are marked together with their shell.
    for (const Ref<ShellEntity>& shell :
         contexts_->shell->GetGroup(Matcher::AllOf({ShellMatcher::SlotHandler()})).GetEntities(shells)) {
        if (!inSlot(*shell)) continue;
        DestroyWhere<CardEntity>(handledCards, [&](CardEntity& card) { return card.shellHandler().handler == shell; });
        shell->isDestroyed(true);
    }
}

// The stored lists change in this frame and are saved at its end.
void ShellUseButtonBehaviour::UseShell() {
    if (!shell_ || !shell_->hasShell()) return;
    // Decided before a slot is picked, so a premium-only car opens the offer and leaves the slots
    // and their views as they are.
    if (shell_->isUnavailable()) {
        OfferSubscription(*contexts_, *services_, "sub_car");
        return;
    }
    std::vector<Ref<SlotEntity>> slots;
    contexts_->slot->GetGroup(Matcher::AllOf({SlotMatcher::Slot()})).GetEntities(slots);
    SlotEntity* target = nullptr;
    // Finds the empty slot with the lowest index without relying on the group's order: if slots 2
    // and 1 are empty and met in that order, 1 wins.
    for (const Ref<SlotEntity>& slot : slots) {
        if (!slot->slot().slot && (!target || slot->slot().index < target->slot().index)) target = slot.get();
    }
    // With no empty slot, the selected one gives up its car. If none is selected either, the tap
    // ends here with nothing changed.
    if (!target) target = contexts_->slot->selectedEntity();
    if (!target) return;
    CleanupCurrentSlotElements(*target);
    // Index, type and former car are read before ReplaceSlot overwrites them. Index and type go
    // back unchanged, so the slot keeps its position and kind and just its content differs.
    const std::int32_t index = target->slot().index;
    const SlotType type = target->slot().type;
    // An empty slot has no car to describe, so there is no JSON for it.
    const std::string before = target->slot().slot ? AnalyticJsonConvertShell(target->slot().slot->shell) : "";
    if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateFirebaseEvent("car_swipe", {{"slot_number", index},
                                                     {"after_car", AnalyticJsonConvertShell(shell_->shell().value)},
                                                     {"before_car", before}});
    }
    // Read before the car moves into the slot and then handed on to the slot entity, so a new car
    // keeps its mark after the move.
    const bool wasNew = shell_->isNew();
    PrefsService& prefs = *services_->prefsService();
    const Ref<SlotEntity> slot(*target);
    // The stored lists are changed first, and the slot entity is given the content that storage
    // returns.
    std::shared_ptr<Slot> placed = ShellsStorage::Player(prefs).ReplaceSlot(index, *shell_);
    slot->ReplaceSlot(index, type, std::move(placed));
    // Set once the new content is in place, so whatever reacts to the flag finds the incoming car.
    slot->isReplaced(true);
    slot->isNew(wasNew);
    if (SoundService* sounds = services_->soundService()) sounds->PlaySound("ui_screens_hangar_replace_ability");
    Vibrate(*services_);
    RequestBadgeRecounts(*services_, {GameNotificationType::UpgradeCars});
}

// --- select

void ShellSelectButtonBehaviour::Describe(engine::TypeBuilder<ShellSelectButtonBehaviour>& type) {
    type.Name("ShellSelectButtonBehaviour").Base<engine::Script>();
    type.Handler("SelectShell", &ShellSelectButtonBehaviour::SelectShell);
}

void ShellSelectButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    shell_ = Ref<ShellEntity>(&dynamic_cast<ShellEntity&>(entity));
}

void ShellSelectButtonBehaviour::SelectShell() {
    if (!shell_ || !shell_->hasShell()) return;
    const GameEntity* state = contexts_->game->gameStateEntity();
    // Without a game state entity the tap counts as an ordinary selection. Outside dusting,
    // tapping a selected car again deselects it, and the tutorial is moved on after either change.
    if (!state || state->gameState().state != GameState::HangarCarsDusting) {
        shell_->isSelected(!shell_->isSelected());
        if (TutorialService* tutorial = services_->tutorialService()) SetNextTutorialStep(*contexts_, *tutorial);
        return;
    }
    // The subscription's car never reaches the dusting popup. Without an active subscription the
    // tap opens the offer; with one it does nothing.
    if (ShellDustingBehaviour::IsUnavailable(shell_->shell().value)) {
        if (!contexts_->subscription->isActiveSubscription()) {
            OfferSubscription(*contexts_, *services_, "sub_car_spray");
        }
        return;
    }
    UiEntity& popup = OpenShellPopup(*contexts_, PopupType::ShellDust, *shell_);
    // The popup gets a shell entity of its own to draw the car, tied to the popup by its
    // UiHandler. The popup's own handler still points at the tapped cell's entity.
    ShellEntity& card = contexts_->shell->CreateEntity();
    card.AddUiHandler(Ref<UiEntity>(popup));
    card.AddShell(shell_->shell().value);
    card.AddLevel(shell_->shell().value.level);
    // The popup table must have an entry for ShellDust, since at() throws on a missing key. A
    // missing Shell element is tolerated and leaves the card without an asset.
    const auto& elements = AssetsPathPopups::Popups().at(PopupType::ShellDust).elements;
    if (const auto element = elements.find(ScreenElementType::Shell); element != elements.end()) {
        card.AddAsset(element->second);
    }
    card.isPoolView(true);
    Vibrate(*services_);
}

// --- info

void ShellInfoButtonBehaviour::Describe(engine::TypeBuilder<ShellInfoButtonBehaviour>& type) {
    type.Name("ShellInfoButtonBehaviour").Base<engine::Script>();
    type.Handler("ShowInfo", &ShellInfoButtonBehaviour::ShowInfo);
}

void ShellInfoButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    shell_ = Ref<ShellEntity>(&dynamic_cast<ShellEntity&>(entity));
}

// There is no availability check here, so a premium-only car can be looked at as well.
void ShellInfoButtonBehaviour::ShowInfo() {
    if (!shell_ || !shell_->hasShell()) return;
    OpenShellPopup(*contexts_, PopupType::Shell, *shell_);
    if (TutorialService* tutorial = services_->tutorialService()) SetNextTutorialStep(*contexts_, *tutorial);
    AnalyticsService* analytics = services_->analyticsService();
    // The event is sent just while a tutorial runs, whereas the tutorial step above is moved on
    // whenever the service exists.
    if (analytics && contexts_->game->tutorialEntity() != nullptr)
        analytics->CreateTutorialFirebaseEvent("popup_upgrade");
}

// --- dusting face

void ShellDustingBehaviour::Describe(engine::TypeBuilder<ShellDustingBehaviour>& type) {
    type.Name("ShellDustingBehaviour").Base<engine::Script>();
    type.Field("gearsCanvasGroups", &ShellDustingBehaviour::gearsCanvasGroups)
        .Field("priceLabel", &ShellDustingBehaviour::priceLabel)
        .Field("defaultRoot", &ShellDustingBehaviour::defaultRoot)
        .Field("unavailableRoot", &ShellDustingBehaviour::unavailableRoot);
}

// Answers from the subscription data and not from the entity's isUnavailable flag, which the
// upgrade and use buttons follow. An active subscription therefore does not change the answer.
// Without the data, no car counts as the subscription's.
bool ShellDustingBehaviour::IsUnavailable(const Shell& shell) {
    const SubscriptionData* subscription = Data::Subscription();
    return subscription && subscription->IsSubscriptionShell(shell);
}

void ShellDustingBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    shell_ = Ref<ShellEntity>(&dynamic_cast<ShellEntity&>(entity));
    // This listener sits on the car itself and has to be removed by hand in DestroyListeners. The
    // other two live on holder entities and go when those are destroyed.
    shell_->AddShellLevelListener(engine::Handle<ShellDustingBehaviour>(this));
    gameListener_.Create(*game.contexts.game).AddAnyGameStateListener(engine::Handle<ShellDustingBehaviour>(this));
    // A duration of 0 sets the look directly, so a cell bound during dusting shows its gears
    // without fading in.
    if (const GameEntity* state = game.contexts.game->gameStateEntity()) FadeGears(state->gameState().state, 0);
    ShowRoots();
    shellListener_.Create(*game.contexts.shell).AddShellAnyShellListener(engine::Handle<ShellDustingBehaviour>(this));
    if (shell_->hasLevel()) OnLevel(*shell_, shell_->level().value);
}

void ShellDustingBehaviour::DestroyListeners() {
    if (shell_ && shell_->hasShellLevelListener()) {
        shell_->RemoveShellLevelListener(engine::Handle<ShellDustingBehaviour>(this));
    }
    shellListener_.Destroy();
    gameListener_.Destroy();
    shell_.Reset();
}

void ShellDustingBehaviour::OnLevel(ShellEntity&, std::int32_t level) {
    const ShellsUpgradeData* prices = Data::ShellsUpgrade();
    // The level comes from the event and the rarity from the record, so both are needed for the
    // sum. A yield of 40 gears is shown as "+40".
    if (!priceLabel || !prices || !shell_->hasShell()) return;
    priceLabel->SetText("+" + std::to_string(prices->GetDustingGears(level, shell_->shell().value.rarityType)));
}

void ShellDustingBehaviour::OnAnyGameState(GameEntity&, GameState state) { FadeGears(state, 0.25f); }

// A replaced record may change whether this is the subscription's car, so the cover is decided
// anew, but not for other cars.
void ShellDustingBehaviour::OnAnyShell(ShellEntity& entity, Shell) {
    if (&entity == shell_.get()) ShowRoots();
}

// Exactly one of the two roots is meant to be on at a time. A cell without a record counts as an
// ordinary car and gets the default one.
void ShellDustingBehaviour::ShowRoots() {
    const bool unavailable = shell_->hasShell() && IsUnavailable(shell_->shell().value);
    if (defaultRoot) defaultRoot->SetActive(!unavailable);
    if (unavailableRoot) unavailableRoot->SetActive(unavailable);
}

// The gears show only while the garage takes cars apart; bound, the badge takes its look at once.
void ShellDustingBehaviour::FadeGears(GameState state, float duration) {
    const float alpha = state == GameState::HangarCarsDusting ? 1.0f : 0.0f;
    for (const auto& handle : gearsCanvasGroups) {
        engine::ui::CanvasGroup* group = handle.get();
        if (!group) continue;
        // A fade still under way has to stop first, or it would go on writing alpha against the
        // new value, for example when dusting is left while the gears are still fading in. The
        // direct set below needs this just as much.
        ui_.tweens().Kill(group);
        if (duration > 0) {
            engine::ui::Fade(ui_.tweens(), *group, alpha, duration);
        } else {
            group->SetAlpha(alpha);
        }
    }
}

// ShellState is registered along with the script whose dictionary is keyed by it.
// ShellDustingBehaviour goes through AddWithUi because its constructor takes the UiSystem, and it
// keeps that as a reference, so ui must outlive the scripts made from this registration.
void RegisterShellButtonScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    types.Add<ShellUpgradeButtonBehaviour::ShellState>();
    engine::AddScriptType<ShellUpgradeButtonBehaviour>(types);
    engine::AddScriptType<NewShellBehaviour>(types);
    engine::AddScriptType<ShellUseButtonBehaviour>(types);
    engine::AddScriptType<ShellSelectButtonBehaviour>(types);
    engine::AddScriptType<ShellInfoButtonBehaviour>(types);
    AddWithUi<ShellDustingBehaviour>(types, ui);
}

}  // namespace game

/*
 * Fills and drives the popups about one car: dusting it for gears, showing its name, level and
 * health, laying out its perks and cards, and asking about empty card slots before a race. Data
 * comes in two ways. The popup's UiEntity points to its car through shellHandler, which the text
 * and button scripts read as they are bound. The layout scripts work the other way round: they
 * watch for entities whose uiHandler is this popup and place their views under a root node.
 */
#include "game/garage/popups/shell_popup_behaviours.h"

#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game/game_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/services.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/views/view.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/garage/views/shell_button_views.h"
#include "game/garage/views/view_placement.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/perk.h"
#include "game/progression/race_start/race_start_sequence.h"
#include "game/storage/shells_storage.h"
#include "game/storage/tutorial_prefs_storage.h"
#include "game/tutorial/tutorial_step_buttons.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_type.h"
#include "game/types/game_state.h"
#include "game/types/tutorial_type.h"
#include "modules/framework/json/json.h"
#include "modules/platform/vibration_type.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
namespace json = modules::general::compact_json;

// The key is part of the player's saved data, so renaming it would lose the mark in existing
// saves.
constexpr const char* kFirstDustKey = "is_dusted_first_time_shells_tutorial";

// Both the label on the button and the payout use this, so they follow the same table. It reads
// the car's level and shell components, which must be present. Without the price table the result
// is 0.
int DustingGears(const ShellEntity& shell) {
    const ShellsUpgradeData* prices = Data::ShellsUpgrade();
    return prices ? prices->GetDustingGears(shell.level().value, shell.shell().value.rarityType) : 0;
}

// {"ability1": "Turbo", "ability2": …} of the car's built-in cards, in their order.
std::string AbilitiesJson(const Shell& shell) {
    json::Value abilities = json::Value::Dictionary();
    // The index starts at 0 and the keys at 1, so the first card becomes ability1. A car without
    // built-in cards gives an empty dictionary.
    for (std::size_t i = 0; i < shell.abilities.size(); ++i) {
        abilities.Set(json::Value("ability" + std::to_string(i + 1)),
                      json::Value(std::string(ToString(shell.abilities[i]))));
    }
    return json::Json::Serialize(abilities);
}

// The shell that a popup bound to this entity shows.
Ref<ShellEntity> PopupShell(engine::ecs::Entity& entity) {
    // The entity must be a UiEntity that carries a shellHandler. The reference may be empty, so
    // callers test it before use.
    return dynamic_cast<UiEntity&>(entity).shellHandler().handler;
}

// The level is a parameter rather than read from the car, so the same function serves the current
// level and the next. The cast drops the fraction: 149.9 is shown as 149. A car type without data
// gives an empty text.
std::string HealthText(const ShellEntity& shell, int level) {
    const CarData* car = Data::Cars()->GetCarData(shell.shell().value.carType);
    return car ? std::to_string(static_cast<int>(car->Health.GetHealth(shell.shell().value.rarityType, level))) : "";
}

}  // namespace

void ShellPopupDeleteButtonBehaviour::Describe(engine::TypeBuilder<ShellPopupDeleteButtonBehaviour>& type) {
    type.Name("ShellPopupDeleteButtonBehaviour").Base<engine::Script>();
    type.Field("priceLabel", &ShellPopupDeleteButtonBehaviour::priceLabel);
    type.Handler("DeleteShell", &ShellPopupDeleteButtonBehaviour::DeleteShell);
}

void ShellPopupDeleteButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    auto& popup = dynamic_cast<UiEntity&>(entity);
    popup_ = Ref<UiEntity>(popup);
    shell_ = popup.shellHandler().handler;
    // The price is written once, as the popup is bound; the label does not follow a later change
    // of level. It is left alone if the car lacks either component that the price needs.
    if (priceLabel && shell_ && shell_->hasShell() && shell_->hasLevel()) {
        priceLabel->SetText(std::to_string(DustingGears(*shell_)));
    }
}

// The player's gears and the garage's list change together, and are saved at the frame's end.
void ShellPopupDeleteButtonBehaviour::DeleteShell() {
    // The entity is only marked as destroyed further down, so a second press may still find it.
    // Testing the mark keeps the gears from being paid twice for one car.
    if (!shell_ || !shell_->hasShell() || shell_->isDestroyed()) return;
    // The car's data is copied and its gears worked out first, so the steps below do not depend on
    // the entity once it is marked as destroyed.
    const Shell shell = shell_->shell().value;
    const int gears = DustingGears(*shell_);
    PrefsService& prefs = *services_->prefsService();
    ShellsStorage& storage = ShellsStorage::Player(prefs);
    AnalyticsService* analytics = services_->analyticsService();
    // Sent before RemoveShell, so the count still includes this car: with 5 cars in 8 slots the
    // event carries 5 and 8, not 4 and 8.
    if (analytics) {
        analytics->CreateFirebaseEvent("spray_car",
                                       {{"car_type", ShellUseButtonBehaviour::AnalyticJsonConvertShell(shell)},
                                        {"car_abilities", AbilitiesJson(shell)},
                                        {"count_car_slots", static_cast<int>(storage.SavedShells().size())},
                                        {"count_slots", storage.ShellsCapacity()}});
    }
    // A set flag is deleted, not written as false, so no trace of it remains in the saved data
    // after the dusting.
    if (ReadSavedFlag(prefs, CarRedundantTutorialPrefs::IsTutorialFourStartedKey, false, "Garage")) {
        prefs.DeleteKey(CarRedundantTutorialPrefs::IsTutorialFourStartedKey);
    }
    // The car exists both in the saved list and as an entity. Removing it from storage alone would
    // leave it standing in the garage, and destroying the entity alone would bring it back from
    // the save.
    storage.RemoveShell(shell);
    EarnCurrency(*contexts_->meta, CurrencyType::Gear, CurrencyEarnActivityType::Spray, gears);
    shell_->isDestroyed(true);
    if (popup_) popup_->isDestroyed(true);
    if (VibrationService* vibration = services_->vibrationService()) {
        vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
    }
    prefs.SetBool(kFirstDustKey, true);
    // With no tutorial running, the player has dusted a car unprompted, and CarDusting is marked
    // as learned ahead. With one running, the step is reported to analytics instead; which
    // tutorial it is makes no difference here.
    if (contexts_->game->tutorialEntity() == nullptr) {
        LearnTutorialAhead(*services_, TutorialType::CarDusting);
    } else if (analytics) {
        analytics->CreateTutorialFirebaseEvent("hangar_text");
    }
}

void ShellDustPopupLayoutBehaviour::Describe(engine::TypeBuilder<ShellDustPopupLayoutBehaviour>& type) {
    type.Name("ShellDustPopupLayoutBehaviour").Base<engine::Script>();
    type.Field("root", &ShellDustPopupLayoutBehaviour::root).Required();
}

void ShellDustPopupLayoutBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // Set before the listener and the search below, because OnAnyUiHandler compares each car's
    // handler with popup_ and would turn every car away while it is empty.
    popup_ = Ref<UiEntity>(dynamic_cast<UiEntity&>(entity));
    holder_.Create(*game.contexts.shell)
        .AddShellAnyUiHandlerListener(engine::Handle<ShellDustPopupLayoutBehaviour>(this));
    // The popup's car may have its view already.
    PlaceExisting(*game.contexts.shell, Matcher::AllOf({ShellMatcher::UiHandler(), ShellMatcher::View()}),
                  [this](ShellEntity& shell) { OnAnyUiHandler(shell, shell.uiHandler().handler); });
}

// The car placed here goes with its popup, so closing marks its entity as destroyed. The listener
// is dropped first, so that no further car is placed while the popup closes.
void ShellDustPopupLayoutBehaviour::DestroyListeners() {
    holder_.Destroy();
    if (shell_) shell_->isDestroyed(true);
    shell_.Reset();
    popup_.Reset();
}

void ShellDustPopupLayoutBehaviour::OnAnyUiHandler(ShellEntity& entity, Ref<UiEntity> handler) {
    // The listener hears of cars bound to any popup, so those of others are turned away. A car
    // without a view has nothing to place and is passed over.
    if (handler != popup_ || !entity.hasView()) return;
    PlaceView(entity, root);
    // Remembered so that DestroyListeners can remove it with the popup.
    shell_ = Ref<ShellEntity>(entity);
}

template <class GarageView>
Ref<ShellEntity> ShellPopupForm<GarageView>::ShellOf(engine::ecs::Entity& entity) {
    // Supplies the car from the popup's handler, which lets the code of a garage view show that
    // car inside a popup.
    return PopupShell(entity);
}

// The template's body stands in this source file, so each view used with it has to be instantiated
// here. Leaving one out leads to an unresolved symbol at link time.
template class ShellPopupForm<ShellNameBehaviour>;
template class ShellPopupForm<ShellPreviewImageBehaviour>;
template class ShellPopupForm<ShellDescriptionBehaviour>;
template class ShellPopupForm<ShellClassBehaviour>;
template class ShellPopupForm<ShellRarityBehaviour>;
template class ShellPopupForm<ShellLevelBehaviour>;

// Names the garage view as its base, so the fields described there serve this script too, and adds
// none of its own.
void ShellPopupNameBehaviour::Describe(engine::TypeBuilder<ShellPopupNameBehaviour>& type) {
    type.Name("ShellPopupNameBehaviour").Base<ShellNameBehaviour>();
}

void ShellPopupPreviewImageBehaviour::Describe(engine::TypeBuilder<ShellPopupPreviewImageBehaviour>& type) {
    type.Name("ShellPopupPreviewImageBehaviour").Base<ShellPreviewImageBehaviour>();
}

void ShellPopupDescriptionBehaviour::Describe(engine::TypeBuilder<ShellPopupDescriptionBehaviour>& type) {
    type.Name("ShellPopupDescriptionBehaviour").Base<ShellDescriptionBehaviour>();
}

void ShellPopupClassBehaviour::Describe(engine::TypeBuilder<ShellPopupClassBehaviour>& type) {
    type.Name("ShellPopupClassBehaviour").Base<ShellClassBehaviour>();
}

void ShellPopupRarityBehaviour::Describe(engine::TypeBuilder<ShellPopupRarityBehaviour>& type) {
    type.Name("ShellPopupRarityBehaviour").Base<ShellRarityBehaviour>();
}

void ShellPopupLevelBehaviour::Describe(engine::TypeBuilder<ShellPopupLevelBehaviour>& type) {
    type.Name("ShellPopupLevelBehaviour").Base<ShellLevelBehaviour>();
    type.Field("nextLevel", &ShellPopupLevelBehaviour::nextLevel);
}

// The base writes the current level, and the extra label shows the one after it: a value of 4
// gives "lvl 5". Templates that show no next level leave nextLevel unset.
void ShellPopupLevelBehaviour::OnLevel(ShellEntity& entity, std::int32_t value) {
    ShellLevelBehaviour::OnLevel(entity, value);
    if (nextLevel) nextLevel->SetText("lvl " + std::to_string(value + 1));
}

void ShellPopupHealthBehaviour::Describe(engine::TypeBuilder<ShellPopupHealthBehaviour>& type) {
    type.Name("ShellPopupHealthBehaviour").Base<engine::Script>();
    type.Field("health", &ShellPopupHealthBehaviour::health)
        .Required()
        .Field("nextHealth", &ShellPopupHealthBehaviour::nextHealth);
}

// The listener reports only later changes, so the first values are filled in by calling OnLevel
// directly. Without a car the labels keep their template text.
void ShellPopupHealthBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    shell_ = PopupShell(entity);
    if (!shell_) return;
    shell_->AddShellLevelListener(engine::Handle<ShellPopupHealthBehaviour>(this));
    if (shell_->hasLevel()) OnLevel(*shell_, shell_->level().value);
}

void ShellPopupHealthBehaviour::DestroyListeners() {
    // The listener component may be missing, for example when the car has already lost its
    // components, so it is tested before the removal. Leaving the script attached would let the
    // car go on calling a closed popup.
    if (shell_ && shell_->hasShellLevelListener()) {
        shell_->RemoveShellLevelListener(engine::Handle<ShellPopupHealthBehaviour>(this));
    }
    shell_.Reset();
}

// The level comes from the event and the rest from the car, so a change to level 3 shows the
// health at 3 and at 4 for the same rarity.
void ShellPopupHealthBehaviour::OnLevel(ShellEntity& entity, std::int32_t value) {
    if (!entity.hasShell()) return;
    if (health) health->SetText(HealthText(entity, value));
    if (nextHealth) nextHealth->SetText(HealthText(entity, value + 1));
}

void ShellPopupUpgradeButtonBehaviour::Describe(engine::TypeBuilder<ShellPopupUpgradeButtonBehaviour>& type) {
    type.Name("ShellPopupUpgradeButtonBehaviour").Base<engine::Script>();
    // No field is marked as required, so a template may leave out the parts of the button that it
    // does not show.
    type.Field("stateDependentObjectsDictionary", &ShellPopupUpgradeButtonBehaviour::stateDependentObjectsDictionary)
        .Field("priceLabels", &ShellPopupUpgradeButtonBehaviour::priceLabels)
        .Field("upgradeButton", &ShellPopupUpgradeButtonBehaviour::upgradeButton)
        .Field("unavailableButton", &ShellPopupUpgradeButtonBehaviour::unavailableButton);
}

// Hands over the popup's car as a plain pointer, null when the handler is empty. The caller does
// not own it.
ShellEntity* ShellPopupUpgradeButtonBehaviour::GetShellEntity(engine::ecs::Entity& entity) {
    return PopupShell(entity).get();
}

void ShellPopupPerksLayoutBehaviour::Describe(engine::TypeBuilder<ShellPopupPerksLayoutBehaviour>& type) {
    type.Name("ShellPopupPerksLayoutBehaviour").Base<engine::Script>();
    type.Field("root", &ShellPopupPerksLayoutBehaviour::root).Required();
}

// Perks may get their views before or after the popup is bound. The listener catches the later
// ones and PlaceExisting the earlier ones; with only one of the two, some perks could be missing
// from the popup.
void ShellPopupPerksLayoutBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    popup_ = Ref<UiEntity>(dynamic_cast<UiEntity&>(entity));
    holder_.Create(*game.contexts.perk)
        .AddPerkAnyUiHandlerListener(engine::Handle<ShellPopupPerksLayoutBehaviour>(this));
    PlaceExisting(*game.contexts.perk, Matcher::AllOf({PerkMatcher::UiHandler(), PerkMatcher::View()}),
                  [this](PerkEntity& perk) { OnAnyUiHandler(perk, perk.uiHandler().handler); });
}

void ShellPopupPerksLayoutBehaviour::OnAnyUiHandler(PerkEntity& entity, Ref<UiEntity> handler) {
    // Perks of other popups also arrive here, so the handler is compared first. Unlike the dusting
    // layout, this one keeps no reference to what it places.
    if (handler == popup_) PlaceView(entity, root);
}

void ShellPopupCardsLayoutBehaviour::Describe(engine::TypeBuilder<ShellPopupCardsLayoutBehaviour>& type) {
    type.Name("ShellPopupCardsLayoutBehaviour").Base<engine::Script>();
    type.Field("root", &ShellPopupCardsLayoutBehaviour::root).Required();
}

// Works as the perks layout does, on the card context: popup_ is set first, then later cards are
// listened for, then those already bound and viewed are placed.
void ShellPopupCardsLayoutBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    popup_ = Ref<UiEntity>(dynamic_cast<UiEntity&>(entity));
    holder_.Create(*game.contexts.card)
        .AddCardAnyUiHandlerListener(engine::Handle<ShellPopupCardsLayoutBehaviour>(this));
    PlaceExisting(*game.contexts.card, Matcher::AllOf({CardMatcher::UiHandler(), CardMatcher::View()}),
                  [this](CardEntity& card) { OnAnyUiHandler(card, card.uiHandler().handler); });
}

void ShellPopupCardsLayoutBehaviour::OnAnyUiHandler(CardEntity& entity, Ref<UiEntity> handler) {
    // Only cards bound to this popup move under its root; without the test, two open popups would
    // take each other's cards.
    if (handler == popup_) PlaceView(entity, root);
}

void PopupShellEmptySlotsButtonsBehaviour::Describe(engine::TypeBuilder<PopupShellEmptySlotsButtonsBehaviour>& type) {
    type.Name("PopupShellEmptySlotsButtonsBehaviour").Base<engine::Script>();
    type.Field("popupCloseButtonBehaviour", &PopupShellEmptySlotsButtonsBehaviour::popupCloseButtonBehaviour)
        .Required();
    type.Handler("Skip", &PopupShellEmptySlotsButtonsBehaviour::Skip)
        .Handler("AddCards", &PopupShellEmptySlotsButtonsBehaviour::AddCards)
        .Handler("Close", &PopupShellEmptySlotsButtonsBehaviour::Close);
}

// The popup's own entity is not needed: the buttons act on the contexts and close through the
// close button's script.
void PopupShellEmptySlotsButtonsBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
}

// The start goes on to its next check.
void PopupShellEmptySlotsButtonsBehaviour::Skip() {
    // Calls ClosePopup directly instead of Close(), which would stop the start sequence that this
    // line has just moved on.
    if (contexts_) AdvanceStartSequence(*contexts_->map);
    if (PopupCloseButtonBehaviour* close = popupCloseButtonBehaviour.get()) close->ClosePopup();
}

// From the garage's front the cards open at once; from the map through the curtain.
void PopupShellEmptySlotsButtonsBehaviour::AddCards() {
    if (!contexts_) return;
    const GameEntity* state = contexts_->game->gameStateEntity();
    // With no game state entity the front of the garage cannot be confirmed, so the change goes by
    // way of the game service.
    if (state && state->gameState().state == GameState::HangarMain) {
        contexts_->game->ReplaceGameState(GameState::HangarCards);
    } else if (GameService* games = services_->gameService()) {
        games->SetGameStateWithSwitchPlane(GameState::HangarCards);
    }
    // Going to the cards gives up the race for now, so this ends through Close(), which stops the
    // start sequence as well as closing the popup.
    Close();
}

// The sequence is stopped even if the close button is missing, so a cancelled start does not stay
// waiting for an answer.
void PopupShellEmptySlotsButtonsBehaviour::Close() {
    if (contexts_) StopStartSequence(*contexts_->map);
    if (PopupCloseButtonBehaviour* close = popupCloseButtonBehaviour.get()) close->ClosePopup();
}

// Only the popup scripts are added here, not the garage views they are based on. The
// ShellPopupForm template needs no entry, since templates name the finished scripts.
void RegisterShellPopupScripts(engine::TypeRegistry& types) {
    engine::AddScriptType<PopupShellEmptySlotsButtonsBehaviour>(types);
    engine::AddScriptType<ShellPopupDeleteButtonBehaviour>(types);
    engine::AddScriptType<ShellDustPopupLayoutBehaviour>(types);
    engine::AddScriptType<ShellPopupNameBehaviour>(types);
    engine::AddScriptType<ShellPopupDescriptionBehaviour>(types);
    engine::AddScriptType<ShellPopupClassBehaviour>(types);
    engine::AddScriptType<ShellPopupRarityBehaviour>(types);
    engine::AddScriptType<ShellPopupPreviewImageBehaviour>(types);
    engine::AddScriptType<ShellPopupLevelBehaviour>(types);
    engine::AddScriptType<ShellPopupHealthBehaviour>(types);
    engine::AddScriptType<ShellPopupUpgradeButtonBehaviour>(types);
    engine::AddScriptType<ShellPopupPerksLayoutBehaviour>(types);
    engine::AddScriptType<ShellPopupCardsLayoutBehaviour>(types);
}

}  // namespace game

/*
 * Fills the card popup from the card its entity points to, and carries out the upgrade. The
 * listening scripts share one path: CreateListeners finds the card with PopupCardOf, registers for
 * a component and draws the present value once, and DestroyListeners unregisters and lets the card
 * go. The energy and level labels take the perks' share back out of what the card carries. The
 * upgrade button works from the player's stored progress instead, and after an upgrade writes the
 * new values to the card entities.
 */
#include "game/garage/popups/card_popup_behaviours.h"

#include <string>

#include <fmt/format.h>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/analytics/analytics_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/utilities/int64_extension.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/storage/card_storage.h"
#include "game/tutorial/tutorial_step_buttons.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/currency_type.h"
#include "game/types/tutorial_type.h"
#include "game/ui/ui_script_types.h"
#include "modules/framework/json/json_serializer.h"
#include "modules/framework/json/json_value.h"
#include "modules/platform/vibration_type.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

// Turns text into a JSON string with its quotes and escapes, so that it can be joined into an
// object built by hand: ab becomes "ab".
std::string Quoted(const std::string& text) {
    namespace json = modules::general::compact_json;
    return json::JSONSerializer::Serialize(json::Value(text));
}

}  // namespace

// The entity must be a UiEntity, as the cast to a reference throws std::bad_cast for another kind.
// A popup without a card gives an empty reference, which callers have to check.
Ref<CardEntity> PopupCardOf(engine::ecs::Entity& entity) {
    const auto& popup = dynamic_cast<UiEntity&>(entity);
    return popup.hasCardHandler() ? popup.cardHandler().handler : Ref<CardEntity>();
}

void CardPopupIconBehaviour::Describe(engine::TypeBuilder<CardPopupIconBehaviour>& type) {
    type.Name("CardPopupIconBehaviour").Base<BaseCardIconBehaviour>();
}

void CardPopupIconBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = PopupCardOf(entity);
    if (!card_) return;
    card_->AddCardCardListener(engine::Handle<CardPopupIconBehaviour>(this));
    // Sets the icon at once, so that the popup does not wait for the card's next change to show
    // one.
    if (card_->hasCard()) SetIcon(card_->card().type);
}

void CardPopupIconBehaviour::DestroyListeners() {
    // The card is empty when the popup had none, and the listener component may already have left
    // the card, so both are checked before removal.
    if (card_ && card_->hasCardCardListener()) {
        card_->RemoveCardCardListener(engine::Handle<CardPopupIconBehaviour>(this));
    }
    card_.Reset();
}

// This type description and the next seven add no fields; each ties a script name to the card
// behaviour it is based on.
void CardPopupNameBehaviour::Describe(engine::TypeBuilder<CardPopupNameBehaviour>& type) {
    type.Name("CardPopupNameBehaviour").Base<CardNameBehaviour>();
}

void CardPopupDescriptionBehaviour::Describe(engine::TypeBuilder<CardPopupDescriptionBehaviour>& type) {
    type.Name("CardPopupDescriptionBehaviour").Base<CardDescriptionBehaviour>();
}

void CardPopupClassBehaviour::Describe(engine::TypeBuilder<CardPopupClassBehaviour>& type) {
    type.Name("CardPopupClassBehaviour").Base<CardClassBehaviour>();
}

void CardPopupRarityBehaviour::Describe(engine::TypeBuilder<CardPopupRarityBehaviour>& type) {
    type.Name("CardPopupRarityBehaviour").Base<CardRarityBehaviour>();
}

void CardPopupBorderBehaviour::Describe(engine::TypeBuilder<CardPopupBorderBehaviour>& type) {
    type.Name("CardPopupBorderBehaviour").Base<CardBorderBehaviour>();
}

void CardPopupClassEnergyBehaviour::Describe(engine::TypeBuilder<CardPopupClassEnergyBehaviour>& type) {
    type.Name("CardPopupClassEnergyBehaviour").Base<CardClassEnergyBehaviour>();
}

void CardPopupPerkStarBehaviour::Describe(engine::TypeBuilder<CardPopupPerkStarBehaviour>& type) {
    type.Name("CardPopupPerkStarBehaviour").Base<CardPerkStarBehaviour>();
}

void CardPopupUpgradeBarBehaviour::Describe(engine::TypeBuilder<CardPopupUpgradeBarBehaviour>& type) {
    type.Name("CardPopupUpgradeBarBehaviour").Base<CardUpgradeBarBehaviour>();
}

void CardPopupEnergyBehaviour::Describe(engine::TypeBuilder<CardPopupEnergyBehaviour>& type) {
    type.Name("CardPopupEnergyBehaviour").Base<engine::Script>();
    type.Field("energyCost", &CardPopupEnergyBehaviour::energyCost).Required();
}

void CardPopupEnergyBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = PopupCardOf(entity);
    if (!card_) return;
    card_->AddEnergyListener(engine::Handle<CardPopupEnergyBehaviour>(this));
    // Draws the first value by calling the listener method directly, so the first text and later
    // ones come from the same code.
    if (card_->hasEnergy()) OnEnergy(*card_, card_->energy().value);
}

void CardPopupEnergyBehaviour::DestroyListeners() {
    if (card_ && card_->hasEnergyListener())
        card_->RemoveEnergyListener(engine::Handle<CardPopupEnergyBehaviour>(this));
    card_.Reset();
}

// The cost as the card's own, without the discount the selected car's perks give: 3, or 2.5.
void CardPopupEnergyBehaviour::OnEnergy(CardEntity& card, float value) {
    // The value already has the discount taken off, so it is added back: an energy of 2 with a
    // decrease of 0.5 shows 2.5.
    const float own = card.hasPerkEnergyDecrease() ? value + card.perkEnergyDecrease().value : value;
    if (auto* label = energyCost.get()) label->SetText(fmt::format("{}", own));
}

void CardPopupLevelBehaviour::Describe(engine::TypeBuilder<CardPopupLevelBehaviour>& type) {
    type.Name("CardPopupLevelBehaviour").Base<engine::Script>();
    type.Field("cardLevel", &CardPopupLevelBehaviour::cardLevel).Required();
}

void CardPopupLevelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = PopupCardOf(entity);
    if (!card_) return;
    card_->AddCardLevelListener(engine::Handle<CardPopupLevelBehaviour>(this));
    if (card_->hasLevel()) OnLevel(*card_, card_->level().value);
}

void CardPopupLevelBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardLevelListener()) {
        card_->RemoveCardLevelListener(engine::Handle<CardPopupLevelBehaviour>(this));
    }
    card_.Reset();
}

void CardPopupLevelBehaviour::OnLevel(CardEntity& card, std::int32_t value) {
    // The value is taken to include the perks' bonus, as CardLevelIncreaseSystem writes it: a
    // level of 6 with a bonus of 2 shows "lvl 4".
    const int own = card.hasPerkLevelIncrease() ? value - card.perkLevelIncrease().value : value;
    if (auto* label = cardLevel.get()) label->SetText("lvl " + std::to_string(own));
}

void CardPopupBuiltInCopyBehaviour::Describe(engine::TypeBuilder<CardPopupBuiltInCopyBehaviour>& type) {
    type.Name("CardPopupBuiltInCopyBehaviour").Base<engine::Script>();
    type.Field("builtInCopy", &CardPopupBuiltInCopyBehaviour::builtInCopy).Required();
}

// The card list greys the spare copies of the selected car's own cards: the popup opens over one of them.
void CardPopupBuiltInCopyBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    const Ref<CardEntity> card = PopupCardOf(entity);
    // Decided once, when the popup is set up; no listener follows the flag afterwards. Without a
    // card the words are hidden.
    if (engine::Node* words = builtInCopy.get()) words->SetActive(card && card->isUnavailable());
}

void CardPopupUpgradeButtonBehaviour::Describe(engine::TypeBuilder<CardPopupUpgradeButtonBehaviour>& type) {
    type.Name("CardPopupUpgradeButtonBehaviour").Base<engine::Script>();
    // The price labels and copiesShort are not marked as required, so the code that fills them
    // checks each handle first.
    type.Field("prices", &CardPopupUpgradeButtonBehaviour::prices)
        .Field("upgradeAvailableButton", &CardPopupUpgradeButtonBehaviour::upgradeAvailableButton)
        .Required()
        .Field("notEnoughCardsButton", &CardPopupUpgradeButtonBehaviour::notEnoughCardsButton)
        .Required()
        .Field("copiesShort", &CardPopupUpgradeButtonBehaviour::copiesShort);
    DescribeHintBubble(type);
    type.Handler("UpgradeAvailableButton_OnClick", &CardPopupUpgradeButtonBehaviour::UpgradeAvailableButton_OnClick)
        .Handler("NotEnoughCardsButton_OnClick", &CardPopupUpgradeButtonBehaviour::NotEnoughCardsButton_OnClick);
}

void CardPopupUpgradeButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // These are stored before the check for a card, but nothing below uses them without one: the
    // click and ShowButtons both return when card_ is empty.
    contexts_ = &game.contexts;
    services_ = &game.services;
    card_ = PopupCardOf(entity);
    if (!card_) return;
    card_->AddCardLevelListener(engine::Handle<CardPopupUpgradeButtonBehaviour>(this));
    card_->AddCardQuantityListener(engine::Handle<CardPopupUpgradeButtonBehaviour>(this));
    // One call draws both the prices and the buttons. The 0 for a card without a level does no
    // harm to the result, because OnLevel ignores the number it is given.
    OnLevel(*card_, card_->hasLevel() ? card_->level().value : 0);
}

void CardPopupUpgradeButtonBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardLevelListener()) {
        card_->RemoveCardLevelListener(engine::Handle<CardPopupUpgradeButtonBehaviour>(this));
    }
    if (card_ && card_->hasCardQuantityListener()) {
        card_->RemoveCardQuantityListener(engine::Handle<CardPopupUpgradeButtonBehaviour>(this));
    }
    bubble_.GiveBack();
    settle_.Release();
    card_.Reset();
}

// The level passed in is not used: the price comes from the stored progress of the card's type, so
// a perk bonus in the card's Level does not change it.
void CardPopupUpgradeButtonBehaviour::OnLevel(CardEntity& card, std::int32_t) {
    const std::int64_t price =
        CardsProgress::GetUpgradeStorage(card.card().type, *services_->prefsService()).UpgradePrice();
    for (const auto& handle : prices) {
        if (auto* label = handle.get()) label->SetText(Int64Extension::ToAbbreviatedString(price, 5));
    }
    ShowButtons();
}

// More copies change which button shows, while the price labels are left as they are.
void CardPopupUpgradeButtonBehaviour::OnQuantity(CardEntity&, std::int32_t, std::int32_t) { ShowButtons(); }

// The upgrade button while the copies are there, the hint button while they are short, saying how many more it takes
// ("19 more cards needed"), where a tap's bubble says "Not enough cards"; a card at its top level offers neither, its
// bar reading "MAX".
void CardPopupUpgradeButtonBehaviour::ShowButtons() {
    if (!card_ || !card_->hasCard()) return;
    PrefsService& prefs = *services_->prefsService();
    const CardType type = card_->card().type;
    const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(type, prefs);
    const bool canGrow = progress.Level() < Data::Cards()->GetCardData(type)->MaxLevel();
    // May be negative when more copies are held than needed. With 20 needed, 1 held gives 19 and
    // the text "19 more cards needed"; 25 held gives -5, which counts as enough.
    const int copiesNeeded = CardsProgress::GetUpgradeStorage(type, prefs).UpgradeQuantity() - progress.Quantity();
    const bool copiesHeld = copiesNeeded <= 0;
    if (upgradeAvailableButton) upgradeAvailableButton->SetActive(canGrow && copiesHeld);
    if (notEnoughCardsButton) notEnoughCardsButton->SetActive(canGrow && !copiesHeld);
    // The text is left untouched while enough copies are held, so it never shows zero or a
    // negative count.
    if (auto* words = copiesShort.get(); words && !copiesHeld) {
        words->SetText(std::to_string(copiesNeeded) + (copiesNeeded == 1 ? " more card needed" : " more cards needed"));
    }
}

void CardPopupUpgradeButtonBehaviour::UpgradeAvailableButton_OnClick() {
    if (!card_ || !card_->hasCard()) return;
    PrefsService& prefs = *services_->prefsService();
    const CardType type = card_->card().type;
    CardUpgradeStorage& upgrade = CardsProgress::GetUpgradeStorage(type, prefs);
    // Read before the upgrade and captured below, so the amount compared with the balance is also
    // the amount spent.
    const std::int64_t price = upgrade.UpgradePrice();
    MetaEntity* coins = contexts_->meta->coinsEntity();
    // Without a coins entity there is no balance to check, and the click does nothing.
    if (!coins) return;
    // A balance equal to the price is enough. With a price of 100 and 60 coins, the bank is asked
    // for the missing 40 and the click ends there: the upgrade is not tried, and the player has to
    // tap again after buying. Without a bank service the tap has no effect.
    if (coins->longValue().value < price) {
        if (BankService* bank = services_->bankService()) {
            bank->CreateMiniBank(CurrencyType::Coin, price - coins->longValue().value, "card_upgrade");
        }
        return;
    }
    // Coins are spent only inside this callback, so nothing is charged unless TryUpgrade calls it.
    // It captures locals by reference and must therefore run before this method returns; a stored,
    // later call would read variables that no longer exist.
    upgrade.TryUpgrade([&] {
        const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(type, prefs);
        const int level = progress.Level();
        SpendCurrency(*contexts_->meta, CurrencyType::Coin, CurrencySpendActivityType::UpgradeCard, price,
                      AnalyticsService::GetCardValue(type));
        const CardData& data = *Data::Cards()->GetCardData(type);
        // Analytics is optional: without the service the event is left out and the rest of the
        // upgrade goes on.
        if (AnalyticsService* analytics = services_->analyticsService()) {
            // The details travel as a single JSON text. The id and the rarity pass through Quoted
            // because they are strings, while the level is written as a bare number.
            const std::string details =
                "{\"id\":" + Quoted(Data::Cards()->GetCardId(type)) + ",\"level\":" + std::to_string(level) +
                ",\"type\":\"card\",\"rarity\":" + Quoted(std::string(ToString(data.cardRarityType))) + "}";
            analytics->CreateFirebaseEvent("content_upgrade", {{"upgrade_details", details}});
        }
        std::vector<Ref<CardEntity>> shown;
        // The cards are copied into a list of their own, and the loop changes the entities while
        // walking that list, not the group.
        contexts_->card->GetGroup(Matcher::AllOf({CardMatcher::Card()})).GetEntities(shown);
        const int needed = upgrade.UpgradeQuantity();
        for (const Ref<CardEntity>& card : shown) {
            // A card built into a car plays at the level its car gives it, whatever the player's own copies.
            if (card->card().type != type || card->hasShellHandler()) continue;
            card->ReplaceLevel(level);
            card->ReplaceQuantity(progress.Quantity(), needed);
            card->isReplaced(true);
        }
        ReportTutorialStep();
        if (VibrationService* vibration = services_->vibrationService()) {
            vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
        }
        engine::Node* button = upgradeAvailableButton.get();
        // Receives null when the button's node is missing. DestroyListeners releases the hold, so
        // it does not outlast the popup's scripts.
        settle_.Hold(button ? button->GetScript<engine::ui::Button>() : nullptr);
    });
}

// An upgrade in the card-upgrade tutorial is its step; one made before that tutorial came marks it done.
void CardPopupUpgradeButtonBehaviour::ReportTutorialStep() {
    if (contexts_->game->tutorialEntity() == nullptr) {
        LearnTutorialAhead(*services_, TutorialType::AbilityUpgrade);
    } else if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateTutorialFirebaseEvent("cards_upgraded");
    }
}

void CardPopupUpgradeButtonBehaviour::NotEnoughCardsButton_OnClick() {
    bubble_.Show(world(), bubblePrefab, bubbleRoot.get(), "Not enough cards");
}

// A new popup script needs a line here as well as its own Describe.
void RegisterCardPopupScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<CardPopupIconBehaviour>(types);
    engine::AddScriptType<CardPopupNameBehaviour>(types);
    engine::AddScriptType<CardPopupDescriptionBehaviour>(types);
    engine::AddScriptType<CardPopupClassBehaviour>(types);
    engine::AddScriptType<CardPopupRarityBehaviour>(types);
    engine::AddScriptType<CardPopupBorderBehaviour>(types);
    engine::AddScriptType<CardPopupClassEnergyBehaviour>(types);
    engine::AddScriptType<CardPopupPerkStarBehaviour>(types);
    engine::AddScriptType<CardPopupEnergyBehaviour>(types);
    engine::AddScriptType<CardPopupLevelBehaviour>(types);
    engine::AddScriptType<CardPopupBuiltInCopyBehaviour>(types);
    // The one script here that is registered together with the UI system, which is why this
    // function takes it as a parameter.
    AddWithUi<CardPopupUpgradeBarBehaviour>(types, ui);
    engine::AddScriptType<CardPopupUpgradeButtonBehaviour>(types);
}

}  // namespace game

/*
 * Fills the card popup from the card entity it is bound to and lets the player buy that card's
 * next level. Each behaviour looks up the card when its listeners are created, subscribes to the
 * components it shows, then applies their present values once by hand. Saved progress decides the
 * top level, the price and which button shows, while the entity supplies the displayed level and
 * copy counts. A purchase runs through the upgrade storage, which changes the progress, and the
 * result is then written back to the card entities, whose listeners refresh the popup.
 */
#include "game/ui/popups/card_popup_behaviours.h"

#include <string>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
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
#include "game/garage/card_storage.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/meta.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/currency_type.h"
#include "game/ui/ui_script_types.h"
#include "modules/framework/json/json_serializer.h"
#include "modules/framework/json/json_value.h"
#include "modules/platform/vibration_type.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

// How long a hint of what is missing stays up.
constexpr float kHintSeconds = 2;

// The card that the popup bound to `entity` shows.
Ref<CardEntity> PopupCard(engine::ecs::Entity& entity) {
    // The cast is to a reference, so binding an entity that is not a UiEntity throws instead of
    // giving an empty card. A popup without a card handler gives an empty Ref, which callers must
    // test before use.
    const auto& popup = dynamic_cast<UiEntity&>(entity);
    return popup.hasCardHandler() ? popup.cardHandler().handler : Ref<CardEntity>();
}

// Returns the text as a JSON string literal, quotes and escapes included, so that it can be pasted
// straight into JSON assembled by hand.
std::string Quoted(const std::string& text) {
    namespace json = modules::general::compact_json;
    return json::JSONSerializer::Serialize(json::Value(text));
}

}  // namespace

void CardPopupIconBehaviour::Describe(engine::TypeBuilder<CardPopupIconBehaviour>& type) {
    type.Name("CardPopupIconBehaviour").Base<BaseCardIconBehaviour>();
}

void CardPopupIconBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = PopupCard(entity);
    if (!card_) return;
    card_->AddCardCardListener(engine::Handle<CardPopupIconBehaviour>(this));
    // The listener covers later changes; the type the card already has is applied here, or the
    // icon would stay unset until the next change.
    if (card_->hasCard()) SetIcon(card_->card().type);
}

void CardPopupIconBehaviour::DestroyListeners() {
    // Both tests matter: the popup may have had no card, and the card may no longer carry the
    // listener component. Dropping the reference afterwards makes a second call harmless.
    if (card_ && card_->hasCardCardListener()) {
        card_->RemoveCardCardListener(engine::Handle<CardPopupIconBehaviour>(this));
    }
    card_.Reset();
}

void CardPopupNameBehaviour::Describe(engine::TypeBuilder<CardPopupNameBehaviour>& type) {
    type.Name("CardPopupNameBehaviour").Base<engine::Script>();
    // Only the title is required; a layout may leave out the description, which is why OnCard
    // tests each label on its own.
    type.Field("cardName", &CardPopupNameBehaviour::cardName)
        .Required()
        .Field("description", &CardPopupNameBehaviour::description);
}

void CardPopupNameBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = PopupCard(entity);
    if (!card_) return;
    card_->AddCardCardListener(engine::Handle<CardPopupNameBehaviour>(this));
    if (card_->hasCard()) OnCard(*card_, card_->card().type);
}

void CardPopupNameBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardCardListener()) {
        card_->RemoveCardCardListener(engine::Handle<CardPopupNameBehaviour>(this));
    }
    card_.Reset();
}

void CardPopupNameBehaviour::OnCard(CardEntity&, CardType type) {
    // For None, or a type without UI data, the labels keep whatever text they had.
    const CardUiData* ui = type == CardType::None ? nullptr : Data::Cards()->GetUiData(type);
    if (!ui) return;
    if (auto* label = cardName.get()) label->SetText(ui->title);
    if (auto* label = description.get()) label->SetText(ui->description);
}

void CardPopupLevelBehaviour::Describe(engine::TypeBuilder<CardPopupLevelBehaviour>& type) {
    type.Name("CardPopupLevelBehaviour").Base<engine::Script>();
    type.Field("cardLevel", &CardPopupLevelBehaviour::cardLevel).Required();
}

void CardPopupLevelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = PopupCard(entity);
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
    // The entity's level includes any increase from a perk, and the popup shows the level without
    // it: a value of 7 with an increase of 2 reads "lvl 5".
    const int own = card.hasPerkLevelIncrease() ? value - card.perkLevelIncrease().value : value;
    if (auto* label = cardLevel.get()) label->SetText("lvl " + std::to_string(own));
}

void CardPopupUpgradeBarBehaviour::Describe(engine::TypeBuilder<CardPopupUpgradeBarBehaviour>& type) {
    type.Name("CardPopupUpgradeBarBehaviour").Base<engine::Script>();
    type.Field("fill", &CardPopupUpgradeBarBehaviour::fill)
        .Required()
        .Field("label", &CardPopupUpgradeBarBehaviour::label)
        .Required();
}

void CardPopupUpgradeBarBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // Must be set before the direct OnQuantity call below, which reads the saved progress through
    // it.
    services_ = &game.services;
    card_ = PopupCard(entity);
    if (!card_) return;
    card_->AddCardQuantityListener(engine::Handle<CardPopupUpgradeBarBehaviour>(this));
    if (card_->hasQuantity()) OnQuantity(*card_, card_->quantity().value, card_->quantity().maxValue);
}

void CardPopupUpgradeBarBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardQuantityListener()) {
        card_->RemoveCardQuantityListener(engine::Handle<CardPopupUpgradeBarBehaviour>(this));
    }
    card_.Reset();
}

void CardPopupUpgradeBarBehaviour::OnQuantity(CardEntity& card, std::int32_t value, std::int32_t maxValue) {
    const CardType type = card.card().type;
    // Compares the saved level, not the entity's, because the entity's may include a perk increase
    // and would reach the maximum too early. The card must have its Card component here, since its
    // type selects the progress record.
    const bool top = CardsProgress::GetPrefsStorage(type, *services_->prefsService()).Level() >=
                     Data::Cards()->GetCardData(type)->MaxLevel();
    if (auto* bar = fill.get()) {
        // With a maximum of 0 or less the bar is full, which also avoids dividing by zero. The
        // cast keeps the division fractional: 3 of 10 fills 0.3, and 14 of 10 is capped at 1 while
        // the label still reads "14/10".
        bar->SetFillAmount(top || maxValue <= 0 ? 1.0f : std::min(1.0f, static_cast<float>(value) / maxValue));
    }
    if (auto* text = label.get()) {
        text->SetText(top ? std::string("MAX") : std::to_string(value) + "/" + std::to_string(maxValue));
    }
}

void CardPopupUpgradeButtonBehaviour::Describe(engine::TypeBuilder<CardPopupUpgradeButtonBehaviour>& type) {
    type.Name("CardPopupUpgradeButtonBehaviour").Base<engine::Script>();
    // The price labels are optional, and an empty list is fine because OnLevel just loops over it;
    // the other fields must be set.
    type.Field("prices", &CardPopupUpgradeButtonBehaviour::prices)
        .Field("upgradeAvailableButton", &CardPopupUpgradeButtonBehaviour::upgradeAvailableButton)
        .Required()
        .Field("notEnoughCardsButton", &CardPopupUpgradeButtonBehaviour::notEnoughCardsButton)
        .Required()
        .Field("bubble", &CardPopupUpgradeButtonBehaviour::bubble)
        .Required()
        .Field("bubbleLabel", &CardPopupUpgradeButtonBehaviour::bubbleLabel)
        .Required();
    type.Handler("UpgradeAvailableButton_OnClick", &CardPopupUpgradeButtonBehaviour::UpgradeAvailableButton_OnClick)
        .Handler("NotEnoughCardsButton_OnClick", &CardPopupUpgradeButtonBehaviour::NotEnoughCardsButton_OnClick);
}

void CardPopupUpgradeButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    // Done before the card is tested, so the hint starts hidden even in a popup without a card.
    if (bubble) bubble->SetActive(false);
    card_ = PopupCard(entity);
    if (!card_) return;
    card_->AddCardLevelListener(engine::Handle<CardPopupUpgradeButtonBehaviour>(this));
    card_->AddCardQuantityListener(engine::Handle<CardPopupUpgradeButtonBehaviour>(this));
    // OnLevel ignores the number it is given and reads the price from the upgrade storage, so 0
    // can stand in for a missing level. This one call fills the prices and chooses the button.
    OnLevel(*card_, card_->hasLevel() ? card_->level().value : 0);
}

void CardPopupUpgradeButtonBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardLevelListener()) {
        card_->RemoveCardLevelListener(engine::Handle<CardPopupUpgradeButtonBehaviour>(this));
    }
    if (card_ && card_->hasCardQuantityListener()) {
        card_->RemoveCardQuantityListener(engine::Handle<CardPopupUpgradeButtonBehaviour>(this));
    }
    // The hint may still be up when its timer is killed; CreateListeners hides it at the next
    // binding.
    bubbleTimer_.Kill();
    card_.Reset();
}

void CardPopupUpgradeButtonBehaviour::OnLevel(CardEntity& card, std::int32_t) {
    const std::int64_t price =
        CardsProgress::GetUpgradeStorage(card.card().type, *services_->prefsService()).UpgradePrice();
    for (const auto& handle : prices) {
        if (auto* label = handle.get()) label->SetText(Int64Extension::ToAbbreviatedString(price, 5));
    }
    // A new level can change both the copies needed and whether the card is at its top, so the
    // buttons are chosen again.
    ShowButtons();
}

void CardPopupUpgradeButtonBehaviour::OnQuantity(CardEntity&, std::int32_t, std::int32_t) { ShowButtons(); }

// The upgrade button while the copies are there and the card can still grow, the hint button otherwise.
void CardPopupUpgradeButtonBehaviour::ShowButtons() {
    if (!card_ || !card_->hasCard()) return;
    PrefsService& prefs = *services_->prefsService();
    const CardType type = card_->card().type;
    const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(type, prefs);
    // Coins are deliberately no part of this test: with enough copies but too few coins the
    // upgrade button still shows, and tapping it offers the mini bank. At the top level the copies
    // needed are not even asked for, as the first condition fails.
    const bool canGrow = progress.Level() < Data::Cards()->GetCardData(type)->MaxLevel() &&
                         progress.Quantity() >= CardsProgress::GetUpgradeStorage(type, prefs).UpgradeQuantity();
    if (upgradeAvailableButton) upgradeAvailableButton->SetActive(canGrow);
    if (notEnoughCardsButton) notEnoughCardsButton->SetActive(!canGrow);
}

void CardPopupUpgradeButtonBehaviour::UpgradeAvailableButton_OnClick() {
    if (!card_ || !card_->hasCard()) return;
    PrefsService& prefs = *services_->prefsService();
    const CardType type = card_->card().type;
    CardUpgradeStorage& upgrade = CardsProgress::GetUpgradeStorage(type, prefs);
    // Kept from before the upgrade, so that the sum checked against the balance is exactly the sum
    // spent, whatever the storage quotes once the level has changed.
    const std::int64_t price = upgrade.UpgradePrice();
    MetaEntity* coins = contexts_->meta->coinsEntity();
    if (!coins) return;
    // A balance equal to the price is enough. With 120 coins and a price of 300, the mini bank
    // opens for the missing 180 and this tap upgrades nothing.
    if (coins->longValue().value < price) {
        if (BankService* bank = services_->bankService()) {
            bank->CreateMiniBank(CurrencyType::Coin, price - coins->longValue().value, "card_upgrade");
        }
        return;
    }
    // Spending, analytics and entity updates sit in the callback, so they happen only if the
    // storage runs it. It captures locals by reference and therefore must run before this method
    // returns.
    upgrade.TryUpgrade([&] {
        const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(type, prefs);
        const int level = progress.Level();
        SpendCurrency(*contexts_->meta, CurrencyType::Coin, CurrencySpendActivityType::UpgradeCard, price,
                      AnalyticsService::GetCardValue(type));
        const CardData& data = *Data::Cards()->GetCardData(type);
        if (AnalyticsService* analytics = services_->analyticsService()) {
            // The details travel as one string parameter holding a JSON object, with the level as
            // a bare number and the id and rarity quoted.
            const std::string details =
                "{\"id\":" + Quoted(Data::Cards()->GetCardId(type)) + ",\"level\":" + std::to_string(level) +
                ",\"type\":\"card\",\"rarity\":" + Quoted(std::string(ToString(data.cardRarityType))) + "}";
            analytics->CreateFirebaseEvent("content_upgrade", {{"upgrade_details", details}});
        }
        // The cards are gathered into a list of references before being changed, so that replacing
        // components, which notifies listeners, does not happen while the group is being walked.
        // Entities with a shell handler are left out.
        std::vector<Ref<CardEntity>> owned;
        contexts_->card->GetGroup(Matcher::AllOf({CardMatcher::Card()}).NoneOf({CardMatcher::ShellHandler()}))
            .GetEntities(owned);
        // Reaches OnQuantity as its maximum, the right-hand number on the upgrade bar.
        const int needed = upgrade.UpgradeQuantity();
        // Every matching entity of this type is updated, not just the popup's own, so other views
        // of the same card follow too.
        for (const Ref<CardEntity>& card : owned) {
            if (card->card().type != type) continue;
            card->ReplaceLevel(level);
            card->ReplaceQuantity(progress.Quantity(), needed);
            card->isReplaced(true);
        }
        if (VibrationService* vibration = services_->vibrationService()) {
            vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
        }
        // The copies and the coins go in the same frame's save as the level they buy.
        prefs.Save();
    });
}

void CardPopupUpgradeButtonBehaviour::NotEnoughCardsButton_OnClick() { ShowBubble("Not enough cards"); }

// The hint stays up two seconds after the last tap.
void CardPopupUpgradeButtonBehaviour::ShowBubble(std::string text) {
    if (!bubble) return;
    if (auto* label = bubbleLabel.get()) label->SetText(std::move(text));
    bubble->SetActive(true);
    // Without this, an earlier tap's timer would hide the hint too soon: after taps at 0 and 1.5
    // seconds it should go at 3.5, not at 2.
    bubbleTimer_.Kill();
    // The callback holds its own handle rather than `this`, and tests it, since the node may be
    // gone by the time the timer ends.
    engine::Handle<engine::Node> shown = bubble;
    // The tween animates nothing; its empty step makes it a plain delay, owned by the bubble.
    bubbleTimer_ = ui_.tweens().Virtual(engine::Owner(*bubble), 0, 1, kHintSeconds, [](float) {});
    bubbleTimer_.OnComplete([shown] {
        if (shown) shown->SetActive(false);
    });
}

void RegisterCardPopupScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<CardPopupIconBehaviour>(types);
    engine::AddScriptType<CardPopupNameBehaviour>(types);
    engine::AddScriptType<CardPopupLevelBehaviour>(types);
    engine::AddScriptType<CardPopupUpgradeBarBehaviour>(types);
    // Only this behaviour needs the UI system, whose tweens time its hint.
    AddWithUi<CardPopupUpgradeButtonBehaviour>(types, ui);
}

}  // namespace game

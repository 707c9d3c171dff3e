/*
 * Binds the race screen's card buttons, energy bar and auto-battle switch to the entity model and
 * keeps their looks in step with it. CreateListeners registers a behaviour for the model's events
 * and, where there is a state to show already, shows it at once; DestroyListeners undoes the
 * registration. A tap goes the other way, through CardService for a card or straight to the game
 * context's auto-battle flag for the switch. CardButtonBehaviour and CardCooldownBehaviour hold no
 * link to each other: both ask CardService::CanUseCard on the same kinds of events. The switch and
 * CardAutoBattleTriggerBehaviour likewise meet only in the flag, while the deck calls the buttons
 * directly to hand out their number keys.
 */
#include "game/race/hud/card_button_behaviours.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths_data.h"
#include "game/data/garage/car_data.h"
#include "game/model/contexts.h"
#include "game/race/flow/active_race_configuration_system.h"
#include "game/race/flow/card_service.h"
#include "game/tutorial/tutorial_service.h"
#include "game/ui/button_behaviours.h"
#include "modules/framework/utilities/object_pool.h"

namespace game {

namespace {

// The largest card row a keyboard reaches: the keys 1 to 9.
constexpr int kNumberKeys = 9;

// How a card button fades while auto battle drives the car, and back.
constexpr float kAutoBattleFadeSeconds = 0.4f;
// One alpha for all the graphics that fade: the cost and the card images come down to it from 1,
// while the cooldown image goes up to it from 0.47.
constexpr float kAutoBattleAlpha = 0.6f;
// The cooldown image's alpha when the player drives. It is what SetVisual goes back to, so a
// change to the image's normal opacity has to be made here too.
constexpr float kCooldownAlpha = 0.47f;

}  // namespace

void CardIconBehaviour::Describe(engine::TypeBuilder<CardIconBehaviour>& type) {
    type.Name("CardIconBehaviour").Base<BaseCardIconBehaviour>();
}

// The entity has to be a card: a dynamic_cast to a reference throws std::bad_cast for any other
// type. The icon is also set by hand here, because the card may have got its type before this view
// began to listen.
void CardIconBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = engine::ecs::Ref<CardEntity>(&dynamic_cast<CardEntity&>(entity));
    card_->AddCardCardListener(engine::Handle<CardIconBehaviour>(this));
    if (card_->hasCard()) SetIcon(card_->card().type);
}

// Does nothing the second time, or when no card was ever bound, since card_ is empty then. The
// listener component is checked first because the entity may have lost it before the view goes.
void CardIconBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardCardListener()) card_->RemoveCardCardListener(engine::Handle<CardIconBehaviour>(this));
    card_.Reset();
}

void CardEnergyBehaviour::Describe(engine::TypeBuilder<CardEnergyBehaviour>& type) {
    type.Name("CardEnergyBehaviour").Base<engine::Script>();
    type.Field("energyCost", &CardEnergyBehaviour::energyCost).Required();
}

void CardEnergyBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = engine::ecs::Ref<CardEntity>(&dynamic_cast<CardEntity&>(entity));
    card_->AddEnergyListener(engine::Handle<CardEnergyBehaviour>(this));
    // A cost that the card already has is shown through the same path as a later change, so that
    // the label is formatted in one place.
    if (card_->hasEnergy()) OnEnergy(*card_, card_->energy().value);
}

void CardEnergyBehaviour::DestroyListeners() {
    if (card_ && card_->hasEnergyListener()) card_->RemoveEnergyListener(engine::Handle<CardEnergyBehaviour>(this));
    card_.Reset();
}

void CardEnergyBehaviour::OnEnergy(CardEntity&, float value) {
    // The format gives the shortest text that reads back as the same float, so a cost of 2.5 gets
    // no trailing zeros.
    if (auto* label = energyCost.get()) label->SetText(fmt::format("{}", value));
}

CardButtonBehaviour::CardButtonBehaviour(engine::ui::UiSystem& ui) : bounce_(ui.tweens()) {}

void CardButtonBehaviour::Describe(engine::TypeBuilder<CardButtonBehaviour>& type) {
    type.Name("CardButtonBehaviour").Base<engine::Script>();
    type.Field("scaleTransform", &CardButtonBehaviour::scaleTransform)
        .Required()
        .Field("abilityActive", &CardButtonBehaviour::abilityActive)
        .Field("abilityUse", &CardButtonBehaviour::abilityUse)
        .Field("dontUse", &CardButtonBehaviour::dontUse)
        .Field("backScaleData", &CardButtonBehaviour::backScaleData)
        .Field("keyCap", &CardButtonBehaviour::keyCap)
        .Field("keyLabel", &CardButtonBehaviour::keyLabel);
    type.Handler("UseCard", &CardButtonBehaviour::UseCard);
}

// The services are stored before the last call, which needs cards_ to get an answer. As the
// remembered answer starts as false, a card that is usable when first bound bounces right away.
void CardButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = engine::ecs::Ref<CardEntity>(&dynamic_cast<CardEntity&>(entity));
    cards_ = game.services.cardService();
    tutorial_ = game.services.tutorialService();
    engine::Handle<CardButtonBehaviour> self(this);
    carListener_.Create(*game.contexts.car).AddCarAnyCarEnergyListener(self);
    GameEntity& gameListener = gameListener_.Create(*game.contexts.game);
    gameListener.AddAnyTutorialListener(self);
    gameListener.AddAnyGameStateListener(self);
    card_->AddCardCooldownRemovedListener(self);
    UpdateCanUseAbility();
}

// Unlike the card's own listener, the car and game listeners sit on entities made by the holders
// for this behaviour, so destroying the holders is enough to end them.
void CardButtonBehaviour::DestroyListeners() {
    engine::Handle<CardButtonBehaviour> self(this);
    if (card_ && card_->hasCardCooldownRemovedListener()) card_->RemoveCardCooldownRemovedListener(self);
    carListener_.Destroy();
    gameListener_.Destroy();
    card_.Reset();
}

// Energy changes of other cars arrive here too. They cost a question to the service but cause no
// bounce, because UpdateCanUseAbility acts only on a changed answer.
void CardButtonBehaviour::OnAnyCarEnergy(CarEntity&, float) { UpdateCanUseAbility(); }
void CardButtonBehaviour::OnAnyTutorial(GameEntity&, TutorialType, TutorialStepInfo) { UpdateCanUseAbility(); }
void CardButtonBehaviour::OnAnyGameState(GameEntity&, GameState) { UpdateCanUseAbility(); }

void CardButtonBehaviour::OnCardCooldownRemoved(CardEntity&) {
    if (isCanUseAbility_) Bounce(abilityActive);
}

// Turns a repeated yes or no into a single bounce at the moment it becomes yes. For answers no,
// yes, yes, no, yes it bounces at the second and the last: the third returns early, and the fourth
// is only remembered, so that the fifth counts as a change again.
void CardButtonBehaviour::UpdateCanUseAbility() {
    // Without a card or a service the answer is no, and the order of the checks keeps CanUseCard
    // from being reached through a null pointer.
    isCanUseAbility_ = card_ && cards_ && cards_->CanUseCard(*card_);
    if (isCanUseAbility_ == isCanUseAbilityTemp_) return;
    if (isCanUseAbility_) Bounce(abilityActive);
    isCanUseAbilityTemp_ = isCanUseAbility_;
}

// The service is asked only when the last look said the card could go: a tap on a grey card changes nothing.
void CardButtonBehaviour::UseCard() {
    // TryUsePlayerCard both uses the card and reports whether it went off, so it stands last,
    // behind the cheap checks. A refusal by the service ends in the same dontUse bounce as a card
    // known to be unusable.
    if (isCanUseAbility_ && card_ && cards_ && cards_->TryUsePlayerCard(*card_, tutorial_)) {
        Bounce(abilityUse);
        return;
    }
    Bounce(dontUse);
}

// GameCardDeckBehaviour calls this on every update for the active buttons in its row, so it has to
// stay cheap and give the same result when repeated. An empty key takes the key off the button and
// hides the cap.
void CardButtonBehaviour::ShowKey(const std::string& key) {
    if (auto* button = node().GetScript<engine::ui::Button>()) button->SetKey(key);
    if (engine::ui::Text* label = keyLabel.get()) label->SetText(key);
    if (engine::Node* cap = keyCap.get()) cap->SetActive(!key.empty());
}

// The three feedbacks share one target node and one way back, backScaleData; only the first scale
// differs. Without a target there is simply no bounce, and the tap's result stands.
void CardButtonBehaviour::Bounce(const ScaleFeedbackData& to) {
    if (engine::Node* target = scaleTransform.get()) bounce_.RunBounceScale(*target, to, &backScaleData, true);
}

void CardCooldownBehaviour::Describe(engine::TypeBuilder<CardCooldownBehaviour>& type) {
    type.Name("CardCooldownBehaviour").Base<engine::Script>();
    type.Field("cooldownFill", &CardCooldownBehaviour::cooldownFill)
        .Required()
        .Field("grayscaleMaterial", &CardCooldownBehaviour::grayscaleMaterial)
        .Field("grayscaleDuration", &CardCooldownBehaviour::grayscaleDuration)
        .Field("grayscaledObjects", &CardCooldownBehaviour::grayscaledObjects);
}

// The order matters: the material has to exist and be on the images before UpdateGrey, which may
// start a fade on it.
void CardCooldownBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = engine::ecs::Ref<CardEntity>(&dynamic_cast<CardEntity&>(entity));
    cards_ = game.services.cardService();
    engine::Handle<CardCooldownBehaviour> self(this);
    card_->AddCardCooldownListener(self);
    card_->AddCardCooldownRemovedListener(self);
    carListener_.Create(*game.contexts.car).AddCarAnyCarEnergyListener(self);
    GameEntity& gameListener = gameListener_.Create(*game.contexts.game);
    gameListener.AddAnyTutorialListener(self);
    gameListener.AddAnyGameStateListener(self);
    // A copy of its own, so that this button greys alone.
    material_ = std::make_shared<engine::Material>(*ui_.graphics().materials().Get(grayscaleMaterial));
    for (const auto& image : grayscaledObjects) {
        if (auto* shown = image.get()) shown->SetMaterial(material_);
    }
    // Starting from grey makes a usable card count as a change, so UpdateGrey fades the new
    // material to colour. For an unusable card SetGrayscale returns at once and the material keeps
    // the grey value it was copied with.
    isGrayscale_ = true;
    UpdateGrey();
    // The fill stays hidden until OnCardCooldown brings a time to show.
    if (auto* fill = cooldownFill.get()) fill->node().SetActive(false);
}

void CardCooldownBehaviour::DestroyListeners() {
    engine::Handle<CardCooldownBehaviour> self(this);
    if (card_ && card_->hasCardCooldownListener()) card_->RemoveCardCooldownListener(self);
    if (card_ && card_->hasCardCooldownRemovedListener()) card_->RemoveCardCooldownRemovedListener(self);
    carListener_.Destroy();
    gameListener_.Destroy();
    // The fade is not a listener, so it has to be stopped on its own or it would run on after the
    // card is let go.
    fade_.Kill();
    card_.Reset();
}

// The grey is updated before the fill is looked up, so a button without a fill still greys.
void CardCooldownBehaviour::OnCardCooldown(CardEntity& card, float time) {
    UpdateGrey();
    auto* fill = cooldownFill.get();
    if (!fill) return;
    fill->node().SetActive(true);
    const float full = card.hasCardCooldownMax() ? card.cardCooldownMax().value : 0;
    // The filled share is the given time over the card's maximum: 3 of 12 seconds fills 0.25. A
    // missing or zero maximum gives an empty fill and avoids a division by zero.
    fill->SetFillAmount(full > 0 ? time / full : 0);
}

void CardCooldownBehaviour::OnCardCooldownRemoved(CardEntity&) {
    UpdateGrey();
    if (auto* fill = cooldownFill.get()) fill->node().SetActive(false);
}

// A card counts as grey unless the service says yes, so a button with no card or no service is
// grey as well.
void CardCooldownBehaviour::UpdateGrey() { SetGrayscale(!(card_ && cards_ && cards_->CanUseCard(*card_))); }

void CardCooldownBehaviour::SetGrayscale(bool value) {
    // Energy events come often. Without this return each one would kill the running fade and start
    // it afresh over its full duration.
    if (value == isGrayscale_) return;
    isGrayscale_ = value;
    if (!material_) return;
    fade_.Kill();
    // The tween's function holds its own share of the material and does not touch this behaviour,
    // so the material lives as long as the function that writes to it.
    std::shared_ptr<engine::Material> material = material_;
    // The fade starts from the grey that the material has now, not from 0 or 1. If a fade to grey
    // is cut off at 0.4 because the card became usable, the next one runs from 0.4 to 0 with no
    // jump, still over the whole grayscaleDuration.
    fade_ = ui_.tweens()
                .Virtual(node(), material->grey(), value ? 1.0f : 0.0f, grayscaleDuration,
                         [material](float grey) { material->SetFloat(engine::material_param::kGrey, grey); })
                .SetEase(engine::Ease::Linear);
}

void CardAutoBattleTriggerBehaviour::Describe(engine::TypeBuilder<CardAutoBattleTriggerBehaviour>& type) {
    type.Name("CardAutoBattleTriggerBehaviour").Base<engine::Script>();
    type.Field("button", &CardAutoBattleTriggerBehaviour::button)
        .Required()
        .Field("energyCost", &CardAutoBattleTriggerBehaviour::energyCost)
        .Field("cooldownImage", &CardAutoBattleTriggerBehaviour::cooldownImage)
        .Field("cardImages", &CardAutoBattleTriggerBehaviour::cardImages);
}

// The bound entity is not used, as auto battle is a state of the whole game. Reading the flag at
// the end gives a button made while auto battle is on the right look without waiting for an event.
void CardAutoBattleTriggerBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    engine::Handle<CardAutoBattleTriggerBehaviour> self(this);
    GameEntity& listener = gameListener_.Create(*game.contexts.game);
    listener.AddAnyAutoBattleListener(self);
    listener.AddAnyAutoBattleRemovedListener(self);
    SetVisual(game.contexts.game->isAutoBattle());
}

void CardAutoBattleTriggerBehaviour::DestroyListeners() {
    gameListener_.Destroy();
    for (auto& fade : fades_) fade.Kill();
    fades_.clear();
}

// Serves both directions and may be called again in the middle of a fade.
void CardAutoBattleTriggerBehaviour::SetVisual(bool isAutoBattle) {
    if (auto* control = button.get()) {
        control->SetInteractable(!isAutoBattle);
        // The press effect on the button's node is switched along with the button, so that a card
        // which takes no taps does not react as if it did.
        if (auto* press = control->node().GetScript<ButtonScaleBehaviour>()) press->SetEnabled(!isAutoBattle);
    }
    // The old fades go before new ones start; otherwise two tweens would write to the same
    // graphic's alpha and the look would depend on which ran last.
    for (auto& fade : fades_) fade.Kill();
    fades_.clear();
    // Graphics left unset in the scene are passed over, so a button may lack a cost label or a
    // cooldown image.
    const auto fade = [&](engine::ui::Graphic* graphic, float alpha) {
        if (graphic) fades_.push_back(engine::ui::Fade(ui_.tweens(), *graphic, alpha, kAutoBattleFadeSeconds));
    };
    fade(energyCost.get(), isAutoBattle ? kAutoBattleAlpha : 1.0f);
    fade(cooldownImage.get(), isAutoBattle ? kAutoBattleAlpha : kCooldownAlpha);
    for (const auto& image : cardImages) fade(image.get(), isAutoBattle ? kAutoBattleAlpha : 1.0f);
}

void GameCardDeckBehaviour::Describe(engine::TypeBuilder<GameCardDeckBehaviour>& type) {
    type.Name("GameCardDeckBehaviour").Base<engine::Script>();
    type.Field("cardsRoot", &GameCardDeckBehaviour::cardsRoot).Required();
}

// Listens to the card context as a whole rather than to the entity it is bound to, since the row
// takes in cards that come later.
void GameCardDeckBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    holder_.Create(*game.contexts.card).AddCardAnyCardListener(engine::Handle<GameCardDeckBehaviour>(this));
}

void GameCardDeckBehaviour::OnAnyCard(CardEntity& card, CardType) {
    // Cards without both a view and a handler are left where they are: the event tells of any card
    // in the context, not just those with a button for this row.
    if (!card.hasView() || !card.hasHandler()) return;
    // Add is for an entity that has no parent component yet and Replace for one that has, so a
    // card announced again is put under the same root without being added twice.
    if (card.hasParent()) {
        card.ReplaceParent(cardsRoot, false);
    } else {
        card.AddParent(cardsRoot, false);
    }
}

// The keys follow the row as cards come and go. A key is a tap on its card (the interface presses it), so it plays
// nothing that a tap could not: a card covered by the paused race's shade, or one that takes no taps under auto
// battle.
void GameCardDeckBehaviour::OnUpdate() {
    engine::Node* root = cardsRoot.get();
    if (!root) return;
    // The place is counted apart from the child index, because hidden children and children
    // without a card button take no number. With the first and third children active and the
    // second hidden, they get the keys 1 and 2.
    int place = 0;
    for (std::size_t i = 0; i < root->childCount(); ++i) {
        engine::Node& button = root->child(i);
        if (!button.activeInHierarchy()) continue;
        auto* card = button.GetScriptInChildren<CardButtonBehaviour>();
        if (!card) continue;
        ++place;
        // From the tenth place on the key is empty, which also clears a key that the button had
        // while it stood nearer the front.
        card->ShowKey(place <= kNumberKeys ? std::to_string(place) : std::string());
    }
}

void CardRowFitter::Describe(engine::TypeBuilder<CardRowFitter>& type) {
    type.Name("CardRowFitter").Base<engine::Script>();
}

// Measures by the width that the row's content would like, taken from the layout, and not by the
// width the rect has now. The result of ShrinkToCover goes back to the layout unchanged.
bool CardRowFitter::FitSelf(engine::ui::RectTransform& rect, engine::ui::UiSystem& ui) {
    return rect.ShrinkToCover(ui.SizesOf(node()).preferred.x);
}

EnergyAmountBehaviour::EnergyAmountBehaviour(engine::ui::UiSystem& ui) : ui_(ui), bounce_(ui.tweens()) {}

void EnergyAmountBehaviour::Describe(engine::TypeBuilder<EnergyAmountBehaviour>& type) {
    type.Name("EnergyAmountBehaviour").Base<engine::Script>();
    type.Field("energyBar", &EnergyAmountBehaviour::energyBar)
        .Required()
        .Field("energyBarWhole", &EnergyAmountBehaviour::energyBarWhole)
        .Required()
        .Field("energyAmount", &EnergyAmountBehaviour::energyAmount)
        .Required()
        .Field("separatorsLayout", &EnergyAmountBehaviour::separatorsLayout)
        .Required()
        .Field("separatorPrefab", &EnergyAmountBehaviour::separatorPrefab)
        .Field("energyAmountRoot", &EnergyAmountBehaviour::energyAmountRoot)
        .Required()
        .Field("barRoot", &EnergyAmountBehaviour::barRoot)
        .Required()
        .Field("toScale", &EnergyAmountBehaviour::toScale)
        .Field("toNormalScale", &EnergyAmountBehaviour::toNormalScale);
}

// cars_ has to be set before OnEnabled is called, which gives up without it. The call is made by
// hand because the screen may have been enabled before it was bound, and that first OnEnabled then
// had nothing to show.
void EnergyAmountBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    cars_ = game.contexts.car.get();
    holder_.Create(*cars_).AddCarAnyCarEnergyListener(engine::Handle<EnergyAmountBehaviour>(this));
    OnEnabled();
}

void EnergyAmountBehaviour::OnEnabled() {
    if (!cars_) return;
    // The matcher asks for CarEnergy as well as for the player's car, so the amount can be read
    // below without a further check.
    CarEntity* player =
        cars_->GetGroup(CarMatcher::AllOf({CarMatcher::Car(), CarMatcher::Player(), CarMatcher::CarEnergy()}))
            .GetSingleEntity();
    if (player) {
        Show(*player, player->carEnergy().amount);
    } else if (auto* bar = barRoot.get()) {
        // With no player's car to show, the bar is hidden; the first energy event of such a car
        // brings it back through Show.
        bar->SetActive(false);
    }
}

void EnergyAmountBehaviour::OnAnyCarEnergy(CarEntity& car, float amount) {
    if (car.isPlayer()) Show(car, amount);
}

// Takes an energy amount to all parts of the display. With 3.7 of at most 10, the exact bar stands
// at 3.7, the whole bar at 3, the label reads 3, and ten separators are laid out.
void EnergyAmountBehaviour::Show(const CarEntity& car, float amount) {
    if (auto* bar = barRoot.get()) bar->SetActive(true);
    // A car without data gives a maximum of 0, which LayOutSeparators takes as nothing to lay out.
    const unsigned max = car.hasCar() && car.car().data ? car.car().data->Energy.max : 0;
    // Rounded down, so a unit is counted only when it is full: 2.99 still shows as 2.
    const int whole = static_cast<int>(std::floor(amount));
    if (auto* bar = energyBar.get()) {
        // The range is set before the value, so that the value is placed on this car's scale and
        // not on that of an earlier one.
        bar->SetMaxValue(static_cast<float>(max));
        bar->SetValueWithoutNotify(amount);
    }
    if (auto* bar = energyBarWhole.get()) {
        bar->SetMaxValue(static_cast<float>(max));
        bar->SetValueWithoutNotify(static_cast<float>(whole));
    }
    if (auto* label = energyAmount.get()) label->SetText(std::to_string(whole));
    // Energy that grows from 3.2 to 3.9 moves the bar without a bounce; reaching 4 bounces once.
    // As the remembered number starts at 0, a first amount below 1 does not bounce.
    if (whole != floorValueTemp_) {
        if (auto* root = energyAmountRoot.get()) bounce_.RunBounceScale(*root, toScale, &toNormalScale, true);
        floorValueTemp_ = whole;
    }
    LayOutSeparators(max);
}

// Brings the number of separators to the maximum by adding or removing only the difference, so the
// usual call, with the maximum unchanged, creates nothing. A maximum of 0 leaves the present ones
// alone.
void EnergyAmountBehaviour::LayOutSeparators(unsigned max) {
    engine::Node* layout = separatorsLayout.get();
    if (!layout || max == 0) return;
    while (separators_.size() < max) {
        engine::Node* separator = AssetPaths::CreatePooledGameObject(separatorPrefab, *layout);
        // Leaving here keeps the loop from running forever when no separator can be made. The next
        // Show tries again from the number reached.
        if (!separator) return;
        separators_.emplace_back(separator);
    }
    while (separators_.size() > max) {
        // A separator whose node is already gone has nothing to return to the pool, but its handle
        // still has to be dropped for the loop to end.
        if (engine::Node* last = separators_.back().get())
            modules::general::obsolete::ObjectPoolHelper::ReturnToPool(*last);
        separators_.pop_back();
    }
    SpaceSeparators();
}

// The spacing is the width shared out over the separators: 600 wide with 10 of them gives 60. The
// check for an empty list also guards the division.
void EnergyAmountBehaviour::SpaceSeparators() {
    engine::Node* layout = separatorsLayout.get();
    auto* rect = layout ? layout->GetScript<engine::ui::RectTransform>() : nullptr;
    auto* group = layout ? layout->GetScript<engine::ui::LinearLayoutGroup>() : nullptr;
    if (!rect || !group || separators_.empty()) return;
    spacedWidth_ = rect->rect().width;
    group->SetSpacing(spacedWidth_ / static_cast<float>(separators_.size()));
}

// Runs after the frame's updates and compares the widths exactly. That does not space again
// without end, because spacedWidth_ holds the very value read from the same rect.
void EnergyAmountBehaviour::OnLateUpdate() {
    const engine::Node* layout = separatorsLayout.get();
    const auto* rect = layout ? layout->GetScript<engine::ui::RectTransform>() : nullptr;
    if (rect && rect->rect().width != spacedWidth_) SpaceSeparators();
}

void AutoBattleButtonBehaviour::Describe(engine::TypeBuilder<AutoBattleButtonBehaviour>& type) {
    type.Name("AutoBattleButtonBehaviour").Base<engine::Script>();
    type.Field("autoBattleRoot", &AutoBattleButtonBehaviour::autoBattleRoot)
        .Required()
        .Field("tweenParams", &AutoBattleButtonBehaviour::tweenParams)
        .Field("autoBattleButton", &AutoBattleButtonBehaviour::autoBattleButton)
        .Required()
        .Field("buttonVisualOff", &AutoBattleButtonBehaviour::buttonVisualOff)
        .Required()
        .Field("buttonVisualOn", &AutoBattleButtonBehaviour::buttonVisualOn)
        .Required();
    type.Handler("AutoBattleButton_OnClick", &AutoBattleButtonBehaviour::AutoBattleButton_OnClick);
}

// Pairs with OnDisabled: the click connection lasts only while the switch is enabled, and the
// growth plays anew at each enabling.
void AutoBattleButtonBehaviour::OnEnabled() {
    if (auto* control = autoBattleButton.get()) {
        clicks_ = control->clicked().Connect([this] { AutoBattleButton_OnClick(); });
    }
    engine::Node* root = autoBattleRoot.get();
    if (!root) return;
    grow_.Kill();
    // Set at once, before the tween, so that the switch is not seen at full size first. The depth
    // scale stays 1, since only x and y grow.
    root->SetLocalScale({0, 0, 1});
    // The tween's functions take a handle to the node and nothing of this behaviour, so they do
    // not rely on a raw pointer kept over several frames.
    const engine::Handle<engine::Node> target = root->handle();
    grow_ = ui_.tweens()
                .To<engine::Vec3>(
                    engine::Owner(*root), [target] { return target->localScale(); },
                    [target](engine::Vec3 scale) { target->SetLocalScale(scale); },
                    {tweenParams.target, tweenParams.target, 1}, tweenParams.duration)
                .SetTarget(root);
    tweenParams.ApplyTo(grow_);
}

// A growth cut off here leaves the root at the scale it had reached, which does no harm, as
// OnEnabled starts again from 0.
void AutoBattleButtonBehaviour::OnDisabled() {
    clicks_.Disconnect();
    grow_.Kill();
}

// The game context is stored before ShowVisuals, which would otherwise show the switch as off
// whatever the flag says.
void AutoBattleButtonBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    game_ = game.contexts.game.get();
    if (engine::Node* root = autoBattleRoot.get()) root->SetActive(CanAutoBattle(game.contexts));
    ShowVisuals();
}

void AutoBattleButtonBehaviour::AutoBattleButton_OnClick() {
    // The button can be clicked from OnEnabled on, which may be before the game is bound; such a
    // click changes nothing, and neither does one after DestroyListeners.
    if (!game_) return;
    game_->isAutoBattle(!game_->isAutoBattle());
    // This behaviour does not listen to the flag, so it has to redraw itself after a tap. The card
    // buttons hear of the same change through their own listeners.
    ShowVisuals();
}

// Shows one picture and hides the other from a single reading of the flag, so the two never show
// together. An unbound switch counts as off.
void AutoBattleButtonBehaviour::ShowVisuals() {
    const bool on = game_ && game_->isAutoBattle();
    if (auto* off = buttonVisualOff.get()) off->SetActive(!on);
    if (auto* shown = buttonVisualOn.get()) shown->SetActive(on);
}

}  // namespace game

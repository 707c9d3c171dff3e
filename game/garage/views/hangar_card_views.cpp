/*
 * Runs the cards of the hangar: what a card's view shows, what a tap on it does, how the scroll
 * list is kept in order, and the stars and value rows that tell how a card improves. The card
 * scripts bind a card entity in CreateListeners and redraw when its components change; where the
 * listener sits on a holder entity it hears other cards too, so the handler compares the entity
 * with the bound one. Taps mostly change marks (selected, use candidate, remove candidate) or
 * components, and other scripts answer those changes. A deck edit touches two things that must
 * agree, the slot's `abilities` list and the card entity of the deck place, and the mark is
 * changed after both. Views are pooled, so binding or unbinding puts back whatever the last card
 * left on them.
 */
#include "game/garage/views/hangar_card_views.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/ecs/group.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/graphics.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/composite_format.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/internet/message_popup.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/views/optional_node.h"
#include "game/core/views/view.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/perks/perk.h"
#include "game/data/perks/perks.h"
#include "game/data/perks/perks_data.h"
#include "game/garage/cards/card_energy_systems.h"
#include "game/garage/cards/card_systems.h"
#include "game/garage/cards/hangar_cards_systems.h"
#include "game/garage/cards/spare_cards_in_sight.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/garage/views/notification_badge_views.h"
#include "game/garage/views/view_placement.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/slot.h"
#include "game/storage/card_storage.h"
#include "game/types/popup_type.h"
#include "game/types/slot.h"
#include "game/types/tutorial_type.h"
#include "game/ui/ui_script_types.h"
#include "modules/platform/vibration_type.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

// Handles that test false are skipped, so a gap in the list does not stop the rest from switching.
void SetAllActive(const std::vector<engine::Handle<engine::Node>>& nodes, bool active) {
    for (const auto& node : nodes) {
        if (node) node->SetActive(active);
    }
}

// One wobble of a node about the screen's depth: to +strength degrees, over to -strength and back to rest.
void AppendTilt(engine::SequenceHandle& sequence, engine::TweenRunner& tweens, engine::Node& node, float strength,
                float duration) {
    // The closures below run on later frames, after this call has returned, so they hold a handle
    // and not the reference.
    const engine::Handle<engine::Node> target = node.handle();
    const auto tilt = [&tweens, target](float angle, float seconds) {
        return tweens.ToAngle(
            engine::Owner(*target),
            [target] {
                // For a turn about z alone the angle is twice atan2(z, w): at 90 degrees z and w
                // are both about 0.707, atan2 gives 45, and doubling gives 90. With a turn about
                // another axis mixed in, the result would not be the tilt.
                const engine::Quat rotation = target->localRotation();
                return glm::degrees(2.0f * std::atan2(rotation.z, rotation.w));
            },
            [target](float degrees) {
                // This replaces the whole rotation, so a node that is tilted here cannot also keep
                // a turn about x or y.
                target->SetLocalRotation(glm::angleAxis(glm::radians(degrees), engine::Vec3(0, 0, 1)));
            },
            angle, seconds);
    };
    // The three legs last twice `duration` together. With strength 10 and duration 0.2 the node
    // takes 0.1 s to +10, 0.2 s to -10 and 0.1 s back to 0; the middle leg covers double the angle
    // in double the time, so the speed is even. Ending at 0 lets wobbles follow one another, or
    // loop, without a jump.
    sequence.Append(tilt(strength, duration * 0.5f)).Append(tilt(-strength, duration)).Append(tilt(0, duration * 0.5f));
}

// Whether the player can read a card where it stands: grown in at least half way and drawn at least half opaque, its
// middle inside the window and inside its list's view. A card below the list's fold, one that has only begun to grow
// in, and one in a faded-out list cannot be read.
bool Readable(const engine::Node& card) {
    // A node without a rect has no place on the canvas to test, so it counts as unreadable.
    const auto* box = card.GetScript<engine::ui::RectTransform>();
    if (!box || !card.activeInHierarchy() || card.localScale().x < 0.5f) return false;
    // The opacity and clip come from how the card's canvas shows it, so a fade set above the card
    // counts as well as one on it.
    const engine::CanvasShowing showing = engine::ShowingOf(card);
    // Without a clip the opacity alone decides. With one, only the card's centre is tested: a card
    // cut at its edge still counts, one cut past its middle does not.
    return showing.alpha >= 0.5f && (!showing.clip || showing.clip->Contains(box->canvasRect().center()));
}

// A shell handler marks a car's built-in card, a slot handler a deck place, and a UI handler a
// card entity that belongs to a UI entity, such as a popup's feature row. A card with none of the
// three belongs to the scroll.
bool IsListCard(const CardEntity& card) {
    return !card.hasShellHandler() && !card.hasSlotHandler() && !card.hasUiHandler();
}

// The scroll's cards that can go into a deck place: those shown in it and not greyed.
std::shared_ptr<engine::ecs::Group<CardEntity>> PlaceableScrollCards(CardContext& cards) {
    // The group follows the cards as their components come and go, so its holders can ask count()
    // at the moment of a tap instead of searching the cards.
    return cards.GetSharedGroup(
        Matcher::AllOf({CardMatcher::View(), CardMatcher::Card(), CardMatcher::ActiveInScroll(), CardMatcher::Energy()})
            .NoneOf({CardMatcher::Unavailable()}));
}

// A picture's next material: a copy of `look` (none, the default look) that keeps the gradient the picture shows now,
// so that a card's rarity stays on its frame however often the card greys.
std::shared_ptr<engine::Material> KeepingGradient(const engine::Material* look, const engine::ui::Image& image) {
    // These two are filled only when gradient() returns true, which is why the early return below
    // comes before their use.
    engine::Color top;
    engine::Color bottom;
    const auto& shown = image.material();
    // With no gradient to keep, the picture takes a plain copy of the look, or null for the
    // default look.
    if (!shown || !shown->gradient(top, bottom)) return look ? std::make_shared<engine::Material>(*look) : nullptr;
    // Either way the picture gets a material of its own. Writing the colours into `look` itself
    // would change every picture that shares it. Without a look, a new material carries just the
    // two gradient colours.
    auto kept = look ? std::make_shared<engine::Material>(*look) : std::make_shared<engine::Material>();
    kept->SetColor(engine::material_param::kGradientTop, top);
    kept->SetColor(engine::material_param::kGradientBottom, bottom);
    return kept;
}

// Without an analytics service the step is dropped silently, so callers need no check of their
// own.
void SendTutorialStep(Services& services, std::string_view step) {
    if (AnalyticsService* analytics = services.analyticsService()) analytics->CreateTutorialFirebaseEvent(step);
}

}  // namespace

void CardBorderBehaviour::Describe(engine::TypeBuilder<CardBorderBehaviour>& type) {
    type.Name("CardBorderBehaviour").Base<BaseCardBorderBehaviour>();
}

void CardBorderBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    Listen(Bound<CardEntity>(entity));
}

// Accepts an empty reference, which leaves the border unbound. The kind the card has now is
// painted here, because the listener is there for the changes that follow.
void CardBorderBehaviour::Listen(Ref<CardEntity> card) {
    card_ = std::move(card);
    if (!card_) return;
    card_->AddCardCardListener(engine::Handle<CardBorderBehaviour>(this));
    if (card_->hasCard()) SetBorderColor(card_->card().type);
}

void CardBorderBehaviour::DestroyListeners() {
    // The listener is taken off only while the card still has the listener component, so unbinding
    // also works when it has already gone.
    if (card_ && card_->hasCardCardListener()) card_->RemoveCardCardListener(engine::Handle<CardBorderBehaviour>(this));
    card_.Reset();
}

// Bound through the view, the script does not show the kind the card has already; it shows with
// the next card change it hears. A caller that needs the face at once passes `showNow` to Listen.
void CardKindBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    Listen(Bound<CardEntity>(entity), game, /*showNow=*/false);
}

// The listener sits on a holder entity and hears the kind of other cards too, hence the test in
// OnAnyCard. With an empty `card` no address matches, and nothing is ever shown.
void CardKindBehaviour::Listen(Ref<CardEntity> card, const ViewServices& game, bool showNow) {
    card_ = std::move(card);
    holder_.Create(*game.contexts.card).AddCardAnyCardListener(engine::Handle<CardKindBehaviour>(this));
    if (showNow && card_ && card_->hasCard()) OnAnyCard(*card_, card_->card().type);
}

void CardKindBehaviour::DestroyListeners() {
    holder_.Destroy();
    card_.Reset();
}

// The derived scripts' Show does the drawing. An emptied place (None) does not reach it, so the
// last words or picture stay on the view, and hiding them is left to whatever hides the card's
// face.
void CardKindBehaviour::OnAnyCard(CardEntity& entity, CardType type) {
    if (&entity == card_.get() && type != CardType::None) Show(type);
}

void CardNameBehaviour::Describe(engine::TypeBuilder<CardNameBehaviour>& type) {
    type.Name("CardNameBehaviour").Base<engine::Script>();
    type.Field("cardName", &CardNameBehaviour::cardName).Required();
}

// A kind without UI data leaves the label as it was.
void CardNameBehaviour::Show(CardType type) {
    const CardUiData* ui = Data::Cards()->GetUiData(type);
    if (auto* label = cardName.get(); label && ui) label->SetText(ui->title);
}

void CardDescriptionBehaviour::Describe(engine::TypeBuilder<CardDescriptionBehaviour>& type) {
    type.Name("CardDescriptionBehaviour").Base<engine::Script>();
    type.Field("cardDescription", &CardDescriptionBehaviour::cardDescription).Required();
}

void CardDescriptionBehaviour::Show(CardType type) {
    const CardUiData* ui = Data::Cards()->GetUiData(type);
    if (auto* label = cardDescription.get(); label && ui) label->SetText(ui->description);
}

void CardClassBehaviour::Describe(engine::TypeBuilder<CardClassBehaviour>& type) {
    type.Name("CardClassBehaviour").Base<engine::Script>();
    type.Field("classIcon", &CardClassBehaviour::classIcon)
        .Required()
        .Field("classEnergy", &CardClassBehaviour::classEnergy);
}

// The icon needs the class's data, the sentence only the class's name, so the sentence is written
// even where the icon cannot be set.
void CardClassBehaviour::Show(CardType type) {
    const CarClassType cardClass = Data::Cards()->GetCardClass(type);
    const CarClassData* carClass = Data::Cars()->GetCarClassData(cardClass);
    if (auto* icon = classIcon.get(); icon && carClass) icon->SetSprite(carClass->icon);
    // {0} is the discount and {1} the class name, which the sentence uses twice, so the order of
    // the arguments is not the order in which they are read.
    SetText(classEnergy,
            engine::Format("A {1} card: {0} energy less in a {1} car", static_cast<std::int64_t>(kClassEnergyDecrease),
                           std::string(ToString(cardClass))));
}

void CardRarityBehaviour::Describe(engine::TypeBuilder<CardRarityBehaviour>& type) {
    type.Name("CardRarityBehaviour").Base<engine::Script>();
    type.Field("label", &CardRarityBehaviour::label).Required();
}

// Both the card's data and its rarity may be missing; the label then keeps its words and colour.
// The name takes the top colour of the rarity's gradient, as a text has one colour where a frame
// has two.
void CardRarityBehaviour::Show(CardType type) {
    const CardData* card = Data::Cards()->GetCardData(type);
    const RarityData* rarity = card ? card->Rarity() : nullptr;
    if (auto* text = label.get(); text && rarity) {
        text->SetText(rarity->name);
        text->SetColor(rarity->gradientColorTop);
    }
}

void CardClassEnergyBehaviour::Describe(engine::TypeBuilder<CardClassEnergyBehaviour>& type) {
    type.Name("CardClassEnergyBehaviour").Base<engine::Script>();
    type.Field("energy", &CardClassEnergyBehaviour::energy).Required();
}

// Loaded once for the script and not for each card, since a pooled view is bound again and again.
void CardClassEnergyBehaviour::OnCreated() { glowPool_.Load(UiVfxType::DropGlow, world()); }

void CardClassEnergyBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    Listen(Bound<CardEntity>(entity));
}

void CardClassEnergyBehaviour::Listen(Ref<CardEntity> card) {
    card_ = std::move(card);
    // Clears the colour and the glow left by the card shown before, and does so even when the new
    // reference is empty.
    ShowNotReduced();
    if (!card_) return;
    card_->AddClassEnergyDecreaseListener(engine::Handle<CardClassEnergyBehaviour>(this));
    card_->AddClassEnergyDecreaseRemovedListener(engine::Handle<CardClassEnergyBehaviour>(this));
    // A discount given before the view was bound is shown through the same path as one that comes
    // later.
    if (card_->hasClassEnergyDecrease()) OnClassEnergyDecrease(*card_, card_->classEnergyDecrease().value);
}

// The face is not reset here; the next Listen does that before it looks at its card.
void CardClassEnergyBehaviour::DestroyListeners() {
    const engine::Handle<CardClassEnergyBehaviour> self(this);
    if (card_ && card_->hasClassEnergyDecreaseListener()) card_->RemoveClassEnergyDecreaseListener(self);
    if (card_ && card_->hasClassEnergyDecreaseRemovedListener()) card_->RemoveClassEnergyDecreaseRemovedListener(self);
    card_.Reset();
}

// One glow behind the cost, however often the discount is heard.
void CardClassEnergyBehaviour::OnClassEnergyDecrease(CardEntity&, float value) {
    auto* label = energy.get();
    // A discount of zero or less counts as none, the same as the component's removal.
    if (value <= 0 || label == nullptr) {
        ShowNotReduced();
        return;
    }
    // Set ahead of the glow test, so a repeated discount still colours the cost although the glow
    // is there already.
    label->SetColor(Data::Cards()->energyReducedBySlotColor);
    // The glow goes in as a sibling of the label, so a label without a parent gets the colour
    // alone.
    engine::Node* parent = label->node().parent();
    if (glow_ || parent == nullptr) return;
    if (engine::Node* glow = glowPool_.Take(*parent)) {
        // First among the siblings puts the glow behind the label instead of over it.
        glow->SetSiblingIndex(0);
        glow_ = glow->handle();
    }
}

void CardClassEnergyBehaviour::ShowNotReduced() {
    if (auto* label = energy.get()) label->SetColor(engine::Color{1, 1, 1, 1});
    if (engine::Node* glow = glow_.get()) UiEffectPool::Return(*glow);
    // The handle is cleared once the glow is back in the pool, or the next discount would think it
    // still shows one and take none.
    glow_ = {};
}

void Describe(engine::TypeBuilder<CardUpgradeBarBehaviour::CardQuantityState>& type) {
    using State = CardUpgradeBarBehaviour::CardQuantityState;
    type.Name("CardQuantityState")
        .Value("Regular", State::Regular)
        .Value("Upgrade", State::Upgrade)
        .Value("MaxLevel", State::MaxLevel);
}

void CardUpgradeBarBehaviour::UpgradeBar::Describe(engine::TypeBuilder<UpgradeBar>& type) {
    type.Name("UpgradeBar").Field("bar", &UpgradeBar::bar).Required().Field("count", &UpgradeBar::count).Required();
}

void CardUpgradeBarBehaviour::Describe(engine::TypeBuilder<CardUpgradeBarBehaviour>& type) {
    type.Name("CardUpgradeBarBehaviour").Base<engine::Script>();
    type.Field("stateDependentObjectsDictionary", &CardUpgradeBarBehaviour::stateDependentObjectsDictionary)
        .Field("upgradeBars", &CardUpgradeBarBehaviour::upgradeBars)
        .Field("duration", &CardUpgradeBarBehaviour::duration);
}

void CardUpgradeBarBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    Listen(Bound<CardEntity>(entity), game);
}

// `services_` is stored ahead of the empty-card return because SetValue refuses to draw without
// it.
void CardUpgradeBarBehaviour::Listen(Ref<CardEntity> card, const ViewServices& game) {
    card_ = std::move(card);
    services_ = &game.services;
    if (!card_) return;
    card_->AddCardQuantityListener(engine::Handle<CardUpgradeBarBehaviour>(this));
    if (!card_->hasQuantity()) return;
    // Starting the count at the card's own quantity makes the first tween run from that number to
    // itself. Without this a pooled bar would count up or down from the last card's number.
    currentValue_ = static_cast<float>(card_->quantity().value);
    OnQuantity(*card_, card_->quantity().value, card_->quantity().maxValue);
}

void CardUpgradeBarBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardQuantityListener()) {
        card_->RemoveCardQuantityListener(engine::Handle<CardUpgradeBarBehaviour>(this));
    }
    card_.Reset();
}

// A bar hidden mid-count shows where the count was going.
void CardUpgradeBarBehaviour::OnDisabled() {
    // The count is stopped before the final value is written, so no later step of it can write
    // over that value.
    valueTween_.Kill();
    if (!card_ || !card_->hasQuantity()) return;
    currentValue_ = static_cast<float>(card_->quantity().value);
    SetValue(card_->quantity().maxValue);
}

void CardUpgradeBarBehaviour::OnQuantity(CardEntity&, std::int32_t value, std::int32_t maxValue) {
    // The bars get their new range before the count starts, so its steps are drawn against the new
    // maximum.
    for (const UpgradeBar& upgradeBar : upgradeBars) {
        if (auto* bar = upgradeBar.bar.get()) bar->SetMaxValue(static_cast<float>(maxValue));
    }
    // A change in mid-count goes on from where the old count stood: on the way from 3 to 8, a new
    // quantity of 10 heard at 5 counts from 5 to 10. Two counts left running would both write
    // `currentValue_`.
    valueTween_.Kill();
    valueTween_ = ui_.tweens().Virtual(engine::Owner(*this), currentValue_, static_cast<float>(value), duration,
                                       [this, maxValue](float shown) {
                                           currentValue_ = shown;
                                           SetValue(maxValue);
                                       });
}

// Called on each step of the count, so the state turns to Upgrade when the shown number reaches
// the maximum and not when the quantity changes.
void CardUpgradeBarBehaviour::SetValue(int maxValue) {
    if (!card_ || !card_->hasCard() || services_ == nullptr) return;
    const CardType type = card_->card().type;
    // The level comes from the stored progress and not from the card's level component, which may
    // carry a perk's increase.
    const bool top = CardsProgress::GetPrefsStorage(type, *services_->prefsService()).Level() >=
                     Data::Cards()->GetCardData(type)->MaxLevel();
    // Top level wins over any quantity. Below it, 9.6 of 10 is still Regular, 10 of 10 is Upgrade,
    // and so is 12 of 10.
    const CardQuantityState state = top                                            ? CardQuantityState::MaxLevel
                                    : currentValue_ < static_cast<float>(maxValue) ? CardQuantityState::Regular
                                                                                   : CardQuantityState::Upgrade;
    // The cast cuts the fraction, so 9.6 of 10 reads "9/10" and the label never runs ahead of the
    // count. A quantity above the maximum is written as it is, such as "12/10".
    const std::string count =
        top ? std::string("MAX") : std::to_string(static_cast<int>(currentValue_)) + "/" + std::to_string(maxValue);
    for (const UpgradeBar& upgradeBar : upgradeBars) {
        // Set without notifying, as the bar is only showing a number here and its change handlers
        // should not take it for a player's move.
        if (auto* bar = upgradeBar.bar.get()) bar->SetValueWithoutNotify(currentValue_);
        if (auto* label = upgradeBar.count.get()) label->SetText(count);
    }
    // A state with no entry leaves the objects as the previous state set them.
    if (const auto found = stateDependentObjectsDictionary.find(state);
        found != stateDependentObjectsDictionary.end()) {
        ApplyStateDependentObjects(found->second);
    }
}

void CardLevelBehaviour::Describe(engine::TypeBuilder<CardLevelBehaviour>& type) {
    type.Name("CardLevelBehaviour").Base<engine::Script>();
    type.Field("cardLevel", &CardLevelBehaviour::cardLevel).Required();
}

// A card's level may change on the card itself or, for a car's built-in card, follow its shell.
// The shell's listener does not write the label: it replaces the card's level, and the card's
// listener writes it.
void CardLevelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = Bound<CardEntity>(entity);
    card_->AddCardLevelListener(engine::Handle<CardLevelBehaviour>(this));
    // Only a built-in card has a shell to follow. A deck or scroll card hears its own level alone.
    if (card_->hasShellHandler()) {
        shell_ = card_->shellHandler().handler;
        shell_->AddShellLevelListener(engine::Handle<CardLevelBehaviour>(this));
    }
    if (card_->hasLevel()) OnLevel(*card_, card_->level().value);
}

void CardLevelBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardLevelListener())
        card_->RemoveCardLevelListener(engine::Handle<CardLevelBehaviour>(this));
    // The shell was remembered at binding, so the listener comes off the same shell even if the
    // card's handler has changed since.
    if (shell_ && shell_->hasShellLevelListener()) {
        shell_->RemoveShellLevelListener(engine::Handle<CardLevelBehaviour>(this));
    }
    card_.Reset();
    shell_.Reset();
}

void CardLevelBehaviour::OnLevel(CardEntity&, std::int32_t value) {
    if (auto* label = cardLevel.get()) label->SetText("lvl " + std::to_string(value));
}

// The shell's new level gives its built-in card the level of its place, and the perks' bonus on top.
void CardLevelBehaviour::OnLevel(ShellEntity& shell, std::int32_t value) {
    if (!card_ || !card_->hasCard() || !shell.hasShell()) return;
    const std::vector<CardType>& builtIn = shell.shell().value.abilities;
    const auto found = std::ranges::find(builtIn, card_->card().type);
    // The position is the card's index in the shell's `abilities`, and -1 tells BuiltInCardLevel
    // that the shell does not list the card.
    const int position = found == builtIn.end() ? -1 : static_cast<int>(found - builtIn.begin());
    int level = BuiltInCardLevel(value, position, Data::Cards()->GetCardData(card_->card().type)->MaxLevel());
    // The perk's bonus is added after BuiltInCardLevel has been given the card's maximum, so the
    // total can pass that maximum.
    if (card_->hasPerkLevelIncrease()) level += card_->perkLevelIncrease().value;
    // Replacing the component, rather than writing the label, also reaches the other scripts that
    // listen to this card's level.
    card_->ReplaceLevel(level);
}

void CardEmptyBehaviour::Describe(engine::TypeBuilder<CardEmptyBehaviour>& type) {
    type.Name("CardEmptyBehaviour").Base<engine::Script>();
    type.Field("root", &CardEmptyBehaviour::root)
        .Required()
        .Field("emptyRoot", &CardEmptyBehaviour::emptyRoot)
        .Required()
        .Field("lockRoot", &CardEmptyBehaviour::lockRoot)
        .Required();
}

// A place has three faces. No card component means locked, CardType::None means open but empty,
// and any other kind is a card.
void CardEmptyBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    CardEntity& holder = holder_.Create(*game.contexts.card);
    holder.AddCardAnyCardListener(engine::Handle<CardEmptyBehaviour>(this));
    holder.AddCardAnyCardRemovedListener(engine::Handle<CardEmptyBehaviour>(this));
    // The place's face at once, so that a pooled view never shows the card it showed before.
    if (card_->hasCard()) {
        OnAnyCard(*card_, card_->card().type);
    } else {
        ShowLocked();
    }
}

// The three roots are set together so that exactly one of them shows, whichever face the view had
// before.
void CardEmptyBehaviour::OnAnyCard(CardEntity& entity, CardType type) {
    if (&entity != card_.get()) return;
    SetActive(lockRoot, false);
    SetActive(root, type != CardType::None);
    SetActive(emptyRoot, type == CardType::None);
}

// Losing the component locks the place. Emptying an open place goes through OnAnyCard with None
// instead, so code that empties a place must not remove the component.
void CardEmptyBehaviour::OnAnyCardRemoved(CardEntity& entity) {
    if (&entity == card_.get()) ShowLocked();
}

void CardEmptyBehaviour::ShowLocked() {
    SetActive(lockRoot, true);
    SetActive(root, false);
    SetActive(emptyRoot, false);
}

void CardUnavailableBehaviour::Describe(engine::TypeBuilder<CardUnavailableBehaviour>& type) {
    type.Name("CardUnavailableBehaviour").Base<engine::Script>();
    type.Field("grayscaledObjects", &CardUnavailableBehaviour::grayscaledObjects)
        .Field("grayscaleMaterial", &CardUnavailableBehaviour::grayscaleMaterial);
}

void CardUnavailableBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    CardEntity& holder = holder_.Create(*game.contexts.card);
    holder.AddCardAnyUnavailableListener(engine::Handle<CardUnavailableBehaviour>(this));
    holder.AddCardAnyUnavailableRemovedListener(engine::Handle<CardUnavailableBehaviour>(this));
    // The mark may have been on the card before the view was bound, so it is read once here; the
    // listeners carry the later changes.
    SetGrey(card_->isUnavailable());
}

void CardUnavailableBehaviour::OnAnyUnavailable(CardEntity& entity) {
    if (&entity == card_.get()) SetGrey(true);
}

void CardUnavailableBehaviour::OnAnyUnavailableRemoved(CardEntity& entity) {
    if (&entity == card_.get()) SetGrey(false);
}

void CardUnavailableBehaviour::SetGrey(bool grey) {
    // Taking the grey off passes no look at all, and KeepingGradient then returns the default look
    // with the picture's gradient still on it.
    const auto look = grey ? ui_.graphics().materials().Get(grayscaleMaterial) : nullptr;
    for (const auto& image : grayscaledObjects) {
        // Each picture gets its own copy, because each may show a different gradient.
        if (auto* shown = image.get()) shown->SetMaterial(KeepingGradient(look.get(), *shown));
    }
}

void CardSelectedBehaviour::Describe(engine::TypeBuilder<CardSelectedBehaviour>& type) {
    type.Name("CardSelectedBehaviour").Base<engine::Script>();
    type.Field("canvas", &CardSelectedBehaviour::canvas)
        .Field("selectedObjects", &CardSelectedBehaviour::selectedObjects)
        .Field("selectedRemovedObjects", &CardSelectedBehaviour::selectedRemovedObjects)
        .Field("availableObjects", &CardSelectedBehaviour::availableObjects)
        .Field("unavailableObjects", &CardSelectedBehaviour::unavailableObjects);
}

void CardSelectedBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    CardEntity& holder = holder_.Create(*game.contexts.card);
    holder.AddCardAnySelectedListener(engine::Handle<CardSelectedBehaviour>(this));
    holder.AddCardAnySelectedRemovedListener(engine::Handle<CardSelectedBehaviour>(this));
    // Puts a pooled view into its unselected face, so that nothing of the last card's selection
    // remains.
    SelectCard(false);
}

// A pooled view goes back to sorting with its list, whatever card it showed.
void CardSelectedBehaviour::DestroyListeners() {
    holder_.Destroy();
    if (engine::Canvas* own = canvas.get()) own->SetOverrideSorting(false);
}

void CardSelectedBehaviour::OnAnySelected(CardEntity& entity) {
    if (&entity == card_.get()) SelectCard(true);
}

void CardSelectedBehaviour::OnAnySelectedRemoved(CardEntity& entity) {
    if (&entity == card_.get()) SelectCard(false);
}

// An unselected card shows neither the available nor the unavailable objects. A selected grey card
// shows `selectedObjects` and `unavailableObjects`. The grey mark is read when the selection
// changes, and a node that stands in several lists ends as the last list sets it.
void CardSelectedBehaviour::SelectCard(bool isSelected) {
    const bool unavailable = card_ && card_->isUnavailable();
    // While selected, the card's canvas sorts by its own order and not with the list.
    if (engine::Canvas* own = canvas.get()) own->SetOverrideSorting(isSelected);
    SetAllActive(selectedObjects, isSelected);
    SetAllActive(selectedRemovedObjects, !isSelected);
    SetAllActive(availableObjects, isSelected && !unavailable);
    SetAllActive(unavailableObjects, isSelected && unavailable);
}

void CardGameStateBehaviour::Describe(engine::TypeBuilder<CardGameStateBehaviour>& type) {
    type.Name("CardGameStateBehaviour").Base<engine::Script>();
    type.Field("stateDependentObjectsDictionary", &CardGameStateBehaviour::stateDependentObjectsDictionary);
}

void CardGameStateBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // The card is bound before the base class starts listening, because Apply does nothing without
    // one.
    card_ = Bound<CardEntity>(entity);
    GameStateSwitchedBehaviour::CreateListeners(entity, game);
}

void CardGameStateBehaviour::Apply(GameState state, bool) {
    if (!card_) return;
    // Going back to the hangar's front drops the selection. It comes before the test below, so in
    // HangarMain the card always takes that state's objects.
    if (state == GameState::HangarMain) card_->isSelected(false);
    // In the other states a selected card keeps the objects its selection put on it.
    if (card_->isSelected()) return;
    const auto objects = stateDependentObjectsDictionary.find(state);
    if (objects != stateDependentObjectsDictionary.end()) ApplyStateDependentObjects(objects->second);
}

void CardGameStatePositionBehaviour::Describe(engine::TypeBuilder<CardGameStatePositionBehaviour>& type) {
    type.Name("CardGameStatePositionBehaviour").Base<engine::Script>();
    type.Field("roots", &CardGameStatePositionBehaviour::roots)
        .Field("offset", &CardGameStatePositionBehaviour::offset);
}

void CardGameStatePositionBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    CardEntity& holder = holder_.Create(*game.contexts.card);
    holder.AddCardAnySelectedListener(engine::Handle<CardGameStatePositionBehaviour>(this));
    holder.AddCardAnySelectedRemovedListener(engine::Handle<CardGameStatePositionBehaviour>(this));
}

void CardGameStatePositionBehaviour::DestroyListeners() {
    // The lift is taken back while the view is still bound, so the pool gets the view in its
    // resting place.
    LiftRects(roots, 0);
    holder_.Destroy();
    card_.Reset();
}

// The whole offset is applied when the mark comes and zero when it goes, so the selection alone
// decides where the roots stand.
void CardGameStatePositionBehaviour::OnAnySelected(CardEntity& entity) {
    if (&entity == card_.get()) LiftRects(roots, offset);
}

void CardGameStatePositionBehaviour::OnAnySelectedRemoved(CardEntity& entity) {
    if (&entity == card_.get()) LiftRects(roots, 0);
}

void CardGameStateScaleBehaviour::Describe(engine::TypeBuilder<CardGameStateScaleBehaviour>& type) {
    type.Name("CardGameStateScaleBehaviour").Base<engine::Script>();
    type.Field("layouts", &CardGameStateScaleBehaviour::layouts)
        .Field("rects", &CardGameStateScaleBehaviour::rects)
        .Field("unselectedScale", &CardGameStateScaleBehaviour::unselectedScale)
        .Field("selectedScale", &CardGameStateScaleBehaviour::selectedScale);
}

void CardGameStateScaleBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    CardEntity& holder = holder_.Create(*game.contexts.card);
    holder.AddCardAnySelectedListener(engine::Handle<CardGameStateScaleBehaviour>(this));
    holder.AddCardAnySelectedRemovedListener(engine::Handle<CardGameStateScaleBehaviour>(this));
}

void CardGameStateScaleBehaviour::DestroyListeners() {
    // As with the position, the view returns to its unselected size before it can be given to
    // another card.
    ScaleCard(unselectedScale);
    holder_.Destroy();
    card_.Reset();
}

void CardGameStateScaleBehaviour::OnAnySelected(CardEntity& entity) {
    if (&entity == card_.get()) ScaleCard(selectedScale);
}

void CardGameStateScaleBehaviour::OnAnySelectedRemoved(CardEntity& entity) {
    if (&entity == card_.get()) ScaleCard(unselectedScale);
}

// The argument is a size handed to SetSize, not a factor, whatever the fields' names suggest.
void CardGameStateScaleBehaviour::ScaleCard(engine::Vec2 size) {
    for (const auto& rect : rects) {
        if (rect) rect->SetSize(size);
    }
    for (const auto& layout : layouts) {
        // Only the height follows the selection. The preferred width stays, so the card takes more
        // of the list's length without pushing its neighbours sideways.
        if (layout) layout->SetPreferredSize({layout->preferredSize().x, size.y});
    }
}

void CardSelectButtonBehaviour::Describe(engine::TypeBuilder<CardSelectButtonBehaviour>& type) {
    type.Name("CardSelectButtonBehaviour").Base<engine::Script>();
    type.Handler("SelectCard", &CardSelectButtonBehaviour::SelectCard);
}

void CardSelectButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    contexts_ = &game.contexts;
    services_ = &game.services;
    // Kept from binding on, so a tap can ask at once whether any scroll card could fill an empty
    // place.
    availableCards_ = PlaceableScrollCards(*game.contexts.card);
}

// Null when no slot is selected or the selected one holds no data. The pointer is borrowed from
// the slot's entity, so it should be used at once and not kept.
Slot* CardSelectButtonBehaviour::SelectedSlot() const {
    SlotEntity* selected = contexts_->slot->selectedEntity();
    return selected && selected->hasSlot() ? selected->slot().slot.get() : nullptr;
}

// The tap has two meanings. While a card waits as use candidate it answers that card and goes to
// TryUseCard; otherwise it turns the bound card's selection on or off.
void CardSelectButtonBehaviour::SelectCard() {
    if (!card_ || !card_->hasCard()) return;
    if (contexts_->card->isUseCandidate()) {
        TryUseCard();
        return;
    }
    const bool empty = card_->card().type == CardType::None;
    // An empty place that no scroll card could fill does not react, as selecting it would make it
    // wait for nothing.
    if (empty && availableCards_->count() == 0) return;
    // The step is reported only in the ability-upgrade tutorial, and only for a tap that really
    // changes the selection.
    if (GameEntity* tutorial = contexts_->game->tutorialEntity();
        tutorial && tutorial->tutorial().tutorialType == TutorialType::AbilityUpgrade) {
        SendTutorialStep(*services_, "select_card");
    }
    card_->isSelected(!card_->isSelected());
    // Selecting an empty place also makes it the waiting one, so the next tap on a scroll card
    // reaches TryUseCard and fills it. A place that holds a card is just selected.
    if (empty && card_->isSelected()) card_->isUseCandidate(true);
}

// Here `candidate` is the card that waits and the bound card is the one tapped. One of them is a
// deck place and the other a scroll card, and the candidate's kind tells which is which.
void CardSelectButtonBehaviour::TryUseCard() {
    // A second tap on the waiting card itself changes nothing.
    if (card_->isUseCandidate()) return;
    CardEntity* candidate = contexts_->card->useCandidateEntity();
    if (!candidate) return;
    // Two empty places have no card to give each other, so the first one goes on waiting.
    if (candidate->card().type == CardType::None && card_->card().type == CardType::None) return;
    // A card without the remove-candidate mark was not offered for this move. The tap then calls
    // the move off and counts as a plain selection. SelectCard does not come back here, because
    // the mark that sent it here has just been cleared.
    if (!card_->isRemoveCandidate()) {
        candidate->isUseCandidate(false);
        SelectCard();
        return;
    }
    // A waiting card with a kind came from the scroll and wants a place; a waiting None is an
    // empty place that wants a card.
    if (candidate->card().type != CardType::None) {
        SlotCardCandidateAction(*candidate);
    } else {
        ScrollCardCandidateAction(*candidate);
    }
    // The move is over, so whichever card was selected for it goes back to its ordinary face.
    if (CardEntity* selected = contexts_->card->selectedEntity()) selected->isSelected(false);
}

// The bound card is a deck place offered for the waiting scroll card, which takes its place in the deck.
void CardSelectButtonBehaviour::SlotCardCandidateAction(CardEntity& useCandidate) {
    Slot* slot = SelectedSlot();
    if (!slot) return;
    // A reference, so the edits below change the slot's own deck.
    std::vector<CardType>& deck = slot->abilities;
    // The place is found by the kind it shows now, so this must come before CopyHangarCard
    // overwrites that kind. In a deck {A, B, C} a D put on the place of B gives {A, D, C}. An
    // empty place shows None, which is not found, and D goes to the end.
    const auto place = std::ranges::find(deck, card_->card().type);
    if (place != deck.end()) {
        *place = useCandidate.card().type;
    } else {
        deck.push_back(useCandidate.card().type);
    }
    CopyHangarCard(useCandidate, *card_);
    // The mark is cleared after the deck and the place both hold the new card, so whoever hears
    // its removal reads the finished move.
    useCandidate.isUseCandidate(false);
    if (SoundService* sound = services_->soundService()) sound->PlaySound("ui_screens_hangar_replace_ability");
    if (VibrationService* vibration = services_->vibrationService()) {
        vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
    }
}

// The bound card is a scroll card offered for the waiting empty place, which it fills.
void CardSelectButtonBehaviour::ScrollCardCandidateAction(CardEntity& useCandidate) {
    Slot* slot = SelectedSlot();
    if (!slot) return;
    // Empty places have no entry in the deck, so filling one makes the list longer by one instead
    // of replacing something.
    slot->abilities.push_back(card_->card().type);
    // The copy goes the other way from SlotCardCandidateAction: here the bound card is the source
    // and the waiting place receives it.
    CopyHangarCard(*card_, useCandidate);
    useCandidate.isUseCandidate(false);
}

void CardUseButtonBehaviour::Describe(engine::TypeBuilder<CardUseButtonBehaviour>& type) {
    type.Name("CardUseButtonBehaviour").Base<engine::Script>();
    DescribeHintBubble(type);
    type.Handler("UseCard", &CardUseButtonBehaviour::UseCard);
}

void CardUseButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    contexts_ = &game.contexts;
    services_ = &game.services;
    // Locked places have no card component and so never enter this group.
    deckPlaces_ = game.contexts.card->GetSharedGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::SlotHandler()}));
}

// A move already waiting is dropped first, so that one card at most waits. With no open place the card would wait
// for a tap on a place that cannot take it, with the scroll dimmed; so it stays where it is and the bubble tells why.
void CardUseButtonBehaviour::UseCard() {
    if (!card_ || !card_->hasCard()) return;
    // If this very card is the one waiting, it keeps its mark.
    if (CardEntity* waiting = contexts_->card->useCandidateEntity(); waiting && waiting != card_.get()) {
        waiting->isUseCandidate(false);
    }
    // Reported ahead of the check for an open place, so a tap that ends in the hint bubble is
    // counted too.
    SendTutorialStep(*services_, "card_select");
    if (!SelectedSlotHasOpenPlace()) {
        bubble_.Show(world(), bubblePrefab, bubbleRoot.get(), "Card places open as the car levels up");
        return;
    }
    // From here the card waits. The tap that finishes the move comes in through
    // CardSelectButtonBehaviour on a deck place.
    card_->isUseCandidate(true);
}

// Open places carry a card kind (None while empty); locked ones carry none.
bool CardUseButtonBehaviour::SelectedSlotHasOpenPlace() {
    SlotEntity* selected = contexts_->slot->selectedEntity();
    if (!selected) return false;
    // A place that already holds a card counts as open, since the waiting card can replace the one
    // in it. `buffer_` is a member so that its storage serves again at the next call.
    return std::ranges::any_of(deckPlaces_->GetEntities(buffer_),
                               [selected](const engine::ecs::Ref<CardEntity>& place) {
                                   return place->slotHandler().handler.get() == selected;
                               });
}

void CardEmptyButtonBehaviour::Describe(engine::TypeBuilder<CardEmptyButtonBehaviour>& type) {
    type.Name("CardEmptyButtonBehaviour").Base<engine::Script>();
    type.Handler("TriggerEmptyCard", &CardEmptyButtonBehaviour::TriggerEmptyCard);
}

void CardEmptyButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    contexts_ = &game.contexts;
    availableCards_ = PlaceableScrollCards(*game.contexts.card);
}

// On the garage's front, where no scroll shows, the "+" opens the cards' screen, where the place waits for its card.
// As a tap on the place itself, it asks nothing while no scroll card could fill it: the place would wait, lit, for a
// card that cannot come.
void CardEmptyButtonBehaviour::TriggerEmptyCard() {
    if (!card_ || !card_->hasCard()) return;
    // The screen changes ahead of the count check, so from the front the tap opens the cards even
    // when none of them could fill the place.
    if (const GameEntity* game = contexts_->game->gameStateEntity();
        game && game->gameState().state == GameState::HangarMain) {
        contexts_->game->ReplaceGameState(GameState::HangarCards);
    }
    if (availableCards_->count() == 0) return;
    // The old selection is dropped first, so that only the waiting place stands out.
    if (CardEntity* selected = contexts_->card->selectedEntity()) selected->isSelected(false);
    // One card at most may wait, so another card's mark goes before this one's is set.
    if (CardEntity* waiting = contexts_->card->useCandidateEntity(); waiting && waiting != card_.get()) {
        waiting->isUseCandidate(false);
    }
    card_->isUseCandidate(true);
}

void CardDeleteButtonBehaviour::Describe(engine::TypeBuilder<CardDeleteButtonBehaviour>& type) {
    type.Name("CardDeleteButtonBehaviour").Base<engine::Script>();
    type.Handler("DeleteCardFromSlot", &CardDeleteButtonBehaviour::DeleteCardFromSlot);
}

void CardDeleteButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    services_ = &game.services;
}

void CardDeleteButtonBehaviour::DeleteCardFromSlot() {
    // Only a deck place can be emptied. Scroll and built-in cards have no slot handler.
    if (!card_ || !card_->hasSlotHandler() || !card_->hasCard()) return;
    SlotEntity& slot = *card_->slotHandler().handler;
    if (!slot.hasSlot() || !slot.slot().slot) return;
    std::vector<CardType>& deck = slot.slot().slot->abilities;
    const auto place = std::ranges::find(deck, card_->card().type);
    // When the slot's deck does not list the shown card there is nothing to take out, and neither
    // the deck nor the place is touched.
    if (place == deck.end()) return;
    // The cards behind it move up by one: {A, B, C} without B becomes {A, C}.
    deck.erase(place);
    // None and not a removed component: the place stays open, while removing the card would show
    // it as locked.
    card_->ReplaceCard(CardType::None);
    // Level, quantity and energy described the card that left. An empty place carries none of
    // them, and each is taken off only if it is there.
    if (card_->hasLevel()) card_->RemoveLevel();
    if (card_->hasQuantity()) card_->RemoveQuantity();
    if (card_->hasEnergy()) card_->RemoveEnergy();
    // Clearing the mark is what stores the deck and shows the card in the scroll again.
    card_->isRemoveCandidate(true);
    // Setting the mark first matters: clearing one that was not set would be no change, and nobody
    // would hear it. Both steps come after the deck and the place are emptied, so what is stored
    // is the new deck.
    card_->isRemoveCandidate(false);
    if (SoundService* sound = services_->soundService()) sound->PlaySound("ui_screens_hangar_ability_remove_from_slot");
}

void CardUseCandidateBehaviour::Describe(engine::TypeBuilder<CardUseCandidateBehaviour>& type) {
    type.Name("CardUseCandidateBehaviour").Base<engine::Script>();
    type.Field("canvas", &CardUseCandidateBehaviour::canvas)
        .Field("useCandidateObjects", &CardUseCandidateBehaviour::useCandidateObjects)
        .Field("useCandidateRemovedObjects", &CardUseCandidateBehaviour::useCandidateRemovedObjects);
}

void CardUseCandidateBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    CardEntity& holder = holder_.Create(*game.contexts.card);
    holder.AddAnyUseCandidateListener(engine::Handle<CardUseCandidateBehaviour>(this));
    holder.AddAnyUseCandidateRemovedListener(engine::Handle<CardUseCandidateBehaviour>(this));
    // Starts every bound view without the highlight, as a pooled one may have been waiting when it
    // was given back.
    HighlightCard(false);
}

void CardUseCandidateBehaviour::OnAnyUseCandidate(CardEntity& entity) {
    if (&entity == card_.get()) HighlightCard(true);
}

void CardUseCandidateBehaviour::OnAnyUseCandidateRemoved(CardEntity& entity) {
    if (&entity == card_.get()) HighlightCard(false);
}

// The two lists are opposites, so a node belongs in one of them at most. While highlighted, the
// card's canvas sorts by its own order and can stand out from its neighbours.
void CardUseCandidateBehaviour::HighlightCard(bool isHighlighted) {
    if (engine::Canvas* own = canvas.get()) own->SetOverrideSorting(isHighlighted);
    SetAllActive(useCandidateObjects, isHighlighted);
    SetAllActive(useCandidateRemovedObjects, !isHighlighted);
}

void CardRemoveCandidateBehaviour::Describe(engine::TypeBuilder<CardRemoveCandidateBehaviour>& type) {
    type.Name("CardRemoveCandidateBehaviour").Base<engine::Script>();
    type.Field("shakeTransform", &CardRemoveCandidateBehaviour::shakeTransform)
        .Required()
        .Field("shakeStrength", &CardRemoveCandidateBehaviour::shakeStrength)
        .Field("shakeDuration", &CardRemoveCandidateBehaviour::shakeDuration)
        .Field("scale", &CardRemoveCandidateBehaviour::scale)
        .Field("scaleDuration", &CardRemoveCandidateBehaviour::scaleDuration);
}

// These listeners sit on the bound card itself, so the handlers need no test of which card they
// hear.
void CardRemoveCandidateBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = Bound<CardEntity>(entity);
    card_->AddRemoveCandidateListener(engine::Handle<CardRemoveCandidateBehaviour>(this));
    card_->AddRemoveCandidateRemovedListener(engine::Handle<CardRemoveCandidateBehaviour>(this));
}

void CardRemoveCandidateBehaviour::DestroyListeners() {
    if (card_ && card_->hasRemoveCandidateListener()) {
        card_->RemoveRemoveCandidateListener(engine::Handle<CardRemoveCandidateBehaviour>(this));
    }
    if (card_ && card_->hasRemoveCandidateRemovedListener()) {
        card_->RemoveRemoveCandidateRemovedListener(engine::Handle<CardRemoveCandidateBehaviour>(this));
    }
    card_.Reset();
}

void CardRemoveCandidateBehaviour::OnRemoveCandidate(CardEntity&) {
    engine::Node* shaken = shakeTransform.get();
    // Without a node to shake, the whole signal is left out, the growth included.
    if (!shaken) return;
    engine::TweenRunner& tweens = ui_.tweens();
    // A mark heard twice must not leave two loops turning the same node.
    shake_.Kill();
    shake_ = tweens.Sequence(engine::Owner(*shaken));
    AppendTilt(shake_, tweens, *shaken, shakeStrength, shakeDuration);
    // -1 repeats the wobble until Kill ends it. The linear ease keeps the pace even across the
    // loop's seam.
    shake_.SetEase(engine::Ease::Linear).SetLoops(-1);
    // This grows the script's own node, while the wobble turns `shakeTransform`. No handle to this
    // tween is kept, so it is ended later by its node.
    engine::ui::Scale(tweens, node(), scale, scaleDuration);
}

void CardRemoveCandidateBehaviour::OnRemoveCandidateRemoved(CardEntity&) {
    // The tweens are stopped before the rotation and the scale are set, or a running one would
    // write over the resting values on its next step.
    shake_.Kill();
    // The quaternion lists w first, so {1, 0, 0, 0} is no rotation.
    if (engine::Node* shaken = shakeTransform.get()) shaken->SetLocalRotation(engine::Quat{1, 0, 0, 0});
    // Ends the growth started in OnRemoveCandidate, if it is still running.
    ui_.tweens().Kill(&node());
    node().SetLocalScale({1, 1, 1});
}

void EmptyCardAnimationIdleBehaviour::Describe(engine::TypeBuilder<EmptyCardAnimationIdleBehaviour>& type) {
    type.Name("EmptyCardAnimationIdleBehaviour").Base<engine::Script>();
    type.Field("openSlot", &EmptyCardAnimationIdleBehaviour::openSlot)
        .Required()
        .Field("prependInterval", &EmptyCardAnimationIdleBehaviour::prependInterval)
        .Field("countShake", &EmptyCardAnimationIdleBehaviour::countShake)
        .Field("shakeStrength", &EmptyCardAnimationIdleBehaviour::shakeStrength)
        .Field("shakeDuration", &EmptyCardAnimationIdleBehaviour::shakeDuration)
        .Field("scale", &EmptyCardAnimationIdleBehaviour::scale)
        .Field("scaleDuration", &EmptyCardAnimationIdleBehaviour::scaleDuration);
}

// A pause, then a few wobbles, over and over; the place itself grows to its size.
void EmptyCardAnimationIdleBehaviour::OnStarted() {
    engine::Node* shaken = openSlot.get();
    if (!shaken) return;
    engine::TweenRunner& tweens = ui_.tweens();
    sequence_.Kill();
    sequence_ = tweens.Sequence(engine::Owner(*shaken));
    // The pause is part of the sequence and so returns on every loop. With a pause of 2 s, three
    // wobbles and a shake duration of 0.1, each wobble takes 0.2 s and the whole round 2.6 s.
    sequence_.AppendInterval(prependInterval);
    for (int i = 0; i < countShake; ++i) AppendTilt(sequence_, tweens, *shaken, shakeStrength, shakeDuration);
    sequence_.SetEase(engine::Ease::Linear).SetLoops(-1);
    // A scale tween still running on this node would pull against the new one.
    tweens.Kill(&node());
    engine::ui::Scale(tweens, node(), scale, scaleDuration);
}

void EmptyCardAnimationIdleBehaviour::OnDestroyed() {
    // Stopped first for the same reason as in CardRemoveCandidateBehaviour: the resting rotation
    // and scale must be the last values written.
    sequence_.Kill();
    if (engine::Node* shaken = openSlot.get()) shaken->SetLocalRotation(engine::Quat{1, 0, 0, 0});
    ui_.tweens().Kill(&node());
    node().SetLocalScale({1, 1, 1});
}

void CardsScrollViewBehaviour::Describe(engine::TypeBuilder<CardsScrollViewBehaviour>& type) {
    type.Name("CardsScrollViewBehaviour").Base<engine::Script>();
    type.Field("root", &CardsScrollViewBehaviour::root).Required();
}

void CardsScrollViewBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    CardEntity& holder = holder_.Create(*game.contexts.card);
    holder.AddCardAnyCardListener(engine::Handle<CardsScrollViewBehaviour>(this));
    holder.AddCardAnyUnavailableListener(engine::Handle<CardsScrollViewBehaviour>(this));
    holder.AddCardAnyUnavailableRemovedListener(engine::Handle<CardsScrollViewBehaviour>(this));
    // The two groups differ only in the Unavailable mark, so a listed card is in exactly one of
    // them. They have to be ready before the loop below, because SetCardParent counts them and
    // sorts them.
    availableCards_ = PlaceableScrollCards(*game.contexts.card);
    unavailableCards_ = game.contexts.card->GetSharedGroup(
        Matcher::AllOf({CardMatcher::View(), CardMatcher::Card(), CardMatcher::ActiveInScroll(), CardMatcher::Energy(),
                        CardMatcher::Unavailable()}));
    // The scroll's cards made before the screen came take their places now.
    std::vector<Ref<CardEntity>> cards;
    // Each card goes through the same call as a card that changes later, so the list is also shown
    // or hidden and put in order here.
    for (const Ref<CardEntity>& card :
         game.contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::View()})).GetEntities(cards)) {
        SetCardParent(*card);
    }
}

// The list's content shows while some card is listed. Any card's change asks again, a slot's too: a card taken out
// of the car comes back to a list that was empty without a change of its own.
void CardsScrollViewBehaviour::SetCardParent(CardEntity& entity) {
    // Done before the test of the entity on purpose, since a change of a deck or built-in card can
    // also decide whether the list shows.
    if (engine::Node* content = root.get())
        content->SetActive(availableCards_->count() + unavailableCards_->count() > 0);
    // Beyond this point only scroll cards with a view matter; a deck place or a built-in card must
    // not be moved into the list.
    if (!entity.hasView() || !entity.view().value || !IsListCard(entity)) return;
    entity.view().value->SetParent(root.get(), false);
    Order();
}

// Views already in order keep their places among the list's children, and so do the rooms that leaving cards keep
// between them; any other order closes the list up and puts its views in order at its end.
void CardsScrollViewBehaviour::Order() {
    ordered_.clear();
    // The greyed cards are appended after the placeable ones and sorted apart from them, so even
    // the cheapest greyed card stands below all the placeable ones.
    AppendOrdered(*availableCards_);
    AppendOrdered(*unavailableCards_);
    const auto place = [](const Ref<CardEntity>& card) { return card->view().value->transform().siblingIndex(); };
    // Looks for a neighbouring pair whose sibling indices do not rise. Indices 0, 2, 5 are in
    // order, the gaps being rooms kept for cards that left; 0, 5, 2 are not.
    const bool inOrder = std::ranges::adjacent_find(ordered_, [&](const Ref<CardEntity>& a, const Ref<CardEntity>& b) {
                             return place(a) >= place(b);
                         }) == ordered_.end();
    if (!inOrder) {
        // Held rooms are given up before the views move, as they would no longer lie between the
        // cards they separated.
        if (CardsScrollSettleBehaviour* settle = root ? root->GetScript<CardsScrollSettleBehaviour>() : nullptr)
            settle->CloseUp();
        // Moving each view to the end in turn leaves them there in the order of `ordered_`.
        for (const Ref<CardEntity>& card : ordered_) card->view().value->SetAsLastSibling();
    }
    // The numbers run on from 0 across both groups. Each replacement is heard by the card's
    // CardActiveInScrollBehaviour, which ignores it for a card that already stands fully grown in
    // its place.
    int index = 0;
    for (const Ref<CardEntity>& card : ordered_) card->ReplaceActiveInScroll(index++);
}

// Cheapest first, then by title.
void CardsScrollViewBehaviour::AppendOrdered(engine::ecs::Group<CardEntity>& cards) {
    const CardsData& data = *Data::Cards();
    // Only the cards added by this call are sorted, so the group appended before keeps its place
    // in front.
    const auto first = static_cast<std::ptrdiff_t>(ordered_.size());
    for (const Ref<CardEntity>& card : cards.GetEntities(buffer_)) {
        // A card without a view has nothing to place among the siblings, and Order reads the views
        // without testing them again.
        if (card->view().value) ordered_.push_back(card);
    }
    // Costs 3 "B", 2 "Z" and 3 "A" come out as Z, A, B. Cards equal in both keep the group's
    // order. The title is read straight from the card's UI data, so each listed kind needs an
    // entry there.
    std::stable_sort(ordered_.begin() + first, ordered_.end(), [&](const Ref<CardEntity>& a, const Ref<CardEntity>& b) {
        if (a->energy().value != b->energy().value) return a->energy().value < b->energy().value;
        return data.GetUiData(a->card().type)->title < data.GetUiData(b->card().type)->title;
    });
}

void CardsScrollSettleBehaviour::Describe(engine::TypeBuilder<CardsScrollSettleBehaviour>& type) {
    type.Name("CardsScrollSettleBehaviour").Base<engine::Script>();
    type.Field("settleTime", &CardsScrollSettleBehaviour::settleTime);
}

// The script is looked for on the view's direct parent only, so it has to sit on the node that
// holds the cards. It is null for a view that stands elsewhere.
CardsScrollSettleBehaviour* CardsScrollSettleBehaviour::Of(const engine::Node& cardView) {
    const engine::Node* list = cardView.parent();
    return list ? list->GetScript<CardsScrollSettleBehaviour>() : nullptr;
}

// Each card that leaves starts the wait again, so cards taken out one after another all keep their
// rooms until the player pauses.
void CardsScrollSettleBehaviour::Hold(CardActiveInScrollBehaviour& leaving) {
    held_.emplace_back(&leaving);
    WaitForQuiet();
}

void CardsScrollSettleBehaviour::CloseUp() {
    // CloseUp also runs before the wait is over, when a new card comes in or the order breaks; the
    // timer must not fire a second time after that.
    quiet_.Kill();
    // The list is taken over before anyone is told, so a call that reaches this object during the
    // loop cannot change the list being walked. The clear() makes the moved-from vector certainly
    // empty.
    const std::vector<engine::Handle<CardActiveInScrollBehaviour>> held = std::move(held_);
    held_.clear();
    for (const engine::Handle<CardActiveInScrollBehaviour>& card : held) {
        // A card whose view has gone is skipped. One that took its room back ignores the call, as
        // GiveUpRoom checks for itself.
        if (card) card->GiveUpRoom();
    }
}

// Every tap while rooms are held, wherever it lands, puts the closing up off again.
void CardsScrollSettleBehaviour::OnUpdate() {
    if (!held_.empty() && ui_.input().touchBegan()) WaitForQuiet();
}

// The tween moves nothing and serves as a timer that can be started again. It runs on unscaled
// time, so slowing or pausing the game does not hold it up. With a settle time of 1 s and taps at
// 0 and 0.5 s, the list closes up at 1.5 s.
void CardsScrollSettleBehaviour::WaitForQuiet() {
    quiet_.Kill();
    quiet_ = ui_.tweens()
                 .Virtual(engine::Owner(node()), 0, 1, settleTime, [](float) {})
                 .SetUpdate(engine::TweenTime::Unscaled)
                 .OnComplete([this] { CloseUp(); });
}

CardActiveInScrollBehaviour::CardActiveInScrollBehaviour(engine::ui::UiSystem& ui)
    : ActiveInScrollBehaviour(ui.tweens()) {}

void CardActiveInScrollBehaviour::Describe(engine::TypeBuilder<CardActiveInScrollBehaviour>& type) {
    DescribeSettings(type, "CardActiveInScrollBehaviour");
}

void CardActiveInScrollBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = Bound<CardEntity>(entity);
    card_->AddCardActiveInScrollListener(engine::Handle<CardActiveInScrollBehaviour>(this));
    card_->AddCardActiveInScrollRemovedListener(engine::Handle<CardActiveInScrollBehaviour>(this));
}

void CardActiveInScrollBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardActiveInScrollListener()) {
        card_->RemoveCardActiveInScrollListener(engine::Handle<CardActiveInScrollBehaviour>(this));
    }
    if (card_ && card_->hasCardActiveInScrollRemovedListener()) {
        card_->RemoveCardActiveInScrollRemovedListener(engine::Handle<CardActiveInScrollBehaviour>(this));
    }
    // Tweens and room state belong to the card that is leaving. A view reused with Room::Taken
    // would ignore its next card's arrival. A handle still kept by the settle script does no harm,
    // because GiveUpRoom acts only on Room::Held.
    tweens_.Kill(&node());
    card_.Reset();
    room_ = Room::None;
}

// A card coming into the list closes it up to take its place; one coming back into the room it kept grows in there.
void CardActiveInScrollBehaviour::OnActiveInScroll(CardEntity&, std::int32_t index) {
    // A fully grown card is only being renumbered by the list's Order, so it must not grow again.
    // One still growing goes on with its new index.
    if (room_ == Room::Taken && !IsGrowing()) return;
    // Only a card without a room closes the others up. A held card skips this, since CloseUp would
    // take away the very room it is coming back to.
    if (room_ == Room::None) {
        if (CardsScrollSettleBehaviour* settle = CardsScrollSettleBehaviour::Of(node())) settle->CloseUp();
    }
    room_ = Room::Taken;
    GrowIn(index);
}

// A settled card vanishes at once but keeps its room, so the cards under the player's finger do
// not shift. One still growing, or one outside a list that settles, collapses straight away.
void CardActiveInScrollBehaviour::OnActiveInScrollRemoved(CardEntity&) {
    CardsScrollSettleBehaviour* settle = CardsScrollSettleBehaviour::Of(node());
    if (room_ == Room::Taken && !IsGrowing() && settle) {
        // A tween left on the node would write its own scale over the zero.
        tweens_.Kill(&node());
        node().SetLocalScale({0, 0, 0});
        // The state is set before Hold, so the card is already marked as held when the list comes
        // to close it up.
        room_ = Room::Held;
        settle->Hold(*this);
        return;
    }
    room_ = Room::None;
    Collapse();
}

void CardActiveInScrollBehaviour::GiveUpRoom() {
    // The list may still hold a handle to a card that has come back since (Taken) or was unbound
    // (None). Neither has a room to give up.
    if (room_ != Room::Held) return;
    room_ = Room::None;
    Collapse();
}

void CardsEmptyScrollViewBehaviour::Describe(engine::TypeBuilder<CardsEmptyScrollViewBehaviour>& type) {
    type.Name("CardsEmptyScrollViewBehaviour").Base<engine::Script>();
    type.Field("noCardsLabel", &CardsEmptyScrollViewBehaviour::noCardsLabel).Required();
}

void CardsEmptyScrollViewBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    // The cast is to a reference, so binding this script to an entity that is not a UiEntity
    // throws instead of going on with a null.
    screen_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    screen_->AddEmptyCardsScrollListener(engine::Handle<CardsEmptyScrollViewBehaviour>(this));
    screen_->AddEmptyCardsScrollRemovedListener(engine::Handle<CardsEmptyScrollViewBehaviour>(this));
    Show(screen_->isEmptyCardsScroll());
}

void CardsEmptyScrollViewBehaviour::DestroyListeners() {
    if (screen_ && screen_->hasEmptyCardsScrollListener()) {
        screen_->RemoveEmptyCardsScrollListener(engine::Handle<CardsEmptyScrollViewBehaviour>(this));
    }
    if (screen_ && screen_->hasEmptyCardsScrollRemovedListener()) {
        screen_->RemoveEmptyCardsScrollRemovedListener(engine::Handle<CardsEmptyScrollViewBehaviour>(this));
    }
    screen_.Reset();
}

void CardsEmptyScrollViewBehaviour::Show(bool shown) { SetActive(noCardsLabel, shown); }

void CardInfoButtonBehaviour::Describe(engine::TypeBuilder<CardInfoButtonBehaviour>& type) {
    type.Name("CardInfoButtonBehaviour").Base<engine::Script>();
    type.Handler("ShowCardInfo", &CardInfoButtonBehaviour::ShowCardInfo)
        .Handler("ShowShellCardInfo", &CardInfoButtonBehaviour::ShowShellCardInfo);
}

void CardInfoButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    contexts_ = &game.contexts;
    services_ = &game.services;
}

// The popup learns its card from this handler, which CardFeaturesLayoutBehaviour reads when the
// popup's view is bound.
void CardInfoButtonBehaviour::OpenPopup(PopupType type) {
    UiEntity& popup = CreatePopup(*contexts_, type);
    popup.AddCardHandler(card_);
    popup.isPoolView(true);
}

void CardInfoButtonBehaviour::ShowCardInfo() {
    if (!card_ || !card_->hasCard()) return;
    OpenPopup(PopupType::Card);
    if (card_->hasQuantity()) {
        // The sound matches what the popup offers: 10 of 10 plays the upgrade sound, 9 of 10 the
        // info one. A card without a quantity opens the popup silently.
        const bool enough = card_->quantity().value >= card_->quantity().maxValue;
        if (SoundService* sound = services_->soundService()) {
            sound->PlaySound(enough ? "ui_screens_hangar_ability_button_upgrade"
                                    : "ui_screens_hangar_ability_button_info");
        }
    }
    SendTutorialStep(*services_, "popup_upgrade");
}

// A built-in card opens a popup of its own kind, always with the info sound, and reports no
// tutorial step.
void CardInfoButtonBehaviour::ShowShellCardInfo() {
    if (!card_ || !card_->hasCard()) return;
    OpenPopup(PopupType::ShellCard);
    if (SoundService* sound = services_->soundService()) sound->PlaySound("ui_screens_hangar_ability_button_info");
}

void CardNewNotificationBehaviour::Describe(engine::TypeBuilder<CardNewNotificationBehaviour>& type) {
    type.Name("CardNewNotificationBehaviour").Base<engine::Script>();
    type.Field("newAlert", &CardNewNotificationBehaviour::newAlert).Required();
    type.Handler("RemoveNewNotification", &CardNewNotificationBehaviour::RemoveNewNotification);
}

void CardNewNotificationBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    services_ = &game.services;
    game_ = game.contexts.game.get();
    // The reading begins anew with each card, so a frame in which the view showed another card
    // cannot count for this one.
    readableBefore_ = false;
    card_ = Bound<CardEntity>(entity);
    if (!card_) return;
    card_->AddCardNewListener(engine::Handle<CardNewNotificationBehaviour>(this));
    card_->AddCardNewRemovedListener(engine::Handle<CardNewNotificationBehaviour>(this));
    // Shows the mark the card has now; a pooled view may still carry the last card's alert.
    Show(card_->isNew());
}

void CardNewNotificationBehaviour::DestroyListeners() {
    const engine::Handle<CardNewNotificationBehaviour> self(this);
    if (card_ && card_->hasCardNewListener()) card_->RemoveCardNewListener(self);
    if (card_ && card_->hasCardNewRemovedListener()) card_->RemoveCardNewRemovedListener(self);
    card_.Reset();
}

void CardNewNotificationBehaviour::Show(bool shown) {
    if (newAlert) newAlert->SetActive(shown);
}

void CardNewNotificationBehaviour::OnUpdate() {
    SpareCardsInSight* inSight = services_ ? services_->spareCardsInSight() : nullptr;
    // Only the cards' screen counts. In any other state the list may be laid out without the
    // player looking at it.
    const bool onList = game_ && game_->hasGameState() && game_->gameState().state == GameState::HangarCards;
    const bool readable =
        inSight && onList && card_ && card_->isNew() && card_->hasActiveInScroll() && Readable(node());
    // The card stands where the last frame laid it out and drew it, unless its view was taken up or moved since: a
    // place not yet laid out. So it counts once it stands readable in two frames running.
    if (readable && readableBefore_) inSight->Add(card_->card().type);
    // Kept on every frame, the unreadable ones too, so a card that drops out of sight has to be
    // readable twice over again.
    readableBefore_ = readable;
}

// A tap is proof enough that the card was seen, so it skips the two-frame test and goes straight
// to SeeSpareCards, which takes a range and so gets an array of one.
void CardNewNotificationBehaviour::RemoveNewNotification() {
    if (!card_) return;
    const Ref<CardEntity> tapped[] = {card_};
    SeeSpareCards(tapped, *services_);
}

void CardFeaturesLayoutBehaviour::Describe(engine::TypeBuilder<CardFeaturesLayoutBehaviour>& type) {
    type.Name("CardFeaturesLayoutBehaviour").Base<engine::Script>();
    type.Field("root", &CardFeaturesLayoutBehaviour::root).Required();
}

void CardFeaturesLayoutBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    popup_ = Ref<UiEntity>(&dynamic_cast<UiEntity&>(entity));
    // A popup opened without a card gets no rows, and `card_` stays empty for DestroyListeners.
    if (!popup_->hasCardHandler()) return;
    card_ = popup_->cardHandler().handler;
    card_->AddCardAnyUiHandlerListener(engine::Handle<CardFeaturesLayoutBehaviour>(this));
    // Rows made before this popup's view was bound would otherwise never be placed; they take the
    // same path as rows that come later.
    std::vector<Ref<CardEntity>> rows;
    for (const Ref<CardEntity>& row :
         game.contexts.card->GetGroup(Matcher::AllOf({CardMatcher::CardFeature(), CardMatcher::UiHandler()}))
             .GetEntities(rows)) {
        OnAnyUiHandler(*row, row->uiHandler().handler);
    }
}

void CardFeaturesLayoutBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardAnyUiHandlerListener()) {
        card_->RemoveCardAnyUiHandlerListener(engine::Handle<CardFeaturesLayoutBehaviour>(this));
    }
    card_.Reset();
    popup_.Reset();
}

// Rows of another popup arrive here as well, so the handler is compared with this one. A row
// without a view has nothing to place yet.
void CardFeaturesLayoutBehaviour::OnAnyUiHandler(CardEntity& entity, Ref<UiEntity> handler) {
    if (handler == popup_ && entity.hasView() && entity.view().value) entity.view().value->SetParent(root.get(), false);
}

void CardFeatureNameBehaviour::Describe(engine::TypeBuilder<CardFeatureNameBehaviour>& type) {
    type.Name("CardFeatureNameBehaviour").Base<engine::Script>();
    type.Field("cardFeatureName", &CardFeatureNameBehaviour::cardFeatureName).Required();
}

// A row's feature name is written once at binding; nothing here listens for a change of it.
void CardFeatureNameBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    const CardEntity& row = dynamic_cast<CardEntity&>(entity);
    const CardFeatureData* data = Data::Cards()->GetCardFeatureData(row.cardFeature().info->type);
    if (auto* label = cardFeatureName.get(); label && data) label->SetText(data->name);
}

void CardFeatureIconBehaviour::Describe(engine::TypeBuilder<CardFeatureIconBehaviour>& type) {
    type.Name("CardFeatureIconBehaviour").Base<engine::Script>();
    type.Field("icon", &CardFeatureIconBehaviour::icon).Required();
}

void CardFeatureIconBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    const CardEntity& row = dynamic_cast<CardEntity&>(entity);
    const CardFeatureData* data = Data::Cards()->GetCardFeatureData(row.cardFeature().info->type);
    // An entry that names no icon leaves the image as it is rather than clearing it.
    if (auto* image = icon.get(); image && data && !data->icon.empty()) image->SetSprite(data->icon);
}

// Builds words such as "3 x 2.5 s" from quantity 3, value 2.5 and unit "s". A quantity of zero or
// less drops the "3 x " part, and no unit means no trailing space.
std::string CardFeatureValueText(int quantity, float value, const std::string& unit) {
    std::string text = quantity > 0 ? std::to_string(quantity) + " x " : std::string();
    // One decimal is kept by rounding and not by cutting: 0.96 becomes 1.0 and 1.25 becomes 1.3.
    const float tenths = std::round(value * 10) / 10;
    std::string number = std::to_string(tenths);
    // std::to_string writes six decimals, so 2.5 arrives as "2.500000" and is cut one digit after
    // the point. The next step drops a ".0", so 2.0 reads "2".
    number.erase(number.find('.') + 2);
    if (number.ends_with(".0")) number.erase(number.size() - 2);
    return text + number + (unit.empty() ? "" : " " + unit);
}

void CardFeatureValuesBehaviour::Describe(engine::TypeBuilder<CardFeatureValuesBehaviour>& type) {
    type.Name("CardFeatureValuesBehaviour").Base<engine::Script>();
    type.Field("current", &CardFeatureValuesBehaviour::current)
        .Required()
        .Field("next", &CardFeatureValuesBehaviour::next)
        .Required();
}

void CardFeatureValuesBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    feature_ = Bound<CardEntity>(entity);
    // The row is an entity of its own that points to the card it describes. The level is listened
    // to on that card, not on the row.
    card_ = feature_->cardFeature().handler;
    if (!card_) return;
    card_->AddCardLevelListener(engine::Handle<CardFeatureValuesBehaviour>(this));
    if (card_->hasLevel()) OnLevel(*card_, card_->level().value);
}

void CardFeatureValuesBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardLevelListener()) {
        card_->RemoveCardLevelListener(engine::Handle<CardFeatureValuesBehaviour>(this));
    }
    card_.Reset();
    feature_.Reset();
}

// The rows show the card's own level; a level past the table reads its last entry rather than beyond it.
void CardFeatureValuesBehaviour::OnLevel(CardEntity& card, std::int32_t value) {
    if (!feature_ || !feature_->hasCardFeature()) return;
    const CardFeatureInfo& info = *feature_->cardFeature().info;
    // Without values there is no last entry to fall back on, so the labels are left alone.
    if (info.values.empty()) return;
    const CardFeatureData* data = Data::Cards()->GetCardFeatureData(info.type);
    const std::string unit = data ? data->unit : std::string();
    // The level heard includes the perk's increase, which is taken off again: at level 7 with an
    // increase of 2 the row compares levels 5 and 6.
    const int level = card.hasPerkLevelIncrease() ? value - card.perkLevelIncrease().value : value;
    const CardFeatureValue& now = info.ValueAtLevel(level);
    // At the end of the table both columns read the same last entry and so show the same words.
    const CardFeatureValue& after = info.ValueAtLevel(level + 1);
    if (auto* label = current.get()) label->SetText(CardFeatureValueText(now.quantity, now.value, unit));
    if (auto* label = next.get()) label->SetText(CardFeatureValueText(after.quantity, after.value, unit));
}

void CardPerkStarBehaviour::Describe(engine::TypeBuilder<CardPerkStarBehaviour>& type) {
    type.Name("CardPerkStarBehaviour").Base<engine::Script>();
    type.Field("star", &CardPerkStarBehaviour::star).Required().Field("perkWords", &CardPerkStarBehaviour::perkWords);
}

void CardPerkStarBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    Listen(Bound<CardEntity>(entity), game);
}

void CardPerkStarBehaviour::Listen(engine::ecs::Ref<CardEntity> card, const ViewServices& game) {
    card_ = std::move(card);
    if (!card_) return;
    slots_ = game.contexts.slot.get();
    // The group belongs to the perk side; this script only points to it and lets go of the pointer
    // in DestroyListeners.
    perks_ = &PerkContextExtension::GetPerksWithSlotHandler(*game.contexts.perk);
    // The star depends on more than the card, so four sources are heard: the card's kind, the
    // perks, the slot that stops being selected, and the shells.
    card_->AddCardCardListener(engine::Handle<CardPerkStarBehaviour>(this));
    perkListener_.Create(*game.contexts.perk).AddAnyPerkListener(engine::Handle<CardPerkStarBehaviour>(this));
    slotListener_.Create(*game.contexts.slot)
        .AddSlotAnySelectedRemovedListener(engine::Handle<CardPerkStarBehaviour>(this));
    shellListener_.Create(*game.contexts.shell).AddShellAnyShellListener(engine::Handle<CardPerkStarBehaviour>(this));
    // Blanks the view at binding, so a pooled one does not show the last card's star or words.
    ResetStar();
}

void CardPerkStarBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardCardListener())
        card_->RemoveCardCardListener(engine::Handle<CardPerkStarBehaviour>(this));
    perkListener_.Destroy();
    slotListener_.Destroy();
    shellListener_.Destroy();
    card_.Reset();
    // With no group, RefreshPerkStar stops once it has cleared the star.
    perks_ = nullptr;
    slots_ = nullptr;
}

// Besides hiding the star this clears what OnAnyPerk gathers, the words and the highest rarity, so
// the perks can be counted again from nothing.
void CardPerkStarBehaviour::ResetStar() {
    engine::ui::Image* shown = star.get();
    if (!shown) return;
    shown->node().SetActive(false);
    words_.clear();
    SetText(perkWords, "");
    // OnAnyPerk changes the sprite only for a rarity above this one, so the common star has to be
    // set here; a common perk would never set it.
    affectedPerkRarity_ = RarityType::Common;
    if (const PerkData* common = Data::Perks()->GetPerkData(RarityType::Common)) shown->SetSprite(common->star);
}

// OnAnyPerk can only add to the star. Starting over and replaying all the perks is how one that no
// longer applies disappears.
void CardPerkStarBehaviour::RefreshPerkStar() {
    ResetStar();
    if (!perks_) return;
    std::vector<Ref<PerkEntity>> perks;
    for (const Ref<PerkEntity>& perk : perks_->GetEntities(perks))
        OnAnyPerk(*perk, perk->perk().type, perk->perk().perk);
}

// The selected slot's car changed its record (a level, another car): its perks may reach other cards now.
void CardPerkStarBehaviour::OnAnyShell(ShellEntity& shell, Shell) {
    // Shells outside the selected slot cannot change this card's star, since Improves counts only
    // the selected slot's perks.
    if (shell.hasSlotHandler() && shell.slotHandler().handler && shell.slotHandler().handler->isSelected()) {
        RefreshPerkStar();
    }
}

void CardPerkStarBehaviour::OnAnyPerk(PerkEntity& holder, PerkType, const IPerk* perk) {
    engine::ui::Image* shown = star.get();
    if (!shown || !perk || !Improves(holder, *perk)) return;
    shown->node().SetActive(true);
    // Two perks with the same description add one line, so hearing a perk again does not repeat
    // its words.
    if (std::ranges::find(words_, perk->description()) == words_.end()) {
        words_.push_back(perk->description());
        std::string lines;
        for (const std::string& line : words_) lines += (lines.empty() ? "" : "\n") + line;
        SetText(perkWords, std::move(lines));
    }
    // The star shows the highest rarity among the perks that improve the card, in whatever order
    // they are heard; an equal or lower one leaves the sprite alone.
    if (affectedPerkRarity_ >= perk->unlockRarity()) return;
    affectedPerkRarity_ = perk->unlockRarity();
    if (const PerkData* look = Data::Perks()->GetPerkData(affectedPerkRarity_)) shown->SetSprite(look->star);
}

// A perk of the selected car, on at the car's level, that names the card among those it makes better; a perk that
// raises levels reaches the car's first or second built-in card, or the cards of its deck, by its groups.
bool CardPerkStarBehaviour::Improves(const PerkEntity& holder, const IPerk& perk) const {
    if (!card_ || !card_->hasCard() || !holder.hasSlotHandler() || !slots_) return false;
    const SlotEntity* selected = slots_->selectedEntity();
    if (!selected || holder.slotHandler().handler.get() != selected || !selected->hasSlot() || !selected->slot().slot) {
        return false;
    }
    // The car's own level decides, and a perk counts from its unlock level on: one unlocked at 5
    // is off at 4 and on at 5.
    if (selected->slot().slot->shell.level < perk.unlockLevel()) return false;
    const CardType type = card_->card().type;
    // A perk that names its cards is judged by that list alone; the groups below are looked at
    // only when the list is empty.
    if (!perk.affectedCards().empty())
        return std::ranges::find(perk.affectedCards(), type) != perk.affectedCards().end();
    const auto* levels = dynamic_cast<const LevelIncreasePerk*>(&perk);
    if (!levels) return false;
    // None stays for a card with neither a shell nor a slot handler, so a scroll card gets no star
    // from a perk that raises levels.
    CardGroup needed = CardGroup::None;
    if (card_->hasShellHandler() && card_->shellHandler().handler && card_->shellHandler().handler->hasShell()) {
        const std::vector<CardType>& builtIn = card_->shellHandler().handler->shell().value.abilities;
        const auto at = std::ranges::find(builtIn, type) - builtIn.begin();
        // The card's place among the shell's abilities picks the group: the first asks for
        // FirstBuiltIn, the second for SecondBuiltIn, and a later one for none.
        needed = at == 0 ? CardGroup::FirstBuiltIn : at == 1 ? CardGroup::SecondBuiltIn : CardGroup::None;
    } else if (card_->hasSlotHandler()) {
        needed = CardGroup::Other;
    }
    // The perk's groups are flags and may be combined. One set for FirstBuiltIn and Other reaches
    // the first built-in card and the deck's cards but not the second built-in one.
    return needed != CardGroup::None && (static_cast<int>(levels->cardGroups) & static_cast<int>(needed)) != 0;
}

void CardFeatureNextValueBehaviour::Describe(engine::TypeBuilder<CardFeatureNextValueBehaviour>& type) {
    type.Name("CardFeatureNextValueBehaviour").Base<engine::Script>();
    type.Field("stateDependentObjectsDictionary", &CardFeatureNextValueBehaviour::stateDependentObjectsDictionary)
        .Field("unchangedObjects", &CardFeatureNextValueBehaviour::unchangedObjects);
}

void CardFeatureNextValueBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    feature_ = Bound<CardEntity>(entity);
    card_ = feature_->cardFeature().handler;
    if (!card_) return;
    // Whether the gain is marked depends on the card's quantity, so that is what is heard; the
    // level is read again each time.
    card_->AddCardQuantityListener(engine::Handle<CardFeatureNextValueBehaviour>(this));
    if (card_->hasQuantity()) OnQuantity(*card_, card_->quantity().value, card_->quantity().maxValue);
}

void CardFeatureNextValueBehaviour::DestroyListeners() {
    if (card_ && card_->hasCardQuantityListener()) {
        card_->RemoveCardQuantityListener(engine::Handle<CardFeatureNextValueBehaviour>(this));
    }
    card_.Reset();
    feature_.Reset();
}

// The level compared here is the card's whole level, a perk's increase included. A change that the row's one decimal
// rounds away (a delay of 1 s that becomes 0.96 s) is no gain the player can see beside "1 s > 1 s", so it is marked
// only where the words of the two levels differ.
void CardFeatureNextValueBehaviour::OnQuantity(CardEntity& card, std::int32_t value, std::int32_t maxValue) {
    if (!feature_ || !feature_->hasCardFeature() || !card.hasLevel()) return;
    const std::vector<CardFeatureValue>& values = feature_->cardFeature().info->values;
    const int level = card.level().value;
    // Compares the same rounded words the row shows. The unit is left out because it is the same
    // for both levels.
    const auto shown = [&](int index) {
        const CardFeatureValue& entry = values[static_cast<std::size_t>(index)];
        return CardFeatureValueText(entry.quantity, entry.value, "");
    };
    // Levels start at 1, so level L stands at index L - 1 and the next one at L. With five values,
    // level 4 compares indices 3 and 4, while at level 5 there is no next level and neither the
    // gain nor the unchanged marks show. The lower bound keeps index -1 out.
    const bool below = level >= 1 && level < static_cast<int>(values.size());
    const bool improves = below && shown(level) != shown(level - 1);
    for (const engine::Handle<engine::Node>& unchanged : unchangedObjects) {
        // Shown only where a next level exists but reads the same; at the top level there is
        // nothing to compare.
        if (engine::Node* node = unchanged.get()) node->SetActive(below && !improves);
    }
    // Having enough copies picks the Upgrade objects, anything less the Regular ones.
    const auto found = stateDependentObjectsDictionary.find(value >= maxValue ? CardQuantityState::Upgrade
                                                                              : CardQuantityState::Regular);
    if (found == stateDependentObjectsDictionary.end()) return;
    for (const StateDependentObject& object : found->second) {
        // Without a visible gain every object of the state goes dark, whatever its own flag says.
        if (engine::Node* shown = object.gameObject.get()) shown->SetActive(improves && object.isActive);
    }
}

void SnapToSelectedCardBehaviour::Describe(engine::TypeBuilder<SnapToSelectedCardBehaviour>& type) {
    type.Name("SnapToSelectedCardBehaviour").Base<engine::Script>();
    type.Field("rect", &SnapToSelectedCardBehaviour::rect)
        .Required()
        .Field("cardsRoot", &SnapToSelectedCardBehaviour::cardsRoot)
        .Required()
        .Field("snapTime", &SnapToSelectedCardBehaviour::snapTime);
}

void SnapToSelectedCardBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    CardEntity& cards = cardListener_.Create(*game.contexts.card);
    cards.AddCardAnySelectedListener(engine::Handle<SnapToSelectedCardBehaviour>(this));
    cards.AddAnyTutorialHighlightListener(engine::Handle<SnapToSelectedCardBehaviour>(this));
    gameListener_.Create(*game.contexts.game)
        .AddAnyGameStateListener(engine::Handle<SnapToSelectedCardBehaviour>(this));
}

void SnapToSelectedCardBehaviour::DestroyListeners() {
    cardListener_.Destroy();
    gameListener_.Destroy();
}

// 1 is the top of the list, so any change of the game's state brings the list back to its start.
void SnapToSelectedCardBehaviour::OnAnyGameState(GameEntity&, GameState) { ScrollTo(1); }

// The layout's rule: a card 121 units below the list's top shows at the top, one as far above its bottom at the
// bottom.
void SnapToSelectedCardBehaviour::TryToScrollToCard(CardEntity& card) {
    // Deck places and built-in cards can be selected too, but they do not stand in this list.
    if (!IsListCard(card) || !card.hasView() || !card.view().value || !cardsRoot) return;
    const auto* cell = card.view().value->transform().GetScript<engine::ui::RectTransform>();
    const float height = cardsRoot->rect().height;
    // 242 is twice the 121-unit margin. At or below that height the divisor would be zero or
    // negative, and the list is left where it is.
    if (cell == nullptr || height <= 242) return;
    // Positions below the top are negative. In a list 1242 high, a card at -121 gives 0 / 1000 + 1
    // = 1, the top; one at -621 gives 0.5, and one at -1121 gives 0, the bottom. Results outside 0
    // to 1 are clamped in ScrollTo.
    ScrollTo((cell->anchoredPosition().y + 121) / (height - 242) + 1);
}

void SnapToSelectedCardBehaviour::ScrollTo(float position) {
    engine::ui::ScrollRect* scroll = rect.get();
    if (scroll == nullptr) return;
    // Two scrolls at once would pull the list both ways. The new tween names the scroll as its
    // target at the end of the chain, and that is how this line finds it the next time.
    ui_.tweens().Kill(scroll);
    // The tween outlives this call, so it checks a handle on each step instead of trusting the raw
    // pointer.
    const engine::Handle<engine::ui::ScrollRect> scrolled = rect;
    ui_.tweens()
        .Virtual(engine::Owner(*this), scroll->verticalNormalizedPosition(), std::clamp(position, 0.0f, 1.0f), snapTime,
                 [scrolled](float shown) {
                     if (scrolled) scrolled->SetVerticalNormalizedPosition(shown);
                 })
        .SetTarget(scroll);
}

void CardsScrollDragBehaviour::Describe(engine::TypeBuilder<CardsScrollDragBehaviour>& type) {
    type.Name("CardsScrollDragBehaviour").Base<engine::Script>();
}

void CardsScrollDragBehaviour::OnBeginDrag(const engine::ui::PointerEvent&) {
    const ViewServices* game = GameController::RunningGame();
    // While a tutorial runs, dragging keeps the selection, as its steps may depend on the selected
    // card. Without a running game there is nothing to unselect.
    if (game == nullptr || game->contexts.game->tutorialEntity() != nullptr) return;
    if (CardEntity* selected = game->contexts.card->selectedEntity()) selected->isSelected(false);
}

// A click on the list, unlike a drag, drops the selection during a tutorial as well.
void CardsScrollDragBehaviour::OnPointerClick(const engine::ui::PointerEvent&) {
    const ViewServices* game = GameController::RunningGame();
    if (game == nullptr) return;
    if (CardEntity* selected = game->contexts.card->selectedEntity()) selected->isSelected(false);
}

void DisableDraggingBehaviour::Describe(engine::TypeBuilder<DisableDraggingBehaviour>& type) {
    type.Name("DisableDraggingBehaviour").Base<engine::Script>();
    type.Field("cardScroll", &DisableDraggingBehaviour::cardScroll).Required();
}

void DisableDraggingBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    CardEntity& cards = cardListener_.Create(*game.contexts.card);
    cards.AddAnyUseCandidateListener(engine::Handle<DisableDraggingBehaviour>(this));
    cards.AddAnyUseCandidateRemovedListener(engine::Handle<DisableDraggingBehaviour>(this));
    // A move still waiting when the screen was last unbound may have left the list switched off,
    // so binding starts with it free.
    if (cardScroll) cardScroll->SetEnabled(true);
}

// A deck place waiting for a card leaves the list free to scroll to the card that fills it.
void DisableDraggingBehaviour::OnAnyUseCandidate(CardEntity& candidate) {
    // A waiting scroll card needs a tap on a deck place next, so the list holds still until the
    // mark is gone.
    if (cardScroll && !candidate.hasSlotHandler() && !candidate.hasShellHandler()) cardScroll->SetEnabled(false);
}

// No test of the card here: whichever move ended, the list may scroll again, and enabling it twice
// does no harm.
void DisableDraggingBehaviour::OnAnyUseCandidateRemoved(CardEntity&) {
    if (cardScroll) cardScroll->SetEnabled(true);
}

// Makes the scripts known to the type registry. Those that use the UI system for tweens, materials
// or input are added through AddWithUi, which gets `ui`; the others need only `types`. A new
// script that reads `ui_` belongs in the first kind.
void RegisterHangarCardScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<CardBorderBehaviour>(types);
    engine::AddScriptType<CardNameBehaviour>(types);
    engine::AddScriptType<CardDescriptionBehaviour>(types);
    engine::AddScriptType<CardClassBehaviour>(types);
    engine::AddScriptType<CardRarityBehaviour>(types);
    engine::AddScriptType<CardClassEnergyBehaviour>(types);
    // The state enum and the bar's struct are registered beside the script whose fields are made
    // of them.
    types.Add<CardUpgradeBarBehaviour::CardQuantityState>();
    types.Add<CardUpgradeBarBehaviour::UpgradeBar>();
    AddWithUi<CardUpgradeBarBehaviour>(types, ui);
    engine::AddScriptType<CardLevelBehaviour>(types);
    engine::AddScriptType<CardEmptyBehaviour>(types);
    AddWithUi<CardUnavailableBehaviour>(types, ui);
    engine::AddScriptType<CardSelectedBehaviour>(types);
    engine::AddScriptType<CardGameStateBehaviour>(types);
    engine::AddScriptType<CardGameStatePositionBehaviour>(types);
    engine::AddScriptType<CardGameStateScaleBehaviour>(types);
    engine::AddScriptType<CardSelectButtonBehaviour>(types);
    engine::AddScriptType<CardUseButtonBehaviour>(types);
    engine::AddScriptType<CardEmptyButtonBehaviour>(types);
    engine::AddScriptType<CardDeleteButtonBehaviour>(types);
    engine::AddScriptType<CardUseCandidateBehaviour>(types);
    AddWithUi<CardRemoveCandidateBehaviour>(types, ui);
    AddWithUi<EmptyCardAnimationIdleBehaviour>(types, ui);
    engine::AddScriptType<CardsScrollViewBehaviour>(types);
    AddWithUi<CardActiveInScrollBehaviour>(types, ui);
    AddWithUi<CardsScrollSettleBehaviour>(types, ui);
    engine::AddScriptType<CardsEmptyScrollViewBehaviour>(types);
    engine::AddScriptType<CardInfoButtonBehaviour>(types);
    engine::AddScriptType<CardNewNotificationBehaviour>(types);
    AddWithUi<SnapToSelectedCardBehaviour>(types, ui);
    engine::AddScriptType<CardsScrollDragBehaviour>(types);
    engine::AddScriptType<DisableDraggingBehaviour>(types);
    engine::AddScriptType<CardFeaturesLayoutBehaviour>(types);
    engine::AddScriptType<CardFeatureNameBehaviour>(types);
    engine::AddScriptType<CardFeatureIconBehaviour>(types);
    engine::AddScriptType<CardFeatureValuesBehaviour>(types);
    engine::AddScriptType<CardFeatureNextValueBehaviour>(types);
    engine::AddScriptType<CardPerkStarBehaviour>(types);
}

}  // namespace game

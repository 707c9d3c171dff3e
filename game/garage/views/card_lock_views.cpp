/*
 * Shows on a card place whether the car's level has opened it, and what the next upgrade would
 * bring. Most of these scripts find the car in CreateListeners, listen to its level and call their
 * handler once for the level already there; DestroyListeners undoes this, as views are pooled.
 * They pass results on through the card entity: EmptyCardNextLevelBehaviour adds or removes the
 * lock component, and CardLockBehaviour turns those events into faces, sound and effect.
 * CardLockByShellBehaviour instead uses the card component itself, whose absence means a closed
 * place.
 */
#include "game/garage/views/card_lock_views.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/optional_node.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/garage/cards/card_systems.h"
#include "game/garage/views/view_placement.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/ui/ui_script_types.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;

// How long a broken lock stays before the place shows its empty face, and how long its pieces fly.
constexpr float kLockBreakSeconds = 0.7f;
constexpr float kLockPiecesSeconds = 3.0f;

// The car shown by the popup that a popup card belongs to.
Ref<ShellEntity> PopupShellOf(const CardEntity& card) {
    // An empty result covers a card outside a popup, a popup that is gone and a popup without a
    // car. Callers must test it before use.
    if (!card.hasUiHandler() || !card.uiHandler().handler) return {};
    const UiEntity& popup = *card.uiHandler().handler;
    return popup.hasShellHandler() ? popup.shellHandler().handler : Ref<ShellEntity>();
}

}  // namespace

void CardLockByShellBehaviour::Describe(engine::TypeBuilder<CardLockByShellBehaviour>& type) {
    type.Name("CardLockByShellBehaviour").Base<engine::Script>();
}

void CardLockByShellBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // The cast is to a reference, so an entity of another kind throws std::bad_cast instead of
    // leaving a null card.
    card_ = Ref<CardEntity>(&dynamic_cast<CardEntity&>(entity));
    // A card without a slot has no car to follow: shell_ stays empty, and both DestroyListeners
    // and OnLevel cope with that.
    if (!card_->hasSlotHandler()) return;
    std::vector<Ref<ShellEntity>> shells;
    for (const Ref<ShellEntity>& shell :
         game.contexts.shell
             ->GetGroup(Matcher::AllOf({ShellMatcher::SlotHandler()}).NoneOf({ShellMatcher::Destroyed()}))
             .GetEntities(shells)) {
        // Card and shell are matched through the slot entity they share. The first match is taken
        // and the search ends; shells already marked destroyed are left out, so the view does not
        // tie itself to a car on its way out.
        if (shell->slotHandler().handler != card_->slotHandler().handler) continue;
        shell_ = shell;
        shell_->AddShellLevelListener(engine::Handle<CardLockByShellBehaviour>(this));
        // The listener reports later changes only, so the level already set is applied by hand.
        if (shell_->hasLevel()) OnLevel(*shell_, shell_->level().value);
        return;
    }
}

void CardLockByShellBehaviour::DestroyListeners() {
    // The shell may never have been found, or may have lost its listeners already, so both are
    // checked before removal.
    if (shell_ && shell_->hasShellLevelListener()) {
        shell_->RemoveShellLevelListener(engine::Handle<CardLockByShellBehaviour>(this));
    }
    shell_.Reset();
    card_.Reset();
}

// A filled place at or above its level stays as it is.
void CardLockByShellBehaviour::OnLevel(ShellEntity& shell, std::int32_t) {
    if (!card_ || !card_->hasLockNumber() || !shell.hasShell()) return;
    // No card component means closed, while a card of type None means open and empty. With lock
    // number 5, level 4 removes the component along with any card it held, level 5 puts None
    // there, and level 6 leaves a card placed since then alone. The level comes from the shell's
    // record, not from the event's value.
    if (shell.shell().value.level < card_->lockNumber().value) {
        if (card_->hasCard()) card_->RemoveCard();
    } else if (!card_->hasCard()) {
        card_->AddCard(CardType::None);
    }
}

void CardLockNumberBehaviour::Describe(engine::TypeBuilder<CardLockNumberBehaviour>& type) {
    type.Name("CardLockNumberBehaviour").Base<engine::Script>();
    type.Field("lockNumber", &CardLockNumberBehaviour::lockNumber).Required();
}

void CardLockNumberBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    card_ = Bound<CardEntity>(entity);
    card_->AddLockNumberListener(engine::Handle<CardLockNumberBehaviour>(this));
    // Shows the number the card already has; the listener covers a pooled card that gets another
    // one later.
    if (card_->hasLockNumber()) OnLockNumber(*card_, card_->lockNumber().value);
}

void CardLockNumberBehaviour::DestroyListeners() {
    if (card_ && card_->hasLockNumberListener()) {
        card_->RemoveLockNumberListener(engine::Handle<CardLockNumberBehaviour>(this));
    }
    card_.Reset();
}

void CardLockNumberBehaviour::OnLockNumber(CardEntity&, std::int32_t value) {
    // A lock number of 7 reads "lvl 7".
    if (auto* label = lockNumber.get()) label->SetText("lvl " + std::to_string(value));
}

void EmptySlotsCardLockBehaviour::Describe(engine::TypeBuilder<EmptySlotsCardLockBehaviour>& type) {
    type.Name("EmptySlotsCardLockBehaviour").Base<engine::Script>();
    type.Field("emptyRoot", &EmptySlotsCardLockBehaviour::emptyRoot)
        .Required()
        .Field("lockRoot", &EmptySlotsCardLockBehaviour::lockRoot)
        .Required();
}

// Decided once when the view is bound: no listener is set, so a level gained later does not change
// the face until the next binding.
void EmptySlotsCardLockBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    const Ref<CardEntity> card = Bound<CardEntity>(entity);
    const Ref<ShellEntity> shell = PopupShellOf(*card);
    // Without a lock number or a known car the place counts as open. Otherwise the level must
    // reach the number: number 4 is open at level 4 and locked at level 3. Exactly one of the two
    // roots is shown.
    const bool open = !card->hasLockNumber() || !shell || !shell->hasShell() ||
                      shell->shell().value.level >= card->lockNumber().value;
    SetActive(emptyRoot, open);
    SetActive(lockRoot, !open);
}

void EmptyCardNextLevelBehaviour::Describe(engine::TypeBuilder<EmptyCardNextLevelBehaviour>& type) {
    type.Name("EmptyCardNextLevelBehaviour").Base<engine::Script>();
}

void EmptyCardNextLevelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    meta_ = game.contexts.meta.get();
    shell_ = PopupShellOf(*card_);
    // Without a car there is no level to measure against, so the card's lock is left as it was.
    if (!shell_) return;
    shell_->AddShellLevelListener(engine::Handle<EmptyCardNextLevelBehaviour>(this));
    if (shell_->hasLevel()) OnLevel(*shell_, shell_->level().value);
}

void EmptyCardNextLevelBehaviour::DestroyListeners() {
    if (shell_ && shell_->hasShellLevelListener()) {
        shell_->RemoveShellLevelListener(engine::Handle<EmptyCardNextLevelBehaviour>(this));
    }
    shell_.Reset();
    card_.Reset();
}

// The lock goes and comes back in one call, so that the place's faces hear only where it ends.
void EmptyCardNextLevelBehaviour::OnLevel(ShellEntity& shell, std::int32_t value) {
    if (!card_ || !card_->hasLockNumber() || !shell.hasShell()) return;
    const int opensAt = card_->lockNumber().value;
    const Shell& record = shell.shell().value;
    // The old lock must go before a new one is added, and for a place the car has reached this
    // removal is the whole job.
    if (card_->hasLock()) card_->RemoveLock();
    // With the car at level 3, a place opening at 4 gets a lock that is ready if the gears cover
    // the price, one opening at 5 gets a lock that is not ready, and one opening at 3 gets none.
    // When no price exists for a next level, the place at 4 gets no lock either.
    if (opensAt == record.level + 1) {
        if (const std::optional<int> price = ShellsUpgradeData::NextLevelPrice(record.rarityType, value)) {
            card_->AddLock(meta_ != nullptr && Balance(meta_->gearsEntity()) >= *price);
        }
    } else if (opensAt > record.level + 1) {
        card_->AddLock(false);
    }
}

void CardLockBehaviour::Describe(engine::TypeBuilder<CardLockBehaviour>& type) {
    type.Name("CardLockBehaviour").Base<engine::Script>();
    type.Field("emptyRoot", &CardLockBehaviour::emptyRoot)
        .Required()
        .Field("lockRoot", &CardLockBehaviour::lockRoot)
        .Required()
        .Field("unlockReadyRoot", &CardLockBehaviour::unlockReadyRoot)
        .Required()
        .Field("vfxRoot", &CardLockBehaviour::vfxRoot)
        .Required();
}

// The effect is loaded once per view, ahead of any binding, so that OnLockRemoved can play it
// without loading first.
void CardLockBehaviour::OnCreated() { lockDestroyed_.Load(UiVfxType::CardLockDestroyed, world()); }

void CardLockBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    sounds_ = game.services.soundService();
    card_->AddLockListener(engine::Handle<CardLockBehaviour>(this));
    card_->AddLockRemovedListener(engine::Handle<CardLockBehaviour>(this));
    // A pooled view may still show the face of its last card, so each binding starts from the open
    // face and later lock events change it.
    DisableLockRoots();
}

void CardLockBehaviour::DestroyListeners() {
    const engine::Handle<CardLockBehaviour> self(this);
    if (card_ && card_->hasLockListener()) card_->RemoveLockListener(self);
    if (card_ && card_->hasLockRemovedListener()) card_->RemoveLockRemovedListener(self);
    // The delayed call captures this view. Left scheduled, it would switch the faces to open after
    // the view had been released or bound to another card.
    if (auto scheduler = modules::general::Scheduler::Instance()) {
        scheduler->UnscheduleAllMethodForTarget(modules::general::SchedulerTarget(this));
    }
    // The handle is empty if no effect was played or its node is already gone; a copy still flying
    // goes back to the pool with the view.
    if (engine::Node* copy = vfxCopy_.get()) UiEffectPool::Return(*copy);
    vfxCopy_ = {};
    card_.Reset();
}

void CardLockBehaviour::DisableLockRoots() { ShowFaces(/*empty=*/true, /*locked=*/false, /*ready=*/false); }

void CardLockBehaviour::OnLock(CardEntity&, bool isReadyToUnlock) {
    ShowFaces(/*empty=*/false, !isReadyToUnlock, isReadyToUnlock);
}

// The lock shows a moment longer while it breaks, then the place stands open.
void CardLockBehaviour::OnLockRemoved(CardEntity&) {
    // Shows the plain lock even if the ready face was up, since that is the one that breaks.
    // DisableLockRoots swaps it for the open face 0.7 seconds later.
    ShowFaces(/*empty=*/false, /*locked=*/true, /*ready=*/false);
    const modules::general::SchedulerTarget self(this);
    if (auto scheduler = modules::general::Scheduler::Instance()) {
        scheduler->CallMethodWithDelay(
            self, modules::general::SchedulerAction(std::function<void()>([this] { DisableLockRoots(); })),
            kLockBreakSeconds, false);
    }
    // The pieces fly for 3 seconds, so they are still in the air for 2.3 seconds after the open
    // face appears. The copy is kept so that DestroyListeners can return it early.
    if (engine::Node* root = vfxRoot.get()) vfxCopy_ = lockDestroyed_.Play(*root, kLockPiecesSeconds, self);
    if (sounds_ != nullptr) sounds_->PlaySound("ui_screens_hangar_unlocked_cell_ability");
}

// Sets all three roots on every call, so no face is left over from the state before; each caller
// turns on exactly one.
void CardLockBehaviour::ShowFaces(bool empty, bool locked, bool ready) {
    SetActive(emptyRoot, empty);
    SetActive(lockRoot, locked);
    SetActive(unlockReadyRoot, ready);
}

// Needs the UI's tweens at construction, which is why RegisterCardLockScripts adds this type
// through AddWithUi and the others without it.
CardNextLevelBehaviour::CardNextLevelBehaviour(engine::ui::UiSystem& ui) : bounceTweenScale_(ui.tweens()) {}

void CardNextLevelBehaviour::Describe(engine::TypeBuilder<CardNextLevelBehaviour>& type) {
    type.Name("CardNextLevelBehaviour").Base<engine::Script>();
    type.Field("nextLevel", &CardNextLevelBehaviour::nextLevel)
        .Required()
        .Field("arrow", &CardNextLevelBehaviour::arrow)
        .Required()
        .Field("abilityActive", &CardNextLevelBehaviour::abilityActive)
        .Field("backScaleData", &CardNextLevelBehaviour::backScaleData);
}

void CardNextLevelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    card_ = Bound<CardEntity>(entity);
    meta_ = game.contexts.meta.get();
    shell_ = PopupShellOf(*card_);
    if (!shell_) return;
    shell_->AddShellLevelListener(engine::Handle<CardNextLevelBehaviour>(this));
    if (shell_->hasLevel()) OnLevel(*shell_, shell_->level().value);
}

// A pooled view bound again starts with no arrow, so that its next card bounces only for an arrow of its own.
void CardNextLevelBehaviour::DestroyListeners() {
    if (shell_ && shell_->hasShellLevelListener()) {
        shell_->RemoveShellLevelListener(engine::Handle<CardNextLevelBehaviour>(this));
    }
    shell_.Reset();
    card_.Reset();
    // Written directly and not through IsNeedNextValue, which would play a bounce on a view being
    // released.
    isNeedNextValue_ = false;
}

// The card's level now, without the perks' bonus, and the level the next upgrade would give it.
void CardNextLevelBehaviour::OnLevel(ShellEntity& shell, std::int32_t value) {
    if (!card_ || !card_->hasCard() || !shell.hasShell()) return;
    const CardType type = card_->card().type;
    const Shell& record = shell.shell().value;
    const auto found = std::ranges::find(record.abilities, type);
    // The card's place among the car's built-in abilities decides its level; -1 stands for a card
    // that is not among them.
    const int position = found == record.abilities.end() ? -1 : static_cast<int>(found - record.abilities.begin());
    const CardData* data = Data::Cards()->GetCardData(type);
    const int maxLevel = data ? data->MaxLevel() : 0;
    const int current = BuiltInCardLevel(value, position, maxLevel);
    const int next = BuiltInCardLevel(value + 1, position, maxLevel);
    // The level is written to the card entity, so whatever reads the card's level sees the value
    // without perks while this view is bound.
    card_->ReplaceLevel(current);
    if (auto* label = nextLevel.get()) label->SetText(std::to_string(next));
    const std::optional<int> price = ShellsUpgradeData::NextLevelPrice(record.rarityType, value);
    // The arrow needs a price for the next level, a card level that really changes, and enough
    // gears: a price of 300 is met by 300 gears but not by 299. An upgrade that leaves this card's
    // level alone shows no arrow even when it is affordable.
    IsNeedNextValue(price && next != current && meta_ != nullptr && Balance(meta_->gearsEntity()) >= *price);
    // Runs after IsNeedNextValue because it reads the flag set there. The text is filled in either
    // way and only its visibility follows the flag.
    if (auto* label = nextLevel.get()) label->node().SetActive(isNeedNextValue_);
    SetActive(arrow, isNeedNextValue_);
}

// An arrow that goes gives the card a bounce; one that comes plays nothing.
void CardNextLevelBehaviour::IsNeedNextValue(bool value) {
    // An unchanged answer ends here, so level events that keep the arrow hidden do not replay the
    // bounce. Only a step from true to false reaches it.
    if (value == isNeedNextValue_) return;
    isNeedNextValue_ = value;
    if (!value) bounceTweenScale_.RunBounceScale(node(), abilityActive, &backScaleData, /*isCompleteExistTween=*/true);
}

void RegisterCardLockScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<CardLockByShellBehaviour>(types);
    engine::AddScriptType<CardLockNumberBehaviour>(types);
    engine::AddScriptType<EmptySlotsCardLockBehaviour>(types);
    engine::AddScriptType<EmptyCardNextLevelBehaviour>(types);
    engine::AddScriptType<CardLockBehaviour>(types);
    AddWithUi<CardNextLevelBehaviour>(types, ui);
}

}  // namespace game

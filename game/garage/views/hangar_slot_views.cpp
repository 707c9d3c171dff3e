/*
 * Runs the garage's slot tiles, parked cars, driver, perk labels and car list as scripts bound to
 * ECS entities. A script's CreateListeners takes the entity, registers for changes and, where
 * there is something to show, paints the present state at once; later changes come back through
 * the On… callbacks. Some listen on the bound entity and unhook by hand in DestroyListeners;
 * others listen through a holder entity that hears of the whole context, so their callbacks first
 * compare the entity they are given. Taps mostly just set a flag such as isSelected, and the views
 * repaint from the listeners that flag fires.
 */
#include "game/garage/views/hangar_slot_views.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_state.h"
#include "engine/animation/clip_animation.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/ecs/group.h"
#include "engine/render/canvas.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tweens.h"
#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/optional_node.h"
#include "game/core/views/view.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/garage/shells_upgrade_data.h"
#include "game/data/perks/perk.h"
#include "game/data/perks/perks_data.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/garage/views/notification_badge_views.h"
#include "game/garage/views/view_placement.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/model/shop.h"
#include "game/model/stats.h"
#include "game/model/ui.h"
#include "game/progression/notifications/game_notification_service.h"
#include "game/storage/active_slot_saving_system.h"
#include "game/storage/shells_storage.h"
#include "game/tutorial/tutorial_step_buttons.h"
#include "game/types/car_vfx_type.h"
#include "game/types/game_state.h"
#include "game/types/saved_shop_car.h"
#include "game/types/slot.h"
#include "game/ui/button_behaviours.h"
#include "game/ui/card_and_car_pictures.h"
#include "game/ui/state_tweens.h"
#include "game/ui/ui_script_types.h"
#include "modules/framework/utilities/object_pool.h"

namespace game {
namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using modules::general::obsolete::ObjectPoolHelper;

// How long the sparkle of a free place and the glow of a car that fits again last, and how long the list takes to
// bring the first car past the places into view.
constexpr float kPlaceEffectSeconds = 1;
constexpr float kRedundantScrollSeconds = 0.35f;

// One more tap on the garage's car or driver: its counter, which the stats store, and the player's property that
// reports it.
void CountTap(StatsEntity* counter, AnalyticsService* analytics, const char* property) {
    // Without a counter entity nothing is reported either, so the player's property does not drift
    // from what the stats hold.
    if (!counter) return;
    // A counter that has no integer yet counts as 0, so the first tap stores 1; a stored 4 becomes
    // 5, and the same 5 goes out as text.
    const int count = (counter->hasInteger() ? counter->integer().value : 0) + 1;
    // The stats are updated before analytics is looked at, so taps are still counted when that
    // service is absent.
    counter->ReplaceInteger(count);
    if (analytics) analytics->CreateFirebaseUserProperty(property, std::to_string(count));
}

}  // namespace

// carDisappear may stay empty: OnAnyLaunched then lets the car fall back to its idle clip, and
// OnCarAnimationStart raises no dust.
void SlotCarLaunchedBehaviour::Describe(engine::TypeBuilder<SlotCarLaunchedBehaviour>& type) {
    type.Name("SlotCarLaunchedBehaviour").Base<engine::Script>();
    type.Field("jumpTransform", &SlotCarLaunchedBehaviour::jumpTransform)
        .Required()
        .Field("car", &SlotCarLaunchedBehaviour::car)
        .Required()
        .Field("character", &SlotCarLaunchedBehaviour::character)
        .Required()
        .Field("carJump", &SlotCarLaunchedBehaviour::carJump)
        .Field("carIdle", &SlotCarLaunchedBehaviour::carIdle)
        .Field("carDisappear", &SlotCarLaunchedBehaviour::carDisappear)
        .Field("wheelDustVfxRoot", &SlotCarLaunchedBehaviour::wheelDustVfxRoot)
        .Field("characterJump", &SlotCarLaunchedBehaviour::characterJump)
        .Field("characterIdle", &SlotCarLaunchedBehaviour::characterIdle)
        .Field("jumpStartEventName", &SlotCarLaunchedBehaviour::jumpStartEventName)
        .Field("jumpEndEventName", &SlotCarLaunchedBehaviour::jumpEndEventName)
        .Field("jumpTime", &SlotCarLaunchedBehaviour::jumpTime)
        .Field("delayBeforeStart", &SlotCarLaunchedBehaviour::delayBeforeStart);
}

// The script sits on a car, but a launch is an event of the slot, so it listens on the slot the
// car's slotHandler points to. The bound car must already have that component, as it is read
// without a test.
void SlotCarLaunchedBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    slot_ = Bound<CarEntity>(entity)->slotHandler().handler;
    if (slot_) slot_->AddSlotAnyLaunchedListener(engine::Handle<SlotCarLaunchedBehaviour>(this));
}

// The listener is removed only if the slot still carries the component, since the slot may have
// been stripped or torn down before this view. The reference is dropped last because the removal
// needs it.
void SlotCarLaunchedBehaviour::DestroyListeners() {
    if (slot_ && slot_->hasSlotAnyLaunchedListener()) {
        slot_->RemoveSlotAnyLaunchedListener(engine::Handle<SlotCarLaunchedBehaviour>(this));
    }
    slot_.Reset();
}

// Starts the launch but does not change the state: the clips begin here, and the move to the map
// is asked for in OnCharacterEvent when the driver's animation reports that he has landed.
void SlotCarLaunchedBehaviour::OnAnyLaunched(SlotEntity& entity) {
    if (&entity != slot_.get()) return;
    if (engine::ClipAnimation* animation = car.get()) {
        animation->Play(carJump, false);
        // With a disappear clip the queue ends on a clip that does not loop, and the start of that
        // clip is also the cue for the wheel dust. Without one the car loops its idle after the
        // jump.
        if (!carDisappear.empty()) {
            animation->Queue(carDisappear, false);
        } else {
            animation->Queue(carIdle, true);
        }
    }
    if (engine::SkeletonAnimation* driver = character.get()) driver->SetAnimation(0, characterJump, false);
    // Touches are blocked from the launch on, so the player cannot pick another slot while the
    // driver is in the air. This script sets the flag and does not clear it.
    contexts_->ui->isBlockUserTouch(true);
}

// The driver springs toward his seat on the jump's start and sits in it once landed; from then on the game waits a
// moment, with the car leaving, before it goes on to the map.
void SlotCarLaunchedBehaviour::OnCharacterEvent(const engine::AnimationEvent& event) {
    engine::SkeletonAnimation* driver = character.get();
    engine::Node* seat = jumpTransform.get();
    // Both the driver and his seat are needed for either event, so this is settled before the
    // event's name is looked at.
    if (!driver || !seat) return;
    engine::Node& body = driver->node();
    // Both event names are fields set on the view and have to match the names raised by the
    // driver's animation; an event with another name falls through both branches and does nothing.
    if (event.name == jumpStartEventName) {
        // The parent is remembered before the landing moves the driver under the seat, because
        // OnDisabled needs it to put him back. A driver with no parent leaves an empty handle,
        // which OnDisabled skips.
        characterParent_ = body.parent() ? body.parent()->handle() : engine::Handle<engine::Node>();
        if (SoundService* sounds = services_->soundService()) sounds->PlaySound("ui_screens_hangar_car_start");
        // The tween goes on after this call has returned, so its callbacks hold a handle to the
        // node and not the local reference.
        engine::Handle<engine::Node> moved = body.handle();
        // Only the world x is tweened, from where the driver stands to where the seat was when the
        // jump began. The setter reads the position afresh at each step and writes y and z back as
        // found, so whatever else moves him on those axes is kept.
        ui_.tweens()
            .To<float>(
                engine::Owner(body), [moved] { return moved->position().x; },
                [moved](float x) {
                    engine::Vec3 position = moved->position();
                    position.x = x;
                    moved->SetPosition(position);
                },
                seat->position().x, jumpTime)
            .SetTarget(&body);
    } else if (event.name == jumpEndEventName) {
        // The spring is stopped before he changes parent; a tween still running would go on
        // writing world x and pull him off the seat.
        ui_.tweens().Kill(&body);
        // He is moved without keeping his world place, then zeroed, so he lands exactly on the
        // seat whatever x the spring had reached. Scale 1 under the seat gives him his own size
        // again, because OnEnabled copied his scale to the seat.
        body.SetParent(seat, /*worldPositionStays=*/false);
        body.SetLocalPosition({0, 0, 0});
        body.SetLocalScale({1, 1, 1});
        // The order matters: this line sets the delayed state, and the next one fetches the entity
        // that holds it to attach the waiting time. The state is Map, taken up after
        // delayBeforeStart.
        contexts_->game->ReplaceDelayedState(GameState::Map);
        contexts_->game->delayedStateEntity()->ReplaceTimeRemaining(delayBeforeStart);
    }
}

// Raises the dust when the disappear clip starts, not when it is queued, so the jump plays out
// first. A dust node already held stops a second one until OnDisabled gives it back. The empty
// test comes first so that a clip without a name cannot match an unset field.
void SlotCarLaunchedBehaviour::OnCarAnimationStart(const engine::TrackEntry& entry) {
    if (carDisappear.empty() || entry.clip().name != carDisappear || wheelDust_) return;
    const auto& paths = AssetsPathVfx::Car();
    const auto path = paths.find(CarVfxType::HangarWheelDust);
    // A missing path or a prefab that does not load ends in a null dust node, and the car then
    // leaves without dust.
    const auto* prefab =
        path == paths.end() ? nullptr : engine::Resources::Current()->Load<engine::Template>("Prefabs/" + path->second);
    // The dust is cloned through the object pool, so it has to go back with ReturnToPool, which
    // OnDisabled does.
    engine::Node* dust = prefab ? ObjectPoolHelper::Clone(world(), *prefab, /*autocreatepool=*/true) : nullptr;
    if (!dust) return;
    dust->SetParent(wheelDustVfxRoot.get(), /*worldPositionStays=*/false);
    dust->SetLocalPosition({0, 0, 0});
    // The handle serves twice: it marks the dust as already shown and lets OnDisabled find the
    // node.
    wheelDust_ = dust->handle();
}

// Records the driver's local pose while he still sits as the rig placed him, before a launch can
// move him. OnDisabled writes this pose back, so the two must stay a pair.
void SlotCarLaunchedBehaviour::OnEnabled() {
    if (engine::SkeletonAnimation* driver = character.get()) {
        engine::Node& body = driver->node();
        characterPosition_ = body.localPosition();
        characterRotation_ = body.localRotation();
        characterScale_ = body.localScale();
        // The seat he lands in, beside him under the same parent, is where the rig sat him, at his size.
        if (engine::Node* seat = jumpTransform.get()) {
            seat->SetLocalPosition(characterPosition_);
            seat->SetLocalScale(characterScale_);
        }
        // The connection captures this script, so it must not outlive the enabled time; OnDisabled
        // cuts it and the next OnEnabled makes a new one.
        characterEvents_ = driver->state().event.Connect(
            [this](const engine::TrackEntry&, const engine::AnimationEvent& event) { OnCharacterEvent(event); });
    }
    if (engine::ClipAnimation* animation = car.get()) {
        carStarts_ =
            animation->started().Connect([this](const engine::TrackEntry& entry) { OnCarAnimationStart(entry); });
    }
}

// A car view that goes back to its pool comes out of it standing in the garage with its driver in his seat.
void SlotCarLaunchedBehaviour::OnDisabled() {
    // Both signals are cut before the driver is touched, so no late animation event can start
    // another spring while he is being put back.
    characterEvents_.Disconnect();
    carStarts_.Disconnect();
    // The handle gives null when no dust was raised or its node is already gone, and then there is
    // nothing to return.
    if (engine::Node* dust = wheelDust_.get()) ObjectPoolHelper::ReturnToPool(*dust);
    wheelDust_ = {};
    engine::SkeletonAnimation* driver = character.get();
    if (!driver) return;
    engine::Node& body = driver->node();
    // A view can be disabled in mid-jump; the spring has to stop before the pose is restored, or
    // it would write its own x over it.
    ui_.tweens().Kill(&body);
    // The remembered parent exists only if a jump began. It is restored before the pose, because
    // the saved position, rotation and scale are local to that parent.
    if (engine::Node* parent = characterParent_.get()) body.SetParent(parent, /*worldPositionStays=*/false);
    characterParent_ = {};
    body.SetLocalPosition(characterPosition_);
    body.SetLocalRotation(characterRotation_);
    body.SetLocalScale(characterScale_);
}

void SlotCarSelectedBehaviour::Describe(engine::TypeBuilder<SlotCarSelectedBehaviour>& type) {
    type.Name("SlotCarSelectedBehaviour").Base<engine::Script>();
    type.Field("car", &SlotCarSelectedBehaviour::car)
        .Required()
        .Field("choose", &SlotCarSelectedBehaviour::choose)
        .Field("idle", &SlotCarSelectedBehaviour::idle)
        .Field("buttonsRoot", &SlotCarSelectedBehaviour::buttonsRoot);
    // CarJump is reached by this name through the handler and not by a direct call, so the string
    // belongs to the script's interface.
    type.Handler("CarJump", &SlotCarSelectedBehaviour::CarJump);
}

// Selection belongs to the slot, while the script is bound to the car, so the slot is taken from
// the car's slotHandler and kept for the callbacks to compare with.
void SlotCarSelectedBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    slot_ = Bound<CarEntity>(entity)->slotHandler().handler;
    // Both listeners sit on a holder entity in the slot context and hear of slots other than this
    // car's. That is why the two callbacks test the entity before they call Show.
    SlotEntity& holder = holder_.Create(*game.contexts.slot);
    holder.AddSlotAnySelectedListener(engine::Handle<SlotCarSelectedBehaviour>(this));
    holder.AddSlotAnySelectedRemovedListener(engine::Handle<SlotCarSelectedBehaviour>(this));
    // The hidden state is set in full first, even for a selected car, so a view that was used
    // before starts from a known look. The selected branch then brings it back and starts its
    // clips.
    Show(false);
    if (slot_->isSelected()) Show(true);
}

void SlotCarSelectedBehaviour::OnAnySelected(SlotEntity& entity) {
    if (&entity == slot_.get()) Show(true);
}

void SlotCarSelectedBehaviour::OnAnySelectedRemoved(SlotEntity& entity) {
    if (&entity == slot_.get()) Show(false);
}

// A car not in the selected slot is hidden, its driver's rig made see-through with it, and cannot be tapped.
void SlotCarSelectedBehaviour::Show(bool selected) {
    // Without the car's animation the whole call is skipped, the buttons and the driver's tint
    // included.
    engine::ClipAnimation* animation = car.get();
    if (!animation) return;
    animation->node().SetActive(selected);
    // White leaves the rig's own colours as they are; all zeroes, alpha included, make it
    // invisible.
    const engine::Color tint = selected ? engine::Color{1, 1, 1, 1} : engine::Color{0, 0, 0, 0};
    // The tint goes to the skeletons found under the view's whole node, not just under the car's
    // animation node, so a driver placed beside the car is covered too.
    for (engine::SkeletonAnimation* skeleton : node().GetScriptsInChildren<engine::SkeletonAnimation>()) {
        skeleton->SetColor(tint);
    }
    SetActive(buttonsRoot, selected);
    if (!selected) return;
    // The car's node is active by now, so the clips start on a visible car. The hop plays once and
    // then idle loops; CarJump tells by that idle clip that the car is free for a tap.
    animation->Play(choose, false);
    animation->Queue(idle, true);
}

// A car in the middle of a hop, or on its way out, takes no tap.
void SlotCarSelectedBehaviour::CarJump() {
    engine::ClipAnimation* animation = car.get();
    // During the hop playing() reports the choose clip, so a quick second tap is dropped here,
    // before the sound and the counter. Two taps within one hop count as one.
    if (!animation || animation->playing() != idle) return;
    if (SoundService* sounds = services_->soundService()) sounds->PlaySound("ui_screens_hangar_car_jump");
    animation->Play(choose, false);
    animation->Queue(idle, true);
    CountTap(contexts_->stats->carJumpCountEntity(), services_->analyticsService(), "hangar_car_tap");
}

void SlotCharacterDanceBehaviour::Describe(engine::TypeBuilder<SlotCharacterDanceBehaviour>& type) {
    type.Name("SlotCharacterDanceBehaviour").Base<engine::Script>();
    type.Field("character", &SlotCharacterDanceBehaviour::character)
        .Required()
        .Field("characterIdle", &SlotCharacterDanceBehaviour::characterIdle)
        .Field("danceMoves", &SlotCharacterDanceBehaviour::danceMoves)
        .Field("delayMin", &SlotCharacterDanceBehaviour::delayMin)
        .Field("delayMax", &SlotCharacterDanceBehaviour::delayMax);
    type.Handler("DanceOnClick", &SlotCharacterDanceBehaviour::DanceOnClick);
}

void SlotCharacterDanceBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    contexts_ = &game.contexts;
    services_ = &game.services;
    slot_ = Bound<CarEntity>(entity)->slotHandler().handler;
    // The CharacterDance component works as a timer on the slot: Dance puts it there with a random
    // delay, and its removal is the event this script waits for.
    slot_->AddCharacterDanceRemovedListener(engine::Handle<SlotCharacterDanceBehaviour>(this));
}

void SlotCharacterDanceBehaviour::DestroyListeners() {
    // The slot may have lost the listener component already, so its presence is tested before
    // removal.
    if (slot_ && slot_->hasCharacterDanceRemovedListener()) {
        slot_->RemoveCharacterDanceRemovedListener(engine::Handle<SlotCharacterDanceBehaviour>(this));
    }
    slot_.Reset();
}

// A car gone for the map dances no more.
void SlotCharacterDanceBehaviour::Dance(SlotEntity& slot) {
    engine::SkeletonAnimation* driver = character.get();
    // Returning here also skips setting a new delay, so the cycle of dances stops by itself once
    // the slot is launched. The empty test is needed too: there would be no valid index to draw.
    if (!driver || slot.isLaunched() || danceMoves.empty()) return;
    // The list's size is the exclusive upper end of the draw: with three moves Range(0, 3) has to
    // give 0, 1 or 2. The same move may come twice in a row.
    driver->SetAnimation(0, danceMoves[static_cast<std::size_t>(random_.Range(0, static_cast<int>(danceMoves.size())))],
                         false);
    // Idle is queued behind the dance on the same track and loops, which is also how DanceOnClick
    // later sees that the driver is free.
    driver->AddAnimation(0, characterIdle, true);
    // The next delay lies between delayMin and delayMax, both included. It is replaced after a
    // tapped dance as well, so a tap restarts the wait instead of adding a second dance on top.
    slot.ReplaceCharacterDance(random_.RangeInclusive(delayMin, delayMax));
}

// A driver in the middle of a dance takes no tap.
void SlotCharacterDanceBehaviour::DanceOnClick() {
    engine::SkeletonAnimation* driver = character.get();
    if (!driver || !slot_) return;
    // An empty track gives a null entry, which is treated like a busy driver: no dance and no
    // count.
    const std::shared_ptr<engine::TrackEntry>& playing = driver->state().current(0);
    if (!playing || playing->clip().name != characterIdle) return;
    Dance(*slot_);
    CountTap(contexts_->stats->characterDanceCountEntity(), services_->analyticsService(), "hangar_pers_tap");
}

void SlotSelectButtonBehaviour::Describe(engine::TypeBuilder<SlotSelectButtonBehaviour>& type) {
    type.Name("SlotSelectButtonBehaviour").Base<engine::Script>();
    type.Handler("SelectSlot", &SlotSelectButtonBehaviour::SelectSlot);
}

// This script sits on the slot's own tile, so the bound entity is the slot itself and no
// slotHandler is followed.
void SlotSelectButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    slot_ = Bound<SlotEntity>(entity);
    game_ = game.contexts.game.get();
    services_ = &game.services;
}

// A player who switches cars before the change-car tutorial came has learnt it: the tutorial is marked done.
void SlotSelectButtonBehaviour::SelectSlot() {
    // A slot that fails CanBeRacedWith is left alone: it is not selected, and neither analytics
    // nor the tutorial hears of the tap.
    if (!slot_ || !CanBeRacedWith(*slot_)) return;
    // Only the flag is set here. The tile, the car and its panel change through their own
    // selection listeners, so none of them has to be known to this button.
    slot_->isSelected(true);
    AnalyticsService* analytics = services_->analyticsService();
    // While a tutorial is running the tap is one of its steps and is reported as such; the early
    // return keeps it from also being marked as learnt ahead.
    if (game_->tutorialEntity() != nullptr) {
        if (analytics) analytics->CreateTutorialFirebaseEvent("click_two");
        return;
    }
    LearnTutorialAhead(*services_, TutorialType::CarChangeSlot);
}

void SlotSelectedBehaviour::Describe(engine::TypeBuilder<SlotSelectedBehaviour>& type) {
    type.Name("SlotSelectedBehaviour").Base<engine::Script>();
    type.Field("icon", &SlotSelectedBehaviour::icon).Required().Field("back", &SlotSelectedBehaviour::back).Required();
}

// The present selection is painted at once, because the listeners report only later changes.
void SlotSelectedBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    slot_ = Bound<SlotEntity>(entity);
    SlotEntity& holder = holder_.Create(*game.contexts.slot);
    holder.AddSlotAnySelectedListener(engine::Handle<SlotSelectedBehaviour>(this));
    holder.AddSlotAnySelectedRemovedListener(engine::Handle<SlotSelectedBehaviour>(this));
    Show(slot_->isSelected());
}

// A slot tile that goes takes its slot with it.
void SlotSelectedBehaviour::DestroyListeners() {
    // The holder goes before the slot is marked, so this tile no longer listens when the slot's
    // own removal begins.
    holder_.Destroy();
    // The slot may have been destroyed from elsewhere already, so it is marked only while still
    // enabled. Setting the flag asks for its removal; the entity is not taken apart in this call.
    if (slot_ && slot_->entityEnabled()) slot_->isDestroyed(true);
    slot_.Reset();
}

void SlotSelectedBehaviour::OnAnySelected(SlotEntity& entity) {
    if (&entity == slot_.get()) Show(true);
}

void SlotSelectedBehaviour::OnAnySelectedRemoved(SlotEntity& entity) {
    if (&entity == slot_.get()) Show(false);
}

void SlotSelectedBehaviour::Show(bool selected) {
    // The look is chosen by the slot's type, not by its car. A type without data leaves the tile
    // as it was.
    const SlotData* look = Data::Slots()->GetSlotData(slot_->slot().type);
    if (!look) return;
    if (auto* image = icon.get()) image->SetSprite(selected ? look->selectedSprite : look->selectedRemovedSprite);
    if (auto* image = back.get()) image->SetColor(selected ? look->selectedColor : look->selectedRemovedColor);
}

void SlotEmptyBehaviour::Describe(engine::TypeBuilder<SlotEmptyBehaviour>& type) {
    type.Name("SlotEmptyBehaviour").Base<engine::Script>();
    type.Field("root", &SlotEmptyBehaviour::root)
        .Required()
        .Field("emptyRoot", &SlotEmptyBehaviour::emptyRoot)
        .Required();
}

void SlotEmptyBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    slot_ = Bound<SlotEntity>(entity);
    // A slot's car can be set or taken away while its tile stands, so the tile listens for the
    // slot component and does not read it just once.
    holder_.Create(*game.contexts.slot).AddAnySlotListener(engine::Handle<SlotEmptyBehaviour>(this));
    const SlotComponent& slot = slot_->slot();
    // The present component is passed through the same callback as a later change, so the first
    // paint and the updates cannot differ. The slot must have its component by now.
    OnAnySlot(*slot_, slot.index, slot.type, slot.slot);
}

void SlotEmptyBehaviour::OnAnySlot(SlotEntity& entity, std::int32_t, SlotType, std::shared_ptr<Slot> slot) {
    if (&entity != slot_.get()) return;
    // A null slot pointer means a place without a car. The two roots get opposite values, so one
    // of them is shown at a time, and taps follow the same test.
    SetActive(root, slot != nullptr);
    SetActive(emptyRoot, slot == nullptr);
    TakeTaps(slot != nullptr);
}

// A tile without a car takes no tap, so it neither gives under the finger nor clicks; it keeps its look, untinted.
void SlotEmptyBehaviour::TakeTaps(bool takes) {
    if (auto* button = node().GetScript<engine::ui::Button>()) {
        // The tint is switched before the button's interactable state, so a button going dead has
        // already stopped tinting and keeps its colours.
        button->SetColorTint(takes);
        button->SetInteractable(takes);
    }
    // The press and sound scripts react on their own, so switching the button off would not
    // silence them. Either may be missing from the tile.
    if (auto* press = node().GetScript<ButtonScaleBehaviour>()) press->SetEnabled(takes);
    if (auto* sound = node().GetScript<ButtonSoundBehaviour>()) sound->SetEnabled(takes);
}

void SlotIndexBehaviour::Describe(engine::TypeBuilder<SlotIndexBehaviour>& type) {
    type.Name("SlotIndexBehaviour").Base<engine::Script>();
    type.Field("indexes", &SlotIndexBehaviour::indexes);
}

// Takes the same path as SlotEmptyBehaviour: listen through a holder, then feed the present
// component through the callback for the first paint.
void SlotIndexBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    slot_ = Bound<SlotEntity>(entity);
    holder_.Create(*game.contexts.slot).AddAnySlotListener(engine::Handle<SlotIndexBehaviour>(this));
    const SlotComponent& slot = slot_->slot();
    OnAnySlot(*slot_, slot.index, slot.type, slot.slot);
}

void SlotIndexBehaviour::OnAnySlot(SlotEntity& entity, std::int32_t index, SlotType, std::shared_ptr<Slot>) {
    if (&entity != slot_.get()) return;
    for (const auto& label : indexes) {
        // Slots are numbered from 0 in the data and from 1 on screen, so index 0 reads "1" and
        // index 3 reads "4". The tile can repeat its number, and the labels in the list get the
        // same text.
        if (auto* text = label.get()) text->SetText(std::to_string(index + 1));
    }
}

void SlotShellSelectedBehaviour::Describe(engine::TypeBuilder<SlotShellSelectedBehaviour>& type) {
    type.Name("SlotShellSelectedBehaviour").Base<engine::Script>();
    type.Field("canvasGroup", &SlotShellSelectedBehaviour::canvasGroup).Required();
}

// The panel is bound to a car, yet it follows the selection of the slot that holds the car, read
// from slotHandler.
void SlotShellSelectedBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    game_ = game.contexts.game.get();
    slot_ = Bound<ShellEntity>(entity)->slotHandler().handler;
    SlotEntity& holder = holder_.Create(*game.contexts.slot);
    holder.AddSlotAnySelectedListener(engine::Handle<SlotShellSelectedBehaviour>(this));
    holder.AddSlotAnySelectedRemovedListener(engine::Handle<SlotShellSelectedBehaviour>(this));
    Show(slot_->isSelected());
}

void SlotShellSelectedBehaviour::OnAnySelected(SlotEntity& entity) {
    if (&entity == slot_.get()) Show(true);
}

void SlotShellSelectedBehaviour::OnAnySelectedRemoved(SlotEntity& entity) {
    if (&entity == slot_.get()) Show(false);
}

// A car chosen while its panel is on show comes in as the panel did: from its place on the garage's front to the
// present state's.
void SlotShellSelectedBehaviour::Show(bool selected) {
    if (auto* group = canvasGroup.get()) {
        group->SetAlpha(selected ? 1.0f : 0.0f);
        // Ray blocking goes with the alpha, because a group faded to zero could otherwise still
        // catch taps meant for the panel now on show.
        group->SetBlocksRaycasts(selected);
    }
    // The node is switched on before the tweens below are asked for, so they run on an active
    // node.
    node().SetActive(selected);
    auto* tweens = node().GetScript<StateDependentTweenBehaviour>();
    if (!selected || !tweens) return;
    // The order of the two calls makes the entrance: the first puts the panel at its HangarMain
    // place as the default, the second moves it from there to the present state. Swapped, the
    // panel would end at the HangarMain place.
    tweens->TweenByState(GameState::HangarMain, /*isDefault=*/true);
    // With no game state set yet the panel stays at its HangarMain place.
    if (game_ && game_->hasGameState()) tweens->TweenByState(game_->gameState().state, /*isDefault=*/false);
}

void SlotAlertNewBehaviour::Describe(engine::TypeBuilder<SlotAlertNewBehaviour>& type) {
    type.Name("SlotAlertNewBehaviour").Base<engine::Script>();
    type.Field("newAlert", &SlotAlertNewBehaviour::newAlert)
        .Required()
        .Field("upgradeAlert", &SlotAlertNewBehaviour::upgradeAlert)
        .Required();
}

// Only this slot matters here, so the listeners go on the slot itself and no holder or comparison
// is needed. In return they must be taken off by hand in DestroyListeners.
void SlotAlertNewBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    services_ = &game.services;
    slot_ = Bound<SlotEntity>(entity);
    slot_->AddSlotNewListener(engine::Handle<SlotAlertNewBehaviour>(this));
    slot_->AddSlotNewRemovedListener(engine::Handle<SlotAlertNewBehaviour>(this));
    Show(slot_->isNew());
}

void SlotAlertNewBehaviour::DestroyListeners() {
    const engine::Handle<SlotAlertNewBehaviour> self(this);
    if (slot_ && slot_->hasSlotNewListener()) slot_->RemoveSlotNewListener(self);
    // The two listeners are separate components and are tested apart, since one may be gone while
    // the other remains.
    if (slot_ && slot_->hasSlotNewRemovedListener()) slot_->RemoveSlotNewRemovedListener(self);
    slot_.Reset();
}

void SlotAlertNewBehaviour::OnNewRemoved(SlotEntity& entity) {
    // The badge is hidden before the checks below, so the tile is right even when there is nothing
    // to store.
    Show(false);
    PrefsService* prefs = services_->prefsService();
    // A slot without a car has no shell whose flag could be saved, and without the prefs service
    // there is nowhere to save it; in both cases no recount is asked for.
    if (!prefs || !entity.hasSlot() || !entity.slot().slot) return;
    // The flag is written before the recount is requested, so a count that reads the stored cars
    // finds this one no longer new.
    ShellsStorage::Player(*prefs).SetIsNew(entity.slot().slot->shell, false);
    RequestBadgeRecounts(*services_, {GameNotificationType::NewInHangar});
}

void SlotAlertNewBehaviour::Show(bool isNew) {
    // The two alerts take turns: the upgrade one gives way as long as the car is new, so they are
    // not shown together.
    SetActive(newAlert, isNew);
    SetActive(upgradeAlert, !isNew);
}

void ShellNewNotificationBehaviour::Describe(engine::TypeBuilder<ShellNewNotificationBehaviour>& type) {
    type.Name("ShellNewNotificationBehaviour").Base<engine::Script>();
    type.Field("newAlert", &ShellNewNotificationBehaviour::newAlert).Required();
    type.Handler("RemoveNewNotification", &ShellNewNotificationBehaviour::RemoveNewNotification);
}

void ShellNewNotificationBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    services_ = &game.services;
    shell_ = Bound<ShellEntity>(entity);
    shell_->AddShellNewListener(engine::Handle<ShellNewNotificationBehaviour>(this));
    shell_->AddShellNewRemovedListener(engine::Handle<ShellNewNotificationBehaviour>(this));
    // Paints the present flag at once; afterwards the two listeners keep the badge in step with
    // it.
    SetActive(shell_->isNew());
}

void ShellNewNotificationBehaviour::DestroyListeners() {
    const engine::Handle<ShellNewNotificationBehaviour> self(this);
    if (shell_ && shell_->hasShellNewListener()) shell_->RemoveShellNewListener(self);
    if (shell_ && shell_->hasShellNewRemovedListener()) shell_->RemoveShellNewRemovedListener(self);
    shell_.Reset();
}

// The namespace has to be spelled out: inside the class the plain name finds this one-argument
// member first, and the two-argument call would not compile.
void ShellNewNotificationBehaviour::SetActive(bool shown) { game::SetActive(newAlert, shown); }

void ShellNewNotificationBehaviour::RemoveNewNotification() {
    // A car that is no longer new returns here, so repeated taps cost no further write to storage
    // and no further recount.
    if (!shell_ || !shell_->isNew()) return;
    // Clearing the flag on the entity fires this script's own removed listener, which is why the
    // badge is not hidden by hand here.
    shell_->isNew(false);
    PrefsService* prefs = services_->prefsService();
    if (prefs && shell_->hasShell()) ShellsStorage::Player(*prefs).SetIsNew(shell_->shell().value, false);
    // Two badges are recounted here, against one in SlotAlertNewBehaviour, so the list's count of
    // new cars is refreshed along with the garage's own.
    RequestBadgeRecounts(*services_, {GameNotificationType::NewCars, GameNotificationType::NewInHangar});
}

void SlotsLayoutBehaviour::Describe(engine::TypeBuilder<SlotsLayoutBehaviour>& type) {
    type.Name("SlotsLayoutBehaviour").Base<engine::Script>();
    type.Field("root", &SlotsLayoutBehaviour::root).Required();
}

// Works in two halves that the other layout scripts repeat: the listener catches slots that are
// set from now on, and PlaceExisting places those that already have a view. Without the second
// half, tiles made before this layout would stay outside it.
void SlotsLayoutBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    holder_.Create(*game.contexts.slot).AddAnySlotListener(engine::Handle<SlotsLayoutBehaviour>(this));
    PlaceExisting(*game.contexts.slot, Matcher::AllOf({SlotMatcher::Slot(), SlotMatcher::View()}),
                  [this](SlotEntity& slot) { PlaceView(slot, root); });
}

void SlotsLayoutBehaviour::OnAnySlot(SlotEntity& entity, std::int32_t, SlotType, std::shared_ptr<Slot>) {
    // No comparison is made, because this root gathers the tiles of all slots.
    PlaceView(entity, root);
}

void SlotShellsLayoutBehaviour::Describe(engine::TypeBuilder<SlotShellsLayoutBehaviour>& type) {
    type.Name("SlotShellsLayoutBehaviour").Base<engine::Script>();
    type.Field("root", &SlotShellsLayoutBehaviour::root).Required();
}

void SlotShellsLayoutBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    holder_.Create(*game.contexts.shell).AddShellAnyShellListener(engine::Handle<SlotShellsLayoutBehaviour>(this));
    // SlotHandler is what parts a slot's car panel from a car in the scrolling list; both are
    // shell entities in the same context.
    PlaceExisting(*game.contexts.shell, Matcher::AllOf({ShellMatcher::View(), ShellMatcher::SlotHandler()}),
                  [this](ShellEntity& shell) { PlaceView(shell, root); });
}

void SlotShellsLayoutBehaviour::OnAnyShell(ShellEntity& entity, Shell) {
    // The same rule as in the matcher above, for cars that are set later; a car without a slot is
    // left to ShellsScrollViewBehaviour.
    if (entity.hasSlotHandler()) PlaceView(entity, root);
}

void SlotCardsLayoutBehaviour::Describe(engine::TypeBuilder<SlotCardsLayoutBehaviour>& type) {
    type.Name("SlotCardsLayoutBehaviour").Base<engine::Script>();
    type.Field("root", &SlotCardsLayoutBehaviour::root).Required();
}

void SlotCardsLayoutBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    shell_ = Bound<ShellEntity>(entity);
    holder_.Create(*game.contexts.card).AddCardAnySlotHandlerListener(engine::Handle<SlotCardsLayoutBehaviour>(this));
    // Existing cards go through the callback and not straight to PlaceView, so they pass the same
    // ownership test as cards that arrive later.
    PlaceExisting(*game.contexts.card, Matcher::AllOf({CardMatcher::View(), CardMatcher::SlotHandler()}),
                  [this](CardEntity& card) { OnAnySlotHandler(card, card.slotHandler().handler); });
}

void SlotCardsLayoutBehaviour::OnAnySlotHandler(CardEntity& entity, Ref<SlotEntity> handler) {
    // The root belongs to one car, so it takes just the cards whose slot is the one holding that
    // car. A car not in a slot takes none.
    if (shell_ && shell_->hasSlotHandler() && handler == shell_->slotHandler().handler) PlaceView(entity, root);
}

void ShellCardsLayoutBehaviour::Describe(engine::TypeBuilder<ShellCardsLayoutBehaviour>& type) {
    type.Name("ShellCardsLayoutBehaviour").Base<engine::Script>();
    type.Field("root", &ShellCardsLayoutBehaviour::root).Required();
}

void ShellCardsLayoutBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    shell_ = Bound<ShellEntity>(entity);
    holder_.Create(*game.contexts.card).AddCardAnyShellHandlerListener(engine::Handle<ShellCardsLayoutBehaviour>(this));
    PlaceExisting(*game.contexts.card, Matcher::AllOf({CardMatcher::View(), CardMatcher::ShellHandler()}),
                  [this](CardEntity& card) { OnAnyShellHandler(card, card.shellHandler().handler); });
}

void ShellCardsLayoutBehaviour::OnAnyShellHandler(CardEntity& entity, Ref<ShellEntity> handler) {
    // A card that also has a uiHandler is left out, even when its shell matches, so it is not
    // pulled into this root.
    if (handler == shell_ && !entity.hasUiHandler()) PlaceView(entity, root);
}

void SlotShellPerksLayoutBehaviour::Describe(engine::TypeBuilder<SlotShellPerksLayoutBehaviour>& type) {
    type.Name("SlotShellPerksLayoutBehaviour").Base<engine::Script>();
    type.Field("root", &SlotShellPerksLayoutBehaviour::root).Required();
}

// The bound car is kept so that the callback can compare it with a perk's shellHandler; perks of
// other cars pass through the same listener.
void SlotShellPerksLayoutBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    shell_ = Bound<ShellEntity>(entity);
    holder_.Create(*game.contexts.perk)
        .AddPerkAnyShellHandlerListener(engine::Handle<SlotShellPerksLayoutBehaviour>(this));
    PlaceExisting(*game.contexts.perk, Matcher::AllOf({PerkMatcher::View(), PerkMatcher::ShellHandler()}),
                  [this](PerkEntity& perk) { OnAnyShellHandler(perk, perk.shellHandler().handler); });
}

void SlotShellPerksLayoutBehaviour::OnAnyShellHandler(PerkEntity& entity, Ref<ShellEntity> handler) {
    if (handler == shell_) PlaceView(entity, root);
}

void PerkStarBehaviour::Describe(engine::TypeBuilder<PerkStarBehaviour>& type) {
    type.Name("PerkStarBehaviour").Base<engine::Script>();
    type.Field("star", &PerkStarBehaviour::star)
        .Required()
        .Field("targetScale", &PerkStarBehaviour::targetScale)
        .Field("duration", &PerkStarBehaviour::duration);
}

void PerkStarBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    perk_ = Bound<PerkEntity>(entity);
    // A slot's perk belongs to its shell; a shell popup's perk to the shell the popup shows.
    shell_ =
        perk_->hasShellHandler() ? perk_->shellHandler().handler : perk_->uiHandler().handler->shellHandler().handler;
    // The listener goes on the shell, not the perk, because it is the car's level that turns the
    // star on.
    shell_->AddShellLevelListener(engine::Handle<PerkStarBehaviour>(this));
    // A first paint through OnLevel means that binding to a car standing exactly at the unlock
    // level also plays the growth.
    if (shell_->hasLevel()) OnLevel(*shell_, shell_->level().value);
}

void PerkStarBehaviour::DestroyListeners() {
    if (shell_ && shell_->hasShellLevelListener()) {
        shell_->RemoveShellLevelListener(engine::Handle<PerkStarBehaviour>(this));
    }
    shell_.Reset();
    perk_.Reset();
}

// The listener's value is left unnamed: the level is read from the shell's record, so the record
// has to be up to date by the time the level change is announced.
void PerkStarBehaviour::OnLevel(ShellEntity& shell, std::int32_t) {
    engine::ui::Image* image = star.get();
    if (!image || !perk_ || !perk_->hasPerk() || !shell.hasShell()) return;
    const IPerk& perk = *perk_->perk().perk;
    const int level = shell.shell().value.level;
    const int unlock = perk.unlockLevel();
    // Take a perk unlocked at level 5: at 4 the star is hidden, at 5 it is shown and grows in, at
    // 6 it is shown with no growth.
    image->node().SetActive(level >= unlock);
    const PerksData& looks = *Data::Perks();
    // Below the unlock level the star gets the inactive look; from there on it takes the look of
    // the rarity that unlocks the perk.
    const PerkData* shown = level < unlock ? looks.inactivePerkData : looks.GetPerkData(perk.unlockRarity());
    if (shown) image->SetSprite(shown->star);
    if (level != unlock) return;
    engine::Node& grown = image->node();
    // The star is shrunk to nothing first so that the tween has a visible way to go up to
    // targetScale.
    grown.SetLocalScale({0, 0, 0});
    engine::ui::Scale(ui_.tweens(), grown, targetScale, duration);
}

// Serves perks shown in a popup: the car is reached through the perk's uiHandler and that entity's
// shellHandler, and both must be set before binding.
void PerkLabelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    perk_ = Bound<PerkEntity>(entity);
    shell_ = perk_->uiHandler().handler->shellHandler().handler;
    MetaEntity* gears = game.contexts.meta->gearsEntity();
    // The gears entity may not exist; the reference then stays empty and Balance is given a null
    // pointer.
    gears_ = gears ? Ref<MetaEntity>(gears) : Ref<MetaEntity>();
    perk_->AddPerkListener(engine::Handle<PerkLabelBehaviour>(this));
    // Perk and car level have listeners but the gears do not, so a change in gears alone does not
    // recolour the label; the next perk or level change does.
    shell_->AddShellLevelListener(engine::Handle<PerkLabelBehaviour>(this));
    if (perk_->hasPerk()) OnPerk(*perk_, perk_->perk().type, perk_->perk().perk);
}

void PerkLabelBehaviour::DestroyListeners() {
    if (perk_ && perk_->hasPerkListener()) perk_->RemovePerkListener(engine::Handle<PerkLabelBehaviour>(this));
    if (shell_ && shell_->hasShellLevelListener()) {
        shell_->RemoveShellLevelListener(engine::Handle<PerkLabelBehaviour>(this));
    }
    perk_.Reset();
    shell_.Reset();
    gears_.Reset();
}

void PerkLabelBehaviour::OnPerk(PerkEntity&, PerkType, const IPerk* perk) {
    // The words depend on the perk alone and are set here; the colour also depends on the car, so
    // it is left to Show and waits until the car has a level.
    if (engine::ui::Text* shown = label.get(); shown && perk) shown->SetText(Words(*perk));
    if (shell_ && shell_->hasLevel()) Show(shell_->level().value);
}

void PerkLabelBehaviour::OnLevel(ShellEntity&, std::int32_t value) { Show(value); }

// The perk comes next when the car's next level turns it on and the gears for that level are at hand; a car at its
// top level has no next.
void PerkLabelBehaviour::Show(int level) {
    engine::ui::Text* shown = label.get();
    if (!shown || !perk_ || !perk_->hasPerk() || !perk_->perk().perk || !shell_ || !shell_->hasShell()) return;
    const IPerk& perk = *perk_->perk().perk;
    const Shell& car = shell_->shell().value;
    // The price comes back empty when there is no next level. The test for Next asks for a price
    // first, so an empty one is not read.
    const std::optional<int> price = ShellsUpgradeData::NextLevelPrice(car.rarityType, level);
    const std::int64_t gears = Balance(gears_.get());
    // The tests run in order. For a perk at level 6 and a price of 200: a car at level 6 gives On;
    // at level 5 with 250 gears it gives Next; at level 5 with 150 gears, or at level 4 with any
    // sum, it gives Later.
    const Nearness nearness = car.level >= perk.unlockLevel()                                   ? Nearness::On
                              : perk.unlockLevel() == car.level + 1 && price && gears >= *price ? Nearness::Next
                                                                                                : Nearness::Later;
    shown->SetColor(ColourOf(nearness));
}

void PerkDescriptionBehaviour::Describe(engine::TypeBuilder<PerkDescriptionBehaviour>& type) {
    type.Name("PerkDescriptionBehaviour").Base<engine::Script>();
    type.Field("label", &PerkDescriptionBehaviour::label).Required();
}

std::string PerkDescriptionBehaviour::Words(const IPerk& perk) const { return perk.description(); }

engine::Color PerkDescriptionBehaviour::ColourOf(Nearness nearness) const {
    const PerksData& looks = *Data::Perks();
    // Later has no case of its own and takes the default, the inactive colour.
    switch (nearness) {
        case Nearness::On: return looks.activeDescriptionColor;
        case Nearness::Next: return looks.readyToUnlockDescriptionColor;
        default: return looks.inactiveDescriptionColor;
    }
}

void PerkUnlockLevelBehaviour::Describe(engine::TypeBuilder<PerkUnlockLevelBehaviour>& type) {
    type.Name("PerkUnlockLevelBehaviour").Base<engine::Script>();
    type.Field("label", &PerkUnlockLevelBehaviour::label).Required();
}

std::string PerkUnlockLevelBehaviour::Words(const IPerk& perk) const {
    return fmt::format("lvl {}", perk.unlockLevel());
}

// Once on, the level needs no pointing out.
engine::Color PerkUnlockLevelBehaviour::ColourOf(Nearness nearness) const {
    const PerksData& looks = *Data::Perks();
    return nearness == Nearness::Next ? looks.readyToUnlockDescriptionColor : looks.inactiveDescriptionColor;
}

Ref<ShellEntity> ShellRecordBehaviour::ShellOf(engine::ecs::Entity& entity) { return Bound<ShellEntity>(entity); }

// Shared path for views that paint from a car's whole record: find the car, listen for records,
// then call Show with the present one. What is painted is decided by the script's own Show.
void ShellRecordBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    shell_ = ShellOf(entity);
    // The holder hears records being set on other cars too; OnAnyShell lets through only the bound
    // one.
    holder_.Create(*game.contexts.shell).AddShellAnyShellListener(engine::Handle<ShellRecordBehaviour>(this));
    // ShellOf may give no car, and a car may have no record yet. In either case nothing is painted
    // until a record arrives for it.
    if (shell_ && shell_->hasShell()) Show(shell_->shell().value);
}

void ShellRecordBehaviour::OnAnyShell(ShellEntity& entity, Shell value) {
    if (&entity == shell_.get()) Show(value);
}

void ShellPreviewImageBehaviour::Describe(engine::TypeBuilder<ShellPreviewImageBehaviour>& type) {
    type.Name("ShellPreviewImageBehaviour").Base<engine::Script>();
    type.Field("image", &ShellPreviewImageBehaviour::image).Required();
}

void ShellPreviewImageBehaviour::Show(const Shell& shell) {
    // The picture depends on the car's type alone. A type without data keeps the sprite already
    // there, a rule the name, icon and description views share.
    const CarData* car = Data::Cars()->GetCarData(shell.carType);
    if (auto* shown = image.get(); shown && car) shown->SetSprite(car->Visual.previewImage);
}

void ShellIconBehaviour::Describe(engine::TypeBuilder<ShellIconBehaviour>& type) {
    type.Name("ShellIconBehaviour").Base<engine::Script>();
    type.Field("icon", &ShellIconBehaviour::icon).Required();
}

void ShellIconBehaviour::Show(const Shell& shell) {
    const CarData* car = Data::Cars()->GetCarData(shell.carType);
    if (auto* shown = icon.get(); shown && car) shown->SetSprite(car->Visual.icon);
}

void ShellNameBehaviour::Describe(engine::TypeBuilder<ShellNameBehaviour>& type) {
    type.Name("ShellNameBehaviour").Base<engine::Script>();
    type.Field("shellName", &ShellNameBehaviour::shellName).Required();
}

void ShellNameBehaviour::Show(const Shell& shell) {
    const CarData* car = Data::Cars()->GetCarData(shell.carType);
    if (auto* label = shellName.get(); label && car) label->SetText(car->name);
}

void ShellOfferNameBehaviour::Describe(engine::TypeBuilder<ShellOfferNameBehaviour>& type) {
    type.Name("ShellOfferNameBehaviour").Base<ShellNameBehaviour>();
}

void ShellOfferNameBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // Both fields must be set before the base CreateListeners runs, because that call may paint at
    // once, and Show reads the prefs and the offer to choose the wording.
    prefs_ = game.services.prefsService();
    offer_ = Bound<ShellEntity>(entity);
    ShellNameBehaviour::CreateListeners(entity, game);
}

void ShellOfferNameBehaviour::DestroyListeners() {
    offer_.Reset();
    ShellNameBehaviour::DestroyListeners();
}

// A bought offer is one of the player's cars now, and its cell says so with its mark: it keeps the car's own name.
void ShellOfferNameBehaviour::Show(const Shell& shell) {
    const CarData* car = Data::Cars()->GetCarData(shell.carType);
    engine::ui::Text* label = shellName.get();
    if (!label || !car) return;
    // Ownership is judged by car type alone: a stored car of another rarity or level counts as the
    // same car. Without the prefs service nothing counts as owned.
    const bool owned = prefs_ && ShellsStorage::Player(*prefs_).AnyOwned(
                                     [&shell](const Shell& mine) { return mine.carType == shell.carType; });
    // For a car named "Comet" the offer reads "Another Comet" if one is owned and the offer is
    // still open. Buying it makes the car owned too, so without the IsBought test the cell would
    // change to "Another Comet" on purchase.
    label->SetText(owned && !IsBought() ? "Another " + car->name : car->name);
}

bool ShellOfferNameBehaviour::IsBought() const {
    // The answer lies three steps away: the offer's shop card, that card's saved car, and its
    // bought flag. A missing link at any step counts as not bought.
    const ShopEntity* cell = offer_ && offer_->hasShopCardHandler() ? offer_->shopCardHandler().handler.get() : nullptr;
    return cell && cell->hasShopCarData() && cell->shopCarData().value && cell->shopCarData().value->isBought;
}

void ShellDescriptionBehaviour::Describe(engine::TypeBuilder<ShellDescriptionBehaviour>& type) {
    type.Name("ShellDescriptionBehaviour").Base<engine::Script>();
    type.Field("label", &ShellDescriptionBehaviour::label).Required();
}

void ShellDescriptionBehaviour::Show(const Shell& shell) {
    const CarData* car = Data::Cars()->GetCarData(shell.carType);
    if (auto* text = label.get(); text && car) text->SetText(car->description);
}

void ShellClassBehaviour::Describe(engine::TypeBuilder<ShellClassBehaviour>& type) {
    type.Name("ShellClassBehaviour").Base<engine::Script>();
    type.Field("icon", &ShellClassBehaviour::icon).Required();
}

void ShellClassBehaviour::Show(const Shell& shell) {
    const CarData* car = Data::Cars()->GetCarData(shell.carType);
    // The class is found in two steps, car type to car data and class type to class data. If
    // either has no entry the icon is left alone.
    const CarClassData* carClass = car ? Data::Cars()->GetCarClassData(car->classType) : nullptr;
    if (auto* shown = icon.get(); shown && carClass) shown->SetSprite(carClass->icon);
}

void ShellRarityBehaviour::Describe(engine::TypeBuilder<ShellRarityBehaviour>& type) {
    type.Name("ShellRarityBehaviour").Base<engine::Script>();
    type.Field("label", &ShellRarityBehaviour::label).Required();
}

void ShellRarityBehaviour::Show(const Shell& shell) {
    const RarityData* rarity = Data::Rarities()->GetRarityData(shell.rarityType);
    if (auto* text = label.get(); text && rarity) {
        // The word and its colour come from the same rarity record, so they change together; the
        // colour is the top one of the rarity's gradient.
        text->SetText(rarity->name);
        text->SetColor(rarity->gradientColorTop);
    }
}

void ShellBorderBehaviour::Describe(engine::TypeBuilder<ShellBorderBehaviour>& type) {
    type.Name("ShellBorderBehaviour").Base<engine::Script>();
    type.Field("border", &ShellBorderBehaviour::border)
        .Required()
        .Field("borderBack", &ShellBorderBehaviour::borderBack);
}

void ShellBorderBehaviour::Show(const Shell& shell) {
    if (const RarityData* rarity = Data::Rarities()->GetRarityData(shell.rarityType)) {
        // borderBack is not a required field, so the second pointer handed over can be null.
        PaintRarityFrame(*rarity, border.get(), borderBack.get());
    }
}

void ShellHealthBehaviour::Describe(engine::TypeBuilder<ShellHealthBehaviour>& type) {
    type.Name("ShellHealthBehaviour").Base<engine::Script>();
    type.Field("health", &ShellHealthBehaviour::health).Required();
}

void ShellHealthBehaviour::Show(const Shell& shell) {
    const CarData* car = Data::Cars()->GetCarData(shell.carType);
    if (auto* label = health.get(); label && car) {
        // Health is not stored in the record: it is worked out from the car's own table by rarity
        // and level, so a new record with either changed gives a new number.
        label->SetText(fmt::format("{}", car->Health.GetHealth(shell.rarityType, shell.level)));
    }
}

void ShellLevelBehaviour::Describe(engine::TypeBuilder<ShellLevelBehaviour>& type) {
    type.Name("ShellLevelBehaviour").Base<engine::Script>();
    type.Field("shellLevel", &ShellLevelBehaviour::shellLevel).Required();
}

Ref<ShellEntity> ShellLevelBehaviour::ShellOf(engine::ecs::Entity& entity) { return Bound<ShellEntity>(entity); }

// Listens to the car's Level component and not to its record, so the label changes on a level
// change without a new record being set.
void ShellLevelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    shell_ = ShellOf(entity);
    shell_->AddShellLevelListener(engine::Handle<ShellLevelBehaviour>(this));
    if (shell_->hasLevel()) OnLevel(*shell_, shell_->level().value);
}

void ShellLevelBehaviour::DestroyListeners() {
    if (shell_ && shell_->hasShellLevelListener()) {
        shell_->RemoveShellLevelListener(engine::Handle<ShellLevelBehaviour>(this));
    }
    shell_.Reset();
}

void ShellLevelBehaviour::OnLevel(ShellEntity&, std::int32_t value) {
    if (auto* label = shellLevel.get()) label->SetText("lvl " + std::to_string(value));
}

void ShellsScrollViewBehaviour::Describe(engine::TypeBuilder<ShellsScrollViewBehaviour>& type) {
    type.Name("ShellsScrollViewBehaviour").Base<engine::Script>();
    type.Field("root", &ShellsScrollViewBehaviour::root).Required();
}

// The list mixes three kinds of tile, cars, the free places and the new-car tile, so the holder
// carries a listener for each.
void ShellsScrollViewBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    ShellEntity& holder = holder_.Create(*game.contexts.shell);
    holder.AddShellAnyShellListener(engine::Handle<ShellsScrollViewBehaviour>(this));
    holder.AddAnyEmptyShellsListener(engine::Handle<ShellsScrollViewBehaviour>(this));
    holder.AddAnyNewShellListener(engine::Handle<ShellsScrollViewBehaviour>(this));
    // ScrollIndex marks the cars that belong to the list; cars in slots or popups share this
    // context and must not be pulled in.
    PlaceExisting(*game.contexts.shell, Matcher::AllOf({ShellMatcher::View(), ShellMatcher::ScrollIndex()}),
                  [this](ShellEntity& shell) { PlaceView(shell, root); });
    // Either of the two special tiles may not exist yet; its listener places it when it comes.
    for (ShellEntity* tile : {game.contexts.shell->emptyShellsEntity(), game.contexts.shell->newShellEntity()}) {
        if (tile) PlaceView(*tile, root);
    }
}

void ShellsScrollViewBehaviour::OnAnyShell(ShellEntity& entity, Shell) {
    // For cars set later the test is by exclusion: one that belongs to a slot or to a popup is
    // placed elsewhere.
    if (!entity.hasSlotHandler() && !entity.hasUiHandler()) PlaceView(entity, root);
}

void ShellsScrollViewBehaviour::OnAnyEmptyShells(ShellEntity& entity) { PlaceView(entity, root); }

void ShellsScrollViewBehaviour::OnAnyNewShell(ShellEntity& entity) { PlaceView(entity, root); }

void EmptyShellsCountBehaviour::Describe(engine::TypeBuilder<EmptyShellsCountBehaviour>& type) {
    type.Name("EmptyShellsCountBehaviour").Base<engine::Script>();
    type.Field("emptyShellsCount", &EmptyShellsCountBehaviour::emptyShellsCount)
        .Required()
        .Field("layoutElement", &EmptyShellsCountBehaviour::layoutElement)
        .Required()
        .Field("vfxTransform", &EmptyShellsCountBehaviour::vfxTransform)
        .Required();
}

// The effect is loaded once when the script is made, so binding the tile again, or a new count,
// does not load it anew.
void EmptyShellsCountBehaviour::OnCreated() { newEmptySlot_.Load(UiVfxType::NewEmptySlot, world()); }

void EmptyShellsCountBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    shell_ = Bound<ShellEntity>(entity);
    shell_->AddEmptyShellsCountListener(engine::Handle<EmptyShellsCountBehaviour>(this));
    // Calls Show and not OnEmptyShellsCount, which is what keeps a mere binding from playing the
    // sparkle.
    if (shell_->hasEmptyShellsCount()) Show(shell_->emptyShellsCount().count);
}

void EmptyShellsCountBehaviour::DestroyListeners() {
    if (shell_ && shell_->hasEmptyShellsCountListener()) {
        shell_->RemoveEmptyShellsCountListener(engine::Handle<EmptyShellsCountBehaviour>(this));
    }
    shell_.Reset();
}

// A tile bound again to a count it already showed sparkles no more: only a new count of free places does.
void EmptyShellsCountBehaviour::OnEmptyShellsCount(ShellEntity&, std::int32_t count) {
    Show(count);
    // A count of 0 hides the tile, so it gets no sparkle.
    if (engine::Node* root = vfxTransform.get(); root && count >= 1) {
        newEmptySlot_.Play(*root, kPlaceEffectSeconds, modules::general::SchedulerTarget(this));
    }
}

void EmptyShellsCountBehaviour::Show(std::int32_t count) {
    if (auto* label = emptyShellsCount.get()) label->SetText("x" + std::to_string(count));
    const bool shown = count >= 1;
    // The tile stays active and is hidden by scale; a layout would still keep room for it, so it
    // is also taken out of the layout. A count of 3 gives "x3" at scale 1, a count of 0 gives
    // scale 0 and no gap in the list.
    if (auto* layout = layoutElement.get()) layout->SetIgnoreLayout(!shown);
    const float scale = shown ? 1.0f : 0.0f;
    node().SetLocalScale({scale, scale, scale});
}

void ShellSelectedBehaviour::Describe(engine::TypeBuilder<ShellSelectedBehaviour>& type) {
    type.Name("ShellSelectedBehaviour").Base<engine::Script>();
    type.Field("canvas", &ShellSelectedBehaviour::canvas)
        .Field("selectedObjects", &ShellSelectedBehaviour::selectedObjects)
        .Field("selectedRemovedObjects", &ShellSelectedBehaviour::selectedRemovedObjects);
}

void ShellSelectedBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    shell_ = Bound<ShellEntity>(entity);
    shell_->AddShellSelectedListener(engine::Handle<ShellSelectedBehaviour>(this));
    shell_->AddShellSelectedRemovedListener(engine::Handle<ShellSelectedBehaviour>(this));
    // A cell starts out unselected whatever it showed before, which clears the look a reused cell
    // may have kept from another car.
    SelectShell(false);
}

void ShellSelectedBehaviour::DestroyListeners() {
    if (shell_ && shell_->hasShellSelectedListener()) {
        shell_->RemoveShellSelectedListener(engine::Handle<ShellSelectedBehaviour>(this));
    }
    if (shell_ && shell_->hasShellSelectedRemovedListener()) {
        shell_->RemoveShellSelectedRemovedListener(engine::Handle<ShellSelectedBehaviour>(this));
    }
    shell_.Reset();
}

void ShellSelectedBehaviour::SelectShell(bool isSelected) {
    // With its own sorting the chosen cell is ordered apart from the rest of the list, so its
    // enlarged part and buttons are not bound to the cells' drawing order.
    if (engine::Canvas* own = canvas.get()) own->SetOverrideSorting(isSelected);
    for (const auto& object : selectedObjects) SetActive(object, isSelected);
    for (const auto& object : selectedRemovedObjects) SetActive(object, !isSelected);
}

void ShellGameStatePositionBehaviour::Describe(engine::TypeBuilder<ShellGameStatePositionBehaviour>& type) {
    type.Name("ShellGameStatePositionBehaviour").Base<engine::Script>();
    type.Field("roots", &ShellGameStatePositionBehaviour::roots)
        .Field("offset", &ShellGameStatePositionBehaviour::offset);
}

void ShellGameStatePositionBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    shell_ = Bound<ShellEntity>(entity);
    shell_->AddShellSelectedListener(engine::Handle<ShellGameStatePositionBehaviour>(this));
    shell_->AddShellSelectedRemovedListener(engine::Handle<ShellGameStatePositionBehaviour>(this));
}

// The lift is set from the fixed offset and undone with 0, so selecting twice in a row asks for
// the same height again.
void ShellGameStatePositionBehaviour::OnSelected(ShellEntity&) { LiftRects(roots, offset); }

void ShellGameStatePositionBehaviour::OnSelectedRemoved(ShellEntity&) { LiftRects(roots, 0); }

// A pooled cell given to another car starts level with the list.
void ShellGameStatePositionBehaviour::DestroyListeners() {
    // The rects are levelled before the listeners go, because no removed event will reach this
    // script after that.
    LiftRects(roots, 0);
    if (shell_ && shell_->hasShellSelectedListener()) {
        shell_->RemoveShellSelectedListener(engine::Handle<ShellGameStatePositionBehaviour>(this));
    }
    if (shell_ && shell_->hasShellSelectedRemovedListener()) {
        shell_->RemoveShellSelectedRemovedListener(engine::Handle<ShellGameStatePositionBehaviour>(this));
    }
    shell_.Reset();
}

void ShellGameStateScaleBehaviour::Describe(engine::TypeBuilder<ShellGameStateScaleBehaviour>& type) {
    type.Name("ShellGameStateScaleBehaviour").Base<engine::Script>();
    type.Field("shellButton", &ShellGameStateScaleBehaviour::shellButton)
        .Required()
        .Field("buttonsLayout", &ShellGameStateScaleBehaviour::buttonsLayout)
        .Required()
        .Field("unselectedScale", &ShellGameStateScaleBehaviour::unselectedScale)
        .Field("selectedScale", &ShellGameStateScaleBehaviour::selectedScale);
}

void ShellGameStateScaleBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    shell_ = Bound<ShellEntity>(entity);
    shell_->AddShellSelectedListener(engine::Handle<ShellGameStateScaleBehaviour>(this));
    shell_->AddShellSelectedRemovedListener(engine::Handle<ShellGameStateScaleBehaviour>(this));
}

// A pooled cell given to another car starts at the list's size.
void ShellGameStateScaleBehaviour::DestroyListeners() {
    // The size is put back by hand for the same reason as the lift: once unbound, the script hears
    // nothing more of the car being unselected.
    ScaleShell(unselectedScale);
    if (shell_ && shell_->hasShellSelectedListener()) {
        shell_->RemoveShellSelectedListener(engine::Handle<ShellGameStateScaleBehaviour>(this));
    }
    if (shell_ && shell_->hasShellSelectedRemovedListener()) {
        shell_->RemoveShellSelectedRemovedListener(engine::Handle<ShellGameStateScaleBehaviour>(this));
    }
    shell_.Reset();
}

void ShellGameStateScaleBehaviour::ScaleShell(engine::Vec2 size) {
    // The button gets a preferred size, which its layout then uses to make room, while the pieces
    // below are sized directly.
    if (auto* button = shellButton.get()) button->SetPreferredSize(size);
    engine::ui::RectTransform* layout = buttonsLayout.get();
    if (!layout) return;
    engine::Node& pieces = layout->node();
    // Only direct children are sized, and those without a RectTransform are passed over.
    for (std::size_t i = 0; i < pieces.childCount(); ++i) {
        if (auto* piece = pieces.child(i).GetScript<engine::ui::RectTransform>()) piece->SetSize(size);
    }
}

void ShellTweenBehaviour::Describe(engine::TypeBuilder<ShellTweenBehaviour>& type) {
    type.Name("ShellTweenBehaviour").Base<engine::Script>();
    type.Field("tweenParams", &ShellTweenBehaviour::tweenParams);
}

void ShellTweenBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    shell_ = Bound<ShellEntity>(entity);
    // Nothing is played on binding: the cell pops in when a record is set on its car after this
    // point.
    holder_.Create(*game.contexts.shell).AddShellAnyShellListener(engine::Handle<ShellTweenBehaviour>(this));
}

void ShellTweenBehaviour::DestroyListeners() {
    holder_.Destroy();
    shell_.Reset();
    ui_.tweens().Kill(&node());
}

void ShellTweenBehaviour::OnAnyShell(ShellEntity& entity, Shell) {
    if (&entity != shell_.get()) return;
    engine::Node& cell = node();
    // A second record may come while the cell is still growing; the old tween is stopped so that
    // two do not write the scale at once.
    ui_.tweens().Kill(&cell);
    // Just x and y start from 0. The tween's end also has z at 1, so the depth scale stays 1 all
    // the way.
    cell.SetLocalScale({0, 0, 1});
    engine::Handle<engine::Node> target = cell.handle();
    const float end = tweenParams.target;
    engine::TweenHandle grow = ui_.tweens()
                                   .To<engine::Vec3>(
                                       engine::Owner(cell), [target] { return target->localScale(); },
                                       [target](engine::Vec3 scale) { target->SetLocalScale(scale); },
                                       engine::Vec3{end, end, 1}, tweenParams.duration)
                                   .SetTarget(&cell);
    tweenParams.ApplyTo(grow);
}

void ShellPerkStarBehaviour::Describe(engine::TypeBuilder<ShellPerkStarBehaviour>& type) {
    type.Name("ShellPerkStarBehaviour").Base<engine::Script>();
    type.Field("star", &ShellPerkStarBehaviour::star).Required();
}

void ShellPerkStarBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    shell_ = Bound<ShellEntity>(entity);
    shell_->AddShellLevelListener(engine::Handle<ShellPerkStarBehaviour>(this));
    if (shell_->hasLevel()) OnLevel(*shell_, shell_->level().value);
}

void ShellPerkStarBehaviour::DestroyListeners() {
    if (shell_ && shell_->hasShellLevelListener()) {
        shell_->RemoveShellLevelListener(engine::Handle<ShellPerkStarBehaviour>(this));
    }
    shell_.Reset();
}

// The level comes from the listener's value and the rarity from the record, and a perk counts as
// unlocked by both together.
void ShellPerkStarBehaviour::OnLevel(ShellEntity& shell, std::int32_t value) {
    engine::ui::Image* shown = star.get();
    if (shown == nullptr || !shell.hasShell()) return;
    const Shell& record = shell.shell().value;
    const CarData* car = Data::Cars()->GetCarData(record.carType);
    const IPerk* last = nullptr;
    if (car != nullptr) {
        // The loop does not stop at the first hit: the last unlocked perk in the car's list wins.
        // With the first two of three unlocked, the star takes the second one's rarity, so the
        // order of the list decides the look.
        for (const auto& perk : car->Perks.perks) {
            if (perk && perk->IsUnlocked(record.rarityType, value)) last = perk.get();
        }
    }
    // A car with no unlocked perk, or of a type without data, shows no star.
    shown->node().SetActive(last != nullptr);
    const PerkData* data = last ? Data::Perks()->GetPerkData(last->unlockRarity()) : nullptr;
    if (data != nullptr) shown->SetSprite(data->star);
}

void ShellRedundantBehaviour::Describe(engine::TypeBuilder<ShellRedundantBehaviour>& type) {
    type.Name("ShellRedundantBehaviour").Base<engine::Script>();
    type.Field("redundantFade", &ShellRedundantBehaviour::redundantFade)
        .Required()
        .Field("vfxTransform", &ShellRedundantBehaviour::vfxTransform)
        .Required();
}

void ShellRedundantBehaviour::OnCreated() { redundantRemoved_.Load(UiVfxType::RedundantRemoved, world()); }

void ShellRedundantBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    shell_ = Bound<ShellEntity>(entity);
    shell_->AddRedundantListener(engine::Handle<ShellRedundantBehaviour>(this));
    shell_->AddRedundantRemovedListener(engine::Handle<ShellRedundantBehaviour>(this));
    OnRedundantRemoved(*shell_);
}

void ShellRedundantBehaviour::DestroyListeners() {
    const engine::Handle<ShellRedundantBehaviour> self(this);
    // As with the other listeners put directly on a car, each is removed only if the car still has
    // it.
    if (shell_ && shell_->hasRedundantListener()) shell_->RemoveRedundantListener(self);
    if (shell_ && shell_->hasRedundantRemovedListener()) shell_->RemoveRedundantRemovedListener(self);
    shell_.Reset();
}

void ShellRedundantBehaviour::OnRedundant(ShellEntity&) {
    if (engine::Node* fade = redundantFade.get()) fade->SetActive(true);
}

void ShellRedundantBehaviour::OnRedundantRemoved(ShellEntity&) {
    // The fade and the effect's place are looked up separately, so a missing one does not hold
    // back the other.
    if (engine::Node* fade = redundantFade.get()) fade->SetActive(false);
    if (engine::Node* root = vfxTransform.get()) {
        redundantRemoved_.Play(*root, kPlaceEffectSeconds, modules::general::SchedulerTarget(this));
    }
}

void SnapToSelectedShellBehaviour::Describe(engine::TypeBuilder<SnapToSelectedShellBehaviour>& type) {
    type.Name("SnapToSelectedShellBehaviour").Base<engine::Script>();
    type.Field("rect", &SnapToSelectedShellBehaviour::rect)
        .Required()
        .Field("shellsRoot", &SnapToSelectedShellBehaviour::shellsRoot)
        .Required()
        .Field("snapTime", &SnapToSelectedShellBehaviour::snapTime);
}

void SnapToSelectedShellBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    ui_context_ = game.contexts.ui.get();
    shells_ = game.contexts.shell.get();
    // Two holders are needed because the script listens in two contexts: for chosen cars in the
    // shell context and for screens in the game context.
    shellListener_.Create(*game.contexts.shell)
        .AddShellAnySelectedListener(engine::Handle<SnapToSelectedShellBehaviour>(this));
    gameListener_.Create(*game.contexts.game)
        .AddAnyGameStateListener(engine::Handle<SnapToSelectedShellBehaviour>(this));
}

void SnapToSelectedShellBehaviour::DestroyListeners() {
    shellListener_.Destroy();
    gameListener_.Destroy();
}

// A slot's car is not in the list.
void SnapToSelectedShellBehaviour::OnAnySelected(ShellEntity& shell) {
    if (shell.hasSlotHandler()) return;
    // A car whose place cannot be worked out, such as one without a view yet, leaves the list
    // where it is.
    if (const std::optional<float> position = PositionShowing(shell)) ScrollTo(*position, snapTime, 0);
}

// Moving between using cars and taking them apart is one screen, and does not scroll.
void SnapToSelectedShellBehaviour::OnAnyGameState(GameEntity&, GameState state) {
    // The state is remembered before any return, so a state that does not open the list still
    // counts as the last one at the next change.
    const GameState last = std::exchange(lastState_, state);
    // HangarMain to HangarCars opens the list; HangarCars to HangarCarsDusting and back does not.
    // Each half leaves out only the other of the two states.
    const bool opens = (state == GameState::HangarCars && last != GameState::HangarCarsDusting) ||
                       (state == GameState::HangarCarsDusting && last != GameState::HangarCars);
    if (!opens || !rect || !ui_context_ || !shells_) return;
    // In this scroll view 1 is the top and 0 the bottom, so the list opens at its top, and a
    // scroll to a redundant car starts from there.
    rect->SetVerticalNormalizedPosition(1);
    // Touches are freed before the search, so an opening with no redundant car to show returns
    // with the list ready to use.
    if (UiEntity* blocker = ui_context_->blockUserTouchEntity()) blocker->isDestroyed(true);
    std::vector<engine::ecs::Ref<ShellEntity>> redundant;
    shells_->GetGroup(engine::ecs::Matcher::AllOf({ShellMatcher::Redundant()})).GetEntities(redundant);
    if (redundant.empty()) return;
    // The car shown is the first in the group's own order, which need not be the topmost in the
    // list.
    const std::optional<float> position = PositionShowing(*redundant.front());
    // This test has to come before touches are blocked: it is the end of the scroll that frees
    // them, and without a position there is no scroll.
    if (!position) return;
    ui_context_->isBlockUserTouch(true);
    // The callback holds the UI context and not this script, as the context is all it needs to
    // free the touches.
    UiContext* ui = ui_context_;
    // Coming from the cards the scroll waits 0.2 seconds, otherwise 0.35; with its own 0.35
    // touches stay blocked for 0.55 or 0.7 seconds. Completion removes the blocker, looked up
    // again because it may be gone by then.
    ScrollTo(*position, kRedundantScrollSeconds, last == GameState::HangarCards ? 0.2f : 0.35f).OnComplete([ui] {
        if (UiEntity* blocker = ui->blockUserTouchEntity()) blocker->isDestroyed(true);
    });
}

// The layout's rule: a cell 316 units below the list's top shows it at the top of a view 900 units tall.
std::optional<float> SnapToSelectedShellBehaviour::PositionShowing(const ShellEntity& shell) const {
    if (!shell.hasView() || !shell.view().value || !shellsRoot) return std::nullopt;
    // The place is read from the cell's view, so the car must have been given one and the view
    // must have a RectTransform; otherwise there is no answer.
    const auto* cell = shell.view().value->transform().GetScript<engine::ui::RectTransform>();
    if (cell == nullptr) return std::nullopt;
    const float height = shellsRoot->rect().height;
    // A list no taller than the view has nothing to scroll, so it stays at the top. This also
    // keeps the divisor below above zero.
    if (height <= 900) return 1.0f;
    // Cell positions go negative downward. In a list 1900 tall, a cell at -316 gives 0 / 1000 + 1
    // = 1, the top; one at -816 gives -500 / 1000 + 1 = 0.5; one at -1500 gives -0.184, held at 0,
    // the bottom.
    return std::clamp((cell->anchoredPosition().y + 316) / (height - 900) + 1, 0.0f, 1.0f);
}

engine::TweenHandle SnapToSelectedShellBehaviour::ScrollTo(float position, float duration, float delay) {
    engine::ui::ScrollRect* scroll = rect.get();
    // An earlier scroll is stopped first, so two quick choices do not pull the list in two
    // directions. The scroll rect must be set, since it is used straight away.
    ui_.tweens().Kill(scroll);
    const engine::Handle<engine::ui::ScrollRect> scrolled = rect;
    // The start is read after the kill, so a new scroll carries on from wherever the old one had
    // brought the list.
    const float from = scroll->verticalNormalizedPosition();
    return ui_.tweens()
        .Virtual(engine::Owner(*this), from, position, duration,
                 [scrolled](float shown) {
                     // The handle is tested at each step because the scroll view may go while the
                     // tween is running.
                     if (scrolled) scrolled->SetVerticalNormalizedPosition(shown);
                 })
        .SetTarget(scroll)
        .SetDelay(delay);
}

void ShellsScrollDragBehaviour::Describe(engine::TypeBuilder<ShellsScrollDragBehaviour>& type) {
    type.Name("ShellsScrollDragBehaviour").Base<engine::Script>();
}

// Takes the running game from GameController since no entity is bound here; with no game running
// it does nothing. Clearing the flag fires the removed listeners, which level and shrink the
// chosen cell.
void ShellsScrollDragBehaviour::Unselect() {
    const ViewServices* game = GameController::RunningGame();
    if (game == nullptr) return;
    if (ShellEntity* selected = game->contexts.shell->selectedEntity()) selected->isSelected(false);
}

void HangarStateBehaviour::Describe(engine::TypeBuilder<HangarStateBehaviour>& type) {
    type.Name("HangarStateBehaviour").Base<engine::Script>();
    type.Field("mainGroups", &HangarStateBehaviour::mainGroups)
        .Field("hangarGroups", &HangarStateBehaviour::hangarGroups)
        .Field("cardsGroups", &HangarStateBehaviour::cardsGroups)
        .Field("carsGroups", &HangarStateBehaviour::carsGroups)
        .Field("fadeDuration", &HangarStateBehaviour::fadeDuration);
}

void HangarStateBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    holder_.Create(*game.contexts.game).AddAnyGameStateListener(engine::Handle<HangarStateBehaviour>(this));
    // The garage may be built after its state was set, so the present one is applied at once; with
    // no state yet the groups wait for the first change.
    if (GameEntity* current = game.contexts.game->gameStateEntity()) {
        OnAnyGameState(*current, current->gameState().state);
    }
}

void HangarStateBehaviour::OnAnyGameState(GameEntity&, GameState state) {
    // Works on two levels: the main and garage groups fade into each other, while the cards and
    // cars pages inside the garage swap at once. States not named here, HangarCarsDusting among
    // them, leave the groups as they are.
    switch (state) {
        case GameState::HangarMain:
            Show(mainGroups, true, fadeDuration);
            // The cards and cars groups are not touched here, so the page last open stays in place
            // while the garage group fades out around it.
            Show(hangarGroups, false, fadeDuration);
            break;
        case GameState::HangarCards:
        case GameState::HangarCars:
            Show(mainGroups, false, fadeDuration);
            Show(hangarGroups, true, fadeDuration);
            // A duration of 0 swaps the pages at once, so cards and cars are not half visible over
            // each other.
            Show(cardsGroups, state == GameState::HangarCards, 0);
            Show(carsGroups, state == GameState::HangarCars, 0);
            break;
        default: break;
    }
}

void HangarStateBehaviour::Show(const std::vector<engine::Handle<engine::ui::CanvasGroup>>& groups, bool shown,
                                float duration) {
    for (const auto& handle : groups) {
        engine::ui::CanvasGroup* group = handle.get();
        if (!group) continue;
        // A fade still running from the last state is stopped, or it would go on writing its own
        // alpha after the new value is set.
        ui_.tweens().Kill(group);
        // Taps follow the new state at once and not at the end of the fade: a group fading out no
        // longer catches them, and one fading in already does.
        group->SetBlocksRaycasts(shown);
        if (duration <= 0) {
            group->SetAlpha(shown ? 1.0f : 0.0f);
        } else {
            engine::ui::Fade(ui_.tweens(), *group, shown ? 1.0f : 0.0f, duration);
        }
    }
}

// Makes the scripts known to the type registry. Those that run tweens through ui_, such as
// PerkStarBehaviour and HangarStateBehaviour, go through AddWithUi, which takes the UI system as
// well; a script that starts to use ui_ has to be moved to that call.
void RegisterHangarSlotScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    AddWithUi<SlotCarLaunchedBehaviour>(types, ui);
    engine::AddScriptType<SlotCarSelectedBehaviour>(types);
    engine::AddScriptType<SlotCharacterDanceBehaviour>(types);
    engine::AddScriptType<ShellSelectedBehaviour>(types);
    engine::AddScriptType<ShellGameStatePositionBehaviour>(types);
    engine::AddScriptType<ShellGameStateScaleBehaviour>(types);
    engine::AddScriptType<PerkDescriptionBehaviour>(types);
    engine::AddScriptType<PerkUnlockLevelBehaviour>(types);
    AddWithUi<ShellTweenBehaviour>(types, ui);
    engine::AddScriptType<SlotSelectButtonBehaviour>(types);
    engine::AddScriptType<SlotSelectedBehaviour>(types);
    engine::AddScriptType<SlotEmptyBehaviour>(types);
    engine::AddScriptType<SlotAlertNewBehaviour>(types);
    engine::AddScriptType<ShellNewNotificationBehaviour>(types);
    engine::AddScriptType<SlotIndexBehaviour>(types);
    engine::AddScriptType<SlotShellSelectedBehaviour>(types);
    engine::AddScriptType<SlotsLayoutBehaviour>(types);
    engine::AddScriptType<SlotShellsLayoutBehaviour>(types);
    engine::AddScriptType<SlotCardsLayoutBehaviour>(types);
    engine::AddScriptType<ShellCardsLayoutBehaviour>(types);
    engine::AddScriptType<SlotShellPerksLayoutBehaviour>(types);
    AddWithUi<PerkStarBehaviour>(types, ui);
    engine::AddScriptType<ShellPreviewImageBehaviour>(types);
    engine::AddScriptType<ShellNameBehaviour>(types);
    engine::AddScriptType<ShellOfferNameBehaviour>(types);
    engine::AddScriptType<ShellIconBehaviour>(types);
    engine::AddScriptType<ShellDescriptionBehaviour>(types);
    engine::AddScriptType<ShellClassBehaviour>(types);
    engine::AddScriptType<ShellRarityBehaviour>(types);
    engine::AddScriptType<ShellBorderBehaviour>(types);
    engine::AddScriptType<ShellHealthBehaviour>(types);
    engine::AddScriptType<ShellRedundantBehaviour>(types);
    engine::AddScriptType<ShellPerkStarBehaviour>(types);
    AddWithUi<SnapToSelectedShellBehaviour>(types, ui);
    engine::AddScriptType<ShellsScrollDragBehaviour>(types);
    engine::AddScriptType<ShellLevelBehaviour>(types);
    engine::AddScriptType<ShellsScrollViewBehaviour>(types);
    engine::AddScriptType<EmptyShellsCountBehaviour>(types);
    AddWithUi<HangarStateBehaviour>(types, ui);
}

}  // namespace game

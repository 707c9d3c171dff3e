/*
 * Drives what a car shows besides its body: idle effects, draw order, ground shadow, mounted
 * emitters with their shakes and ability roots, ability trails, and a wreck's sparks and screech.
 * Several behaviours follow one pattern: CreateListeners casts the entity, keeps a reference and
 * registers a listener, and where a value may have been set before the view came, it is applied at
 * once. Others work by frame or by collision, reading body positions and contacts directly. Nodes
 * cloned from the object pool go back to it, while the shadow, instantiated for its car, is
 * destroyed.
 */
#include "game/race/views/car_effect_views.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/clip_animation.h"
#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sorting_group.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_builder.h"
#include "game/core/game_controller.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/engine_view.h"
#include "game/core/views/view.h"
#include "game/core/views/view_service.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/model/sound.h"
#include "game/race/cars/physics_service.h"
#include "game/race/views/car_rig.h"
#include "game/race/views/vfx_value_effectors.h"
#include "game/types/car_vfx_type.h"
#include "modules/framework/utilities/object_pool.h"
#include "modules/framework/utilities/value_extensions.h"

namespace game {

using modules::general::obsolete::ObjectPoolHelper;

void CarIdleVfxBehaviour::VfxDef::Describe(engine::TypeBuilder<VfxDef>& type) {
    type.Name("CarIdleVfxBehaviour.VfxDef").Constructor<>().Field("type", &VfxDef::type).Field("root", &VfxDef::root);
}

void CarIdleVfxBehaviour::Describe(engine::TypeBuilder<CarIdleVfxBehaviour>& type) {
    type.Name("CarIdleVfxBehaviour").Base<engine::Script>();
    type.Field("vfxDefs", &CarIdleVfxBehaviour::vfxDefs);
}

// Each definition gets one pooled effect, kept in vfxs_ until OnDisabled gives it back, so
// enabling and disabling must come in pairs. A type with no path, or a prefab or clone that cannot
// be had, is skipped without stopping the others.
void CarIdleVfxBehaviour::OnEnabled() {
    const auto& paths = AssetsPathVfx::Car();
    for (const VfxDef& def : vfxDefs) {
        const auto path = paths.find(def.type);
        const auto* prefab = path == paths.end()
                                 ? nullptr
                                 : engine::Resources::Current()->Load<engine::Template>("Prefabs/" + path->second);
        engine::Node* vfx = prefab ? ObjectPoolHelper::Clone(world(), *prefab, /*autocreatepool=*/true) : nullptr;
        if (!vfx) continue;
        vfx->SetParent(def.root.get(), /*worldPositionStays=*/false);
        // A pooled node can still carry the pose of its last use, so its local pose is reset after
        // it gets its new parent; the effect then sits exactly on the root.
        vfx->SetLocalPosition({0, 0, 0});
        vfx->SetLocalRotation({1, 0, 0, 0});
        vfx->SetLocalScale({1, 1, 1});
        vfxs_.emplace_back(vfx);
    }
}

void CarIdleVfxBehaviour::OnDisabled() {
    for (const auto& vfx : vfxs_) {
        // A handle whose node is already gone gives null and has nothing to return.
        if (engine::Node* shown = vfx.get()) ObjectPoolHelper::ReturnToPool(*shown);
    }
    vfxs_.clear();
}

void CarSortingGroupBehaviour::Describe(engine::TypeBuilder<CarSortingGroupBehaviour>& type) {
    type.Name("CarSortingGroupBehaviour").Base<engine::Script>();
    type.Field("sortingGroup", &CarSortingGroupBehaviour::sortingGroup).Required();
}

void CarSortingGroupBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    if (!car) return;
    carEntity_ = engine::ecs::Ref<CarEntity>(*car);
    car->AddCarSortingOrderListener(engine::Handle<CarSortingGroupBehaviour>(this));
    // A car whose order was set before its view came draws at it at once.
    if (car->hasCarSortingOrder()) OnCarSortingOrder(*car, car->carSortingOrder().value);
}

void CarSortingGroupBehaviour::OnCarSortingOrder(CarEntity&, int value) {
    if (sortingGroup) sortingGroup->SetSortingOrder(value);
}

void CarTriggerProvider::Describe(engine::TypeBuilder<CarTriggerProvider>& type) {
    type.Name("CarTriggerProvider").Base<engine::Script>();
    type.Field("linkedObject", &CarTriggerProvider::linkedObject).Required();
}

// The car is looked up through the linked view at each call and is not kept, so the answer follows
// the view's present entity. It is null without a linked object, without a view on it, or when the
// view's entity is not a car.
CarEntity* CarTriggerProvider::Entity() const {
    const auto* view = linkedObject ? linkedObject->GetScript<EngineView>() : nullptr;
    return view ? dynamic_cast<CarEntity*>(view->linkedEntity()) : nullptr;
}

}  // namespace game

namespace game {

namespace {

// How far down the shadow looks for ground, and where it hangs without any.
constexpr float kShadowRay = 100;
constexpr float kShadowDropWithoutGround = 0.5f;
// The body's height over the ground at which its shadow is full size, and how it shrinks with a change of height.
constexpr float kShadowRestHeight = 0.7f;
// The change is measured both ways from the rest height: at 0.7 over the ground the scale is 1, at
// 1.7 it is 1 - 0.4 * 0.4 = 0.84, and at 0.2 it is 1 - 0.4 * 0.2 = 0.92. From 3.2 up it stays at
// 0.6.
constexpr float kShadowShrinkPerMetre = 0.4f;
constexpr float kShadowSmallest = 0.6f;

// Sets the identity rotation in world space, w first, so that a node hung on a turning parent
// stays upright.
void ResetWorldRotation(engine::Node& node) { node.SetRotation({1, 0, 0, 0}); }

}  // namespace

// --- CarShadowsBehaviour

void CarShadowsBehaviour::Describe(engine::TypeBuilder<CarShadowsBehaviour>& type) {
    type.Name("CarShadowsBehaviour").Base<engine::Script>();
    type.Field("bodyRoot", &CarShadowsBehaviour::bodyRoot)
        .Required()
        .Field("carShadowRoot", &CarShadowsBehaviour::carShadowRoot)
        .Required();
}

void CarShadowsBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    physicsService_ = game.services.physicsService();
    const auto* prefab = engine::Resources::Current()->Load<engine::Template>(ShadowPath);
    engine::Node* shadow = prefab ? prefab->Instantiate(world(), carShadowRoot.get()) : nullptr;
    if (!shadow) return;
    shadow->SetLocalPosition({0, 0, 0});
    shadow->SetLocalRotation({1, 0, 0, 0});
    shadow->SetLocalScale({1, 1, 1});
    carShadow_ = engine::Handle<engine::Node>(shadow);
}

void CarShadowsBehaviour::DestroyListeners() {
    // The node may have gone already together with its parent, and then the handle gives null.
    if (engine::Node* shadow = carShadow_.get()) shadow->Destroy();
    carShadow_.Reset();
    physicsService_ = nullptr;
}

// Runs late in the frame, so that the shadow follows where the body ended up in it. Without a
// shadow, a body root or the physics service it does nothing, which is also the state after
// DestroyListeners.
void CarShadowsBehaviour::OnLateUpdate() {
    engine::Node* shadow = carShadow_.get();
    if (!shadow || !bodyRoot || !physicsService_) return;
    const engine::Vec3 body = bodyRoot->position();
    engine::Vec2 hit{0, 0};
    const bool grounded = physicsService_->CheckGround({body.x, body.y}, kShadowRay, hit);
    const engine::Vec3 at = shadow->position();
    // Over ground the shadow lies at the hit point; without ground it keeps its own x and hangs a
    // fixed drop under the body. Its depth is kept in both cases.
    shadow->SetPosition(grounded ? engine::Vec3{hit.x, hit.y, at.z}
                                 : engine::Vec3{at.x, body.y - kShadowDropWithoutGround, at.z});
    // The cap at 1 keeps the scale from falling below the smallest size, however high the body
    // flies.
    const float t = std::min(1.0f, std::abs((body.y - kShadowRestHeight) - hit.y) * kShadowShrinkPerMetre);
    shadow->SetLocalScale(engine::Vec3(1 - (1 - kShadowSmallest) * t));
    // The shadow hangs under the car's view, so the tilt it inherits is undone each frame.
    ResetWorldRotation(*shadow);
}

// --- CarEmittersBehaviour

void CarEmittersBehaviour::Describe(engine::TypeBuilder<CarEmittersBehaviour>& type) {
    type.Name("CarEmittersBehaviour").Base<engine::Script>();
    type.Field("emitterRoots", &CarEmittersBehaviour::emitterRoots);
}

void CarEmittersBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    if (!car) return;
    emitterContext_ = game.contexts.emitter.get();
    viewService_ = game.services.viewService();
    carEntity_ = engine::ecs::Ref<CarEntity>(*car);
    car->AddCarEmittersListener(engine::Handle<CarEmittersBehaviour>(this));
    // A car given its emitters before its view came mounts them at once.
    if (car->hasCarEmitters()) OnCarEmitters(*car, car->carEmitters().value);
}

void CarEmittersBehaviour::DestroyListeners() {
    // The listener is taken off only while the entity still lives; a car that is already gone has
    // nothing to take it off from.
    if (carEntity_ && carEntity_->entityEnabled()) {
        carEntity_->RemoveCarEmittersListener(engine::Handle<CarEmittersBehaviour>(this));
    }
    carEntity_.Reset();
}

// Gives a view to each emitter that has a root here for its type. Emitters that already have a
// view are passed over, so a repeated call with the same map mounts only what is still missing.
// The car's own type is needed to choose the asset.
void CarEmittersBehaviour::OnCarEmitters(
    CarEntity& entity, std::shared_ptr<engine::ecs::OrderedMap<EmitterType, Ref<EmitterEntity>>> value) {
    if (!value || !emitterContext_ || !viewService_ || !entity.hasCar()) return;
    for (const auto& [type, emitter] : *value) {
        const auto root = emitterRoots.find(type);
        if (root == emitterRoots.end() || !root->second || !emitter || emitter->hasView()) continue;
        // CreateView receives only the context and the emitter, so the parent and the asset must
        // be on the entity before it is called.
        emitter->ReplaceParent(root->second, /*worldPositionStays=*/false);
        emitter->ReplaceAsset(AssetsPathCars::GetEmitter(entity.car().type, type));
        viewService_->CreateView(*emitterContext_, *emitter);
    }
}

// --- CarEmittersAnimationBehaviour

void CarEmittersAnimationBehaviour::Describe(engine::TypeBuilder<CarEmittersAnimationBehaviour>& type) {
    type.Name("CarEmittersAnimationBehaviour").Base<engine::Script>();
    type.Field("emitterType", &CarEmittersAnimationBehaviour::emitterType)
        .Field("car", &CarEmittersAnimationBehaviour::car)
        .Required()
        .Field("slot", &CarEmittersAnimationBehaviour::slot)
        .Field("attachment", &CarEmittersAnimationBehaviour::attachment);
}

void CarEmittersAnimationBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // The cast to a reference throws for an entity that is not a car, unlike the pointer casts
    // elsewhere here that simply return.
    carEntity_ = engine::ecs::Ref<CarEntity>(&dynamic_cast<CarEntity&>(entity));
    // The group holds cards that have a Card component and at least one of the two handlers, as a
    // card reaches a slot either directly or through a shell.
    cards_ = &game.contexts.card->GetGroup(engine::ecs::Matcher::AllOf({CardMatcher::Card()})
                                               .WithAnyOf({CardMatcher::SlotHandler(), CardMatcher::ShellHandler()}));
    // This entity exists only to carry the two listeners in the card context; DestroyListeners
    // destroys it.
    CardEntity& listener = cardListener_.Create(*game.contexts.card);
    listener.AddCardAnyCardListener(engine::Handle<CarEmittersAnimationBehaviour>(this));
    listener.AddCardAnyCardRemovedListener(engine::Handle<CarEmittersAnimationBehaviour>(this));
    // Cards dealt before the view came raise no event here, so the picture is set from them now.
    CheckEmitter();
}

void CarEmittersAnimationBehaviour::DestroyListeners() {
    cardListener_.Destroy();
    carEntity_.Reset();
    cards_ = nullptr;
}

// Only a card of this car's slot can change what the car carries.
void CarEmittersAnimationBehaviour::OnAnyCard(CardEntity& entity, CardType) {
    if (!carEntity_ || !carEntity_->hasSlotHandler()) return;
    if (!entity.hasSlotHandler() && !entity.hasShellHandler()) return;
    const SlotEntity* carSlot = carEntity_->slotHandler().handler.get();
    if (entity.hasSlotHandler() && entity.slotHandler().handler.get() != carSlot) return;
    if (entity.hasShellHandler()) {
        const ShellEntity* shell = entity.shellHandler().handler.get();
        // A shell that is null or has no slot yet is not ruled out; it costs one more check, and
        // CheckEmitter counts only cards whose slot is certain.
        if (shell && shell->hasSlotHandler() && shell->slotHandler().handler.get() != carSlot) return;
    }
    CheckEmitter();
}

// Reads the car's slot handler unchecked, so the caller must first make sure that the car has one;
// CheckEmitter does so before it looks at any card.
bool CarEmittersAnimationBehaviour::OfTheCarsSlot(const CardEntity& card) const {
    const SlotEntity* carSlot = carEntity_->slotHandler().handler.get();
    if (card.hasSlotHandler() && card.slotHandler().handler.get() == carSlot) return true;
    const ShellEntity* shell = card.hasShellHandler() ? card.shellHandler().handler.get() : nullptr;
    return shell && shell->hasSlotHandler() && shell->slotHandler().handler.get() == carSlot;
}

// Works the picture out afresh from all the cards in the group instead of tracking changes. One
// matching card is enough, so when one of two such cards leaves, the attachment stays, and only
// when the last is gone does the slot go back to its setup pose.
void CarEmittersAnimationBehaviour::CheckEmitter() {
    engine::ClipAnimation* pictures = car.get();
    if (!pictures || !carEntity_ || !cards_) return;
    const CardsData& data = *Data::Cards();
    const bool fires =
        carEntity_->hasSlotHandler() && std::ranges::any_of(cards_->GetEntities(buffer_), [&](const auto& card) {
            const CardType type = card->card().type;
            // A card of type None is not looked up in the data and cannot match.
            const CardData* info = type == CardType::None ? nullptr : data.GetCardData(type);
            return info && info->emitterType == emitterType && OfTheCarsSlot(*card);
        });
    buffer_.clear();
    if (fires) {
        pictures->SetAttachment(slot, attachment);
    } else {
        pictures->SetSlotToSetupPose(slot);
    }
}

// --- AbilitiesRootEmitterBehaviour

void AbilitiesRootEmitterBehaviour::Describe(engine::TypeBuilder<AbilitiesRootEmitterBehaviour>& type) {
    type.Name("AbilitiesRootEmitterBehaviour").Base<engine::Script>();
    type.Field("abilitiesRoots", &AbilitiesRootEmitterBehaviour::abilitiesRoots);
}

void AbilitiesRootEmitterBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* emitter = dynamic_cast<EmitterEntity*>(&entity);
    if (!emitter) return;
    emitterEntity_ = engine::ecs::Ref<EmitterEntity>(*emitter);
    // Built from an empty shared pointer, this one owns nothing and will not delete the behaviour,
    // nor will it keep it alive. That is why DestroyListeners has to take it off the emitter.
    emitter->ReplaceAbilityRootEmitter(std::shared_ptr<IAbilityRootEmitter>(std::shared_ptr<IAbilityRootEmitter>{},
                                                                            static_cast<IAbilityRootEmitter*>(this)));
}

void AbilitiesRootEmitterBehaviour::DestroyListeners() {
    if (emitterEntity_ && emitterEntity_->hasAbilityRootEmitter()) emitterEntity_->RemoveAbilityRootEmitter();
    emitterEntity_.Reset();
}

// A card type with no root of its own, or with an empty one, appears at the emitter's own node.
engine::Node& AbilitiesRootEmitterBehaviour::GetAppearAbilityRoot(CardType cardType) const {
    const auto root = abilitiesRoots.find(cardType);
    return root != abilitiesRoots.end() && root->second ? *root->second : node();
}

// --- CarMiddleRootBehaviour

void CarMiddleRootBehaviour::Describe(engine::TypeBuilder<CarMiddleRootBehaviour>& type) {
    type.Name("CarMiddleRootBehaviour").Base<engine::Script>();
    type.Field("root", &CarMiddleRootBehaviour::root)
        .Required()
        .Field("offset", &CarMiddleRootBehaviour::offset)
        .Field("heldLength", &CarMiddleRootBehaviour::heldLength)
        .Required();
}

// Fits the root to the car that holds the emitter, once, when the emitter's view is bound. The
// emitter must already know its type and its car, and that car must have a view with a rig;
// otherwise the root keeps the pose it was made with.
void CarMiddleRootBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* emitter = dynamic_cast<EmitterEntity*>(&entity);
    if (!emitter || !emitter->hasEmitter() || !emitter->hasHandler() || !root) return;
    const CarEntity* car = emitter->handler().value.get();
    const CarRigBehaviour* rig = car && car->hasView() && car->view().value
                                     ? car->view().value->transform().GetScript<CarRigBehaviour>()
                                     : nullptr;
    if (!rig) return;
    if (const auto middle = rig->MiddleFrom(emitter->emitter().type)) root->SetLocalPosition(*middle + offset);
    // Stretches the root along x by the car's length over the length it was made for: a size of
    // 200 at a unit of 0.01 is 2, and with a heldLength of 4 the scale is 0.5. A heldLength of
    // zero skips this and the division with it.
    if (heldLength > 0) root->SetLocalScale({rig->Entry().size.x * rig->rig->unit / heldLength, 1, 1});
}

// --- EmitterShakeBehaviour

void EmitterShakeBehaviour::Describe(engine::TypeBuilder<EmitterShakeBehaviour>& type) {
    type.Name("EmitterShakeBehaviour").Base<engine::Script>();
    type.Field("shakeStrength", &EmitterShakeBehaviour::shakeStrength)
        .Field("spriteTransforms", &EmitterShakeBehaviour::spriteTransforms);
}

// Shakes the sprite's scale around its present value and dies down towards the end. The callbacks
// hold their own copy of the handle and check it each time, as the sprite may go while the tween
// runs.
engine::TweenHandle EmitterShakeBehaviour::Shake(const engine::Handle<engine::Node>& sprite, float duration) {
    return tweens_.Shake<engine::Vec3>(
        engine::Owner(*this), [sprite] { return sprite ? sprite->localScale() : engine::Vec3(1); },
        [sprite](engine::Vec3 scale) {
            if (sprite) sprite->SetLocalScale(scale);
        },
        duration, engine::Vec3(shakeStrength), /*vibrato=*/10, /*randomness=*/90, /*fadeOut=*/true);
}

void EmitterShakeBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    auto* emitter = dynamic_cast<EmitterEntity*>(&entity);
    if (!emitter) return;
    emitterEntity_ = engine::ecs::Ref<EmitterEntity>(*emitter);
    emitter->AddEmitterShakeListener(engine::Handle<EmitterShakeBehaviour>(this));
    shakeTweeners_.clear();
    // These very short shakes fill the list with one handle for each sprite, in the same order.
    // EndShakes and OnEmitterShake walk the list and use its index for the sprites too, so the two
    // must stay equally long.
    for (const auto& sprite : spriteTransforms) shakeTweeners_.push_back(Shake(sprite, 0.01f));
}

// Brings each shake to its end and then sets the scale to 1. The next shake reads its start from
// the sprite, so a scale left over from a broken-off shake would otherwise become its new middle.
void EmitterShakeBehaviour::EndShakes() {
    for (std::size_t i = 0; i < shakeTweeners_.size(); ++i) {
        shakeTweeners_[i].Complete();
        if (spriteTransforms[i]) spriteTransforms[i]->SetLocalScale({1, 1, 1});
    }
}

void EmitterShakeBehaviour::DestroyListeners() {
    if (emitterEntity_ && emitterEntity_->entityEnabled()) {
        emitterEntity_->RemoveEmitterShakeListener(engine::Handle<EmitterShakeBehaviour>(this));
    }
    emitterEntity_.Reset();
    EndShakes();
}

void EmitterShakeBehaviour::OnEmitterShake(EmitterEntity&, float duration) {
    // A zero duration is ignored before EndShakes, so a shake already running goes on.
    if (modules::general::NumericExtension::Approximately(duration, 0)) return;
    EndShakes();
    for (std::size_t i = 0; i < shakeTweeners_.size(); ++i) shakeTweeners_[i] = Shake(spriteTransforms[i], duration);
}

// --- CarAbilityTrailBehaviour

void CarAbilityTrailBehaviour::Describe(engine::TypeBuilder<CarAbilityTrailBehaviour>& type) {
    type.Name("CarAbilityTrailBehaviour").Base<engine::Script>();
    type.Field("trailRoots", &CarAbilityTrailBehaviour::trailRoots);
}

// The listener sits on an entity of its own in the ability context and so hears of trails from
// every car's abilities.
void CarAbilityTrailBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    auto* car = dynamic_cast<CarEntity*>(&entity);
    if (!car) return;
    carEntity_ = engine::ecs::Ref<CarEntity>(*car);
    abilityListener_.Create(*game.contexts.ability)
        .AddAnyAbilityTrailListener(engine::Handle<CarAbilityTrailBehaviour>(this));
}

void CarAbilityTrailBehaviour::OnAnyAbilityTrail(AbilityEntity& entity, CardType type) {
    // Trails that have no handler, or whose handler is another car, are dropped here.
    if (!entity.hasHandler() || entity.handler().value != carEntity_) return;
    const auto root = trailRoots.find(type);
    if (root == trailRoots.end() || !root->second || !entity.hasView() || !entity.view().value) return;
    // Only the position is set, once for each event; the trail is not made a child of the root.
    entity.view().value->transform().SetPosition(root->second->position());
}

// --- CarBodyCollisionVfxEmitter

void CarBodyCollisionVfxEmitter::Describe(engine::TypeBuilder<CarBodyCollisionVfxEmitter>& type) {
    type.Name("CarBodyCollisionVfxEmitter").Base<engine::Script>();
}

// The body is looked up once for the node's whole life, across its trips through the pool. Without
// one, Process does nothing.
void CarBodyCollisionVfxEmitter::OnCreated() { rb_ = node().GetScript<engine::RigidBody>(); }

// Fetches the sparkles at each new use, silent until a scrape wakes them. sparkleNodes_ and
// sparkles_ run side by side: one index means one sparkle's node and its controller, and a clone
// that fails leaves both empty.
void CarBodyCollisionVfxEmitter::OnCreateFromPool() {
    const auto* prefab = engine::Resources::Current()->Load<engine::Template>(std::string("Prefabs/") + VfxSubPath);
    for (std::size_t i = 0; i < sparkles_.size() && prefab; ++i) {
        engine::Node* sparkle = ObjectPoolHelper::Clone(world(), *prefab, /*autocreatepool=*/true);
        if (!sparkle) continue;
        sparkle->SetParent(&node(), /*worldPositionStays=*/false);
        sparkle->SetLocalPosition({0, 0, 0});
        sparkle->SetLocalScale({1, 1, 1});
        sparkleNodes_[i] = engine::Handle<engine::Node>(sparkle);
        sparkles_[i] = sparkle->GetScript<VfxValueEffectorsController>();
        if (sparkles_[i]) sparkles_[i]->SetZeroEmission();
    }
}

void CarBodyCollisionVfxEmitter::OnReturnToPool() {
    // The screech is let go playing, to end by itself, unless the wreck lies out of view as it goes, where it is not
    // heard; a paused sound waits for good, so the screech is unpaused either way.
    if (soundEntity_ && soundEntity_->entityEnabled() && soundEntity_->isSoundPause()) {
        soundEntity_->isSoundPause(false);
        if (wreck_ && !wreck_->isOnScreen()) soundEntity_->isSoundStop(true);
    }
    soundEntity_.Reset();
    wreck_.Reset();
    // The contacts of this use end here; a count carried over would make the next wreck start as
    // if it were touching something.
    collisions_ = 0;
    for (std::size_t i = 0; i < sparkles_.size(); ++i) {
        if (engine::Node* sparkle = sparkleNodes_[i].get()) ObjectPoolHelper::ReturnToPool(*sparkle);
        sparkleNodes_[i].Reset();
        sparkles_[i] = nullptr;
    }
}

void CarBodyCollisionVfxEmitter::OnLateUpdate() {
    for (const auto& sparkle : sparkleNodes_) {
        // The sparkles are children of the tumbling wreck, so their world rotation is set back
        // each frame.
        if (engine::Node* shown = sparkle.get()) ResetWorldRotation(*shown);
    }
}

void CarBodyCollisionVfxEmitter::Quiet() {
    for (auto* sparkle : sparkles_) {
        if (sparkle) sparkle->SetZeroEmission();
    }
    PauseScreech();
}

// Pauses and does not stop, so that Screech can take up the same sound again when the scraping
// goes on.
void CarBodyCollisionVfxEmitter::PauseScreech() {
    if (soundEntity_ && soundEntity_->entityEnabled()) soundEntity_->isSoundPause(true);
}

void CarBodyCollisionVfxEmitter::OnCollisionEnter(const engine::Collision& collision) {
    ++collisions_;
    Process(collision);
}

void CarBodyCollisionVfxEmitter::OnCollisionStay(const engine::Collision& collision) { Process(collision); }

void CarBodyCollisionVfxEmitter::OnCollisionExit(const engine::Collision&) {
    // An exit that comes while the script is inactive is not counted: after OnReturnToPool has set
    // the count to zero, it would take it to -1.
    if (!isActiveAndEnabled()) return;
    --collisions_;
    // Quiets the wreck even if other contacts remain; the next OnCollisionStay from one of those
    // starts the sparks and the sound again if the wreck is still fast enough.
    Quiet();
}

// Starts the wreck's screech or takes it up again; called at each fast contact, it keeps to one
// sound while that sound's entity lives.
void CarBodyCollisionVfxEmitter::Screech() {
    if (!wreck_) {
        // The car is found by going up from this node to the first view linked to a car, and is
        // then kept until the node returns to the pool. If none is found, the search is made again
        // at the next contact.
        for (const engine::Node* up = &node(); up && !wreck_; up = up->parent()) {
            const auto* view = up->GetScript<EngineView>();
            if (auto* car = view ? dynamic_cast<CarEntity*>(view->linkedEntity()) : nullptr) {
                wreck_ = engine::ecs::Ref<CarEntity>(*car);
            }
        }
    }
    if (!wreck_) return;
    // What the window does not show it does not hear: a wreck scraping out of view screeches only once it shows.
    if (!wreck_->isOnScreen()) {
        PauseScreech();
        return;
    }
    if (soundEntity_ && soundEntity_->entityEnabled()) {
        soundEntity_->isSoundPause(false);
        return;
    }
    const ViewServices* game = GameController::RunningGame();
    SoundService* sounds = game ? game->services.soundService() : nullptr;
    if (!sounds) return;
    SoundEntity* sound =
        sounds->PlaySoundCar("car_siren_destroyed_screeching", *wreck_, /*isStopHandlerPrevSounds=*/false, 0);
    // When no sound was given the reference stays empty, and the next contact tries again.
    soundEntity_ = sound ? engine::ecs::Ref<SoundEntity>(*sound) : engine::ecs::Ref<SoundEntity>();
}

// Turns one contact report into sparks and sound. A wreck slower than the limit falls silent and
// goes no further; a faster one gets its sparkles moved to the ends of the contact, and their
// strength set.
void CarBodyCollisionVfxEmitter::Process(const engine::Collision& collision) {
    if (!rb_) return;
    const engine::Vec2 velocity = rb_->velocity();
    // The speed is compared squared, which saves a root: a velocity of (3, 4) counts as 25.
    const float squaredSpeed = glm::dot(velocity, velocity);
    if (collisions_ <= 0 || squaredSpeed < MinSquaredSpeed) Quiet();
    if (squaredSpeed < MinSquaredSpeed) return;
    // Contacts beyond the size of contacts_ are left out, and a report with none ends here, so the
    // indices below have a contact to point at.
    const std::size_t count = std::min(collision.contacts.size(), contacts_.size());
    if (count == 0) return;
    std::copy_n(collision.contacts.begin(), count, contacts_.begin());
    // The ends are found by x alone: for contacts at x 2, 5 and 3 the leftmost is index 0 and the
    // rightmost index 1. With a single contact both stay 0, and the sparkles share one point.
    std::size_t leftmost = 0, rightmost = 0;
    for (std::size_t i = 1; i < count; ++i) {
        if (contacts_[i].point.x < contacts_[leftmost].point.x) leftmost = i;
        if (contacts_[i].point.x > contacts_[rightmost].point.x) rightmost = i;
    }
    const float z = node().position().z;
    const std::array<std::size_t, 2> ends{leftmost, rightmost};
    // The first sparkle takes the left end and the second the right, at the wreck's own depth.
    // ends has two places, so sparkleNodes_ must not hold more than two.
    for (std::size_t i = 0; i < sparkleNodes_.size(); ++i) {
        if (engine::Node* sparkle = sparkleNodes_[i].get()) {
            sparkle->SetPosition({contacts_[ends[i]].point.x, contacts_[ends[i]].point.y, z});
        }
    }
    Screech();
    for (auto* sparkle : sparkles_) {
        // The sign is passed on, so a wreck sliding left gives a negative value; a wreck moving
        // straight up or down gives zero, however fast it is.
        if (sparkle) sparkle->SetValue(velocity.x);
    }
}

}  // namespace game

/*
 * Connects the scene side of missiles to their ability entities: contacts, trails, the blast mark
 * and the ice on a frozen car. The listener scripts are handed their entity in CreateListeners,
 * and those that hold listeners or an entity they made give them up in DestroyListeners, so a
 * pooled view can serve one missile after another. RocketDamageBehaviour only raises the hit flag
 * on its rocket; damage and blast come from the systems that react to that flag. IceBehaviour has
 * no such binding and finds its entity through the view on its parent node.
 */
#include "game/abilities/missiles/missile_views.h"

#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/abilities/cars_ability_service.h"
#include "game/abilities/create_ability_system.h"
#include "game/core/services.h"
#include "game/core/views/engine_view.h"
#include "game/core/views/view.h"
#include "game/core/views/view_service.h"
#include "game/data/cards/ability_infos.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/views/car_effect_views.h"

namespace game {

namespace {

inline constexpr const char* kPathVfxTrail = "VFX/Abilities/VFX_Abilities_FrozenRocket_ice_idle_trail";

// Gives null for an entity of another kind; the scripts then return at once and stay unbound.
AbilityEntity* AsAbility(engine::ecs::Entity& entity) { return dynamic_cast<AbilityEntity*>(&entity); }

}  // namespace

// --- hits

void RocketDamageBehaviour::Describe(engine::TypeBuilder<RocketDamageBehaviour>& type) {
    type.Name("RocketDamageBehaviour").Base<engine::Script>();
}

// Gathers the colliders when the script is created, not at each binding. They are kept as handles,
// and SetCollidersEnabled passes over an empty one.
void RocketDamageBehaviour::OnCreated() {
    for (engine::Collider* collider : node().GetScriptsInChildren<engine::Collider>())
        colliders_.emplace_back(collider);
}

// Registers for both launch events and then sets the colliders from the rocket's present state,
// because a rocket already past its launch would bring no event to wake them.
void RocketDamageBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    AbilityEntity* rocket = AsAbility(entity);
    if (rocket == nullptr) return;
    rocketEntity_ = engine::ecs::Ref<AbilityEntity>(*rocket);
    rocket->AddRocketLaunchListener(engine::Handle<RocketDamageBehaviour>(this));
    rocket->AddRocketLaunchRemovedListener(engine::Handle<RocketDamageBehaviour>(this));
    // A pooled view comes back as its last rocket left it: it wakes with the rocket it is bound to now.
    SetCollidersEnabled(!rocket->hasRocketLaunch());
}

void RocketDamageBehaviour::DestroyListeners() {
    // The Ref is empty when no rocket was bound. The listeners must come off before Reset, which
    // drops this script's only way back to the rocket.
    if (rocketEntity_) {
        rocketEntity_->RemoveRocketLaunchListener(engine::Handle<RocketDamageBehaviour>(this));
        rocketEntity_->RemoveRocketLaunchRemovedListener(engine::Handle<RocketDamageBehaviour>(this));
    }
    rocketEntity_.Reset();
}

void RocketDamageBehaviour::OnTriggerEnter(engine::Collider& other) {
    AbilityEntity* rocket = rocketEntity_.get();
    // A contact counts only in free flight. The isHit test makes the first accepted car final: two
    // cars touched one after the other still give one hit.
    if (rocket == nullptr || rocket->isDestroyed() || rocket->hasRocketLaunch() || rocket->isHit() ||
        rocket->isTrigger() || rocket->isCollisionDisabled())
        return;
    const auto* provider = other.node().GetScript<CarTriggerProvider>();
    const CarEntity* car = provider != nullptr ? provider->Entity() : nullptr;
    if (car == nullptr) return;
    // While a target is set only that car counts: with target A, touching B does nothing and the
    // rocket flies on. Without a target any car but the handler's will do.
    if (rocket->hasTarget() && rocket->target().value.get() != car) return;
    if (rocket->hasHandler() && rocket->handler().value.get() == car) return;
    // Raising the flag is all that happens here; RocketDamageSystem and RocketBangSystem collect
    // the rocket by it.
    rocket->isHit(true);
}

void RocketDamageBehaviour::OnRocketLaunch(AbilityEntity&, float) { SetCollidersEnabled(false); }

void RocketDamageBehaviour::OnRocketLaunchRemoved(AbilityEntity&) { SetCollidersEnabled(true); }

void RocketDamageBehaviour::SetCollidersEnabled(bool enabled) {
    for (const auto& collider : colliders_) {
        if (collider) collider->SetEnabled(enabled);
    }
}

// --- trails

void RocketFlameBehaviour::Describe(engine::TypeBuilder<RocketFlameBehaviour>& type) {
    type.Name("RocketFlameBehaviour").Base<engine::Script>();
    type.Field("flameTransform", &RocketFlameBehaviour::flameTransform).Required();
}

// Listens on the whole ability context and not on the rocket, since the trail is an entity of its
// own that RocketLaunchSystem makes once the launch is over.
void RocketFlameBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    AbilityEntity* rocket = AsAbility(entity);
    if (rocket == nullptr) return;
    rocketEntity_ = engine::ecs::Ref<AbilityEntity>(*rocket);
    flameListener_.Create(*game.contexts.ability).AddAnyRocketFlameListener(engine::Handle<RocketFlameBehaviour>(this));
}

void RocketFlameBehaviour::DestroyListeners() {
    flameListener_.Destroy();
    rocketEntity_.Reset();
}

// Each bound missile view may hear of trails that belong to others, so the trail's abilityHandler
// is compared with this rocket by identity. A trail without a view is left where it is.
void RocketFlameBehaviour::OnAnyRocketFlame(AbilityEntity& flame) {
    if (!rocketEntity_ || !flame.hasAbilityHandler() || flame.abilityHandler().value.get() != rocketEntity_.get())
        return;
    if (!flame.hasView() || !flameTransform) return;
    if (IView* view = flame.view().value.get()) view->SetParent(flameTransform.get(), false);
}

// --- the atomic rocket's mark

void AtomicRocketAreaDamageBehaviour::Describe(engine::TypeBuilder<AtomicRocketAreaDamageBehaviour>& type) {
    type.Name("AtomicRocketAreaDamageBehaviour").Base<engine::Script>();
}

void AtomicRocketAreaDamageBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    AbilityEntity* mark = AsAbility(entity);
    if (mark == nullptr || !mark->hasAbilityHandler()) return;
    areaDamageEntity_ = engine::ecs::Ref<AbilityEntity>(*mark);
    const AbilityEntity* rocket = mark->abilityHandler().value.get();
    // Card and level together pick the info that holds the radius; if either is missing the mark
    // keeps the width it had.
    if (rocket == nullptr || !rocket->hasCard() || !rocket->hasLevel()) return;
    const auto* info = LoadAbilityInfo<AtomicRocketAbilityInfo>(rocket->card().type, rocket->level().value);
    if (info == nullptr) return;
    engine::Vec3 scale = node().localScale();
    // Only x changes. A damageRadius of 8 gives 8 * 0.25 = 2. The value is assigned, not
    // multiplied into the old scale, so a reused view does not grow from use to use.
    scale.x = info->damageRadius * CorrectAreaSizeMultiplier;
    node().SetLocalScale(scale);
}

// --- ice

void IceBehaviour::Describe(engine::TypeBuilder<IceBehaviour>& type) {
    type.Name("IceBehaviour").Base<engine::Script>();
    type.Field("spriteIce", &IceBehaviour::spriteIce).Required();
    type.Field("collider", &IceBehaviour::collider).Required();
}

// Undoes what OnTriggerEnter left behind: that call switches the collider off, and a reused piece
// could not be asked again without this.
void IceBehaviour::OnTakenFromPool() {
    // Each use of the ice asks its pieces again where the frozen car is.
    if (spriteIce) spriteIce->SetEnabled(false);
    if (collider) collider->SetEnabled(true);
}

void IceBehaviour::OnTriggerEnter(engine::Collider& other) {
    const engine::Node* parent = node().parent();
    const auto* view = parent != nullptr ? parent->GetScript<EngineView>() : nullptr;
    const auto* ice = view != nullptr ? dynamic_cast<const AbilityEntity*>(view->linkedEntity()) : nullptr;
    if (ice == nullptr) return;
    const auto* provider = other.node().GetScript<CarTriggerProvider>();
    // Touching something that is no car leaves the question open, as the collider stays on.
    if (provider == nullptr) return;
    const CarEntity* car = provider->Entity();
    const bool onFrozenCar = car != nullptr && ice->hasHandler() && ice->handler().value.get() == car;
    // The frozen car shows the sprite and another car hides it. The collider goes off in both
    // cases, so the first car touched settles the matter until the piece is next taken from the
    // pool.
    if (spriteIce) spriteIce->SetEnabled(onFrozenCar);
    if (collider) collider->SetEnabled(false);
}

// --- the ice's trail

void VfxAbilitiesFrozenRocketBehaviour::Describe(engine::TypeBuilder<VfxAbilitiesFrozenRocketBehaviour>& type) {
    type.Name("VfxAbilitiesFrozenRocketBehaviour").Base<engine::Script>();
}

// Parent and asset are added before CreateView is asked for the view. The script then owns the
// trail through vfxTrail_ and has to end it itself.
void VfxAbilitiesFrozenRocketBehaviour::CreateListeners(engine::ecs::Entity&, const ViewServices& game) {
    AbilityEntity& trail = game.contexts.ability->CreateEntity();
    trail.AddParent(engine::Handle<engine::Node>(&node()), false);
    trail.AddAsset(kPathVfxTrail);
    game.services.viewService()->CreateView(*game.contexts.ability, trail);
    vfxTrail_ = engine::ecs::Ref<AbilityEntity>(trail);
}

void VfxAbilitiesFrozenRocketBehaviour::DestroyListeners() {
    // Marks the trail destroyed instead of deleting it, and leaves alone one that was already
    // marked elsewhere.
    if (vfxTrail_ && !vfxTrail_->isDestroyed()) vfxTrail_->isDestroyed(true);
    vfxTrail_.Reset();
}

// A new script in this module needs its own line here as well as a Describe.
void RegisterMissileViewTypes(engine::TypeRegistry& types) {
    engine::AddScriptType<RocketDamageBehaviour>(types);
    engine::AddScriptType<RocketFlameBehaviour>(types);
    engine::AddScriptType<AtomicRocketAreaDamageBehaviour>(types);
    engine::AddScriptType<IceBehaviour>(types);
    engine::AddScriptType<VfxAbilitiesFrozenRocketBehaviour>(types);
}

}  // namespace game

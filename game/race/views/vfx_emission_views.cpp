/*
 * Scripts here tie particle effects to an ability entity: each one binds in CreateListeners,
 * ignoring any other kind of entity, and lets go in DestroyListeners. In between, the entity's
 * events drive the particles: one script switches emission on and off, two silence it when a
 * handler component is removed, and one swaps a picture. The silencing pair share a base that
 * saves rates and bursts before zeroing them and puts them back when the effect returns to its
 * pool.
 */
#include "game/race/views/vfx_emission_views.h"

#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "game/core/views/vfx_service.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"

namespace game {

namespace {

// Null for an entity of another kind; the CreateListeners methods then return with entity_ unset,
// which DestroyListeners accepts.
AbilityEntity* AsAbility(engine::ecs::Entity& entity) { return dynamic_cast<AbilityEntity*>(&entity); }

}  // namespace

// Takes a snapshot of the values as they are at the call. Every pointer must be non-null, and the
// raw pointers are kept, so the systems have to outlive the result if it is to be applied.
std::vector<VfxEmissionDef> VfxEmissionDef::ExportEmissions(const std::vector<engine::ParticleSystem*>& systems) {
    std::vector<VfxEmissionDef> saved;
    saved.reserve(systems.size());
    for (engine::ParticleSystem* system : systems) {
        VfxEmissionDef def;
        def.system_ = system;
        def.rateMin_ = system->emission().rateOverTime.min;
        def.rateMax_ = system->emission().rateOverTime.max;
        // The bursts are copied, so later changes to the system's own list leave the saved ones
        // alone.
        def.bursts_ = system->emission().bursts;
        saved.push_back(std::move(def));
    }
    return saved;
}

void VfxEmissionDef::Apply() const {
    if (!system_) return;
    // Only the rate range and the bursts are written back; other emission settings, such as
    // `enabled` and `rateMultiplier`, stay as they are.
    system_->emission().rateOverTime = {rateMin_, rateMax_};
    system_->emission().bursts = bursts_;
}

// --- EmitBehaviour

void EmitBehaviour::Describe(engine::TypeBuilder<EmitBehaviour>& type) {
    type.Name("EmitBehaviour").Base<engine::Script>();
    type.Field("particleSystems", &EmitBehaviour::particleSystems);
}

void EmitBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    AbilityEntity* ability = AsAbility(entity);
    if (!ability) return;
    entity_ = engine::ecs::Ref<AbilityEntity>(*ability);
    const engine::Handle<EmitBehaviour> self(this);
    ability->AddEmitDurationListener(self);
    ability->AddEmitDurationRemovedListener(self);
}

void EmitBehaviour::DestroyListeners() {
    // Listeners are taken off only from an entity that is still enabled, and each kind only where
    // the entity still has it.
    if (entity_ && entity_->entityEnabled()) {
        const engine::Handle<EmitBehaviour> self(this);
        if (entity_->hasEmitDurationListener()) entity_->RemoveEmitDurationListener(self);
        if (entity_->hasEmitDurationRemovedListener()) entity_->RemoveEmitDurationRemovedListener(self);
    }
    // Reset even when nothing was removed, so a second call finds no entity and does nothing.
    entity_.Reset();
}

// The duration's value is not used: its arrival alone turns emission on, and a repeat just sets
// the same flag again.
void EmitBehaviour::OnEmitDuration(AbilityEntity&, float) { SetEmitting(true); }

void EmitBehaviour::OnEmitDurationRemoved(AbilityEntity&) { SetEmitting(false); }

void EmitBehaviour::SetEmitting(bool emitting) {
    for (const auto& system : particleSystems) {
        // Flips the module's switch and leaves rate and bursts alone, so there is nothing to save
        // and restore here. Empty handles in the list are skipped.
        if (system) system->emission().enabled = emitting;
    }
}

// --- the stop-emission effects

void VfxStopEmission::DestroyListeners() { entity_.Reset(); }

void VfxStopEmission::StopEmission() {
    // Inactive children count too, so a part that is switched off now does not start emitting if
    // it is activated later.
    const std::vector<engine::ParticleSystem*> systems =
        node().GetScriptsInChildren<engine::ParticleSystem>(/*includeInactive=*/true);
    // Has to come before the zeroing below, or the silenced values would be the ones saved. The
    // new list replaces whatever was held.
    emissions_ = VfxEmissionDef::ExportEmissions(systems);
    VfxService::SetZeroEmission(systems);
}

// If emission was never stopped the list is empty and nothing changes. Clearing it afterwards
// keeps old values from being applied again at a later return.
void VfxStopEmission::OnReturnToPool() {
    for (const VfxEmissionDef& emission : emissions_) emission.Apply();
    emissions_.clear();
}

void VfxStopEmissionOnHandlerRemoveBehaviour::Describe(
    engine::TypeBuilder<VfxStopEmissionOnHandlerRemoveBehaviour>& type) {
    type.Name("VfxStopEmissionOnHandlerRemoveBehaviour").Base<engine::Script>();
}

void VfxStopEmissionOnHandlerRemoveBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    AbilityEntity* ability = AsAbility(entity);
    if (!ability) return;
    entity_ = engine::ecs::Ref<AbilityEntity>(*ability);
    // Listens for the loss of the AbilityHandler component; the class after this one does the same
    // for AbilityAbilityHandler.
    ability->AddAbilityHandlerRemovedListener(engine::Handle<VfxStopEmissionOnHandlerRemoveBehaviour>(this));
}

void VfxStopEmissionOnHandlerRemoveBehaviour::DestroyListeners() {
    if (entity_ && entity_->hasAbilityHandlerRemovedListener()) {
        entity_->RemoveAbilityHandlerRemovedListener(engine::Handle<VfxStopEmissionOnHandlerRemoveBehaviour>(this));
    }
    // Comes last because the base drops entity_, which the removal above still needs.
    VfxStopEmission::DestroyListeners();
}

void VfxStopEmissionOnAbilityHandlerRemoveBehaviour::Describe(
    engine::TypeBuilder<VfxStopEmissionOnAbilityHandlerRemoveBehaviour>& type) {
    type.Name("VfxStopEmissionOnAbilityHandlerRemoveBehaviour").Base<engine::Script>();
}

void VfxStopEmissionOnAbilityHandlerRemoveBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    AbilityEntity* ability = AsAbility(entity);
    if (!ability) return;
    entity_ = engine::ecs::Ref<AbilityEntity>(*ability);
    // The callback for this event calls the shared StopEmission, so both variants silence and
    // restore in the same way and differ only in their trigger.
    ability->AddAbilityAbilityHandlerRemovedListener(
        engine::Handle<VfxStopEmissionOnAbilityHandlerRemoveBehaviour>(this));
}

void VfxStopEmissionOnAbilityHandlerRemoveBehaviour::DestroyListeners() {
    if (entity_ && entity_->hasAbilityAbilityHandlerRemovedListener()) {
        entity_->RemoveAbilityAbilityHandlerRemovedListener(
            engine::Handle<VfxStopEmissionOnAbilityHandlerRemoveBehaviour>(this));
    }
    VfxStopEmission::DestroyListeners();
}

// --- VfxWheelBehaviour

void VfxWheelBehaviour::Describe(engine::TypeBuilder<VfxWheelBehaviour>& type) {
    type.Name("VfxWheelBehaviour").Base<engine::Script>();
    type.Field("wheelParticleSystem", &VfxWheelBehaviour::wheelParticleSystem).Required();
}

void VfxWheelBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    AbilityEntity* ability = AsAbility(entity);
    if (!ability) return;
    entity_ = engine::ecs::Ref<AbilityEntity>(*ability);
    ability->AddWheelListener(engine::Handle<VfxWheelBehaviour>(this));
}

void VfxWheelBehaviour::DestroyListeners() {
    // The listener check follows the entity check, since it reads through the reference.
    if (entity_ && entity_->hasWheelListener()) entity_->RemoveWheelListener(engine::Handle<VfxWheelBehaviour>(this));
    entity_.Reset();
}

void VfxWheelBehaviour::OnWheel(AbilityEntity&, CarType type) {
    const CarsData* cars = Data::Cars();
    // With no cars' content, or no data for this model, `car` is null and the particles keep the
    // picture they have.
    const CarData* car = cars ? cars->GetCarData(type) : nullptr;
    // The debris's own picture, not its material's: a material is shared by every wreck's debris.
    if (car && wheelParticleSystem) wheelParticleSystem->SetImage(car->Visual.wheel);
}

}  // namespace game

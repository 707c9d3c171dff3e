/*
 * Decides what happens when a car or an EMP sets off a trap on the road. The trap's entity drives
 * it through listeners: the end of its blink arms it, and from then on a physics contact is traced
 * to a car and handed to Touch, while an ability trigger goes straight to OnTriggered. Both kinds
 * of trap finish in Spend, so one trap acts once. Touch reads the mine or spikes element without a
 * check, so the entity must carry the one that fits its script.
 */
#include "game/abilities/traps/trap_views.h"

#include "engine/physics/collider.h"
#include "engine/resources/script_types.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"
#include "engine/types/type_registry.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/cars_ability_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/race/views/car_effect_views.h"

namespace game {

namespace {

using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

// How long a mine's blast and the grit of spikes show.
constexpr float kMineBlastSeconds = 0.5f;
constexpr float kSpikesDustSeconds = 1;

}  // namespace

void TrapBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    // Trap views are pooled, so a flag left by an earlier trap must be cleared before this one
    // starts blinking.
    armed_ = false;
    auto* trap = dynamic_cast<AbilityEntity*>(&entity);
    // An entity that is no ability gets no listeners, and the script stays unarmed and ignores
    // contacts.
    if (trap == nullptr) return;
    trap_ = Ref<AbilityEntity>(*trap);
    // Emplacing replaces the tools of an earlier binding, so they belong to the contexts and
    // services passed in now.
    tools_.emplace(game.contexts, game.services);
    blockers_.emplace(game.contexts);
    trap->AddElementBlinkRemovedListener(engine::Handle<TrapBehaviour>(this));
    trap->AddAbilityTriggerListener(engine::Handle<TrapBehaviour>(this));
}

void TrapBehaviour::DestroyListeners() {
    armed_ = false;
    // The reference is empty if no trap was bound. The listeners must come off before it is reset,
    // as the entity is reached through it.
    if (trap_) {
        trap_->RemoveElementBlinkRemovedListener(engine::Handle<TrapBehaviour>(this));
        trap_->RemoveAbilityTriggerListener(engine::Handle<TrapBehaviour>(this));
    }
    trap_.Reset();
}

void TrapBehaviour::OnElementBlinkRemoved(AbilityEntity&) {
    // A blink that goes away with a destroyed trap must neither arm it nor play the arming sound.
    if (!trap_ || trap_->isDestroyed()) return;
    armed_ = true;
    OnArmed();
}

void TrapBehaviour::OnTrigger(AbilityEntity&) {
    // The arming flag is not asked here, so an EMP also sets off a trap that still blinks.
    if (trap_ && !trap_->isDestroyed()) OnTriggered();
}

void TrapBehaviour::OnTriggerEnter(engine::Collider& other) {
    if (!armed_ || !trap_ || trap_->isDestroyed()) return;
    // Whatever yields no CarTriggerProvider, or one without a live car, passes over the trap and
    // leaves it armed.
    const auto* provider = other.node().GetScript<CarTriggerProvider>();
    CarEntity* car = provider != nullptr ? provider->Entity() : nullptr;
    if (car == nullptr || car->isDestroyed()) return;
    // Without a living owner this is null, so the test below spares no car, and Touch skips the
    // perks and the result.
    CarEntity* owner = trap_->hasHandler() ? trap_->handler().value.get() : nullptr;
    // The owner never sets off its own trap.
    if (car == owner) return;
    Touch(*car, owner);
}

void TrapBehaviour::Spend() {
    // OnTriggerEnter tests both of these flags, so a second car that touches the trap in the same
    // step is turned away.
    armed_ = false;
    trap_->isDestroyed(true);
}

// --- mines

void MineDamageBehaviour::Describe(engine::TypeBuilder<MineDamageBehaviour>& type) {
    type.Name("MineDamageBehaviour").Base<engine::Script>();
}

void MineDamageBehaviour::OnArmed() { tools_->sound.PlaySound(Keys::Mine::PUT); }

void MineDamageBehaviour::Touch(CarEntity& car, CarEntity* owner) {
    const MineAbilityInfo& info = *trap_->mineElement().info;
    float damage = info.damage;
    // The perk is looked up on the car that laid the mine, not on the one hit. Its modifier is a
    // factor: 40 damage at 1.5 becomes 60.
    if (owner != nullptr) {
        if (const auto* upgrade = PerkContextExtension::GetCarPerk<SpikesAndMineUpgradePerk>(
                tools_->perks, *owner, PerkType::SpikesAndMineUpgrade))
            damage *= upgrade->mineDamageModifier;
    }
    // The damage is created before the blockers are asked, and whatever they answer; StopsHit only
    // decides on the throw, the slowing and the reported result.
    CreateDamageInstance(*tools_->contexts.car, car, damage, CardType::Mine, owner);
    AbilityResultType result = AbilityResultType::Blocked;
    if (!blockers_->StopsHit(car)) {
        // The race runs toward +x, so a value of 5 gives {-5, 5}: back and up by equal parts.
        car.ReplaceCarImpulse({-info.mineHitImpulseValue, info.mineHitImpulseValue});
        tools_->motion.ApplySpeedCurve(car, info.mineHitSpeedCurve);
        result = AbilityResultType::Success;
    }
    if (owner != nullptr) tools_->results.CreateAbilityResult(result, *owner, car, CardType::Mine, true);
    Explode(&car);
}

void MineDamageBehaviour::Explode(CarEntity* car) {
    // OnTriggered passes a null car, for which the blast has no car view to hang on and goes under
    // the race root.
    AbilityEntity& blast = CreateAbilityEffect(tools_->abilities, AbilityEffectPath(AbilityVfxType::MineBang),
                                               AbilityPlaces::CarViewOrRaceRoot(car), kMineBlastSeconds);
    blast.isPoolView(false);
    if (trap_->hasPosition()) blast.AddPosition(trap_->position().value);
    Spend();
    tools_->sound.PlaySound(Keys::Mine::EXPLOSION);
}

// --- spikes

void SpikesDamageBehaviour::Describe(engine::TypeBuilder<SpikesDamageBehaviour>& type) {
    type.Name("SpikesDamageBehaviour").Base<engine::Script>();
}

void SpikesDamageBehaviour::Touch(CarEntity& car, CarEntity* owner) {
    const SpikesAbilityInfo& info = *trap_->spikesElement().info;
    AbilityResultType result = AbilityResultType::Blocked;
    // A full block or a perk against slowing leaves the result at Blocked and skips the impulse,
    // the curves and the dust, but the spikes are still used up below.
    if (!blockers_->HasFullBlock(car) && !tools_->carsAbility.IsAbilityIgnoredByPerk(car, NegativeEffect::Slowdown)) {
        result = AbilityResultType::Success;
        if (owner != nullptr) {
            if (const auto* upgrade = PerkContextExtension::GetCarPerk<SpikesAndMineUpgradePerk>(
                    tools_->perks, *owner, PerkType::SpikesAndMineUpgrade)) {
                // The perk's curve is given the length of the card's own hit curve, so a hit curve
                // of length 2 passes 2 here, whatever the perk's curve holds.
                tools_->motion.ApplyNormalizedSpeedCurve(car, upgrade->spikesIncreaseCurve,
                                                         upgrade->spikesIncreaseAcceleration,
                                                         info.spikesHitSpeedCurve.length(), CardType::None);
            }
        }
        car.ReplaceCarImpulse({0, info.spikesHitImpulseValue});
        tools_->motion.ApplySpeedCurve(car, info.spikesHitSpeedCurve);
        if (owner != nullptr) tools_->ApplyForceCooldownPerk(*owner, car, CardType::Spikes);
        // The grit that the tyres throw up as they burst over the spikes.
        AbilityEntity& dust = CreateAbilityEffect(tools_->abilities, AbilityEffectPath(AbilityVfxType::SpikesDust),
                                                  AbilityPlaces::RaceRoot(), kSpikesDustSeconds);
        if (trap_->hasPosition()) dust.AddPosition(trap_->position().value);
    }
    if (owner != nullptr) tools_->results.CreateAbilityResult(result, *owner, car, CardType::Spikes, false);
    Spend();
}

// With no car there is nothing to kick, slow or report, so the spikes go without dust or sound.
void SpikesDamageBehaviour::OnTriggered() { Spend(); }

void RegisterTrapViewTypes(engine::TypeRegistry& types) {
    engine::AddScriptType<MineDamageBehaviour>(types);
    engine::AddScriptType<SpikesDamageBehaviour>(types);
}

}  // namespace game

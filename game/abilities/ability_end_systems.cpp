/*
 * Ends abilities and what hangs on them by setting the destroyed flag; no entity is deleted by the
 * code here. Most systems are reactive: a collector gathers entities on a group event, Filter
 * tests their state again, and Execute works on those that pass. The flag is also what passes the
 * end along: a destroyed car flags abilities aimed at it or handled by it, and an ability flagged
 * that way is in turn picked up so that its dependants are flagged. Rockets that lose their target
 * are triggered instead. Results are flagged at each cleanup, the rest at teardown, and a set of
 * sound systems listens for markers and states that change on the way.
 */
#include "game/abilities/ability_end_systems.h"

#include <string_view>

#include "engine/ecs/group.h"
#include "game/core/sound/sound_service.h"
#include "game/data/sound/audio_keys.h"
#include "game/model/ability.h"
#include "game/model/ability_families.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/emitter.h"
#include "game/model/sound.h"
#include "game/model/ui.h"
#include "game/types/harpoon_hook_state.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

// Collectors take a matcher by address, so this one is a function static: both car systems hand
// over the same object, and it lasts as long as the program. Car is asked for as well as Destroyed
// because the car context also holds entities that are no cars, such as the hits made by
// CreateDamageInstance.
const Matcher& DestroyedCar() {
    static const Matcher matcher = Matcher::AllOf({CarMatcher::Car(), CarMatcher::Destroyed()});
    return matcher;
}

// The same two conditions as DestroyedCar, asked of the entity itself when the filters of both car
// systems run.
bool IsDestroyedCar(const CarEntity& entity) { return entity.hasCar() && entity.isDestroyed(); }

// Compares identity, not content: the handler has to be this very car object. The handler is read
// without a check that the component is there, so callers may pass only entities that have one;
// the groups used with it all require Handler.
template <class E>
bool HandledBy(const E& entity, const CarEntity& car) {
    return entity.handler().value.get() == &car;
}

// Flags every member of the group that the car handles.
template <class E>
void DestroyHandled(engine::ecs::Group<E>& group, std::vector<Ref<E>>& buffer, const CarEntity& car) {
    // Members already flagged are passed over, so when two destroyed cars arrive together the
    // second pass touches only what is still alive.
    for (const Ref<E>& entity : group.GetEntities(buffer)) {
        if (!entity->isDestroyed() && HandledBy(*entity, car)) entity->isDestroyed(true);
    }
}

// Plays a one-shot sound once an ability's marker has left it, which is when the ability is gone.
class PlayOnRemovedSoundSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    // One class serves several abilities: the marker says which component's removal is listened
    // for, and the key says what is played.
    PlayOnRemovedSoundSystem(Contexts& contexts, SoundService& sound, const Matcher& marker, std::string_view key)
        : ReactiveSystem(contexts.ability->CreateCollector({{&marker, GroupEvent::Removed}})),
          sound_(sound),
          marker_(marker),
          key_(key) {}

protected:
    // A marker that was taken off and put back before this system runs means the ability goes on,
    // so it stays silent. Only entities still without the marker are heard.
    bool Filter(AbilityEntity& entity) override { return !marker_.Matches(entity); }
    void Execute(std::span<const Ref<AbilityEntity>> ended) override {
        // Only the number of ended abilities matters, as the sound is played by its key alone.
        // Three shields that end in one batch give three plays.
        for (std::size_t i = 0; i < ended.size(); ++i) sound_.PlaySound(key_);
    }

private:
    SoundService& sound_;
    // Kept by reference, as the key below is kept as a view. Neither is copied, so the matcher and
    // the key's text must both outlive the system.
    const Matcher& marker_;
    std::string_view key_;
};

// A harpoon's flight sound stops once its hook is no longer flying free.
class HarpoonFlyRemoveSoundSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit HarpoonFlyRemoveSoundSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({{&AbilityMatcher::HarpoonHookState(), GroupEvent::Added}})),
          sounds_(contexts.sound->GetGroup(Matcher::AllOf({SoundMatcher::AbilityHandler()}))) {}

protected:
    bool Filter(AbilityEntity& entity) override {
        // The component is checked before its value is read. Any state but FreeFlight passes, so a
        // state added to the enumeration later also silences the flight unless it is excluded
        // here.
        return entity.hasHarpoonHookState() && entity.harpoonHookState().value != HarpoonHookState::FreeFlight;
    }
    void Execute(std::span<const Ref<AbilityEntity>> hooks) override {
        // The link runs from the sound to the hook, so the sounds are searched for each hook that
        // came in. Every sound whose ability handler is the hook gets the stop flag, however many
        // there are and whatever they play.
        for (const Ref<SoundEntity>& sound : sounds_.GetEntities(buffer_)) {
            for (const Ref<AbilityEntity>& hook : hooks) {
                if (sound->abilityHandler().value == hook) sound->isSoundStop(true);
            }
        }
    }

private:
    engine::ecs::Group<SoundEntity>& sounds_;
    std::vector<Ref<SoundEntity>> buffer_;
};

// An atomic rocket that has waited above the view is heard as it starts to fall.
class AtomicRocketDescendSoundSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    // The removal of the wait time is the signal for the fall: while the component is there, the
    // rocket is still waiting.
    AtomicRocketDescendSoundSystem(Contexts& contexts, SoundService& sound)
        : ReactiveSystem(contexts.ability->CreateCollector(
              {{&AbilityMatcher::RocketDropWaitTimeRemaining(), GroupEvent::Removed}})),
          sound_(sound) {}

protected:
    bool Filter(AbilityEntity& entity) override {
        // Other cards may use the same wait, so the card type is checked, after making sure there
        // is a card to read. A rocket flagged destroyed has no descent to announce, even though
        // its wait is gone too.
        return entity.hasCard() && entity.card().type == CardType::AtomicRocket &&
               !entity.hasRocketDropWaitTimeRemaining() && !entity.isDestroyed();
    }
    void Execute(std::span<const Ref<AbilityEntity>> rockets) override {
        // The rocket itself is passed along with the key, unlike the plain sounds above, which
        // know only their key.
        for (const Ref<AbilityEntity>& rocket : rockets) sound_.PlaySoundAbility(Keys::AtomicRocket::DESCEND, *rocket);
    }

private:
    SoundService& sound_;
};

}  // namespace

// Target is required of every member, which is why Execute may read target() without asking. The
// second list decides which kinds end with their target; a new kind that should do so has to be
// added to it. Rockets are left out, since TriggerAbilityByTargetRemovedSystem deals with them.
DestroyAbilityByTargetSystem::DestroyAbilityByTargetSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&DestroyedCar(), GroupEvent::Added}})),
      aimed_(contexts.ability->GetGroup(
          Matcher::AllOf({AbilityMatcher::Target()})
              .WithAnyOf({AbilityMatcher::ShockShot(), AbilityMatcher::PreparationShock(),
                          AbilityMatcher::ShockHitElement(), AbilityMatcher::DroneBullet(),
                          AbilityMatcher::GrenadeVolley(), AbilityMatcher::BeaconElement(),
                          AbilityMatcher::TurboSlamHit(), AbilityMatcher::ChainStrikeElement()}))) {}

bool DestroyAbilityByTargetSystem::Filter(CarEntity& entity) { return IsDestroyedCar(entity); }

void DestroyAbilityByTargetSystem::Execute(std::span<const Ref<CarEntity>> cars) {
    for (const Ref<CarEntity>& car : cars) {
        // The group is read again for each car, and what an earlier car of the same batch has
        // ended is skipped by its flag.
        for (const Ref<AbilityEntity>& ability : aimed_.GetEntities(buffer_)) {
            if (!ability->isDestroyed() && ability->target().value == car) ability->isDestroyed(true);
        }
    }
}

// Each of these groups requires Handler, because HandledBy reads it unchecked. For abilities the
// second list names the kinds that end with their owner, so a kind missing from it outlives the
// car unless something else ends it. Gathered damage is looked up in the car context, where it is
// kept as entities that name a car as their handler.
DestroyHandledByCarEntitiesSystem::DestroyHandledByCarEntitiesSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&DestroyedCar(), GroupEvent::Added}})),
      owned_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::Handler()})
                                            .WithAnyOf({AbilityMatcher::AbilityPreparation(),
                                                        AbilityMatcher::AbilityPreparationExplosion(),
                                                        AbilityMatcher::MineElement(),
                                                        AbilityMatcher::SpikesElement(),
                                                        AbilityMatcher::Regeneration(),
                                                        AbilityMatcher::DroneElement(),
                                                        AbilityMatcher::Flamethrower(),
                                                        AbilityMatcher::ShockShot(),
                                                        AbilityMatcher::SmartRocketElement(),
                                                        AbilityMatcher::AbsorbingTurboElement(),
                                                        AbilityMatcher::AtomicRocketElement(),
                                                        AbilityMatcher::HarpoonElement(),
                                                        AbilityMatcher::FrozenRocketElement(),
                                                        AbilityMatcher::AbilityTrail(),
                                                        AbilityMatcher::GrenadeVolley(),
                                                        AbilityMatcher::TurboElement(),
                                                        AbilityMatcher::BoomJumpTrail(),
                                                        AbilityMatcher::FrozenRocketEffect(),
                                                        AbilityMatcher::Silence(),
                                                        AbilityMatcher::OverdriveElement(),
                                                        AbilityMatcher::ChainStrikeHit(),
                                                        AbilityMatcher::AirStrikeCall()}))),
      ui_(contexts.ui->GetGroup(Matcher::AllOf({UiMatcher::Handler()}))),
      cards_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler()}))),
      emitters_(contexts.emitter->GetGroup(Matcher::AllOf({EmitterMatcher::Emitter(), EmitterMatcher::Handler()}))),
      gatheredDamage_(
          contexts.car->GetGroup(Matcher::AllOf({CarMatcher::CarGatheredDamage(), CarMatcher::Handler()}))) {}

bool DestroyHandledByCarEntitiesSystem::Filter(CarEntity& entity) { return IsDestroyedCar(entity); }

void DestroyHandledByCarEntitiesSystem::Execute(std::span<const Ref<CarEntity>> cars) {
    for (const Ref<CarEntity>& car : cars) {
        for (const Ref<AbilityEntity>& ability : owned_.GetEntities(abilities_)) {
            // Checked first, so that the trap rule below is only applied to living abilities of
            // this car.
            if (ability->isDestroyed() || !HandledBy(*ability, *car)) continue;
            // An armed trap stays on the road; one still arming follows its car and goes with it.
            const bool armedTrap =
                (ability->hasMineElement() || ability->hasSpikesElement()) && !ability->hasElementBlink();
            // ElementBlink stands for arming, and ReduceBlinkTimeSystem removes it when its time
            // is up. A mine with the blink is flagged, a mine without it is spared, and a drone is
            // flagged either way because it is neither mine nor spikes.
            if (!armedTrap) ability->isDestroyed(true);
        }
        // The other contexts need no exception like the one for traps: everything the car handles
        // in these four groups is flagged.
        DestroyHandled(ui_, uiBuffer_, *car);
        DestroyHandled(cards_, cardsBuffer_, *car);
        DestroyHandled(emitters_, emittersBuffer_, *car);
        DestroyHandled(gatheredDamage_, gatheredBuffer_, *car);
    }
}

// Listens to the flag itself, so it follows every ability that ends, whichever system set the
// flag, including the ones in this file.
DestroyHandledByAbilityEntitiesSystem::DestroyHandledByAbilityEntitiesSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ability->CreateCollector({{&AbilityMatcher::Destroyed(), GroupEvent::Added}})),
      handled_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::AbilityHandler()}))) {}

bool DestroyHandledByAbilityEntitiesSystem::Filter(AbilityEntity& entity) { return entity.isDestroyed(); }

void DestroyHandledByAbilityEntitiesSystem::Execute(std::span<const Ref<AbilityEntity>> destroyed) {
    // The snapshot is taken once, so that what this run flags is not searched for dependants of its own.
    const auto handled = handled_.GetEntities(buffer_);
    // Say B depends on A and C depends on B. When only A comes in, B is flagged now and C has to
    // wait until B is collected in its turn. When A and B come in together, both B and C are dealt
    // with in this run.
    for (const Ref<AbilityEntity>& owner : destroyed) {
        for (const Ref<AbilityEntity>& entity : handled) {
            if (!entity->isDestroyed() && entity->abilityHandler().value == owner) entity->isDestroyed(true);
        }
    }
}

TriggerAbilityByTargetRemovedSystem::TriggerAbilityByTargetRemovedSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ability->CreateCollector({{&AbilityMatcher::Target(), GroupEvent::Removed}})) {}

bool TriggerAbilityByTargetRemovedSystem::Filter(AbilityEntity& entity) {
    // The target must still be missing: a rocket that was given a new one before this runs keeps
    // flying. Other abilities also lose targets, so the family is checked too.
    return !entity.hasTarget() && AbilityFamily::IsRocket(entity);
}

void TriggerAbilityByTargetRemovedSystem::Execute(std::span<const Ref<AbilityEntity>> rockets) {
    for (const Ref<AbilityEntity>& rocket : rockets) {
        // An atomic rocket may aim at an ability instead of a car. Its lost car target then means
        // nothing, and triggering it would set it off early.
        if (rocket->isAtomicRocketElement() && rocket->hasAbilityTarget()) continue;
        // Only the trigger is set here. The rocket is not flagged destroyed, so whatever answers
        // the trigger still finds it alive.
        rocket->isTrigger(true);
    }
}

DestroyAbilityResultSystem::DestroyAbilityResultSystem(Contexts& contexts)
    : results_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::AbilityResult()}))) {}

// Takes every result, old or new, without a condition. Code that needs a result has to read it
// before this cleanup.
void DestroyAbilityResultSystem::Cleanup() {
    for (const Ref<AbilityEntity>& result : results_.GetEntities(buffer_)) result->isDestroyed(true);
}

// A race can end with results still waiting for a cleanup, so the same pass is made once more.
// TearDownAbilitySystem lists AbilityResult too; a result met by both merely has its flag set to
// true again.
void DestroyAbilityResultSystem::TearDown() { Cleanup(); }

// One match is enough, so an entity needs no entry of its own if it carries a general one. Effects
// from CreateAbilityEffect come in through DestroyOnTimeRemainingRemove, and preparation
// companions through AbilityHandler. A new kind of ability that carries none of these has to be
// added, or it is not flagged when the race is left.
TearDownAbilitySystem::TearDownAbilitySystem(Contexts& contexts)
    : abilities_(contexts.ability->GetGroup(Matcher::AnyOf({
          AbilityMatcher::AbilityHandler(),
          AbilityMatcher::AbilityResult(),
          AbilityMatcher::AbilityTrail(),
          AbilityMatcher::AbilityPreparation(),
          AbilityMatcher::DestroyOnTimeRemainingRemove(),
          AbilityFamily::PlainShields(),
          AbilityFamily::Rockets(),
          // A cluster bomb's grenade in the air has nothing else that ends it with the race.
          AbilityFamily::Grenades(),
          AbilityMatcher::Flash(),
          AbilityMatcher::TurboElement(),
          AbilityMatcher::TurboSlamElement(),
          AbilityMatcher::RocketFlame(),
          AbilityMatcher::MineElement(),
          AbilityMatcher::SpikesElement(),
          AbilityMatcher::ShockHitElement(),
          AbilityMatcher::ShockShot(),
          AbilityMatcher::Regeneration(),
          AbilityMatcher::Flamethrower(),
          AbilityMatcher::DroneElement(),
          AbilityMatcher::DroneBullet(),
          AbilityMatcher::DroneBulletHit(),
          AbilityMatcher::Emp(),
          AbilityMatcher::HarpoonElement(),
          AbilityMatcher::BeaconElement(),
          AbilityMatcher::GrenadeVolley(),
          AbilityMatcher::Ghost(),
          AbilityMatcher::Silence(),
          AbilityMatcher::OverdriveElement(),
          AbilityMatcher::ChainStrikeElement(),
          AbilityMatcher::ChainStrikeHit(),
          AbilityMatcher::AirStrikeRocket(),
      }))) {}

// Neither owner, target nor time left plays a part here: whatever is in the group is flagged,
// armed traps included.
void TearDownAbilitySystem::TearDown() {
    for (const Ref<AbilityEntity>& ability : abilities_.GetEntities(buffer_)) ability->isDestroyed(true);
}

// Most of the members are the same system with another marker and key, so a further end sound
// needs only one more line here.
AbilityRemoveSoundsSystems::AbilityRemoveSoundsSystems(Contexts& contexts, SoundService& sound)
    : Feature("AbilityRemoveSoundsSystems") {
    Add<PlayOnRemovedSoundSystem>(contexts, sound, AbilityMatcher::AbsorbingShieldElement(),
                                  Keys::AbsorbingShield::DEACTIVATED);
    Add<PlayOnRemovedSoundSystem>(contexts, sound, AbilityMatcher::AbsorbingTurboElement(),
                                  Keys::AbsorbingTurbo::DEACTIVATED);
    Add<PlayOnRemovedSoundSystem>(contexts, sound, AbilityMatcher::Flamethrower(), Keys::Flamethrower::DEACTIVATED);
    Add<PlayOnRemovedSoundSystem>(contexts, sound, AbilityMatcher::HealingShieldElement(),
                                  Keys::HealingShield::DEACTIVATED);
    Add<PlayOnRemovedSoundSystem>(contexts, sound, AbilityMatcher::ShieldElement(), Keys::Shield::DEACTIVATED);
    // Needs no sound service, as it starts nothing and only flags sounds that are already there.
    Add<HarpoonFlyRemoveSoundSystem>(contexts);
    Add<AtomicRocketDescendSoundSystem>(contexts, sound);
}

}  // namespace game

/*
 * Runs the two cards that let a car slip out of attacks, the ghost and the flash. Each create
 * system applies its speed curves and makes an ability entity that carries the card's time and
 * names the car as handler. The later systems work from those entities: one ends a ghost when its
 * TimeRemaining is removed, the other looks for a live flash when damage lands on a car. The car's
 * own Ghost component is shared by all of its ghosts, so it may go only with the last of them.
 */
#include "game/abilities/body/evasion_systems.h"

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/cars_ability_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/perk.h"
#include "game/race/motion/cars_motion_service.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

// A flash's trail goes on glowing for this long after it stops emitting.
constexpr float kFlashTrailAfterglowSeconds = 1;

bool AimsAt(const AbilityEntity& ability, const CarEntity& car) {
    return ability.hasTarget() && ability.target().value.get() == &car;
}

bool Has(NegativeEffect flags, NegativeEffect effect) {
    return (static_cast<int>(flags) & static_cast<int>(effect)) != 0;
}

// The collector is handed the matcher's address, so the matcher lives in a static and not in a
// temporary of the constructor.
const Matcher& TimeRemainingRemoved() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::TimeRemaining()});
    return matcher;
}

const Matcher& DamageAdded() {
    static const Matcher matcher = Matcher::AllOf({CarMatcher::Damage()});
    return matcher;
}

}  // namespace

CreateGhostSystem::CreateGhostSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Ghost), tools_(contexts, services) {}

void CreateGhostSystem::Create(AbilityEntity& preparation, CarEntity& owner, const GhostAbilityInfo& info) {
    const auto* upgrade =
        PerkContextExtension::GetCarPerk<GhostUpgradePerk>(tools_.perks, owner, PerkType::GhostUpgrade);
    // The perk scales the level's own speed scale: 0.8 with a slowdownPercentage of 0.5 gives 0.4,
    // and without the perk it stays 0.8.
    const float scale = info.speedScale * (upgrade != nullptr ? upgrade->slowdownPercentage : 1.0f);
    tools_.motion.ApplyNormalizedSpeedCurve(owner, info.normalizedCurve, scale, info.duration, CardType::None);

    AbilityEntity& ghost = tools_.abilities.CreateEntity();
    ghost.AddHandler(Ref<CarEntity>(owner));
    ghost.AddCard(CardType::Ghost);
    ghost.AddLevel(preparation.level().value);
    // No destroy-on-time flag is set here, unlike on the flash: GhostTimeRemovedSystem watches for
    // this time to be removed and destroys the ghost itself, after it has seen to the car.
    ghost.AddTimeRemaining(info.duration);
    ghost.AddGhost(&info);

    tools_.sound.PlaySoundAbility(AudioKeys::Ability::Ghost::ACTIVATED, ghost);
    // Replace and not Add, because the car may still wear the Ghost of an earlier card; the newer
    // level's data then takes its place.
    owner.ReplaceGhost(&info);
    for (CardType dropped : info.droppedAbilities) {
        // Dropping means marking every ability of the named card that targets the owner as
        // destroyed. It happens once, at the start, so abilities aimed at the car later are not
        // touched by this loop.
        for (const Ref<AbilityEntity>& incoming : tools_.carsAbility.GetAbilitiesByTarget(owner, dropped)) {
            incoming->isDestroyed(true);
        }
    }
}

GhostTimeRemovedSystem::GhostTimeRemovedSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(contexts.ability->CreateCollector({{&TimeRemainingRemoved(), GroupEvent::Removed}})),
      sound_(*services.soundService()),
      ghosts_(contexts.ability->GetGroup(
          Matcher::AllOf({AbilityMatcher::Ghost(), AbilityMatcher::Handler()}).NoneOf({AbilityMatcher::Destroyed()}))) {
}

// The collector tells that a time was removed at some point; the entity is tested again here
// because it may have got a new one since, or may be some other ability than a ghost.
bool GhostTimeRemovedSystem::Filter(AbilityEntity& entity) {
    return !entity.hasTimeRemaining() && entity.hasGhost() && entity.hasHandler();
}

void GhostTimeRemovedSystem::Execute(std::span<const Ref<AbilityEntity>> ghosts) {
    for (const Ref<AbilityEntity>& ghost : ghosts) {
        // Played on its own: attached to the ghost, the sound would stop with it a step later.
        sound_.PlaySound(AudioKeys::Ability::Ghost::DEACTIVATED);
        ghost->isDestroyed(true);
        CarEntity* car = ghost->handler().value.get();
        if (car == nullptr || !car->hasGhost()) continue;
        // The car's ghost is one component however many ghosts it plays: the last ghost to end takes it.
        bool another = false;
        ghosts_.ForEach([&](const AbilityEntity& other) {
            // Asking for TimeRemaining leaves out ghosts that ended in the same step. With
            // 3-second ghosts begun at 0 and 2, the first ends at 3 while the second still has
            // time, so the car stays a ghost until 5. If both end together, the first pass removes
            // the car's Ghost and the second stops at the hasGhost test.
            another = another || (HandledBy(other, *car) && other.hasTimeRemaining());
        });
        if (!another) car->RemoveGhost();
    }
}

CreateFlashSystem::CreateFlashSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Flash),
      tools_(contexts, services),
      frozenRocketEffects_(contexts.ability->GetGroup(Matcher::AllOf(
          {AbilityMatcher::FrozenRocketEffect(), AbilityMatcher::Target(), AbilityMatcher::TimeRemaining()}))),
      shockHitEffects_(contexts.ability->GetGroup(Matcher::AllOf(
          {AbilityMatcher::ShockHitElement(), AbilityMatcher::Target(), AbilityMatcher::TimeRemaining()}))),
      rockets_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::RocketInfo(), AbilityMatcher::Target()})
                                              .NoneOf({AbilityMatcher::AtomicRocketElement()}))),
      shockPreparations_(
          contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::PreparationShock(), AbilityMatcher::Target()}))),
      shockBullets_(
          contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::ShockShot(), AbilityMatcher::Target()}))) {}

// Works in two passes: first it gathers the flags that the car's perks name for the card, then it
// acts on them. Several perks may name the same effect; repeating it finds nothing new to end. A
// car without such a perk leaves with an empty list and nothing changed.
void CreateFlashSystem::DisableNegativeEffects(CarEntity& handler, CardType card) {
    std::vector<NegativeEffect> named;
    tools_.perks.ForEach([&](const PerkEntity& perk) {
        if (perk.perk().type != PerkType::NegativeEffects || perk.handler().value.get() != &handler) return;
        const auto* record = dynamic_cast<const NegativeEffectsPerk*>(perk.perk().perk);
        if (record == nullptr) return;
        const auto entry = record->negativeEffectsDictionary.find(card);
        if (entry != record->negativeEffectsDictionary.end()) named.push_back(entry->second);
    });
    for (NegativeEffect flags : named) {
        // One entry can combine several effects, so each flag is tested on its own and one entry
        // may run through all four branches.
        if (Has(flags, NegativeEffect::Slowdown)) tools_.motion.RemoveAllSpeedEffectorsFromCar(handler);
        if (Has(flags, NegativeEffect::Freeze)) {
            for (const Ref<AbilityEntity>& ice : frozenRocketEffects_.GetEntities(buffer_)) {
                // The ice is not destroyed here: its time is set to zero, which leaves its end to
                // the countdown and whatever follows from that. The shocks below are ended the
                // same way.
                if (AimsAt(*ice, handler)) ice->ReplaceTimeRemaining(0);
            }
        }
        if (Has(flags, NegativeEffect::Shock)) {
            for (const Ref<AbilityEntity>& shock : shockHitEffects_.GetEntities(buffer_)) {
                if (AimsAt(*shock, handler)) shock->ReplaceTimeRemaining(0);
            }
        }
        if (Has(flags, NegativeEffect::Aim)) {
            // RemoveTarget takes the rocket out of rockets_, which asks for a target, so the loop
            // walks the list in buffer_ and not the group. The rocket itself lives on without an
            // aim; atomic rockets are not in the group and keep theirs.
            for (const Ref<AbilityEntity>& rocket : rockets_.GetEntities(buffer_)) {
                if (AimsAt(*rocket, handler)) rocket->RemoveTarget();
            }
            // Shocks on their way are destroyed outright, where rockets only lose their target.
            // The buffer is filled anew for each group, so it can be shared.
            for (auto* group : {&shockPreparations_, &shockBullets_}) {
                for (const Ref<AbilityEntity>& shock : group->GetEntities(buffer_)) {
                    if (AimsAt(*shock, handler)) shock->isDestroyed(true);
                }
            }
        }
    }
}

void CreateFlashSystem::Create(AbilityEntity& preparation, CarEntity& owner, const FlashAbilityInfo& info) {
    // This must come before the curves below: the Slowdown branch removes all speed effectors from
    // the car, and would take the flash's own push with them if it ran later.
    DisableNegativeEffects(owner, CardType::Flash);
    const auto* acceleration =
        PerkContextExtension::GetCarPerk<AccelerationIncreasePerk>(tools_.perks, owner, PerkType::AccelerationIncrease);
    if (const auto* entry =
            acceleration ? PerkContextExtension::EntryFor(acceleration->abilities, CardType::Flash) : nullptr) {
        // The perk's extra push is given the length of the flash's speed curve, so the two run
        // side by side and end together.
        tools_.motion.ApplyNormalizedSpeedCurve(owner, entry->increaseCurve, entry->increaseAcceleration,
                                                info.speedCurve.length(), CardType::None);
    }
    tools_.motion.ApplySpeedCurve(owner, info.speedCurve, CardType::Flash);

    AbilityEntity& flash = tools_.abilities.CreateEntity();
    // This entity has no view; it is what FlashDamageBlockSystem looks for, so its life is the
    // time during which hits are absorbed.
    flash.isFlash(true);
    flash.AddHandler(Ref<CarEntity>(owner));
    flash.AddCard(CardType::Flash);
    flash.AddLevel(preparation.level().value);
    flash.AddTimeRemaining(info.duration);
    flash.isDestroyOnTimeRemainingRemove(true);

    AbilityEntity& trail = tools_.abilities.CreateEntity();
    trail.AddAbilityTrail(CardType::Flash);
    trail.AddHandler(Ref<CarEntity>(owner));
    trail.AddEmitDuration(info.duration);
    // The trail outlives its emission so that what it has drawn can fade: a flash of 2 seconds
    // emits for 2 and keeps the trail for 3.
    trail.AddTimeRemaining(info.duration + kFlashTrailAfterglowSeconds);
    trail.AddParent(engine::Handle<engine::Node>(AbilityPlaces::ViewNode(owner)), true);
    trail.AddAsset(AbilityEffectPath(AbilityVfxType::FlashTrail));
    trail.isDestroyOnTimeRemainingRemove(true);
    trail.isPoolView(true);

    tools_.sound.PlaySoundAbility(AudioKeys::Ability::Flash::ACTIVATED, flash);
}

FlashDamageBlockSystem::FlashDamageBlockSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&DamageAdded(), GroupEvent::Added}})),
      flashesWithHandler_(contexts.ability->GetGroup(
          Matcher::AllOf({AbilityMatcher::Flash(), AbilityMatcher::Handler()}).NoneOf({AbilityMatcher::Destroyed()}))) {
}

// Damage of zero or less and entities without health are turned away before the flashes are
// searched. The group leaves out destroyed flashes, so a flash already marked for its end no
// longer blocks.
bool FlashDamageBlockSystem::Filter(CarEntity& entity) {
    if (!entity.hasDamage() || entity.damage().amount <= 0 || !entity.hasCarHealth()) return false;
    bool flashing = false;
    flashesWithHandler_.ForEach([&](const AbilityEntity& flash) { flashing = flashing || HandledBy(flash, entity); });
    return flashing;
}

void FlashDamageBlockSystem::Execute(std::span<const Ref<CarEntity>> cars) {
    // The amount is set and not added to, so whatever stood there before is dropped: a hit of 40
    // leaves exactly 40 to absorb.
    for (const Ref<CarEntity>& car : cars) car->ReplaceAbsorbingAmount(car->damage().amount);
}

}  // namespace game

/*
 * Builds the shields that cards give a car and carries them through their life: creation, taking
 * damage, showing hits, ending and bursting. A shield is an ability entity tied to its car by a
 * handler, with a marker for its kind and, for most kinds, a pool of damage it can still take.
 * When a car gets damage, the absorbers run in a fixed order, draw the pools down and write the
 * covered part into the car's own absorbing amount, which the later absorbers read or add to. A
 * pool that reaches zero marks its shield as destroyed, and that mark sets off the end effect or
 * the overcharged burst. Perks are applied while a shield is created, except the burst's damage
 * perk, which is read when it bursts.
 */
#include "game/abilities/shields/shield_systems.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/body/evasion_systems.h"
#include "game/abilities/cars_ability_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/ability_families.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/camera/camera_service.h"
#include "game/race/cars/car_health_systems.h"
#include "game/race/cars/physics_service.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/position_provider.h"
#include "game/types/shake_type.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

constexpr float kDamageFlashSeconds = 1.5f;
constexpr float kShieldEndSeconds = 2.5f;
constexpr float kOverchargedBurstSeconds = 2;
// How hard an overcharged burst turns the cars it throws, at most.
constexpr float kBurstTorqueModifier = 0.5f;

// On a shield the absorbing amount is what it can still take; a shield without one reads as empty,
// so the pooled absorbers pass it over.
float PoolOf(const AbilityEntity& shield) { return shield.hasAbsorbingAmount() ? shield.absorbingAmount().value : 0; }

// On a car the same component means how much of the hit is already covered, and a missing one
// means nothing yet.
float CarAbsorbed(const CarEntity& car) { return car.hasAbsorbingAmount() ? car.absorbingAmount().value : 0; }

// Adds on top without a cap at the damage: 30 covered plus 20 more gives 50, even for a hit of 40.
void AddAbsorbed(CarEntity& car, float amount) { car.ReplaceAbsorbingAmount(CarAbsorbed(car) + amount); }

// The live shields of one kind, the group the absorbers of that kind walk.
engine::ecs::Group<AbilityEntity>& LiveOf(AbilityContext& abilities, const Matcher& marker) {
    // Leaving out destroyed shields means a shield marked as destroyed drops out of the absorbers'
    // groups and takes no further hits. The handler is required because the absorbers match a
    // shield to its car by it.
    return abilities.GetGroup(
        Matcher::AllOf({marker, AbilityMatcher::Handler()}).NoneOf({AbilityMatcher::Destroyed()}));
}

// The matcher is static because the collectors are given its address, which has to stay valid
// after this call returns.
const Matcher& DamageAdded() {
    static const Matcher matcher = Matcher::AllOf({CarMatcher::Damage()});
    return matcher;
}
const Matcher& DamageWithHealth() {
    static const Matcher matcher = Matcher::AllOf({CarMatcher::Damage(), CarMatcher::CarHealth()});
    return matcher;
}

// The shape of every absorber: it hears a car's damage of the frame and takes its kind's part of it.
class ShieldAbsorbSystem : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;

protected:
    // The trigger's address is passed on to the collector, so it must be a long-lived matcher such
    // as the static ones above, not a temporary.
    ShieldAbsorbSystem(Contexts& contexts, const Matcher& trigger, engine::ecs::Group<AbilityEntity>& shields)
        : ReactiveSystem(contexts.car->CreateCollector({{&trigger, GroupEvent::Added}})), shields_(shields) {}

    // Lets a car through when it has positive damage, health and at least one participating shield
    // of this kind. Pools are not looked at here, so a car whose shields are all empty can still
    // reach Absorb, which has to check them itself.
    bool Filter(CarEntity& car) override {
        if (!car.hasDamage() || car.damage().amount <= 0 || !car.hasCarHealth()) return false;
        bool owns = false;
        // ForEach has no early exit here, so once a shield is found the short circuit merely skips
        // the remaining checks.
        shields_.ForEach(
            [&](const AbilityEntity& shield) { owns = owns || (HandledBy(shield, car) && Takes(shield)); });
        return owns;
    }

    // Whether a shield of the car takes part at all.
    virtual bool Takes(const AbilityEntity&) const { return true; }

    // Final, so that a kind varies only through Takes and Absorb.
    void Execute(std::span<const Ref<CarEntity>> cars) final {
        for (const Ref<CarEntity>& car : cars) {
            // The shields are copied out for each car, because Absorb changes them while it walks.
            // The buffer holds the shields of other cars too, so a kind that walks it must test
            // HandledBy.
            shields_.GetEntities(buffer_);
            Absorb(*car, car->damage().amount);
        }
    }

    // Called with damage above zero, for a car that has health and owns a shield that Takes
    // accepted. An implementation reports its part through the car's absorbing amount and leaves
    // the damage itself alone.
    virtual void Absorb(CarEntity& car, float damage) = 0;

    engine::ecs::Group<AbilityEntity>& shields_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

// An absorbing turbo takes its level's share of every hit, and turns it into speed elsewhere.
class AbsorbingTurboUpdateSystem final : public ShieldAbsorbSystem {
public:
    AbsorbingTurboUpdateSystem(Contexts& contexts, SoundService& sound)
        : ShieldAbsorbSystem(contexts, DamageWithHealth(),
                             AbilityContextExtension::GetAbsorbingTurbos(*contexts.ability)),
          sound_(sound) {}

protected:
    // A turbo has no pool, so its share is the same however many hits came before. Several turbos
    // add up: a hit of 100 with two turbos at 0.3 covers 60. A turbo whose level has no info adds
    // nothing.
    void Absorb(CarEntity& car, float damage) override {
        float sum = 0;
        for (const Ref<AbilityEntity>& turbo : buffer_) {
            if (!HandledBy(*turbo, car)) continue;
            const auto* info =
                LoadAbilityInfo<AbsorbingTurboAbilityInfo>(CardType::AbsorbingTurbo, turbo->level().value);
            if (info != nullptr) sum += damage * info->damageMultiplier;
        }
        // With nothing taken, the car gets no absorbing amount and no sound is played.
        if (sum <= 0) return;
        AddAbsorbed(car, sum);
        sound_.PlaySound(Keys::AbsorbingTurbo::ABSORBS);
    }

private:
    SoundService& sound_;
};

// Each healing shield takes what its pool holds of the hit, and heals the car by its share of the whole hit.
class HealingShieldUpdateSystem final : public ShieldAbsorbSystem {
public:
    HealingShieldUpdateSystem(Contexts& contexts, SoundService& sound)
        : ShieldAbsorbSystem(contexts, DamageWithHealth(),
                             LiveOf(*contexts.ability, AbilityMatcher::HealingShieldElement())),
          sound_(sound) {}

protected:
    // Each shield is measured against the full hit, not against what the previous one left. With a
    // hit of 60 and pools of 50 and 80, they take 50 and 60, leaving 0 and 20, and the car is
    // credited with 110.
    void Absorb(CarEntity& car, float damage) override {
        float sum = 0;
        bool tookPart = false;
        for (const Ref<AbilityEntity>& shield : buffer_) {
            const float pool = PoolOf(*shield);
            if (!HandledBy(*shield, car) || pool <= 0) continue;
            const float taken = std::min(pool, damage);
            shield->ReplaceAbsorbingAmount(pool - taken);
            sum += taken;
            // Healing follows the hit, not the part taken: a hit of 100 with a share of 0.2 heals
            // 20, even if the pool had only 10 left.
            const float healed = damage * shield->healingShieldElement().damageMultiplier;
            // Adds to healing the car already has waiting, so several shields or another source
            // are not overwritten.
            car.ReplaceCarHealed((car.hasCarHealed() ? car.carHealed().value : 0) + healed);
            tookPart = true;
        }
        if (sum > 0) AddAbsorbed(car, sum);
        if (tookPart) sound_.PlaySound(Keys::HealingShield::ABSORBS);
    }

private:
    SoundService& sound_;
};

// A full shield covers the whole hit.
class ShieldUpdateSystem final : public ShieldAbsorbSystem {
public:
    explicit ShieldUpdateSystem(Contexts& contexts)
        : ShieldAbsorbSystem(contexts, DamageAdded(), LiveOf(*contexts.ability, AbilityMatcher::ShieldElement())) {}

protected:
    // Replaces instead of adding, so what the turbos and healing shields covered before is folded
    // into exactly the whole hit: 30 covered of 100 becomes 100, not 130. The absorbing shields
    // that run next then find nothing left to cover and keep their pools. Ownership needs no
    // check, since Filter has established it.
    void Absorb(CarEntity& car, float damage) override { car.ReplaceAbsorbingAmount(damage); }
};

// The absorbing shields cover only what is still uncovered, one after another.
class AbsorbingShieldUpdateSystem final : public ShieldAbsorbSystem {
public:
    explicit AbsorbingShieldUpdateSystem(Contexts& contexts)
        : ShieldAbsorbSystem(contexts, DamageAdded(),
                             LiveOf(*contexts.ability, AbilityMatcher::AbsorbingShieldElement())) {}

protected:
    // Example with a hit of 100, of which 30 is covered, and pools of 50 and 40: the first gives
    // 50 and is empty, the second gives the missing 20 and keeps 20. A third shield would not be
    // touched.
    void Absorb(CarEntity& car, float damage) override {
        for (const Ref<AbilityEntity>& shield : buffer_) {
            // Read anew on each turn, because the previous shield has just raised it.
            const float covered = CarAbsorbed(car);
            // Earlier absorbers may have covered more than the hit, so this compares with at
            // least, and the subtraction below stays positive.
            if (covered >= damage) break;
            const float pool = PoolOf(*shield);
            if (!HandledBy(*shield, car) || pool <= 0) continue;
            const float taken = std::min(pool, damage - covered);
            car.ReplaceAbsorbingAmount(covered + taken);
            shield->ReplaceAbsorbingAmount(pool - taken);
        }
    }
};

// Each overcharged shield draws on its pool for every hit, even one that others already cover; its first hit lights
// its pulse.
class OverchargedShieldAbsorbSystem final : public ShieldAbsorbSystem {
public:
    OverchargedShieldAbsorbSystem(Contexts& contexts, SoundService& sound)
        : ShieldAbsorbSystem(contexts, DamageWithHealth(),
                             LiveOf(*contexts.ability, AbilityMatcher::OverchargedShieldElement())),
          abilities_(*contexts.ability),
          sound_(sound) {}

protected:
    // A shield without a running time does not count, which matches the check in Absorb, where the
    // remaining time is read for the pulse.
    bool Takes(const AbilityEntity& shield) const override { return shield.hasTimeRemaining(); }

    void Absorb(CarEntity& car, float damage) override {
        float sum = 0;
        for (const Ref<AbilityEntity>& shield : buffer_) {
            const float pool = PoolOf(*shield);
            if (!HandledBy(*shield, car) || !shield->hasTimeRemaining() || pool <= 0) continue;
            // Measured against the full damage, with no regard to what the car already has
            // covered, so these pools drain even behind a full shield.
            const float taken = std::min(pool, damage);
            shield->ReplaceAbsorbingAmount(pool - taken);
            sum += taken;
            // The flag stays on the shield, so later hits add no second pulse. The pulse is given
            // the time the shield has left: a shield of 10 seconds first hit after 4 gets a pulse
            // of 6.
            if (!shield->isHit()) {
                shield->isHit(true);
                AbilityEntity& pulse = CreateAbilityEffect(
                    abilities_, AbilityEffectPath(AbilityVfxType::OverchargedShieldIdleExtenstion),
                    shield->hasParent() ? shield->parent().value.get() : nullptr, shield->timeRemaining().value);
                // Ties the pulse to the shield itself, not to the car.
                pulse.AddAbilityHandler(shield);
            }
        }
        if (sum <= 0) return;
        AddAbsorbed(car, sum);
        sound_.PlaySound(Keys::OverchargedShield::RECEIVE_DAMAGE);
    }

private:
    AbilityContext& abilities_;
    SoundService& sound_;
};

// --- the shields' own frame

// A shield whose pool is empty ends, unless its car is gone and it only waits out its time.
class RemoveAbilityByAbsorbingAmountSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit RemoveAbilityByAbsorbingAmountSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({{&AbsorbingAmountAdded(), GroupEvent::Added}})) {}

protected:
    // Comparing with zero is exact enough: an absorber takes at most the pool, and a pool minus
    // itself is exactly 0. The kind is not checked, so any ability with a handler and an absorbing
    // amount ends this way, and one created with an empty pool would too.
    bool Filter(AbilityEntity& entity) override {
        if (!entity.hasAbsorbingAmount() || entity.absorbingAmount().value > 0 || !entity.hasHandler()) return false;
        const CarEntity* car = entity.handler().value.get();
        return car != nullptr && !car->isDestroyed();
    }

    void Execute(std::span<const Ref<AbilityEntity>> shields) override {
        // Only marks the shield; the end effect and the burst both react to this mark.
        for (const Ref<AbilityEntity>& shield : shields) shield->isDestroyed(true);
    }

private:
    static const Matcher& AbsorbingAmountAdded() {
        static const Matcher matcher = Matcher::AllOf({AbilityMatcher::AbsorbingAmount()});
        return matcher;
    }
};

// Covers the plain kinds; the overcharged shield has its own ending in
// OverchargedShieldExplosionSystem.
const Matcher& EndedShield() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::Handler(), AbilityMatcher::Destroyed()})
                                       .WithAnyOf({AbilityFamily::PlainShields()});
    return matcher;
}

// A shield that ends shows its kind's end on its car.
class ShieldsDestroyVfxSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    ShieldsDestroyVfxSystem(Contexts& contexts, CarsAbilityService& carsAbility)
        : ReactiveSystem(contexts.ability->CreateCollector({{&EndedShield(), GroupEvent::Added}})),
          abilities_(*contexts.ability),
          carsAbility_(carsAbility) {}

protected:
    // Tests the whole matcher again, because a collected shield may have lost one of these
    // components since it was collected.
    bool Filter(AbilityEntity& entity) override { return EndedShield().Matches(entity); }

    void Execute(std::span<const Ref<AbilityEntity>> shields) override {
        // Looked up with at(), which throws for a card that is not in the table, so a kind added
        // to the PlainShields family needs an entry here as well.
        static const std::map<CardType, AbilityVfxType> ends = {
            {CardType::Shield, AbilityVfxType::ShieldDestroy},
            {CardType::AbsorbingShield, AbilityVfxType::AbsorbingShieldDestroy},
            {CardType::HealingShield, AbilityVfxType::HealingShieldDestroy},
            {CardType::AbsorbingTurbo, AbilityVfxType::AbsorbingTurboDestroy}};
        for (const Ref<AbilityEntity>& shield : shields) {
            CarEntity* owner = shield->handler().value.get();
            // Without a living car there is no place to show the end, so the shield goes without
            // one.
            if (owner == nullptr || owner->isDestroyed()) continue;
            const CardType card = AbilityEntityExtension::GetCardType(*shield);
            AbilityEntity& end = CreateAbilityEffect(
                abilities_, AbilityEffectPath(ends.at(card)),
                AbilityPlaces::AppearRoot(carsAbility_, *owner, EmitterType::Generator, card), kShieldEndSeconds);
            end.AddHandler(Ref<CarEntity>(*owner));
        }
    }

private:
    AbilityContext& abilities_;
    CarsAbilityService& carsAbility_;
};

const Matcher& ResultAdded() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::AbilityResult()});
    return matcher;
}

// A hit that lands on a shield flashes on it: a healing shield's own flash when the hit got through, the shield's
// flash on every kind that blocked it.
class AbilityShieldsVisualDamageSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    AbilityShieldsVisualDamageSystem(Contexts& contexts, CarsAbilityService& carsAbility)
        : ReactiveSystem(contexts.ability->CreateCollector({{&ResultAdded(), GroupEvent::Added}})),
          abilities_(*contexts.ability),
          carsAbility_(carsAbility),
          blockers_(contexts),
          effects_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::AbilityHandler()}).NoneOf({AbilityMatcher::Destroyed()}))) {}

protected:
    // Requires a target and the deal-damage flag, so results of abilities that only touch a car
    // cause no flash.
    bool Filter(AbilityEntity& entity) override {
        return entity.hasAbilityResult() && entity.hasTarget() && entity.isDealDamage();
    }

    void Execute(std::span<const Ref<AbilityEntity>> results) override {
        for (const Ref<AbilityEntity>& result : results) {
            CarEntity* car = result->target().value.get();
            if (car == nullptr || car->isDestroyed()) continue;
            // A result without a card counts as None, which is not among the continuous sources in
            // Flash, so it flashes on every hit.
            const CardType by = result->hasCard() ? result->card().type : CardType::None;
            switch (result->abilityResult().type) {
                case AbilityResultType::Success:
                    // Damage can get through a healing shield once its pool is too small, so this
                    // kind is shown on a success and not among the blockers below.
                    if (blockers_.HasHealingShield(*car))
                        Flash(*car, CardType::HealingShield, AbilityVfxType::HealingShieldDamage, by);
                    break;
                case AbilityResultType::Blocked:
                    // These checks are independent: a car with both a full and an absorbing shield
                    // gets two flashes, each at the place of its own card.
                    if (blockers_.HasShield(*car)) Flash(*car, CardType::Shield, AbilityVfxType::ShieldDamage, by);
                    if (blockers_.HasAbsorbingShield(*car))
                        Flash(*car, CardType::AbsorbingShield, AbilityVfxType::ShieldDamage, by);
                    if (blockers_.HasOverchargedShield(*car))
                        Flash(*car, CardType::OverchargedShield, AbilityVfxType::ShieldDamage, by);
                    break;
                default: break;
            }
        }
    }

private:
    // Shows one flash for the car's shield of the given card. The blockers and this lookup are
    // separate questions, so a missing shield simply gives no flash.
    void Flash(CarEntity& car, CardType shieldCard, AbilityVfxType look, CardType by) {
        AbilityEntity* shield = carsAbility_.GetAbilityOnCarIndependent(car, shieldCard);
        if (shield == nullptr) return;
        // Damage that keeps coming shows one flash at a time.
        if (by == CardType::Flamethrower || by == CardType::Drone) {
            bool showing = false;
            // Looks for any live effect tied to this very shield; effects on the car's other
            // shields do not hold the flash back.
            effects_.ForEach([&](const AbilityEntity& effect) {
                showing = showing || effect.abilityHandler().value.get() == shield;
            });
            if (showing) return;
        }
        AbilityEntity& flash = CreateAbilityEffect(
            abilities_, AbilityEffectPath(look),
            AbilityPlaces::AppearRoot(carsAbility_, car, EmitterType::Generator, shieldCard), kDamageFlashSeconds);
        flash.AddHandler(Ref<CarEntity>(car));
        // This link is what the check above finds while the flash is alive.
        flash.AddAbilityHandler(Ref<AbilityEntity>(*shield));
    }

    AbilityContext& abilities_;
    CarsAbilityService& carsAbility_;
    DamageBlockers blockers_;
    engine::ecs::Group<AbilityEntity>& effects_;
};

// --- the overcharged shield's end

const Matcher& DestroyedAdded() {
    // Matches every ability that is destroyed; the system's Filter narrows it to overcharged
    // shields.
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::Destroyed()});
    return matcher;
}

// An overcharged shield whose time ran out bursts: its car is slowed and thrown, the cars around are damaged and
// thrown unless a full block stands in the way.
class OverchargedShieldExplosionSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    OverchargedShieldExplosionSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ability->CreateCollector({{&DestroyedAdded(), GroupEvent::Added}})),
          contexts_(contexts),
          services_(services),
          blockers_(contexts),
          silences_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::Silence(), AbilityMatcher::Handler()}))),
          perks_(PerkContextExtension::GetPerksWithCarHandler(*contexts.perk)) {}

protected:
    // Any destruction counts, whether the time ran out or the pool was emptied. The exception is a
    // car under silence.
    bool Filter(AbilityEntity& entity) override {
        if (!entity.isOverchargedShieldElement() || !entity.isDestroyed() || !entity.hasHandler()) return false;
        const CarEntity* owner = entity.handler().value.get();
        if (owner == nullptr) return false;
        bool silenced = false;
        // OverchargedShieldRemoveByFrozenRocketSystem ends shields with the same mark, so this is
        // what keeps those ends from bursting. The group does not leave out destroyed silences, so
        // one still counts as long as it keeps both components.
        silences_.ForEach([&](const AbilityEntity& silence) { silenced = silenced || HandledBy(silence, *owner); });
        return !silenced;
    }

    void Execute(std::span<const Ref<AbilityEntity>> shields) override {
        for (const Ref<AbilityEntity>& shield : shields) {
            // Filter has made sure that the handler points to a car; whether that car is destroyed
            // or still has a body is checked next.
            CarEntity& owner = *shield->handler().value;
            if (owner.isDestroyed() || !owner.hasBodyPosition() || !owner.bodyPosition().value) continue;
            const CardType card = AbilityEntityExtension::GetCardType(*shield);
            // The numbers of the burst come from the level stored on the shield at its creation.
            // Without info for that level there is no burst at all, not even the slowdown.
            const auto* info = LoadAbilityInfo<OverchargedShieldAbilityInfo>(card, shield->level().value);
            if (info == nullptr) continue;
            services_.carsMotionService()->ApplySpeedCurve(owner, info->slowDownSpeedCurve);
            const IPositionProvider& body = *owner.bodyPosition().value;
            AbilityEntity& burst =
                CreateAbilityEffect(*contexts_.ability, AbilityEffectPath(AbilityVfxType::OverchargedShieldDestroy),
                                    &body.GetRoot(), kOverchargedBurstSeconds);
            burst.AddHandler(Ref<CarEntity>(owner));

            // A local copy, so the perk changes this burst alone: 40 with a multiplier of 1.5
            // deals 60 and the shared info stays as it is.
            float damage = info->damage;
            if (const auto* perk = PerkContextExtension::GetCarPerk<OverchargedShieldDamageUpgradePerk>(
                    perks_, owner, PerkType::OverchargedShieldDamageUpgrade))
                damage *= perk->multiplier;
            const engine::Vec3 at = body.GetPosition();
            for (const Ref<CarEntity>& car :
                 services_.physicsService()->GetCarsInRadius({at.x, at.y}, info->radiusBang)) {
                const float torque =
                    CarsAbilityService::GetPercentTorque(owner, *car, info->radiusBang, kBurstTorqueModifier);
                // Asked before the damage is created, so this hit cannot change the answer.
                const bool blocked = blockers_.HasFullBlock(*car);
                // The owner takes no damage and gets no result, but is thrown like the others,
                // even behind a full block, since the skip for blocked cars sits inside this
                // branch.
                if (car.get() != &owner) {
                    // Damage is created for blocked cars too, and the result tells that it was
                    // blocked, which AbilityShieldsVisualDamageSystem can turn into a flash. Only
                    // the throw is withheld from them.
                    CreateDamageInstance(*contexts_.car, *car, damage, CardType::OverchargedShield, &owner);
                    services_.abilityResultService()->CreateAbilityResult(
                        blocked ? AbilityResultType::Blocked : AbilityResultType::Success, owner, *car,
                        CardType::OverchargedShield, true);
                    if (blocked) continue;
                }
                // Replaces any impulse and torque the car still had, so two bursts in one pass do
                // not add up on it: the later one wins.
                car->ReplaceCarImpulse({0, info->hitImpulse});
                car->ReplaceCarTorque(torque * info->torque);
            }
            services_.soundService()->PlaySound(Keys::OverchargedShield::EXPLOSION);
            services_.cameraService()->CreateShake(ShakeType::OverchargedShield);
        }
    }

private:
    Contexts& contexts_;
    Services& services_;
    DamageBlockers blockers_;
    engine::ecs::Group<AbilityEntity>& silences_;
    engine::ecs::Group<PerkEntity>& perks_;
};

const Matcher& SilenceAdded() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::Silence()});
    return matcher;
}

// A car that is silenced loses its overcharged shields, which then go without a burst.
class OverchargedShieldRemoveByFrozenRocketSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit OverchargedShieldRemoveByFrozenRocketSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({{&SilenceAdded(), GroupEvent::Added}})),
          shields_(LiveOf(*contexts.ability, AbilityMatcher::OverchargedShieldElement())) {}

protected:
    // Needs a silence with a car that owns a live overcharged shield; Execute relies on this when
    // it follows the handler without a check.
    bool Filter(AbilityEntity& entity) override {
        if (!entity.isSilence() || !entity.hasHandler() || !entity.handler().value) return false;
        bool owns = false;
        shields_.ForEach(
            [&](const AbilityEntity& shield) { owns = owns || HandledBy(shield, *entity.handler().value); });
        return owns;
    }

    void Execute(std::span<const Ref<AbilityEntity>> silences) override {
        // Walks a copy, because marking a shield as destroyed takes it out of the group.
        for (const Ref<AbilityEntity>& shield : shields_.GetEntities(buffer_)) {
            for (const Ref<AbilityEntity>& silence : silences) {
                if (!HandledBy(*shield, *silence->handler().value)) continue;
                shield->isDestroyed(true);
                // One silence is enough to end the shield, so the others need not be compared.
                break;
            }
        }
    }

private:
    engine::ecs::Group<AbilityEntity>& shields_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

}  // namespace

// --- creation

ShieldTools::ShieldTools(Contexts& contexts, Services& services)
    : abilities(*contexts.ability),
      carsAbility(*services.carsAbilityService()),
      sound(*services.soundService()),
      perks(PerkContextExtension::GetPerksWithCarHandler(*contexts.perk)) {}

// Gives 0 when the car lacks the perk or the perk has no entry for this card, so callers can add
// the result without asking. A duration of 8 with an increase of 2 makes a shield of 10 seconds.
float ShieldTools::ExtraDuration(const CarEntity& owner, CardType card) const {
    const auto* perk = PerkContextExtension::GetCarPerk<DurationIncreasePerk>(perks, owner, PerkType::DurationIncrease);
    if (perk == nullptr) return 0;
    const auto* entry = PerkContextExtension::EntryFor(perk->abilities, card);
    return entry != nullptr ? entry->increaseValue : 0;
}

// Makes what the kinds have in common. The caller still has to set the kind's marker, without
// which the absorbers' groups do not find the shield, and a pool where the kind uses one.
AbilityEntity& ShieldTools::CreateShield(CarEntity& owner, CardType card, EmitterType emitter, AbilityVfxType look,
                                         float seconds) {
    AbilityEntity& shield = CreateAbilityEffect(abilities, AbilityEffectPath(look),
                                                AbilityPlaces::AppearRoot(carsAbility, owner, emitter, card), seconds);
    shield.AddHandler(Ref<CarEntity>(owner));
    shield.AddCard(card);
    return shield;
}

// Sets no pool, so a full shield is not worn down by hits and RemoveAbilityByAbsorbingAmountSystem
// leaves it alone. The seconds are taken as given: a caller that wants the duration perk adds it
// first.
AbilityEntity& ShieldTools::CreateFullShield(CarEntity& owner, float seconds) {
    AbilityEntity& shield =
        CreateShield(owner, CardType::Shield, EmitterType::Generator, AbilityVfxType::Shield, seconds);
    shield.isShieldElement(true);
    sound.PlaySoundAbility(Keys::Shield::ACTIVATED, shield);
    return shield;
}

CreateShieldSystem::CreateShieldSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Shield), tools_(contexts, services) {}

// The preparation is not used, since a full shield sits at the generator whatever emitter the card
// was prepared with.
void CreateShieldSystem::Create(AbilityEntity&, CarEntity& owner, const ShieldAbilityInfo& info) {
    tools_.CreateFullShield(owner, info.duration + tools_.ExtraDuration(owner, CardType::Shield));
}

CreateAbsorbingShieldSystem::CreateAbsorbingShieldSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::AbsorbingShield), tools_(contexts, services) {}

// The perk scales the pool once, here: 200 with a modifier of 1.25 gives 250. A perk gained or
// lost later does not change a shield that is already up.
void CreateAbsorbingShieldSystem::Create(AbilityEntity& preparation, CarEntity& owner,
                                         const AbsorbingShieldAbilityInfo& info) {
    const CardType card = CardType::AbsorbingShield;
    float pool = info.absorbingAmount;
    if (const auto* perk = PerkContextExtension::GetCarPerk<AbsorbingShieldBoostPerk>(tools_.perks, owner,
                                                                                      PerkType::AbsorbingShieldBoost))
        pool *= perk->absorbingAmountModifier;
    AbilityEntity& shield =
        tools_.CreateShield(owner, card, preparation.emitter().type, AbilityVfxType::AbsorbingShield,
                            info.duration + tools_.ExtraDuration(owner, card));
    // The pool goes on before the marker, so the shield already has it when it enters the
    // absorbers' group.
    shield.AddAbsorbingAmount(pool);
    shield.isAbsorbingShieldElement(true);
    tools_.sound.PlaySoundAbility(Keys::AbsorbingShield::ACTIVATED, shield);
}

CreateHealingShieldSystem::CreateHealingShieldSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::HealingShield), tools_(contexts, services) {}

void CreateHealingShieldSystem::Create(AbilityEntity& preparation, CarEntity& owner,
                                       const HealingShieldAbilityInfo& info) {
    const CardType card = CardType::HealingShield;
    // The perk raises the share that heals, while the pool stays as the info gives it. The share
    // is kept on the shield and read again at each hit.
    float share = info.damageMultiplier;
    if (const auto* perk =
            PerkContextExtension::GetCarPerk<HealingUpgradePerk>(tools_.perks, owner, PerkType::HealingUpgrade))
        share *= perk->damageMultiplierModifier;
    AbilityEntity& shield =
        tools_.CreateShield(owner, card, preparation.emitter().type, AbilityVfxType::HealingShieldIdle,
                            info.duration + tools_.ExtraDuration(owner, card));
    shield.AddAbsorbingAmount(info.absorbingAmount);
    shield.AddHealingShieldElement(share);
    tools_.sound.PlaySoundAbility(Keys::HealingShield::ACTIVATED, shield);
}

CreateOverchargedShieldSystem::CreateOverchargedShieldSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::OverchargedShield), tools_(contexts, services) {}

void CreateOverchargedShieldSystem::Create(AbilityEntity& preparation, CarEntity& owner,
                                           const OverchargedShieldAbilityInfo& info) {
    const CardType card = CardType::OverchargedShield;
    float pool = info.absorbingAmount;
    if (const auto* perk = PerkContextExtension::GetCarPerk<OverchargedShieldAbsorbUpgradePerk>(
            tools_.perks, owner, PerkType::OverchargedShieldAbsorbUpgrade))
        pool *= perk->multiplier;
    // Unlike the absorbing and healing shields, this one takes its duration straight from the
    // info, without ExtraDuration.
    AbilityEntity& shield = tools_.CreateShield(owner, card, preparation.emitter().type,
                                                AbilityVfxType::OverchargedShieldIdle, info.duration);
    shield.AddAbsorbingAmount(pool);
    // The burst loads its info by this level, so it has to be on the shield before the shield
    // ends.
    shield.AddLevel(preparation.level().value);
    shield.isOverchargedShieldElement(true);
    tools_.sound.PlaySoundAbility(Keys::OverchargedShield::ACTIVATED, shield);
}

ShieldAbsorbSystems::ShieldAbsorbSystems(Contexts& contexts, Services& services)
    : ShieldAbsorbSystems(contexts, *services.soundService()) {}

// Needs just the contexts and the sound service, so the absorbers can be set up without the full
// set of services.
ShieldAbsorbSystems::ShieldAbsorbSystems(Contexts& contexts, SoundService& sound) : Feature("ShieldAbsorbSystems") {
    Add<FlashDamageBlockSystem>(contexts);
    Add<AbsorbingTurboUpdateSystem>(contexts, sound);
    Add<HealingShieldUpdateSystem>(contexts, sound);
    // The order matters from here on. The full shield overwrites the covered amount, so it has to
    // follow the turbo and the healing shield, or their shares would be added on top of a whole
    // hit. It also has to come before the absorbing shields, which otherwise would spend their
    // pools on a hit that is fully covered.
    Add<ShieldUpdateSystem>(contexts);
    Add<AbsorbingShieldUpdateSystem>(contexts);
    Add<OverchargedShieldAbsorbSystem>(contexts, sound);
}

ShieldSystems::ShieldSystems(Contexts& contexts, Services& services) : Feature("ShieldSystems") {
    CarsAbilityService& carsAbility = *services.carsAbilityService();
    // Flashes come first, while a shield emptied by the hit is not yet marked as destroyed.
    // Marking comes before the end effects, so that an emptied shield can show its end in the same
    // pass.
    Add<AbilityShieldsVisualDamageSystem>(contexts, carsAbility);
    Add<RemoveAbilityByAbsorbingAmountSystem>(contexts);
    Add<ShieldsDestroyVfxSystem>(contexts, carsAbility);
}

OverchargedShieldSystems::OverchargedShieldSystems(Contexts& contexts, Services& services)
    : Feature("OverchargedShieldSystems") {
    Add<OverchargedShieldExplosionSystem>(contexts, services);
    Add<OverchargedShieldRemoveByFrozenRocketSystem>(contexts);
}

}  // namespace game

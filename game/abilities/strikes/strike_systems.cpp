/*
 * Runs the shock, the EMP and the chain strike, passing work between systems through components on
 * ability entities. A shock's preparation is given a target, becomes a bolt when it is spent, and
 * takes effect when the bolt arrives. An EMP does its switching off at once, in its Create call. A
 * chain strike is one entity that flies, hits, waits and flies again: each hit leaves a record
 * whose timer starts the search for the next car, and the records also tell which cars were
 * already struck.
 */
#include "game/abilities/strikes/strike_systems.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/trajectories/trajectories.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view_service.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/position_provider.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

// A blocked shock crackles on its car this long.
constexpr float kBlockedShockSeconds = 0.3f;
// How long an EMP's perk burst and a chain strike's hit show.
constexpr float kEmpUpgradeSeconds = 2;
constexpr float kChainHitSeconds = 1.5f;

// Gives null both for a missing handler component and for an empty reference in it, so callers
// have one case to check.
CarEntity* OwnerOf(const AbilityEntity& entity) { return entity.hasHandler() ? entity.handler().value.get() : nullptr; }

// The collector is given this matcher's address, so the matcher has to be a static that outlives
// the call. The other matcher functions here follow the same pattern.
const Matcher& PreparationAdded() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::AbilityPreparation()});
    return matcher;
}

// The pieces of a card that fly straight at their car: a shock's bolt and a chain strike's lightning.
void FlyStraightAt(MotionContext& motion, AbilityEntity& element, CarEntity& target, float speed) {
    // Replace is used because the chain strike comes through here again for each later jump, not
    // just for its launch.
    element.ReplaceTarget(Ref<CarEntity>(target));
    element.ReplaceSpeed(speed);
    element.ReplaceAbilityTrajectory(std::make_shared<LinearTrajectory>(motion, /*isCheckWorldSpeed=*/false));
}

}  // namespace

// --- shock

PreparationShockSystem::PreparationShockSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(contexts.ability->CreateCollector({{&PreparationAdded(), GroupEvent::Added}})),
      tools_(contexts, services) {}

// The shock flag marks preparations that already have their target. Without this test the charges
// made in Execute, which are shock preparations themselves, would be picked up and split again.
bool PreparationShockSystem::Filter(AbilityEntity& entity) {
    return !entity.isDestroyed() && !entity.isPreparationShock() && entity.hasAbilityPreparation() &&
           entity.abilityPreparation().card == CardType::Shock && entity.hasTimeRemaining();
}

// Settles the target when charging starts. Normally the preparation itself gets the leader as its
// target; with the perk it is replaced by one charge for each attackable car.
void PreparationShockSystem::Execute(std::span<const Ref<AbilityEntity>> preparations) {
    for (const Ref<AbilityEntity>& preparation : preparations) {
        CarEntity* owner = OwnerOf(*preparation);
        // A leader is required even with the perk. Without an owner or a leader the preparation is
        // destroyed, and no bolt follows.
        CarEntity* leader = owner != nullptr ? tools_.Leader(*owner, CardType::Shock) : nullptr;
        if (leader == nullptr) {
            preparation->isDestroyed(true);
            continue;
        }
        if (!PerkContextExtension::FindCarPerk(tools_.perks, *owner, PerkType::ShockAllEnemies)) {
            preparation->isPreparationShock(true);
            // The target is fixed now and read again when the bolt is made, so a change of leader
            // during the charge does not redirect the shot.
            preparation->AddTarget(Ref<CarEntity>(*leader));
            tools_.carsAbility.CreateTargetIndicatorForAbility(*preparation, *leader, AbilityVfxType::ShockTarget);
            continue;
        }
        // Three attackable cars give three charges, each with its own sight and later its own
        // bolt.
        for (const Ref<CarEntity>& enemy : tools_.AttackableCars(*owner, CardType::Shock)) {
            AbilityEntity& charge = tools_.abilities.CreateEntity();
            // Set so that the filter passes over this charge when its preparation component is
            // collected.
            charge.isPreparationShock(true);
            charge.AddEmitter(preparation->emitter().type);
            charge.AddLevel(preparation->level().value);
            charge.AddHandler(Ref<CarEntity>(*owner));
            // The charge takes over the time that is left, not a fresh one: with 1.2 seconds to
            // go, each charge gets 1.2 seconds.
            charge.AddTimeRemaining(preparation->timeRemaining().value);
            charge.AddTarget(enemy);
            charge.AddAbilityPreparation(CardType::Shock);
            tools_.carsAbility.CreateTargetIndicatorForAbility(charge, *enemy, AbilityVfxType::ShockTarget);
        }
        // The charges stand in for the original now; left alive, it would go on as one more shock
        // preparation.
        preparation->isDestroyed(true);
    }
}

CreateShockBulletSystem::CreateShockBulletSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Shock), tools_(contexts, services) {}

// Adds the need for a living target to the base's conditions, because Create follows the target
// reference without a check.
bool CreateShockBulletSystem::Filter(AbilityEntity& entity) {
    return CreateAbilitySystem::Filter(entity) && entity.hasTarget() && entity.target().value;
}

void CreateShockBulletSystem::Create(AbilityEntity& preparation, CarEntity& owner, const ShockAbilityInfo& info) {
    AbilityEntity& bullet = tools_.abilities.CreateEntity();
    // The bolt carries a pointer to the card's info, which is read again on arrival, so the info
    // must outlive the flight.
    bullet.AddShockShot(&info);
    bullet.AddCard(CardType::Shock);
    bullet.AddLevel(preparation.level().value);
    bullet.AddAsset(AbilityElementPath(AbilityElementType::ShockBullet));
    bullet.AddHandler(Ref<CarEntity>(owner));
    // The bolt hangs under the race's root and not under the shooter, so the shooter's movement
    // does not carry it along.
    bullet.AddParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), false);
    bullet.AddPosition(tools_.SpawnPoint(owner, preparation.emitter().type, CardType::Shock));
    bullet.isPoolView(true);
    FlyStraightAt(*tools_.contexts.motion, bullet, *preparation.target().value, info.shotSpeed);
    // The sight was linked to the preparation, which is spent by now. Handing it to the bolt keeps
    // it linked to a living entity during the flight.
    if (AbilityEntity* mark = tools_.carsAbility.GetTargetIndicator(preparation, AbilityVfxType::ShockTarget))
        mark->ReplaceAbilityHandler(Ref<AbilityEntity>(bullet));
    // The shot sounds with the bolt, which outlives the spent preparation.
    tools_.sound.PlaySoundAbility(Keys::Shock::SHOOT, bullet);
}

namespace {
// This matches an arrival of any ability; the filter of the system below narrows it down to
// shocks.
const Matcher& ArrivedShock() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::ArrivedOnTrajectoryPoint()});
    return matcher;
}
}  // namespace

CreateShockSystem::CreateShockSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(contexts.ability->CreateCollector({{&ArrivedShock(), GroupEvent::Added}})),
      tools_(contexts, services),
      blockers_(contexts),
      shocks_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::ShockHitElement(), AbilityMatcher::Target()})
                                             .NoneOf({AbilityMatcher::Destroyed()}))) {}

// The tests cover what Execute reads unguarded: the shot's info and the target behind the
// reference.
bool CreateShockSystem::Filter(AbilityEntity& entity) {
    return entity.hasShockShot() && entity.isArrivedOnTrajectoryPoint() && entity.hasTarget() &&
           entity.target().value && entity.hasCard() && entity.card().type == CardType::Shock && !entity.isDestroyed();
}

// Settles each arrived bolt: older crackles on the target end, the slowdown is applied unless
// blocked, and then the result, a new crackle and the sounds follow in both cases.
void CreateShockSystem::Execute(std::span<const Ref<AbilityEntity>> bullets) {
    for (const Ref<AbilityEntity>& bullet : bullets) {
        const ShockAbilityInfo& info = *bullet->shockShot().info;
        // The owner may be null. The bolt then still shocks its target, but the perks, the result
        // and the shooter's sound are left out.
        CarEntity* owner = OwnerOf(*bullet);
        CarEntity& target = *bullet->target().value;
        // Ends the crackles that earlier shocks left on this car, so that they do not pile up with
        // the new one.
        for (const Ref<AbilityEntity>& shock : shocks_.GetEntities(buffer_)) {
            if (shock->target().value.get() == &target) shock->isDestroyed(true);
        }
        // These two values describe a blocked shock and stand unless the branch below replaces
        // them: 0.3 seconds of crackle when blocked, the card's duration otherwise.
        float crackleSeconds = kBlockedShockSeconds;
        AbilityResultType result = AbilityResultType::Blocked;
        // A perk that ignores shocks counts the same as a full block and is reported as Blocked.
        if (!blockers_.HasFullBlock(target) &&
            !tools_.carsAbility.IsAbilityIgnoredByPerk(target, NegativeEffect::Shock)) {
            const auto* boost = owner != nullptr ? PerkContextExtension::GetCarPerk<AccelerationIncreasePerk>(
                                                       tools_.perks, *owner, PerkType::AccelerationIncrease)
                                                 : nullptr;
            if (const auto* entry =
                    boost ? PerkContextExtension::EntryFor(boost->abilities, CardType::Shock) : nullptr) {
                // The perk is the shooter's, but its curve goes on the target and is fitted to the
                // length of the shock's own curve. It is filed under None, so the removal by card
                // on the next step does not take it away.
                tools_.motion.ApplyNormalizedSpeedCurve(target, entry->increaseCurve, entry->increaseAcceleration,
                                                        info.speedCurve.length(), CardType::None);
            }
            // The old shock's effect goes before the new one comes, so a second shock starts the
            // curve afresh instead of stacking on the first. Swapping the two calls would remove
            // the new curve as well.
            tools_.motion.RemoveSpeedEffectorsFromCar(target, CardType::Shock);
            tools_.motion.ApplySpeedCurve(target, info.speedCurve, CardType::Shock);
            result = AbilityResultType::Success;
            if (owner != nullptr) tools_.ApplyForceCooldownPerk(*owner, target, CardType::Shock);
            crackleSeconds = info.duration;
        }
        if (owner != nullptr) tools_.results.CreateAbilityResult(result, *owner, target, CardType::Shock, false);

        AbilityEntity& crackle = tools_.abilities.CreateEntity();
        // This flag and the target are what the group of crackles looks for, which lets the next
        // shock on this car find and end this one.
        crackle.isShockHitElement(true);
        crackle.AddTarget(Ref<CarEntity>(target));
        crackle.AddTimeRemaining(crackleSeconds);
        crackle.AddAsset(AbilityEffectPath(info.hitEffect));
        crackle.AddParent(engine::Handle<engine::Node>(AbilityPlaces::ViewNode(target)), true);
        crackle.AddPosition(MissileTools::PlaceOf(target));
        crackle.isDestroyOnTimeRemainingRemove(true);
        crackle.isPoolView(true);

        tools_.sound.PlaySoundCar(Keys::Shock::CONSEQUENCE_ELECTRIC, target, false, 0);
        if (owner != nullptr) tools_.sound.PlaySoundCar(Keys::Shock::ACTIVATED, *owner, false, 0);
        // The bolt has done its work whether it was blocked or not.
        bullet->isDestroyed(true);
    }
}

// --- EMP

PreparationEmpSystem::PreparationEmpSystem(Contexts& contexts)
    : PreparationCompanionSystem(contexts, CardType::Emp, AbilityVfxType::EmpPreparationExplosion,
                                 AbilityVfxType::EmpPreparation) {}

// The time comes from the info for this level; without an info there is no warning time to give.
std::optional<float> PreparationEmpSystem::WarningSeconds(int level) const {
    const auto* info = LoadAbilityInfo<EmpAbilityInfo>(card_, level);
    return info != nullptr ? std::optional(info->timeForPreparationExplosion) : std::nullopt;
}

// Both groups ask for each component that SwitchOff compares, so it can read the handler and the
// card or trail without checking.
CreateEmpSystem::CreateEmpSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Emp),
      tools_(contexts, services),
      trails_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::AbilityTrail(), AbilityMatcher::Handler()}))),
      speedEffectors_(contexts.motion->GetGroup(
          Matcher::AllOf({MotionMatcher::SpeedEffector(), MotionMatcher::Card(), MotionMatcher::Handler()}))) {}

// The pulse entity is for show and lives for the card's duration. The search for abilities happens
// once, here, so something that enters the radius later is not switched off by this call.
void CreateEmpSystem::Create(AbilityEntity&, CarEntity& owner, const EmpAbilityInfo& info) {
    const auto* extra =
        PerkContextExtension::GetCarPerk<ExtraAccelerationPerk>(tools_.perks, owner, PerkType::ExtraAcceleration);
    // The owner's speed-up needs just the perk and its entry for this card; it does not depend on
    // the pulse finding anything.
    if (const auto* entry = extra ? PerkContextExtension::EntryFor(extra->abilities, CardType::Emp) : nullptr)
        tools_.motion.ApplySpeedCurve(owner, entry->increaseCurve);

    engine::Node* body = AbilityPlaces::CarBody(owner);
    AbilityEntity& pulse = tools_.abilities.CreateEntity();
    pulse.isEmp(true);
    pulse.AddHandler(Ref<CarEntity>(owner));
    pulse.AddTimeRemaining(info.duration);
    pulse.AddAsset(AbilityEffectPath(AbilityVfxType::Emp));
    pulse.AddParent(engine::Handle<engine::Node>(body), false);
    pulse.isDestroyOnTimeRemainingRemove(true);
    tools_.sound.PlaySound(Keys::Emp::EXPLOSION);

    float radius = info.radius;
    if (const auto* upgrade =
            PerkContextExtension::GetCarPerk<EmpUpgradePerk>(tools_.perks, owner, PerkType::EmpUpgrade)) {
        // The perk's radius takes the place of the card's and is not added to it: a card with 10
        // and a perk with 15 give 15.
        radius = upgrade->radius;
        CreateAbilityEffect(tools_.abilities, AssetsPathVfx::Perk().at(PerkVfxType::EmpUpgradePerk), body,
                            kEmpUpgradeSeconds)
            .AddHandler(Ref<CarEntity>(owner));
    }
    const engine::Vec3 at = CarEntityExtension::ShownPosition(owner);
    for (const AbilityCastDef& found : tools_.carsAbility.SphereCastAbilities({at.x, at.y}, radius, casts_)) {
        // The cast returns abilities of various cards; those missing from the card's list are left
        // running.
        if (std::ranges::find(info.destroyEffectsAbilities, found.cardType) != info.destroyEffectsAbilities.end())
            SwitchOff(found);
    }
}

// Ends one found ability in the way that suits its form: a preparation is cancelled, an
// independent element is triggered, hidden or destroyed by card, and an effect on a car is removed
// piece by piece.
void CreateEmpSystem::SwitchOff(const AbilityCastDef& found) {
    const CardType card = found.cardType;
    switch (found.type) {
        case AbilityCastDef::Type::Preparation:
        case AbilityCastDef::Type::Independent: {
            auto* ability = dynamic_cast<AbilityEntity*>(found.entity.get());
            // Skips an ability that is already marked, so one that has ended is not triggered or
            // hidden afterwards.
            if (ability == nullptr || ability->isDestroyed()) return;
            // A preparation is destroyed whatever its card is, so the switch by card below deals
            // with independent elements alone.
            if (found.type == AbilityCastDef::Type::Preparation) {
                ability->isDestroyed(true);
                return;
            }
            switch (card) {
                case CardType::Rocket:
                case CardType::Mine:
                case CardType::RocketSwarm:
                case CardType::Spikes:
                case CardType::SmartRocket:
                case CardType::AtomicRocket:
                case CardType::FrozenRocket:
                case CardType::Beacon:
                case CardType::Grenade:
                case CardType::AirStrike:
                // These are set off instead of being destroyed here, which leaves their end to
                // whatever handles the trigger.
                case CardType::ClusterBomb: ability->isTrigger(true); return;
                case CardType::Drone:
                    // The hide time is read from the drone's own component, so an ability of this
                    // card without that component is left alone.
                    if (ability->hasDroneElement()) ability->ReplaceDroneHide(ability->droneElement().info->hideTime);
                    return;
                case CardType::AbsorbingShield:
                case CardType::Shield:
                case CardType::Shock:
                case CardType::TurboSlam:
                case CardType::Regeneration:
                case CardType::Flash:
                case CardType::Flamethrower:
                case CardType::Emp:
                case CardType::HealingShield:
                case CardType::AbsorbingTurbo:
                case CardType::Overdrive:
                case CardType::OverchargedShield:
                case CardType::ChainStrike: ability->isDestroyed(true); return;
                // A card without a case here is left as it is, even when the EMP's list names it.
                default: return;
            }
        }
        // Here the found entity is the car itself, not an ability, so the pieces have to be looked
        // up by car and card.
        case AbilityCastDef::Type::OnCar: {
            const auto* car = dynamic_cast<const CarEntity*>(found.entity.get());
            if (car == nullptr) return;
            for (const Ref<MotionEntity>& effector : speedEffectors_.GetEntities(motionBuffer_)) {
                // Both tests are needed: the car alone would also strip effects of other cards,
                // and the card alone would strip other cars.
                if (effector->handler().value.get() == car && effector->card().type == card)
                    effector->isDestroyed(true);
            }
            // The trail is a separate entity from the speed effect, so it has to be ended in its
            // own loop.
            for (const Ref<AbilityEntity>& trail : trails_.GetEntities(abilityBuffer_)) {
                if (trail->handler().value.get() == car && trail->abilityTrail().type == card) trail->isDestroyed(true);
            }
            return;
        }
    }
}

// --- chain strike

CreateChainStrikeSystem::CreateChainStrikeSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::ChainStrike), tools_(contexts, services) {}

// Launches the strike at the nearest car ahead with a fixed number of hits. Later jumps reuse this
// same entity.
void CreateChainStrikeSystem::Create(AbilityEntity& preparation, CarEntity& owner, const ChainStrikeAbilityInfo& info) {
    const int candidates = static_cast<int>(tools_.AttackableCars(owner, CardType::ChainStrike).size());
    CarEntity* first = tools_.NearestAhead(owner, CardType::ChainStrike);
    // With nobody ahead no strike is made, whatever the count of attackable cars.
    if (first == nullptr) return;
    const bool extraHit =
        static_cast<bool>(PerkContextExtension::FindCarPerk(tools_.perks, owner, PerkType::ChainStrikeExtraHit));
    AbilityEntity& strike = tools_.abilities.CreateEntity();
    // The hits are counted once, at launch: three attackable cars allow three hits, and the perk
    // makes it four.
    strike.AddChainStrikeElement(candidates + (extraHit ? 1 : 0));
    strike.AddHandler(Ref<CarEntity>(owner));
    strike.AddCard(CardType::ChainStrike);
    // The hit system uses this level to load the card's info again, since the strike does not keep
    // a pointer to it.
    strike.AddLevel(preparation.level().value);
    strike.AddAsset(AbilityEffectPath(AbilityVfxType::ChainStrikeCore));
    strike.AddParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), false);
    strike.AddPosition(tools_.SpawnPoint(owner, preparation.emitter().type, CardType::ChainStrike));
    strike.isPoolView(true);
    FlyStraightAt(*tools_.contexts.motion, strike, *first, info.shotSpeed);
    tools_.sound.PlaySoundAbility(Keys::ChainStrike::FLY, strike);
}

namespace {
const Matcher& ArrivedStrike() {
    static const Matcher matcher = Matcher::AllOf(
        {AbilityMatcher::ChainStrikeElement(), AbilityMatcher::Target(), AbilityMatcher::ArrivedOnTrajectoryPoint()});
    return matcher;
}
}  // namespace

ChainStrikeHitAtTargetSystem::ChainStrikeHitAtTargetSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(contexts.ability->CreateCollector({{&ArrivedStrike(), GroupEvent::Added}})),
      tools_(contexts, services),
      blockers_(contexts) {}

bool ChainStrikeHitAtTargetSystem::Filter(AbilityEntity& entity) {
    return entity.hasChainStrikeElement() && !entity.isDestroyed() && entity.hasTarget() && entity.target().value &&
           entity.isArrivedOnTrajectoryPoint();
}

// Handles one landing: damage, then the strike's view and flight are taken off, then knock-back
// and result, and last a record for the delay and the count of hits left.
void ChainStrikeHitAtTargetSystem::Execute(std::span<const Ref<AbilityEntity>> strikes) {
    for (const Ref<AbilityEntity>& strike : strikes) {
        const auto* info = LoadAbilityInfo<ChainStrikeAbilityInfo>(CardType::ChainStrike, strike->level().value);
        if (info == nullptr) continue;
        CarEntity* owner = OwnerOf(*strike);
        CarEntity& car = *strike->target().value;
        // Damage is handed on before the block is checked, so a blocked car gets its instance too.
        CreateDamageInstance(*tools_.contexts.car, car, info->damage, CardType::ChainStrike, owner);

        // The strike waits unseen for its next jump.
        ViewEntityOf<AbilityEntity> view(*strike);
        // The view alone goes; the strike entity lives on because it carries the hits left. The
        // loaded flag is cleared with it, so the state matches the missing view.
        tools_.views.DestroyView(view);
        strike->isAssetLoaded(false);
        // Without speed and trajectory the strike has no flight to follow during the delay. The
        // search puts both back for the next jump.
        strike->RemoveSpeed();
        strike->RemoveAbilityTrajectory();

        AbilityResultType result = AbilityResultType::Blocked;
        if (!blockers_.StopsKnockBack(car)) {
            // The car is pushed back and up in equal parts: a value of 5 gives an impulse of (-5,
            // 5).
            car.ReplaceCarImpulse(engine::Vec2{-1, 1} * info->hitImpulseValue);
            engine::Node* body =
                car.hasBodyPosition() && car.bodyPosition().value ? &car.bodyPosition().value->GetRoot() : nullptr;
            CreateAbilityEffect(tools_.abilities, AbilityEffectPath(AbilityVfxType::ChainStrikeHit), body,
                                kChainHitSeconds);
            result = AbilityResultType::Success;
        }
        if (owner != nullptr) tools_.results.CreateAbilityResult(result, *owner, car, CardType::ChainStrike, true);

        // The record has two uses: the removal of its timer starts the next search, and its car
        // and strike tell later searches who was hit. It is not set to be destroyed with its
        // timer, since HitBy still needs it afterwards.
        AbilityEntity& record = tools_.abilities.CreateEntity();
        record.isChainStrikeHit(true);
        // The handler of a record is the car that was hit, not the car that sent the strike.
        record.AddHandler(Ref<CarEntity>(car));
        record.AddAbilityHandler(strike);
        record.AddCard(CardType::ChainStrike);
        record.AddLevel(strike->level().value);
        record.AddTimeRemaining(info->chainDelay);

        // With three hits at launch the first landing leaves two and the strike waits; the landing
        // that leaves zero destroys it.
        const int left = strike->chainStrikeElement().hitsRemaining - 1;
        strike->ReplaceChainStrikeElement(left);
        if (left <= 0)
            strike->isDestroyed(true);
        else
            strike->RemoveTarget();
        // Ends the flying sound while the strike waits or is gone. The hit's own sound is not
        // bound to the strike and is started afterwards.
        tools_.sound.StopAbilitySounds(*strike);
        tools_.sound.PlaySound(Keys::ChainStrike::HIT);
    }
}

namespace {
// Collected on removal, this reports any ability whose timer has ended; the filter keeps the
// strike's records.
const Matcher& DelayOver() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::TimeRemaining()});
    return matcher;
}
}  // namespace

ChainStrikeTargetSearchSystem::ChainStrikeTargetSearchSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(contexts.ability->CreateCollector({{&DelayOver(), GroupEvent::Removed}})),
      tools_(contexts, services),
      hits_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::ChainStrikeHit(), AbilityMatcher::Handler()}))) {
}

// The timer is tested again because the collector only notes that it was removed at some point,
// not that it is still missing.
bool ChainStrikeTargetSearchSystem::Filter(AbilityEntity& entity) {
    return entity.isChainStrikeHit() && !entity.isDestroyed() && !entity.hasTimeRemaining() && entity.hasHandler();
}

// Looks through the records for this car. A given strike limits the search to that strike's hits,
// while null accepts a hit by any strike that has left a record.
bool ChainStrikeTargetSearchSystem::HitBy(const CarEntity& car, const AbilityEntity* strike) const {
    bool hit = false;
    hits_.ForEach([&](const AbilityEntity& record) {
        hit = hit ||
              (record.handler().value.get() == &car &&
               (strike == nullptr || (record.hasAbilityHandler() && record.abilityHandler().value.get() == strike)));
    });
    return hit;
}

// Picks the next car for each strike whose delay is over: it gathers cars around the last one hit,
// drops those already struck, and sends the strike to the nearest that remains or ends it.
void ChainStrikeTargetSearchSystem::Execute(std::span<const Ref<AbilityEntity>> records) {
    for (const Ref<AbilityEntity>& record : records) {
        AbilityEntity* strike = record->hasAbilityHandler() ? record->abilityHandler().value.get() : nullptr;
        CarEntity* hitCar = record->handler().value.get();
        // The last hit leaves a record too, so its strike is often destroyed by the time the delay
        // ends; nothing is left to do then.
        if (strike == nullptr || strike->isDestroyed() || !strike->hasChainStrikeElement() || hitCar == nullptr)
            continue;
        const auto* info = LoadAbilityInfo<ChainStrikeAbilityInfo>(CardType::ChainStrike, record->level().value);
        if (info == nullptr) continue;
        CarEntity* owner = OwnerOf(*strike);
        float radius = info->radius;
        if (owner != nullptr) {
            if (const auto* range = PerkContextExtension::GetCarPerk<RangeMultiplyPerk>(tools_.perks, *owner,
                                                                                        PerkType::RangeMultiply)) {
                // The perk needs an entry for this card. A radius of 20 with a multiplier of 1.5
                // becomes 30.
                if (const auto* entry = PerkContextExtension::EntryFor(range->abilities, CardType::ChainStrike))
                    radius *= entry->multiplier;
            }
        }
        // The search starts from where the hit car is shown now, after the delay, and not from
        // where the strike landed.
        const engine::Vec3 centre = CarEntityExtension::ShownPosition(*hitCar);
        candidates_.clear();
        for (const Ref<CarEntity>& car : tools_.carsAbility.SphereCastCars({centre.x, centre.y}, radius, cars_)) {
            // The owner is never a target, and the car just hit cannot be struck twice in a row.
            if (car.get() != owner && car.get() != hitCar) candidates_.push_back(car);
        }
        const auto allHitByThis = [&] {
            return std::ranges::all_of(candidates_, [&](const Ref<CarEntity>& car) { return HitBy(*car, strike); });
        };
        // This is the case where each car in reach was already hit by this strike. The test for an
        // empty list is needed because all_of is true for one.
        if (!candidates_.empty() && owner != nullptr && allHitByThis()) {
            if (!PerkContextExtension::FindCarPerk(tools_.perks, *owner, PerkType::ChainStrikeExtraHit)) {
                candidates_.clear();
            } else {
                // The perk allows one more hit on a car already struck. Setting the count to one
                // makes the next landing leave zero, so the strike ends there even if more hits
                // were left.
                strike->ReplaceChainStrikeElement(1);
            }
        } else {
            // At least one candidate is new to this strike, or there is no owner. Cars with a
            // record from any strike are dropped, so of a struck car and a fresh one the fresh one
            // stays. If other strikes hit them all, the list ends up empty.
            std::erase_if(candidates_, [&](const Ref<CarEntity>& car) { return HitBy(*car, nullptr); });
        }
        // Covers both branches above: no car in reach, or none that may still be hit.
        if (candidates_.empty()) {
            strike->isDestroyed(true);
            continue;
        }
        CarEntity* next = nullptr;
        float nearest = std::numeric_limits<float>::max();
        for (const Ref<CarEntity>& car : candidates_) {
            const engine::Vec3 to = MissileTools::PlaceOf(*car) - centre;
            // The squared distance is enough for comparing and needs no root: offsets of (3, 4, 0)
            // and (6, 0, 0) give 25 and 36, so the first car wins. On a tie the earlier candidate
            // stays.
            const float distance = to.x * to.x + to.y * to.y + to.z * to.z;
            if (distance < nearest) {
                nearest = distance;
                next = car.get();
            }
        }
        // The hit took the view away, so the flag and the asset are set again for the strike to be
        // shown on its next flight.
        strike->isAssetLoaded(false);
        strike->ReplaceAsset(AbilityEffectPath(AbilityVfxType::ChainStrikeCore));
        // The jump starts at the car that was hit, which may have moved on during the delay.
        strike->ReplacePosition(centre);
        // Gives back the target, speed and trajectory that the hit removed, so the next arrival
        // runs through the hit system again.
        FlyStraightAt(*tools_.contexts.motion, *strike, *next, info->shotSpeed);
        tools_.sound.PlaySoundAbility(Keys::ChainStrike::FLY, *strike);
    }
}

}  // namespace game

/*
 * Turns the boost cards into speed curves, healing, energy and damage resistance, with the visuals
 * that go with them. Each create system reads the level's data and the owner's perks, acts on the
 * car at once, and leaves ability entities whose TimeRemaining sets how long the rest lasts. The
 * systems beside them pick those entities up by their components: each frame for energy and
 * regeneration, on a hit for the absorbing turbo, and at the end for the turbo's flame and the
 * overdrive's resistance. What an entity carries, such as its level or handler, is therefore
 * needed later and not just for show.
 */
#include "game/abilities/boosts/boost_systems.h"

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/cars_ability_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/core/utilities/group_extension.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/race/motion/cars_motion_service.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;
using Vfx = AbilityVfxType;
using Keys = AudioKeys::Ability;

// A flame that stays where the car left it before it goes.
constexpr float kDetachedFlameSeconds = 1.5f;
// How long the quick repair's sparkle shows.
constexpr float kQuickRepairEffectSeconds = 2;

// Seconds the car's DurationIncrease perk adds to the card, or the factor it gives; none without an entry.
const DurationIncreaseInfo* DurationEntry(const BoostTools& tools, const CarEntity& car, CardType card) {
    const auto* perk =
        PerkContextExtension::GetCarPerk<DurationIncreasePerk>(tools.perks, car, PerkType::DurationIncrease);
    return perk != nullptr ? PerkContextExtension::EntryFor(perk->abilities, card) : nullptr;
}

// The perk's value counts as seconds here: a card of 5 seconds with an increaseValue of 2 runs for
// 7, and one without an entry keeps its 5.
float ExtraSeconds(const BoostTools& tools, const CarEntity& car, CardType card) {
    const DurationIncreaseInfo* entry = DurationEntry(tools, car, card);
    return entry != nullptr ? entry->increaseValue : 0.0f;
}

// The car heals this much more this frame.
void Heal(CarEntity& car, float amount) {
    // Healing is summed, because several sources can heal in one frame: a regeneration's 0.3
    // followed by a repair of 40 leaves 40.3, where a plain replace would keep just the last.
    car.ReplaceCarHealed((car.hasCarHealed() ? car.carHealed().value : 0.0f) + amount);
}

// The root of the card on the preparation's own emitter.
engine::Node* PreparationRoot(const BoostTools& tools, const AbilityEntity& preparation, const CarEntity& owner,
                              CardType card) {
    // The preparation must have an emitter, which is read without a check. Cards that appear at a
    // fixed emitter call AppearRoot themselves.
    return AbilityPlaces::AppearRoot(tools.carsAbility, owner, preparation.emitter().type, card);
}

// The flame of a turbo on the exhaust: it rides on the car for its time and then stays behind.
AbilityEntity& CreateTurboFlame(const BoostTools& tools, CarEntity& owner, engine::Node* root, float lifetime) {
    AbilityEntity& flame = tools.abilities.CreateEntity();
    flame.isTurboElement(true);
    flame.AddHandler(Ref<CarEntity>(owner));
    // No destroy flag goes with this time: when it runs out, TurboTrailDetachSystem takes the
    // flame off the car and gives it its last seconds.
    flame.AddTimeRemaining(lifetime);
    flame.AddAsset(AbilityEffectPath(Vfx::TurboFlame));
    flame.AddParent(engine::Handle<engine::Node>(root), false);
    return flame;
}

}  // namespace

// The services are dereferenced here, so they must exist before any boost system is built. perks
// is a group, not a snapshot, so perks gained later are found too.
BoostTools::BoostTools(Contexts& contexts, Services& services)
    : abilities(*contexts.ability),
      carsAbility(*services.carsAbilityService()),
      motion(*services.carsMotionService()),
      sound(*services.soundService()),
      perks(PerkContextExtension::GetPerksWithCarHandler(*contexts.perk)) {}

CreateTurboSystem::CreateTurboSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Turbo), tools_(contexts, services) {}

// The push comes from speed curves handed to the motion service; the two entities made afterwards
// are the flame at the exhaust and the trail on the car. They share the level's duration but end
// differently: the trail is destroyed, while the flame is first detached.
void CreateTurboSystem::Create(AbilityEntity& preparation, CarEntity& owner, const TurboAbilityInfo& info) {
    const auto* acceleration =
        PerkContextExtension::GetCarPerk<AccelerationIncreasePerk>(tools_.perks, owner, PerkType::AccelerationIncrease);
    if (const auto* entry =
            acceleration ? PerkContextExtension::EntryFor(acceleration->abilities, CardType::Turbo) : nullptr) {
        // The perk's push lasts exactly as long as the turbo's own, and no card takes it off.
        tools_.motion.ApplyNormalizedSpeedCurve(owner, entry->increaseCurve, entry->increaseAcceleration,
                                                info.speedCurve.length(), CardType::None);
    }
    // Tagged with the card, unlike the perk's push above, so that this curve can be told from the
    // car's other effectors.
    tools_.motion.ApplySpeedCurve(owner, info.speedCurve, CardType::Turbo);

    AbilityEntity& flame =
        CreateTurboFlame(tools_, owner, PreparationRoot(tools_, preparation, owner, CardType::Turbo), info.duration);
    // Card and level are added here and not in CreateTurboFlame, since the absorbing turbo's flame
    // uses that function too and goes without them.
    flame.AddCard(CardType::Turbo);
    flame.AddLevel(preparation.level().value);
    flame.isPoolView(true);

    AbilityEntity& trail = tools_.abilities.CreateEntity();
    trail.AddAbilityTrail(CardType::Turbo);
    trail.AddHandler(Ref<CarEntity>(owner));
    trail.AddTimeRemaining(info.duration);
    trail.AddAsset(AbilityEffectPath(Vfx::TurboTrail));
    trail.AddParent(engine::Handle<engine::Node>(AbilityPlaces::ViewNode(owner)), true);
    trail.isDestroyOnTimeRemainingRemove(true);
    trail.isPoolView(true);
    tools_.sound.PlaySound(Keys::Turbo::ACTIVATED);
}

TurboTrailDetachSystem::TurboTrailDetachSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ability->CreateCollector({{&AbilityMatcher::TimeRemaining(), GroupEvent::Removed}})) {}

// The handler is what tells the two lives of a flame apart. Execute removes it, so when the
// detached flame's second time runs out the flame fails this test and is left to its destroy flag;
// otherwise it would be detached again without end.
bool TurboTrailDetachSystem::Filter(AbilityEntity& entity) {
    return !entity.hasTimeRemaining() && entity.hasHandler() && entity.isTurboElement() && !entity.isDestroyed();
}

void TurboTrailDetachSystem::Execute(std::span<const Ref<AbilityEntity>> flames) {
    for (const Ref<AbilityEntity>& flame : flames) {
        flame->RemoveHandler();
        flame->ReplaceParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), true);
        // Add is right here because the filter has made sure that the old time is gone. A turbo
        // flame of 3 seconds is thus seen for 4.5 in all, the last 1.5 of them fixed to the race's
        // root.
        flame->AddTimeRemaining(kDetachedFlameSeconds);
        flame->isDestroyOnTimeRemainingRemove(true);
    }
}

CreateAbsorbingTurboSystem::CreateAbsorbingTurboSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::AbsorbingTurbo), tools_(contexts, services) {}

// The card gives no push of its own. It leaves an entity on the car that
// AbsorbingTurboApplySpeedSystem finds when a hit comes, so the entity's time, lengthened by the
// duration perk, is the time during which hits turn into speed.
void CreateAbsorbingTurboSystem::Create(AbilityEntity& preparation, CarEntity& owner,
                                        const AbsorbingTurboAbilityInfo& info) {
    AbilityEntity& turbo = tools_.abilities.CreateEntity();
    turbo.isAbsorbingTurboElement(true);
    turbo.AddLevel(preparation.level().value);
    turbo.AddHandler(Ref<CarEntity>(owner));
    turbo.AddCard(CardType::AbsorbingTurbo);
    turbo.AddTimeRemaining(info.duration + ExtraSeconds(tools_, owner, CardType::AbsorbingTurbo));
    turbo.AddAsset(AbilityEffectPath(Vfx::AbsorbingTurbo));
    // The shield appears at the generator whichever emitter played the card, while the flame of
    // each burst comes from the turbine.
    turbo.AddParent(engine::Handle<engine::Node>(AbilityPlaces::AppearRoot(
                        tools_.carsAbility, owner, EmitterType::Generator, CardType::AbsorbingTurbo)),
                    false);
    turbo.isDestroyOnTimeRemainingRemove(true);
    turbo.isPoolView(true);
    tools_.sound.PlaySoundAbility(Keys::AbsorbingTurbo::ACTIVATED, turbo);
}

AbsorbingTurboApplySpeedSystem::AbsorbingTurboApplySpeedSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(contexts.ability->CreateCollector({{&AbilityMatcher::AbilityResult(), GroupEvent::Added}})),
      tools_(contexts, services),
      results_(*services.abilityResultService()),
      turbos_(AbilityContextExtension::GetAbsorbingTurbos(*contexts.ability)),
      bursts_(contexts.motion->GetGroup(
          Matcher::AllOf({MotionMatcher::SpeedEffector(), MotionMatcher::Card(), MotionMatcher::Handler()}))) {}

// Lets through successful, damaging reports whose target is still there and has an absorbing
// turbo. The Blocked report that Execute makes fails on both its type and its damage flag, so the
// system doesn't answer its own reports.
bool AbsorbingTurboApplySpeedSystem::Filter(AbilityEntity& entity) {
    if (!entity.hasAbilityResult() || entity.abilityResult().type != AbilityResultType::Success ||
        !entity.isDealDamage() || !entity.hasTarget() || !entity.target().value) {
        return false;
    }
    const CarEntity* target = entity.target().value.get();
    return IGroupExtension::Find(
               turbos_, [&](const AbilityEntity& turbo) { return turbo.handler().value.get() == target; }) != nullptr;
}

void AbsorbingTurboApplySpeedSystem::Execute(std::span<const Ref<AbilityEntity>> results) {
    for (const Ref<AbilityEntity>& result : results) {
        // The target is dereferenced without a test because the filter has just made one; the
        // attacker is not covered by it and is checked further down.
        CarEntity& target = *result->target().value;
        const CardType attack = result->card().type;
        // Every absorbing turbo of the target answers the hit with its own level's curve, so a car
        // with two of them running is pushed twice.
        for (const Ref<AbilityEntity>& turbo : turbos_.GetEntities(buffer_)) {
            if (turbo->handler().value.get() != &target) continue;
            const auto* info =
                LoadAbilityInfo<AbsorbingTurboAbilityInfo>(CardType::AbsorbingTurbo, turbo->level().value);
            if (info == nullptr) continue;
            // The common curve is the fallback, and the first entry for the attacking card
            // replaces it. If the list has one entry, of 1.2 seconds for a given card, a hit by
            // that card pushes for 1.2 seconds and a hit by another follows the common curve.
            const engine::AnimationCurve* burst = &info->commonSpeedCurve;
            for (const auto& speeds : info->abilitiesSpeeds) {
                if (speeds.cardType == attack) {
                    burst = &speeds.speedCurve;
                    break;
                }
            }
            // Asked before ApplySpeedCurve, so that the push about to be given isn't taken for a
            // burst already running. The card has to match as well, since other cards' effectors
            // on the car say nothing about this flame.
            const bool bursting = IGroupExtension::Find(bursts_, [&](const MotionEntity& effector) {
                                      return effector.card().type == CardType::AbsorbingTurbo &&
                                             effector.handler().value.get() == &target;
                                  }) != nullptr;
            // A burst that comes while one is still running pushes again, under the same flame.
            if (!bursting) {
                CreateTurboFlame(tools_, target,
                                 AbilityPlaces::AppearRoot(tools_.carsAbility, target, EmitterType::Turbine,
                                                           CardType::AbsorbingTurbo),
                                 burst->length());
            }
            tools_.motion.ApplySpeedCurve(target, *burst, CardType::AbsorbingTurbo);
            tools_.sound.PlaySound(Keys::Turbo::ACTIVATED);
            // The report names the attacker as handler and the turbo's car as target. It is left
            // out when the attacker is gone, though the car has been pushed by then.
            if (result->hasHandler() && result->handler().value) {
                results_.CreateAbilityResult(AbilityResultType::Blocked, *result->handler().value, target, attack,
                                             false);
            }
        }
    }
}

CreateEnergySpeedUpSystem::CreateEnergySpeedUpSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::EnergySpeedUp),
      tools_(contexts, services),
      coolingCards_(contexts.card->GetGroup(
          Matcher::AllOf({CardMatcher::Card(), CardMatcher::Handler(), CardMatcher::CardCooldown()}))) {}

void CreateEnergySpeedUpSystem::Create(AbilityEntity& preparation, CarEntity& owner,
                                       const EnergySpeedUpAbilityInfo& info) {
    const float extra = ExtraSeconds(tools_, owner, CardType::EnergySpeedUp);
    // The perk ends the cooldown of the owner's other cards and leaves the energy card its own, so
    // the card can't reset itself. Removing CardCooldown takes a card out of coolingCards_, which
    // is why the loop walks a separate list.
    if (PerkContextExtension::FindCarPerk(tools_.perks, owner, PerkType::EnergyResetsCooldown)) {
        for (const Ref<CardEntity>& card : coolingCards_.GetEntities(cards_)) {
            if (card->handler().value.get() == &owner && card->card().type != CardType::EnergySpeedUp) {
                card->RemoveCardCooldown();
            }
        }
    }
    AbilityEntity& speedUp = tools_.abilities.CreateEntity();
    speedUp.isEnergySpeedUp(true);
    speedUp.AddCard(CardType::EnergySpeedUp);
    // EnergySpeedUpSystem needs card, level, handler and time together; an entity that lacks one
    // of them is not in its group and would give no energy.
    speedUp.AddLevel(preparation.level().value);
    speedUp.AddHandler(Ref<CarEntity>(owner));
    speedUp.AddTimeRemaining(info.duration + extra);
    speedUp.AddAsset(AbilityEffectPath(Vfx::EnergySpeedUp));
    speedUp.AddParent(
        engine::Handle<engine::Node>(PreparationRoot(tools_, preparation, owner, CardType::EnergySpeedUp)), false);
    speedUp.isDestroyOnTimeRemainingRemove(true);
    tools_.sound.PlaySound(Keys::EnergySpeedUp::ACTIVATED);
}

EnergySpeedUpSystem::EnergySpeedUpSystem(Contexts& contexts, ITimeService& time)
    : time_(time),
      speedUps_(contexts.ability->GetGroup(
          Matcher::AllOf({AbilityMatcher::EnergySpeedUp(), AbilityMatcher::Card(), AbilityMatcher::Level(),
                          AbilityMatcher::Handler(), AbilityMatcher::TimeRemaining()}))) {}

// Hands out the energy bit by bit in proportion to the frame's time, so the total doesn't depend
// on the frame rate. No upper limit is applied here.
void EnergySpeedUpSystem::Execute() {
    const float delta = time_.DeltaTime();
    for (const Ref<AbilityEntity>& speedUp : speedUps_.GetEntities(buffer_)) {
        CarEntity* owner = speedUp->handler().value.get();
        const auto* level = LoadAbilityInfo<EnergySpeedUpAbilityInfo>(speedUp->card().type, speedUp->level().value);
        // The level's duration is the divisor below, so zero or less is skipped along with a
        // missing owner, energy or level.
        if (owner == nullptr || !owner->hasCarEnergy() || level == nullptr || level->duration <= 0) continue;
        // The rate comes from the level's own duration, not from the lengthened one, so extra
        // seconds bring extra energy. With an energyCount of 20 over 10 seconds the car gains 2 a
        // second; 5 more seconds from the perk make it 30 in all.
        owner->ReplaceCarEnergy(owner->carEnergy().amount +
                                delta * TimeScaleOf(*speedUp) * level->energyCount / level->duration);
    }
}

CreateOverdriveSystem::CreateOverdriveSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Overdrive), tools_(contexts, services) {}

void CreateOverdriveSystem::Create(AbilityEntity& preparation, CarEntity& owner, const OverdriveAbilityInfo& info) {
    // The duration perk stretches an overdrive by a factor, where it adds seconds to the other cards.
    const DurationIncreaseInfo* stretch = DurationEntry(tools_, owner, CardType::Overdrive);
    // A duration of 6 with an increaseValue of 1.5 becomes 9. The push and both visuals use this
    // stretched time, so they stay together.
    const float duration = info.duration * (stretch != nullptr ? stretch->increaseValue : 1.0f);
    const auto* multiply =
        PerkContextExtension::GetCarPerk<AccelerationMultiplyPerk>(tools_.perks, owner, PerkType::AccelerationMultiply);
    const auto* push = multiply ? PerkContextExtension::EntryFor(multiply->abilities, CardType::Overdrive) : nullptr;
    tools_.motion.ApplyNormalizedSpeedCurve(owner, info.speedCurve, push != nullptr ? push->multiplier : 1.0f, duration,
                                            CardType::None);
    const float resistance = owner.hasCarDamageResistance() ? owner.carDamageResistance().value : 1.0f;
    // Resistance is a factor that overdrives multiply into: with a damageReduction of 0.25 one
    // overdrive takes 1 to 0.75 and a second takes it to 0.5625.
    // OverdriveDestroyDamageResistanceSystem divides by the same factor, so the two formulas must
    // change together.
    owner.ReplaceCarDamageResistance(resistance * (1 - info.damageReduction));

    const auto create = [&](EmitterType emitter, AbilityVfxType vfx) -> AbilityEntity& {
        AbilityEntity& entity = tools_.abilities.CreateEntity();
        entity.AddHandler(Ref<CarEntity>(owner));
        entity.AddCard(CardType::Overdrive);
        entity.AddLevel(preparation.level().value);
        entity.AddTimeRemaining(duration);
        entity.AddAsset(AbilityEffectPath(vfx));
        entity.AddParent(engine::Handle<engine::Node>(
                             AbilityPlaces::AppearRoot(tools_.carsAbility, owner, emitter, CardType::Overdrive)),
                         false);
        entity.isPoolView(true);
        entity.isDestroyOnTimeRemainingRemove(true);
        return entity;
    };
    AbilityEntity& overdrive = create(EmitterType::Generator, Vfx::OverdriveIdle);
    // Just one of the two entities is marked, because the mark is what gives the resistance back.
    // If the flame had it too, the same overdrive would be divided out twice.
    overdrive.isOverdriveElement(true);
    create(EmitterType::Turbine, Vfx::OverdriveFlame);
    tools_.sound.PlaySoundAbility(Keys::Overdrive::ACTIVATED, overdrive);
}

namespace {
// Matching on Destroyed and not on the end of the time means that an overdrive cut short gives its
// resistance back as well.
const Matcher& EndedOverdrive() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::OverdriveElement(), AbilityMatcher::Destroyed()});
    return matcher;
}
}  // namespace

OverdriveDestroyDamageResistanceSystem::OverdriveDestroyDamageResistanceSystem(Contexts& contexts)
    : ReactiveSystem(contexts.ability->CreateCollector({{&EndedOverdrive(), GroupEvent::Added}})) {}

bool OverdriveDestroyDamageResistanceSystem::Filter(AbilityEntity& entity) {
    return entity.isOverdriveElement() && entity.isDestroyed();
}

// Takes this overdrive's share out of the product and leaves the others': from 0.5625 with a
// reduction of 0.25, dividing by 0.75 gives 0.75, and the second overdrive to end brings it to 1.
// The order in which they end doesn't matter.
void OverdriveDestroyDamageResistanceSystem::Execute(std::span<const Ref<AbilityEntity>> overdrives) {
    for (const Ref<AbilityEntity>& overdrive : overdrives) {
        CarEntity* owner = overdrive->hasHandler() ? overdrive->handler().value.get() : nullptr;
        // The reduction is looked up again from the level stored on the entity, so that level must
        // be the one with which the overdrive was created.
        const auto* level = LoadAbilityInfo<OverdriveAbilityInfo>(CardType::Overdrive, overdrive->level().value);
        // A reduction of 1 or more is skipped, as the divisor would be zero or negative.
        if (owner == nullptr || level == nullptr || level->damageReduction >= 1) continue;
        const float resistance = owner->hasCarDamageResistance() ? owner->carDamageResistance().value : 1.0f;
        owner->ReplaceCarDamageResistance(resistance / (1 - level->damageReduction));
    }
}

CreateRegenerationSystem::CreateRegenerationSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Regeneration), tools_(contexts, services) {}

// The card trades speed for health: the car is slowed for the same time as the entity lives. The
// healing itself is done by the update system from the Regeneration component.
void CreateRegenerationSystem::Create(AbilityEntity& preparation, CarEntity& owner,
                                      const RegenerationAbilityInfo& info) {
    tools_.motion.ApplyDeltaSpeed(owner, info.slowSpeed, info.duration, CardType::Regeneration);
    AbilityEntity& regeneration = tools_.abilities.CreateEntity();
    // The component holds a pointer to the level's data and not a copy, so that data must outlive
    // the entity.
    regeneration.AddRegeneration(&info);
    regeneration.AddHandler(Ref<CarEntity>(owner));
    regeneration.AddTimeRemaining(info.duration);
    regeneration.AddAsset(AbilityEffectPath(Vfx::Regeneration));
    regeneration.AddParent(
        engine::Handle<engine::Node>(PreparationRoot(tools_, preparation, owner, CardType::Regeneration)), false);
    regeneration.isDestroyOnTimeRemainingRemove(true);
    regeneration.isPoolView(true);
    tools_.sound.PlaySoundAbility(Keys::Regeneration::ACTIVATED, regeneration);
}

namespace {

// Each frame a regeneration heals its car by its rate, faster with the car's healing perk.
class RegenerationUpdateSystem final : public engine::ecs::System {
public:
    RegenerationUpdateSystem(Contexts& contexts, ITimeService& time)
        : time_(time),
          regenerations_(
              contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::Regeneration(), AbilityMatcher::Handler()}))),
          perks_(PerkContextExtension::GetPerksWithCarHandler(*contexts.perk)) {}

    void Execute() override {
        const float delta = time_.DeltaTime();
        for (const Ref<AbilityEntity>& regeneration : regenerations_.GetEntities(buffer_)) {
            CarEntity* owner = regeneration->handler().value.get();
            if (owner == nullptr || !owner->hasCarHealth()) continue;
            // The perk is looked up each frame, so a change to it takes effect in the middle of a
            // regeneration.
            const auto* upgrade =
                PerkContextExtension::GetCarPerk<HealingUpgradePerk>(perks_, *owner, PerkType::HealingUpgrade);
            const float modifier = upgrade != nullptr ? upgrade->regenerationSpeedModifier : 1.0f;
            // A speed of 10 with a modifier of 1.5 heals 0.3 in a frame of 0.02 seconds, and half
            // of that when the entity's time scale is 0.5. Two regenerations on one car add up,
            // since Heal sums.
            Heal(*owner,
                 delta * regeneration->regeneration().info->regenerationSpeed * modifier * TimeScaleOf(*regeneration));
        }
    }

private:
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& regenerations_;
    engine::ecs::Group<PerkEntity>& perks_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

}  // namespace

// Holds the healing step alone; CreateRegenerationSystem is not added here and has to be run on
// its own.
RegenerationElementSystems::RegenerationElementSystems(Contexts& contexts, Services& services)
    : Feature("RegenerationElementSystems") {
    Add<RegenerationUpdateSystem>(contexts, *services.timeService());
}

CreateQuickRepairSystem::CreateQuickRepairSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::QuickRepair), tools_(contexts, services) {}

// The whole repair is given at once, so unlike a regeneration it needs no entity to keep it going;
// the one made below is just the sparkle. A repair of 40 with a multiplier of 1.5 heals 60.
void CreateQuickRepairSystem::Create(AbilityEntity& preparation, CarEntity& owner, const QuickRepairAbilityInfo& info) {
    const auto* multiply = PerkContextExtension::GetCarPerk<QuickRepairHealMultiplyPerk>(
        tools_.perks, owner, PerkType::QuickRepairHealMultiply);
    Heal(owner, info.repair * (multiply != nullptr ? multiply->multiplier : 1.0f));
    AbilityEntity& effect = CreateAbilityEffect(tools_.abilities, AbilityEffectPath(Vfx::QuickRepair),
                                                PreparationRoot(tools_, preparation, owner, CardType::QuickRepair),
                                                kQuickRepairEffectSeconds);
    effect.AddHandler(Ref<CarEntity>(owner));
    tools_.sound.PlaySound(Keys::QuickRepair::ACTIVATED);
}

}  // namespace game

/*
 * Runs a missile from launch to blast by adding and removing components, each change waking the
 * next system. RocketLaunch counts down while the launch arc is flown; its removal at cleanup
 * lights the trail and gives the missile its path, or places an air-strike rocket in the sky.
 * Rockets that drop get a wait, climb, hover over the view and then fall. A hit flag leads to
 * damage, blast and trail release, a trigger flag alone to blast and release without damage. Spent
 * missiles are marked destroyed, not deleted, so systems later in the list can still read them.
 */
#include "game/abilities/missiles/rocket_systems.h"

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/ecs/group.h"
#include "engine/ecs/reactive_system.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/abilities/cars_ability_service.h"
#include "game/abilities/create_ability_system.h"
#include "game/abilities/missiles/missile_tools.h"
#include "game/abilities/trajectories/trajectories.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/view.h"
#include "game/core/views/view_service.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/data.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/ability_families.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/race/camera/camera_service.h"
#include "game/race/cars/car_health_systems.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/ability_element_type.h"

namespace game {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

// A spent missile's blast shows this long; its trail fades this long in the world.
constexpr float kBangSeconds = 2.5f;
constexpr float kTrailFadeSeconds = 1.5f;
// A dropping rocket hovers this far above the top of the view.
constexpr float kOffsetTopPos = 5.0f;

// The missiles that launch ballistically and then fly on their own.
const Matcher& LaunchedMissile() {
    // Both launch components are excluded, so a missile starts to match when the last of them is
    // removed, whatever the order. An air-strike rocket without a launch velocity matches as soon
    // as its RocketLaunch delay goes.
    static const Matcher matcher =
        Matcher::AnyOf({AbilityFamily::Rockets(), AbilityMatcher::AirStrikeRocket()})
            .NoneOf({AbilityMatcher::RocketLaunchVelocity(), AbilityMatcher::RocketLaunch()});
    return matcher;
}

// Every missile that damages by the rockets' rule when it hits.
bool IsDamagingMissile(const AbilityEntity& entity) { return AbilityFamily::Missiles().Matches(entity); }

// A function-local static, because the collectors are given the matcher's address and a temporary
// would be gone after the call.
const Matcher& TriggerAdded() {
    static const Matcher trigger = Matcher::AllOf({AbilityMatcher::Trigger()});
    return trigger;
}

// Moves a rocket along its launch arc, its nose along its motion, while its launch velocity falls to the world's.
class RocketLaunchVelocitySystem final : public engine::ecs::System {
public:
    // The group asks for both components: the arc needs a velocity and the rate at which it fades.
    // RocketLaunchTimeSystem removes them as a pair.
    RocketLaunchVelocitySystem(Contexts& contexts, ITimeService& time)
        : contexts_(contexts),
          time_(time),
          launching_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::RocketLaunchVelocity(), AbilityMatcher::RocketVelocityStopSpeed()}))) {
        buffer_.reserve(10);
    }

    void Execute() override {
        const float dt = time_.DeltaTime();
        // The launch velocity is drawn towards the cars' world speed along x with no vertical
        // part, which flattens the arc. Without a world entity the goal is a standstill.
        const MotionEntity* world = contexts_.motion->carsMotionWorldEntity();
        const Vec2 worldVelocity{world != nullptr ? world->carsMotionWorld().speed : 0.0f, 0};
        for (const Ref<AbilityEntity>& rocket : launching_.GetEntities(buffer_)) {
            if (!rocket->hasPosition()) continue;
            // A stopped rocket is passed over entirely. A time scale of 0 would give a zero step,
            // and to - from would have no direction for UpAlong to turn the nose to.
            if (rocket->hasTimeScale() && rocket->timeScale().value <= 0) continue;
            const float step = dt * TimeScaleOf(*rocket);
            // A reference into the component: the assignment at the end of the loop changes the
            // rocket's velocity in place, without a Replace call.
            Vec2& velocity = rocket->rocketLaunchVelocity().value;
            const Vec3 from = rocket->position().value;
            const Vec3 to{from.x + velocity.x * step, from.y + velocity.y * step, from.z};
            // The view is optional and gets only the rotation here; the entity's position moves
            // with or without one.
            if (rocket->hasView()) {
                if (IView* view = rocket->view().value.get()) view->transform().SetRotation(UpAlong(to - from));
            }
            rocket->ReplacePosition(to);
            // Slows after the move, so this step still used the old velocity. With velocity (10,
            // 8), world (10, 0), stop speed 4 and step 0.5 the rocket moves by (5, 4) and its
            // velocity becomes (10, 6).
            velocity = MoveTowards(velocity, worldVelocity, rocket->rocketVelocityStopSpeed().value * step);
        }
    }

private:
    // Takes from towards to by at most maxDelta along the straight line between them. From (0, 10)
    // to (6, 2) with maxDelta 5 the difference is (6, -8), its length 10, and the result (3, 6).
    static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDelta) {
        const Vec2 toward = to - from;
        const float squared = glm::dot(toward, toward);
        // Equal vectors return here, before the division by their distance. A goal within reach is
        // returned exactly, so the velocity settles on it instead of swinging around it. The sign
        // test is needed because squaring would make a negative maxDelta look like a positive one.
        if (squared == 0 || (maxDelta >= 0 && squared <= maxDelta * maxDelta)) return to;
        return from + toward / std::sqrt(squared) * maxDelta;
    }

    Contexts& contexts_;
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& launching_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

// The launch phase, or an air strike's delay, runs down; at the frame's end a spent one goes, and with it the launch
// flight.
class RocketLaunchTimeSystem final : public engine::ecs::System {
public:
    RocketLaunchTimeSystem(Contexts& contexts, ITimeService& time)
        : time_(time), launching_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::RocketLaunch()}))) {}

    // Only the number inside the component changes, so the group stays as it is and can be walked
    // directly. A rocket's time scale stretches its launch: at 0.5 a one-second launch lasts two
    // seconds.
    void Execute() override {
        const float dt = time_.DeltaTime();
        launching_.ForEach([&](AbilityEntity& rocket) { rocket.rocketLaunch().time -= dt * TimeScaleOf(rocket); });
    }

    // Works on a copy of the group in buffer_, because RemoveRocketLaunch takes the rocket out of
    // launching_ during the loop. Exactly 0 counts as spent.
    void Cleanup() override {
        for (const Ref<AbilityEntity>& rocket : launching_.GetEntities(buffer_)) {
            if (rocket->rocketLaunch().time > 0) continue;
            // An air-strike rocket may have only the delay and no launch velocity. The stop speed
            // is taken to be present whenever the velocity is, so the two must be added together.
            if (rocket->hasRocketLaunchVelocity()) {
                rocket->RemoveRocketLaunchVelocity();
                rocket->RemoveRocketVelocityStopSpeed();
            }
            // The removal that the rest waits for: it wakes the colliders in
            // RocketDamageBehaviour, starts RocketLaunchSystem and brings an air-strike rocket
            // into AirStrikeLaunchSystem. It comes last, so that the flight components are already
            // gone by then.
            rocket->RemoveRocketLaunch();
        }
    }

private:
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& launching_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

// Once launched a missile lights its trail and takes its path: homing for the rockets, a climb for those that drop.
class RocketLaunchSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    RocketLaunchSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ability->CreateCollector({{&LaunchedMissile(), GroupEvent::Added}})),
          tools_(contexts, services) {}

protected:
    // The matcher is tested again because an entity can match for a moment while it is being put
    // together, before its launch components are added. The card is needed below, where it is read
    // without a check.
    bool Filter(AbilityEntity& entity) override { return entity.hasCard() && LaunchedMissile().Matches(entity); }

    void Execute(std::span<const Ref<AbilityEntity>> rockets) override {
        MotionContext& motion = *tools_.contexts.motion;
        for (const Ref<AbilityEntity>& rocket : rockets) {
            if (rocket->isDestroyed()) continue;
            // The trail is an entity of its own, tied to the rocket by its ability handler.
            // RocketFlameBehaviour uses that link to hang it at the exhaust and
            // RocketTrailDetachSystem to find it again, so it must point at the rocket and not at
            // the shooter.
            AbilityEntity& flame = tools_.abilities.CreateEntity();
            flame.isRocketFlame(true);
            flame.AddAbilityHandler(rocket);
            const CardType card = rocket->card().type;
            const CarEntity* shooter = rocket->hasHandler() ? rocket->handler().value.get() : nullptr;
            // A faster flight also shortens the hover: a waitDrop of 2 seconds with a factor of
            // 1.25 gives 1.6 seconds. Without a shooter the wait is used as it stands.
            const float speedFactor = shooter != nullptr ? tools_.FlightSpeedFactor(*shooter, card) : 1.0f;
            const BaseRocketAbilityInfo* info = rocket->hasRocketInfo() ? rocket->rocketInfo().value : nullptr;
            AbilityVfxType trail = AbilityVfxType::RocketFlame;
            // The card decides both path and trail. The cases that read info need a rocketInfo of
            // the type that goes with the card; a cast to a wrong type throws std::bad_cast.
            // AirStrike reads none, since its rocket is placed by AirStrikeLaunchSystem, and
            // CardType::Rocket keeps the default RocketFlame trail.
            switch (card) {
                case CardType::Rocket: Home(*rocket, dynamic_cast<const RocketAbilityInfo&>(*info), motion); break;
                case CardType::RocketSwarm:
                    Home(*rocket, dynamic_cast<const RocketSwarmAbilityInfo&>(*info), motion);
                    trail = AbilityVfxType::RocketSwarmFlame;
                    break;
                // No trajectory is set here for the rockets that drop. Adding the wait is what
                // makes RocketDropStartSystem give them their climb.
                case CardType::SmartRocket:
                    rocket->AddRocketDropWaitTimeRemaining(dynamic_cast<const SmartRocketAbilityInfo&>(*info).waitDrop /
                                                           speedFactor);
                    trail = AbilityVfxType::SmartRocketTrail;
                    break;
                case CardType::AtomicRocket:
                    rocket->AddRocketDropWaitTimeRemaining(
                        dynamic_cast<const AtomicRocketAbilityInfo&>(*info).waitDrop / speedFactor);
                    trail = AbilityVfxType::AtomicRocketTrail;
                    break;
                case CardType::FrozenRocket:
                    Home(*rocket, dynamic_cast<const FrozenRocketAbilityInfo&>(*info), motion);
                    trail = AbilityVfxType::FrozenRocketTrail;
                    break;
                case CardType::AirStrike: trail = AbilityVfxType::AirStrikeTrail; break;
                default: break;
            }
            flame.AddAsset(AbilityEffectPath(trail));
            flame.isPoolView(true);
        }
    }

private:
    // Works for any info type that has accelerateRotateTime and accelerateTime. Each rocket gets a
    // trajectory object of its own, so no flight state is shared between the rockets of a swarm.
    template <class Info>
    static void Home(AbilityEntity& rocket, const Info& info, MotionContext& motion) {
        rocket.ReplaceAbilityTrajectory(
            std::make_shared<RocketTrajectory>(motion, info.accelerateRotateTime, info.accelerateTime));
    }

    MissileTools tools_;
};

// An air-strike rocket whose delay is over appears high above its road point, at its slant, and falls.
class AirStrikeLaunchSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    AirStrikeLaunchSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ability->CreateCollector({{&AbilityMatcher::RocketLaunch(), GroupEvent::Removed}})),
          tools_(contexts, services) {}

protected:
    // Other missiles lose RocketLaunch too and are collected with these, so the air-strike tag
    // sorts them out. A rocket that has been given a new delay since then is left waiting.
    bool Filter(AbilityEntity& entity) override { return entity.isAirStrikeRocket() && !entity.hasRocketLaunch(); }

    void Execute(std::span<const Ref<AbilityEntity>> rockets) override {
        for (const Ref<AbilityEntity>& rocket : rockets) {
            if (rocket->isDestroyed()) continue;
            const auto* data =
                dynamic_cast<const AirStrikeAbilityData*>(AbilityDataOf(AbilityEntityExtension::GetCardType(*rocket)));
            // The relative position doubles as the sign that the rocket has not been placed yet:
            // it is removed below, so a second pass over the same rocket stops here and does not
            // add position and asset again.
            if (data == nullptr || !rocket->hasRelativePosition()) continue;
            const float angle = glm::radians(data->attackAngle);
            // Goes back from the road point along the line of fall, with the angle measured from
            // the vertical. With attackAngle 30 and flightDistance 20 the offset is about (-10,
            // 17.3, 0), so the rocket starts behind and above its point. The sum is still in road
            // coordinates and is turned into a world position just below.
            const Vec3 start =
                rocket->relativePosition().value + data->flightDistance * Vec3{-std::sin(angle), std::cos(angle), 0};
            rocket->AddPosition(tools_.motion.GetWorldPositionFromRelativePosition(start));
            rocket->AddAsset(AbilityElementPath(AbilityElementType::AirStrikeRocket));
            rocket->RemoveRelativePosition();
            tools_.sound.PlaySoundAbility(Keys::AirStrike::FALL, *rocket);
        }
    }

private:
    MissileTools tools_;
};

// A hit missile damages the cars it reaches, and pushes and slows those that no shield protects.
class RocketDamageSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    // Collects on the hit flag alone. A missile that is only triggered never comes here, so it
    // goes off without hurting anyone.
    RocketDamageSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ability->CreateCollector({{&MissileTools::HitAdded(), GroupEvent::Added}})),
          tools_(contexts, services),
          blockers_(contexts) {}

protected:
    // The info is read without a check in Execute, so a missile that has none must be kept out
    // here.
    bool Filter(AbilityEntity& entity) override {
        return entity.hasCard() && entity.hasRocketInfo() && entity.isHit() && IsDamagingMissile(entity);
    }

    void Execute(std::span<const Ref<AbilityEntity>> missiles) override {
        for (const Ref<AbilityEntity>& missile : missiles) {
            const BaseRocketAbilityInfo& info = *missile->rocketInfo().value;
            const CarEntity* shooter = missile->hasHandler() ? missile->handler().value.get() : nullptr;
            const CardType card = AbilityEntityExtension::GetCardType(*missile);
            // The info chooses between two ways to hit. With a damage radius the cars around the
            // missile are hit and the target plays no part; without one only the target is hit,
            // and a missile whose target is gone damages nobody.
            if (info.isDamageRadius) {
                DamageArea(*missile, info, shooter, card);
            } else if (missile->hasTarget() && missile->target().value) {
                float damage = info.damage;
                // The damage perk belongs to the shooter and counts for the plain Rocket card
                // alone. Damage 100 with a modifier of 1.2 becomes 120.
                if (shooter != nullptr && card == CardType::Rocket) {
                    if (const auto* perk = PerkContextExtension::GetCarPerk<RocketDamagePerk>(tools_.perks, *shooter,
                                                                                              PerkType::RocketDamage))
                        damage *= perk->damageModifier;
                }
                ApplyCarDamage(*missile, *missile->target().value, damage, info.rocketHitImpulseValue);
            }
        }
    }

private:
    // Hits the cars found around the missile, each with the full damage and impulse whatever its
    // distance from the centre.
    void DamageArea(AbilityEntity& missile, const BaseRocketAbilityInfo& info, const CarEntity* shooter,
                    CardType card) {
        float radius = info.damageRadius;
        if (shooter != nullptr) {
            const auto* perk =
                PerkContextExtension::GetCarPerk<RangeMultiplyPerk>(tools_.perks, *shooter, PerkType::RangeMultiply);
            if (perk != nullptr) {
                // The perk lists multipliers by card, and a card it does not list keeps its
                // radius. A radius of 4 with a multiplier of 1.5 reaches 6.
                if (const auto* entry = PerkContextExtension::EntryFor(perk->abilities, card))
                    radius *= entry->multiplier;
            }
        }
        // The shooter is spared by its own blast, except by an atomic rocket, which spares it only
        // with the ImmuneToSelfAtomicRocket perk. Without a shooter there is nobody to spare.
        const bool spareShooter =
            shooter != nullptr &&
            (!missile.isAtomicRocketElement() ||
             PerkContextExtension::FindCarPerk(tools_.perks, *shooter, PerkType::ImmuneToSelfAtomicRocket));
        const Vec3 at = missile.position().value;
        // The search takes only x and y, so the missile's depth plays no part. cars_ is a member
        // so that its storage can serve one blast after another.
        tools_.carsAbility.SphereCastCars({at.x, at.y}, radius, cars_);
        for (const Ref<CarEntity>& car : cars_) {
            if (spareShooter && car.get() == shooter) continue;
            ApplyCarDamage(missile, *car, info.damage, info.rocketHitImpulseValue);
        }
    }

    // The common end of both ways to hit. The damage instance is made before the blockers are
    // asked, so a protected car gets one as well; the blockers decide here only about push,
    // slowdown and cooldown.
    void ApplyCarDamage(AbilityEntity& missile, CarEntity& car, float damage, float impulse) {
        const CardType card = AbilityEntityExtension::GetCardType(missile);
        CarEntity* shooter = missile.hasHandler() ? missile.handler().value.get() : nullptr;
        CreateDamageInstance(*tools_.contexts.car, car, damage, card, shooter);

        AbilityResultType result = AbilityResultType::Blocked;
        if (!blockers_.StopsHit(car)) {
            // Pushes the car back along x and up along y by the same amount: an impulse of 3 gives
            // (-3, 3).
            car.ReplaceCarImpulse(Vec2{-impulse, impulse});
            if (missile.hasSlowdown()) tools_.motion.ApplySpeedCurve(car, *missile.slowdown().slowdownCurve);
            if (shooter != nullptr) tools_.ApplyForceCooldownPerk(*shooter, car, card);
            result = AbilityResultType::Success;
        }
        // A blocked hit is reported too, as Blocked. Without a shooter there is nobody to report
        // it for.
        if (shooter != nullptr) tools_.results.CreateAbilityResult(result, *shooter, car, card, true);
    }

    MissileTools tools_;
    DamageBlockers blockers_;
    CarCasts cars_;
};

// A hit or triggered missile goes off: its kind's blast and sound where it is, and it is gone.
class RocketBangSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    // Listens for both flags, since a missile can go off by hitting or by being triggered.
    RocketBangSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ability->CreateCollector(
              {{&MissileTools::HitAdded(), GroupEvent::Added}, {&TriggerAdded(), GroupEvent::Added}})),
          tools_(contexts, services) {}

protected:
    bool Filter(AbilityEntity& entity) override {
        return entity.hasCard() && (entity.isHit() || entity.isTrigger()) && IsDamagingMissile(entity);
    }

    void Execute(std::span<const Ref<AbilityEntity>> missiles) override {
        for (const Ref<AbilityEntity>& missile : missiles) {
            // A missile already marked destroyed has had its blast or was removed in another way;
            // the check keeps it from going off twice.
            if (missile->isDestroyed()) continue;
            const CarEntity* target = missile->hasTarget() ? missile->target().value.get() : nullptr;
            // With a target the blast is parented to that car's view, otherwise to the race root.
            // Its position is still the missile's own.
            engine::Node* parent = AbilityPlaces::CarViewOrRaceRoot(target);
            const auto [sound, effect] = BangOf(*missile);
            if (!sound.empty()) tools_.sound.PlaySound(sound);
            // Sound and effect are independent: a missile without a position is still heard but
            // shows no blast, and it is destroyed all the same.
            if (effect && missile->hasPosition()) {
                AbilityEntity& bang = tools_.abilities.CreateEntity();
                // The countdown and the destroy flag work together: when the 2.5 seconds run out
                // and the component is removed, the blast entity goes with it.
                bang.AddTimeRemaining(kBangSeconds);
                bang.AddAsset(AbilityEffectPath(*effect));
                bang.AddParent(engine::Handle<engine::Node>(parent), true);
                bang.AddPosition(missile->position().value);
                bang.isDestroyOnTimeRemainingRemove(true);
                bang.isPoolView(true);
            }
            // Comes last, after the card, target and position have been read.
            // RocketTrailDetachSystem still has to find this missile's trail afterwards, so the
            // missile is only marked here.
            missile->isDestroyed(true);
        }
    }

private:
    struct Bang {
        // Does not own its text, so it may only point to keys that outlive the returned value.
        std::string_view sound;
        std::optional<AbilityVfxType> effect;
    };

    // Picks sound and effect by card and, for two of them, by how the missile went off. An atomic
    // rocket that is triggered without a hit ends like a plain rocket, and an air-strike rocket
    // shows its own bang only when it is both hit and triggered. An unlisted card gives an empty
    // sound and no effect, so its missile just disappears.
    static Bang BangOf(const AbilityEntity& missile) {
        using V = AbilityVfxType;
        switch (missile.card().type) {
            case CardType::Rocket: return {Keys::Rocket::EXPLOSION, V::RocketBang};
            case CardType::RocketSwarm: return {Keys::RocketSwarm::EXPLOSION, V::RocketSwarmBang};
            case CardType::SmartRocket: return {Keys::SmartRocket::EXPLOSION, V::RocketBang};
            case CardType::AtomicRocket:
                return missile.isHit() ? Bang{Keys::AtomicRocket::EXPLOSION, V::AtomicRocketExplosion}
                                       : Bang{Keys::Rocket::EXPLOSION, V::RocketBang};
            case CardType::FrozenRocket: return {Keys::FrozenRocket::EXPLOSION, V::FrozenRocketBang};
            case CardType::Grenade: return {Keys::Grenade::EXPLOSION, V::GrenadeBang};
            case CardType::AirStrike:
                return {Keys::AirStrike::EXPLOSION,
                        missile.isHit() && missile.isTrigger() ? V::AirStrikeBang : V::RocketBang};
            case CardType::ClusterBomb: return {Keys::ClusterBomb::EXPLOSION, V::ClusterBombExplosion};
            default: return {};
        }
    }

    MissileTools tools_;
};

// Leaves a spent missile's trail in the world, so that it fades instead of vanishing with the missile.
class RocketTrailDetachSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    RocketTrailDetachSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ability->CreateCollector(
              {{&MissileTools::HitAdded(), GroupEvent::Added}, {&TriggerAdded(), GroupEvent::Added}})),
          tools_(contexts, services),
          trails_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::RocketFlame(), AbilityMatcher::AbilityHandler()})
                  .NoneOf({AbilityMatcher::Destroyed()}))) {}

protected:
    // Does not test for destruction: RocketBangSystem has marked these missiles by now, and such a
    // test would leave their trails attached to them.
    bool Filter(AbilityEntity& entity) override { return entity.isHit() || entity.isTrigger(); }

    void Execute(std::span<const Ref<AbilityEntity>> missiles) override {
        // The trails are copied once for the whole batch, because releasing one changes the group.
        trails_.GetEntities(buffer_);
        for (const Ref<AbilityEntity>& missile : missiles) {
            for (const Ref<AbilityEntity>& trail : buffer_) {
                // The copy can be out of date. When two missiles are spent in the same pass, a
                // trail released for the first is still in the buffer for the second, without a
                // handler, and must be passed over before the handler is read.
                if (trail->isDestroyed() || !trail->hasAbilityHandler() ||
                    trail->abilityHandler().value.get() != missile.get())
                    continue;
                // Cutting the link keeps the trail from being released again; the timer and the
                // flag then end it after 1.5 seconds.
                trail->RemoveAbilityHandler();
                trail->AddTimeRemaining(kTrailFadeSeconds);
                trail->isDestroyOnTimeRemainingRemove(true);
                // The component is changed first, and the view service is then asked to bring the
                // trail's view in line with it.
                trail->ReplaceParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), true);
                tools_.views.SetParent(*trail);
            }
        }
    }

private:
    MissileTools tools_;
    engine::ecs::Group<AbilityEntity>& trails_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

// A dropping rocket first climbs straight up, now free to hit.
class RocketDropStartSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit RocketDropStartSystem(Contexts& contexts)
        : ReactiveSystem(
              contexts.ability->CreateCollector({{&AbilityMatcher::RocketDropWaitTimeRemaining(), GroupEvent::Added}})),
          motion_(*contexts.motion) {}

protected:
    // A rocket whose wait has ended since it was collected must stay out, or it would be sent
    // climbing again after its fall has begun.
    bool Filter(AbilityEntity& entity) override { return entity.hasRocketDropWaitTimeRemaining(); }

    void Execute(std::span<const Ref<AbilityEntity>> rockets) override {
        for (const Ref<AbilityEntity>& rocket : rockets) {
            // The flag false makes the climb and true, used when the wait is over, the fall. The
            // height to climb to is not set here but by RocketDropWaitTimeRemainingSystem as the
            // point target.
            rocket->ReplaceAbilityTrajectory(std::make_shared<VerticalMoveTrajectory>(motion_, false));
            // Until this is cleared, RocketDamageBehaviour ignores the rocket's contacts.
            rocket->isCollisionDisabled(false);
        }
    }

private:
    MotionContext& motion_;
};

// A dropping rocket hovers above the rules' view, following the road, for its wait; then it falls onto its target's x.
class RocketDropWaitTimeRemainingSystem final : public engine::ecs::System {
public:
    RocketDropWaitTimeRemainingSystem(Contexts& contexts, ITimeService& time)
        : contexts_(contexts),
          time_(time),
          waiting_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::RocketDropWaitTimeRemaining()}))) {}

    // Runs both climb and hover: it keeps moving the point the rocket heads for, and counts the
    // wait only once the rocket has arrived there.
    void Execute() override {
        const float dt = time_.DeltaTime();
        const CameraEntity* camera = contexts_.camera->rulesCameraEntity();
        // Without a rules camera there is no view to hover over, so the waits stand still until
        // there is one.
        if (camera == nullptr || !camera->hasCamera() || !camera->camera().value) return;
        for (const Ref<AbilityEntity>& rocket : waiting_.GetEntities(buffer_)) {
            if (!rocket->hasPosition()) continue;
            const Vec3 at = rocket->position().value;
            // The top edge depends on depth, so it is taken at the rocket's distance from the
            // camera: a rocket at z 0 and a camera at z -20 give 20.
            const float top =
                CameraService::GetFrustumEdges(*camera->camera().value, at.z - camera->position().value.z).upEdge.y;
            // Set anew each time, because the rocket's x and the view's top can both change. With
            // the top at y 12 the rocket heads for y 17, above its own x. This also happens before
            // arrival, so the climb has a goal from the start.
            rocket->ReplacePointTarget({at.x, top + kOffsetTopPos, 0});
            if (!rocket->isArrivedOnTrajectoryPoint()) continue;
            // The climb costs no waiting time, since rockets that have not arrived were passed
            // over above. With 0.02 left and a step of 0.03 the result is -0.01 and the rocket
            // falls in this same pass.
            const float left = rocket->rocketDropWaitTimeRemaining().value - dt * TimeScaleOf(*rocket);
            rocket->ReplaceRocketDropWaitTimeRemaining(left);
            if (left > 0) continue;
            // The hover point goes before the falling path is set, so the fall does not inherit
            // it. Removing the wait takes the rocket out of the group, which the loop bears
            // because it runs over a copy.
            rocket->RemovePointTarget();
            rocket->RemoveRocketDropWaitTimeRemaining();
            rocket->ReplaceAbilityTrajectory(std::make_shared<VerticalMoveTrajectory>(*contexts_.motion, true));
            // Clears the arrival that belonged to the climb, so the fall starts as not yet
            // arrived.
            rocket->isArrivedOnTrajectoryPoint(false);
        }
    }

private:
    Contexts& contexts_;
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& waiting_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

}  // namespace

// The order of the list carries meaning. Countdown and arc come before the systems that take over
// after the launch, and damage comes before the bang that marks the missile destroyed. The time
// service must exist when this is built, since it is dereferenced at once.
AbilityRocketSystems::AbilityRocketSystems(Contexts& contexts, Services& services) : Feature("AbilityRocketSystems") {
    ITimeService& time = *services.timeService();
    Add<RocketLaunchVelocitySystem>(contexts, time);
    Add<RocketLaunchTimeSystem>(contexts, time);
    Add<RocketLaunchSystem>(contexts, services);
    Add<AirStrikeLaunchSystem>(contexts, services);
    Add<RocketDamageSystem>(contexts, services);
    Add<RocketBangSystem>(contexts, services);
    // Has to stay in the same pass as the bang, while the spent missile can still be compared with
    // its trails' handlers.
    Add<RocketTrailDetachSystem>(contexts, services);
    // Placed after RocketLaunchSystem, which adds the wait it reacts to, and before the system
    // that counts that wait down.
    Add<RocketDropStartSystem>(contexts);
    Add<RocketDropWaitTimeRemainingSystem>(contexts, time);
}

}  // namespace game

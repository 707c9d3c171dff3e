/*
 * Turns prepared ability uses into the entities that carry them out. A Create override finds its
 * target or aim points through MissileTools, builds entities, often with the shared helpers at the
 * top, and adds the components and sounds of its kind. Where a single target is looked up and none
 * is found, Create returns before it makes or plays anything. Nothing moves here: delays, pushes,
 * speeds and trajectories are only written onto the entities as components. The air strike also
 * carries a flag from Create to AfterPreparations, and a separate reactive system answers the end
 * of a beacon with an explosion.
 */
#include "game/abilities/missiles/create_missile_systems.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <glm/trigonometric.hpp>

#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/cars_ability_service.h"
#include "game/abilities/trajectories/trajectories.h"
#include "game/chance/game_random.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/data.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/model/perk.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/ability_element_type.h"
#include "game/types/position_provider.h"

namespace game {

namespace {

using engine::Vec3;
using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

// The beacon flies on fixed turn and acceleration times, whatever its level.
constexpr float kBeaconRotateTime = 1.8f;
constexpr float kBeaconAccelerateTime = 2;
// An air strike aims from the ground that a ray this long finds under its car, cast from this far above the body.
constexpr float kAirStrikeGroundRay = 10;
// Starting above the body keeps the ray from beginning at or below the road when the body sits
// low. With a length of 10 and a raise of 2, it reaches 8 below the body's point.
constexpr float kAirStrikeRayRaise = 2;
constexpr float kAirStrikeCallSeconds = 3;
// Goes into the blast's TimeRemaining; the blast is flagged to be destroyed when that component is
// removed.
constexpr float kBeaconExplosionSeconds = 1.5f;

// Passes the reference on without copying, so the string behind it has to outlive this call.
const std::string& ElementPath(AbilityElementType element) { return AbilityElementPath(element); }

// What every missile of a use carries: its kind's card and level, its shooter and the race root it flies under.
AbilityEntity& CreateMissile(AbilityContext& abilities, const AbilityEntity& preparation, CarEntity& shooter,
                             CardType card, const BaseRocketAbilityInfo& info) {
    AbilityEntity& missile = abilities.CreateEntity();
    // The info goes in by address, so the card data must outlive the missile and must not be a
    // temporary.
    missile.AddRocketInfo(&info);
    missile.AddCard(card);
    // The level comes from the preparation, so the missile keeps the level it was used at.
    missile.AddLevel(preparation.level().value);
    missile.AddHandler(Ref<CarEntity>(shooter));
    missile.AddParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), false);
    missile.isPoolView(true);
    return missile;
}

// A missile aimed at a car, leaving the emitter at `spawn` to fly at `speed` in its element's look.
AbilityEntity& CreateAimedMissile(AbilityContext& abilities, const AbilityEntity& preparation, CarEntity& shooter,
                                  CardType card, const BaseRocketAbilityInfo& info, CarEntity& target, float speed,
                                  AbilityElementType element, Vec3 spawn) {
    AbilityEntity& missile = CreateMissile(abilities, preparation, shooter, card, info);
    // Target, speed, look and start point are what the general missile lacks; the air strike skips
    // this helper because its rockets aim at road points and not at a car.
    missile.AddTarget(Ref<CarEntity>(target));
    missile.AddSpeed(speed);
    missile.AddAsset(ElementPath(element));
    missile.AddPosition(spawn);
    return missile;
}

// A rocket of a volley leaves its launcher after `launchDelay` on its own push, which the world's speed carries, then
// homes in on its target's marker; the car it hits slows down along the kind's curve.
void LaunchAtTarget(MissileTools& tools, AbilityEntity& rocket, CarEntity& target, float launchDelay,
                    engine::Vec2 launchPush, float stopTime, const engine::AnimationCurve& hitSlowdown,
                    std::string_view flightSound) {
    rocket.AddRocketLaunch(launchDelay);
    // The world's speed is added to the horizontal part only. With a world speed of 20, a push of
    // {5, 8} becomes {25, 8}.
    rocket.AddRocketLaunchVelocity({tools.WorldSpeed() + launchPush.x, launchPush.y});
    rocket.AddRocketVelocityStopSpeed(stopTime);
    // The curve is also handed over by address, so it has to be a member of the long-lived info
    // and never a local copy.
    rocket.AddSlowdown(&hitSlowdown);
    // By now the rocket already has its target, look and position from CreateAimedMissile, so the
    // indicator and the flight sound get a filled entity.
    tools.carsAbility.CreateTargetIndicatorForRocketAbility(rocket, target);
    tools.sound.PlaySoundAbility(flightSound, rocket);
}

// A missile in `element`'s look from the shooter's emitter at the car leading the race ahead of it, flying at the
// kind's speed; none when no car leads.
AbilityEntity* CreateMissileAtLeader(MissileTools& tools, const AbilityEntity& preparation, CarEntity& shooter,
                                     const BaseRocketAbilityInfo& info, float speed, AbilityElementType element,
                                     CarEntity*& target) {
    const CardType card = preparation.abilityPreparation().card;
    // The out parameter is written on both paths: it is null exactly when the function returns
    // null, so callers check the returned missile and may then dereference the target.
    target = tools.Leader(shooter, card);
    if (target == nullptr) return nullptr;
    // The kind's speed is scaled by the shooter's factor for this card: a speed of 20 with a
    // factor of 1.5 flies at 30.
    return &CreateAimedMissile(tools.abilities, preparation, shooter, card, info, *target,
                               tools.FlightSpeedFactor(shooter, card) * speed, element,
                               tools.SpawnPoint(shooter, preparation.emitter().type, card));
}

// The point under a car's body where a ray finds the ground, else the body's own point.
Vec3 GroundUnder(const CarEntity& car, float raise, float distance) {
    const Vec3 body = CarEntityExtension::ShownPosition(car);
    // The result starts as the body's own point, and the outcome of the ray is not checked; a ray
    // that finds no ground is expected to leave this fallback as it is.
    engine::Vec2 hit{body.x, body.y};
    MissileTools::GroundBelow({body.x, body.y + raise}, distance, hit);
    return {hit.x, hit.y, 0};
}

const Matcher& EndedBeacon() {
    // Built once on first use and kept for the program's life. The collector is given its address,
    // so a local matcher would leave it with a dangling pointer.
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::BeaconElement(), AbilityMatcher::Destroyed()});
    return matcher;
}

}  // namespace

// --- rocket

CreateRocketSystem::CreateRocketSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Rocket), tools_(contexts, services) {}

void CreateRocketSystem::Create(AbilityEntity& preparation, CarEntity& shooter, const RocketAbilityInfo& info) {
    const CardType card = preparation.abilityPreparation().card;
    CarEntity* first = tools_.NearestAhead(shooter, card);
    // With nobody ahead the use ends here, before the perk is looked at and before any sound.
    if (first == nullptr) return;
    std::vector<Ref<CarEntity>> targets{Ref<CarEntity>(*first)};
    const float speedFactor = tools_.FlightSpeedFactor(shooter, card);
    const auto* extra = PerkContextExtension::GetCarPerk<ExtraRocketPerk>(tools_.perks, shooter, PerkType::ExtraRocket);
    // Having the perk is not enough; its list must also name this card, since the perk may cover
    // other abilities.
    if (extra != nullptr && std::ranges::find(extra->abilities, card) != extra->abilities.end()) {
        std::vector<Ref<CarEntity>> others = tools_.AttackableCars(shooter, card);
        // The nearest car already has a rocket, so it is taken out before the draw and the second
        // rocket goes to a different car whenever there is one.
        std::erase_if(others, [&](const Ref<CarEntity>& car) { return car.get() == first; });
        // With no other car, the first target gets both rockets; pushing a vector's own element
        // back is allowed even if it reallocates. The draw relies on Range leaving out its upper
        // bound: three others give index 0, 1 or 2.
        targets.push_back(
            others.empty()
                ? targets.front()
                : others[static_cast<std::size_t>(GameRandom::Get().Range(0, static_cast<int>(others.size())))]);
    }
    // Found once before the loop, so both rockets leave from the same point.
    const Vec3 spawn = tools_.SpawnPoint(shooter, preparation.emitter().type, card);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        AbilityEntity& rocket = CreateAimedMissile(tools_.abilities, preparation, shooter, card, info, *targets[i],
                                                   speedFactor * info.speed, AbilityElementType::Rocket, spawn);
        rocket.isRocketElement(true);
        // The factor i + 1 makes even the first rocket wait. With a launch time of 0.3 the rockets
        // leave after 0.3 and 0.6.
        LaunchAtTarget(tools_, rocket, *targets[i], info.launchTime * static_cast<float>(i + 1), info.launchVelocity,
                       info.stopTime, info.rocketHitSpeedCurve, Keys::Rocket::FLIGHT);
    }
    // These two play once for the whole use, while the flight sound is started for each rocket
    // inside LaunchAtTarget.
    tools_.sound.PlaySound(Keys::Rocket::SET_TARGET);
    tools_.sound.PlaySound(Keys::Rocket::SHOOT);
}

// --- smart rocket

CreateSmartRocketSystem::CreateSmartRocketSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::SmartRocket), tools_(contexts, services) {}

void CreateSmartRocketSystem::Create(AbilityEntity& preparation, CarEntity& shooter,
                                     const SmartRocketAbilityInfo& info) {
    CarEntity* target = nullptr;
    AbilityEntity* missile =
        CreateMissileAtLeader(tools_, preparation, shooter, info, info.speed, AbilityElementType::SmartRocket, target);
    // This check also guards the target, which is dereferenced at the end.
    if (missile == nullptr) return;
    AbilityEntity& rocket = *missile;
    rocket.isSmartRocketElement(true);
    // Among the missiles made here, this is the one kind that starts with its collisions disabled.
    rocket.isCollisionDisabled(true);
    // The slowdown is added by hand because this rocket does not go through LaunchAtTarget: it
    // gets no launch delay, push or stop time.
    rocket.AddSlowdown(&info.normalizedCurve);
    tools_.sound.PlaySound(Keys::SmartRocket::SET_TARGET);
    tools_.sound.PlaySound(Keys::SmartRocket::SHOOT);
    tools_.sound.PlaySoundAbility(Keys::SmartRocket::FLIGHT, rocket);
    tools_.carsAbility.CreateTargetIndicatorForRocketAbility(rocket, *target);
}

// --- rocket swarm

CreateRocketSwarmSystem::CreateRocketSwarmSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::RocketSwarm), tools_(contexts, services) {}

void CreateRocketSwarmSystem::Create(AbilityEntity& preparation, CarEntity& shooter,
                                     const RocketSwarmAbilityInfo& info) {
    const CardType card = preparation.abilityPreparation().card;
    const std::vector<Ref<CarEntity>> targets = tools_.AttackableCars(shooter, card);
    engine::Random& random = GameRandom::Get();

    // Every extra-missile perk is one more rocket, spread over the targets as evenly as it goes, at random.
    int extraCount = 0;
    // Perks are counted one by one, because a car can hold several of this type and each adds a
    // rocket; a lookup of a single perk would miss the repeats.
    tools_.perks.ForEach([&](const PerkEntity& perk) {
        if (perk.handler().value.get() == &shooter && perk.perk().type == PerkType::ExtraSwarmMissiles) ++extraCount;
    });
    std::vector<const CarEntity*> picks;
    // Each pass gives a target at most one extra rocket. Five extras over three targets give one
    // to each in the first pass and one to two of them in the second. Without the check for empty
    // targets, the count would be 0 in each pass and the loop would never end.
    while (extraCount > 0 && !targets.empty()) {
        std::vector<std::pair<float, const CarEntity*>> keyed;
        for (const Ref<CarEntity>& target : targets) keyed.emplace_back(random.Value(), target.get());
        // Sorting by random keys shuffles the targets. The projection compares the keys alone, so
        // the cars' addresses have no say in the order.
        std::ranges::stable_sort(keyed, {}, &std::pair<float, const CarEntity*>::first);
        const int count = std::min(extraCount, static_cast<int>(targets.size()));
        // A car may appear in the picks several times, once per extra rocket; only the number of
        // its entries matters later.
        for (int i = 0; i < count; ++i) picks.push_back(keyed[static_cast<std::size_t>(i)].second);
        extraCount -= count;
    }

    const Vec3 spawn = tools_.SpawnPoint(shooter, preparation.emitter().type, card);
    const float spread = info.velocityRandomizeModifier;
    for (std::size_t k = 0; k < targets.size(); ++k) {
        CarEntity& target = *targets[k];
        // The base count plus the car's entries in the picks: a base of 3 and two picks make 5
        // rockets for this target.
        const int count = info.rocketsCount + static_cast<int>(std::ranges::count(picks, &target));
        for (int i = 0; i < count; ++i) {
            // Each rocket draws its own two offsets, so the horizontal and vertical push vary
            // independently. With a spread of 0.2 and a launch velocity of 10, the push lies
            // between 8 and 12.
            const float r1 = random.RangeInclusive(-spread, spread);
            const float r2 = random.RangeInclusive(-spread, spread);
            AbilityEntity& rocket = CreateAimedMissile(tools_.abilities, preparation, shooter, card, info, target,
                                                       info.speed, AbilityElementType::RocketSwarmRocket, spawn);
            rocket.isRocketSwarmElement(true);
            // The delay is a step per rocket on top of a step per target. With 0.1 between rockets
            // and a launch time of 0.5, the third rocket at the second target waits 0.2 + 1.0 =
            // 1.2.
            LaunchAtTarget(
                tools_, rocket, target,
                info.delayBetweenRockets * static_cast<float>(i) + info.launchTime * static_cast<float>(k + 1),
                {(r1 + 1) * info.launchVelocity.x, (r2 + 1) * info.launchVelocity.y}, info.stopTime,
                info.rocketHitSpeedCurve, Keys::RocketSwarm::FLIGHT);
        }
    }
    tools_.sound.PlaySound(Keys::RocketSwarm::SET_TARGET);
    tools_.sound.PlaySound(Keys::RocketSwarm::SHOOT);
}

// --- atomic rocket

CreateAtomicRocketSystem::CreateAtomicRocketSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::AtomicRocket), tools_(contexts, services) {}

void CreateAtomicRocketSystem::Create(AbilityEntity& preparation, CarEntity& shooter,
                                      const AtomicRocketAbilityInfo& info) {
    CarEntity* target = nullptr;
    AbilityEntity* missile =
        CreateMissileAtLeader(tools_, preparation, shooter, info, info.speed, AbilityElementType::AtomicRocket, target);
    if (missile == nullptr) return;
    AbilityEntity& rocket = *missile;
    // Unlike the smart rocket, this one gets no slowdown curve and keeps its collisions as they
    // are; it has no launch delay or push either.
    rocket.isAtomicRocketElement(true);
    tools_.carsAbility.CreateTargetIndicatorForRocketAbility(rocket, *target);
    tools_.sound.PlaySound(Keys::AtomicRocket::ASCEND);
    tools_.sound.PlaySound(Keys::AtomicRocket::SET_TARGET);
    tools_.sound.PlaySound(Keys::AtomicRocket::SIREN);
    // The flight sound is given the rocket's entity, while the three before it are played without
    // one.
    tools_.sound.PlaySoundAbility(Keys::AtomicRocket::FLIGHT, rocket);
}

// --- frozen rocket

CreateFrozenRocketSystem::CreateFrozenRocketSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::FrozenRocket), tools_(contexts, services) {}

void CreateFrozenRocketSystem::Create(AbilityEntity& preparation, CarEntity& shooter,
                                      const FrozenRocketAbilityInfo& info) {
    const CardType card = preparation.abilityPreparation().card;
    CarEntity* target = tools_.NearestAhead(shooter, card);
    if (target == nullptr) return;
    AbilityEntity& rocket = CreateAimedMissile(tools_.abilities, preparation, shooter, card, info, *target, info.speed,
                                               AbilityElementType::FrozenRocket,
                                               tools_.SpawnPoint(shooter, preparation.emitter().type, card));
    rocket.isFrozenRocketElement(true);
    // These are the same three launch components that LaunchAtTarget sets. They are written out
    // here because that helper also adds a slowdown curve, which this kind does not use.
    rocket.AddRocketLaunch(info.launchTime);
    rocket.AddRocketLaunchVelocity({tools_.WorldSpeed() + info.launchVelocity.x, info.launchVelocity.y});
    rocket.AddRocketVelocityStopSpeed(info.stopTime);
    tools_.sound.PlaySound(Keys::FrozenRocket::SET_TARGET);
    // Unlike the plain rocket's shot, this one is played with the rocket's entity, so it has to
    // come after the rocket is made.
    tools_.sound.PlaySoundAbility(Keys::FrozenRocket::SHOOT, rocket);
    tools_.sound.PlaySoundAbility(Keys::FrozenRocket::FLIGHT, rocket);
    tools_.carsAbility.CreateTargetIndicatorForRocketAbility(rocket, *target);
}

// --- air strike

CreateAirStrikeSystem::CreateAirStrikeSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::AirStrike), tools_(contexts, services) {}

void CreateAirStrikeSystem::Create(AbilityEntity& preparation, CarEntity& shooter, const AirStrikeAbilityInfo& info) {
    const CardType card = preparation.abilityPreparation().card;
    const bool isPlayer = shooter.isPlayer();
    // The strike needs no target car, so it has no early return. Its aim is kept in relative
    // coordinates, measured from the ground and not the body, so a car in the air still marks the
    // road.
    Vec3 base = tools_.motion.GetRelativePositionFromWorldPosition(
        GroundUnder(shooter, kAirStrikeRayRaise, kAirStrikeGroundRay));
    // Cleared after the conversion, which may bring in a depth of its own; the aim points all
    // start from this base and share its zero.
    base.z = 0;

    AbilityEntity& call = CreateAbilityEffect(
        tools_.abilities, AbilityEffectPath(AbilityVfxType::AirStrikeCall),
        AbilityPlaces::AppearRoot(tools_.carsAbility, shooter, EmitterType::Generator, card), kAirStrikeCallSeconds);
    call.isAirStrikeCall(true);
    call.AddHandler(Ref<CarEntity>(shooter));

    int count = AirStrikeAbilityData::RocketsCount;
    const auto* extra = PerkContextExtension::GetCarPerk<ExtraRocketPerk>(tools_.perks, shooter, PerkType::ExtraRocket);
    if (extra != nullptr && std::ranges::find(extra->abilities, card) != extra->abilities.end()) ++count;
    // A local copy, since the perk changes the delay for this use alone and the info is constant
    // data shared between uses.
    float delay = info.launchDelay;
    const auto* delayPerk =
        PerkContextExtension::GetCarPerk<DelayMultiplyPerk>(tools_.perks, shooter, PerkType::DelayMultiply);
    if (delayPerk != nullptr) {
        // A perk without an entry for this card leaves the delay alone. With an entry, a delay of
        // 2 and a multiplier of 0.5 give 1.
        if (const auto* entry = PerkContextExtension::EntryFor(delayPerk->abilities, card)) delay *= entry->multiplier;
    }

    // The look depends on who fires: the player's own strike and an enemy's strike are marked
    // differently.
    const std::string& aimPath =
        AbilityEffectPath(isPlayer ? AbilityVfxType::AirStrikeAimPlayer : AbilityVfxType::AirStrikeAimEnemy);
    for (int i = 1; i <= count; ++i) {
        // Counting from 1 puts the first point one step ahead and never under the car itself. A
        // step of 6 with three rockets aims at 6, 12 and 18 ahead.
        const Vec3 aim = base + Vec3{info.distanceStep * static_cast<float>(i), 0, 0};
        AbilityEntity& rocket = CreateMissile(tools_.abilities, preparation, shooter, card, info);
        rocket.isAirStrikeRocket(true);
        rocket.AddRelativePosition(aim);
        // Each rocket gets a trajectory object of its own, built for its own aim point.
        rocket.AddAbilityTrajectory(
            std::make_shared<TargetRelativePositionMoveTrajectory>(*tools_.contexts.motion, aim, tools_.motion));
        rocket.AddSpeed(info.speed);
        // The rockets of one strike share the same delay; they are spread over distance, not over
        // time.
        rocket.AddRocketLaunch(delay);

        AbilityEntity& marker = tools_.abilities.CreateEntity();
        marker.isAirStrikeAim(true);
        marker.AddAsset(aimPath);
        marker.AddRelativePosition(aim);
        // The world position is worked out from the relative one at once, so the marker has a
        // place from the start as well as the road point it belongs to.
        marker.AddPosition(tools_.motion.GetWorldPositionFromRelativePosition(aim));
        // Ties the marker to its own rocket, so the rocket has to be created first.
        marker.AddAbilityHandler(Ref<AbilityEntity>(rocket));
        marker.AddParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), false);
        marker.isPoolView(true);
    }
    // Only noted here, so that several strikes in one round of preparations do not each start the
    // call sound.
    called_ = true;
}

void CreateAirStrikeSystem::AfterPreparations() {
    if (called_) tools_.sound.PlaySound(Keys::AirStrike::CALL);
    // Cleared whether or not the sound played; otherwise one strike would sound again after each
    // later round.
    called_ = false;
}

// --- grenades and cluster bomb

CreateGrenadeVolleySystem::CreateGrenadeVolleySystem(Contexts& contexts, Services& services, CardType card)
    : CreateAbilitySystemOf(contexts, card), tools_(contexts, services) {}

void CreateGrenadeVolleySystem::Create(AbilityEntity& preparation, CarEntity& shooter, const GrenadeAbilityInfo& info) {
    const CardType card = preparation.abilityPreparation().card;
    CarEntity* target = tools_.NearestAhead(shooter, card);
    if (target == nullptr) return;
    // No grenade is made here. This entity has no look or position and only describes the volley:
    // who throws, at whom, with which info and how many.
    AbilityEntity& volley = tools_.abilities.CreateEntity();
    volley.AddCard(card);
    volley.AddHandler(Ref<CarEntity>(shooter));
    volley.AddTarget(Ref<CarEntity>(*target));
    volley.AddRocketInfo(&info);
    // The emitter's type is stored rather than a spawn point, because the car moves on and a point
    // taken now would be out of date for later throws.
    volley.AddEmitter(preparation.emitter().type);
    volley.AddGrenadeVolley(info.grenadesCount);
}

// --- beacon

CreateBeaconSystem::CreateBeaconSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Beacon), tools_(contexts, services) {}

void CreateBeaconSystem::Create(AbilityEntity& preparation, CarEntity& shooter, const BeaconAbilityInfo& info) {
    const CardType card = preparation.abilityPreparation().card;
    CarEntity* target = tools_.BeaconTarget(shooter, card);
    if (target == nullptr) return;
    // Put together by hand and not through CreateMissile, since the beacon carries no RocketInfo;
    // the card, level, shooter and parent must therefore be added here too.
    AbilityEntity& beacon = tools_.abilities.CreateEntity();
    beacon.isBeaconElement(true);
    beacon.AddCard(card);
    beacon.AddLevel(preparation.level().value);
    beacon.AddHandler(Ref<CarEntity>(shooter));
    beacon.AddTarget(Ref<CarEntity>(*target));
    beacon.AddAsset(ElementPath(AbilityElementType::Beacon));
    beacon.AddParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), false);
    beacon.AddPosition(tools_.SpawnPoint(shooter, preparation.emitter().type, card));
    beacon.AddSpeed(info.speed);
    // Only the speed comes from the card's info; the turn and acceleration times are the two
    // constants above.
    beacon.AddAbilityTrajectory(
        std::make_shared<RocketTrajectory>(*tools_.contexts.motion, kBeaconRotateTime, kBeaconAccelerateTime));
    beacon.isPoolView(true);
    tools_.sound.PlaySoundAbility(Keys::Beacon::SHOOTED, beacon);
}

BeaconDestroyVfxSystem::BeaconDestroyVfxSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(contexts.ability->CreateCollector({{&EndedBeacon(), GroupEvent::Added}})),
      abilities_(*contexts.ability),
      sound_(*services.soundService()) {}

// The collector reports beacons that entered the group earlier, so the state is checked again in
// case it has changed before Execute runs.
bool BeaconDestroyVfxSystem::Filter(AbilityEntity& entity) { return entity.isBeaconElement() && entity.isDestroyed(); }

void BeaconDestroyVfxSystem::Execute(std::span<const Ref<AbilityEntity>> beacons) {
    for (const Ref<AbilityEntity>& beacon : beacons) {
        // The blast hangs on the shooter's car; a beacon whose shooter is gone blows up on the race root instead,
        // where it is.
        CarEntity* shooter = beacon->hasHandler() ? beacon->handler().value.get() : nullptr;
        // The car must exist, not be destroyed and still have a view node; if any of these fails,
        // this is null and the race root becomes the parent.
        engine::Node* shooterView =
            shooter != nullptr && !shooter->isDestroyed() ? AbilityPlaces::ViewNode(*shooter) : nullptr;
        engine::Node* parent = shooterView != nullptr ? shooterView : AbilityPlaces::RaceRoot();
        const engine::Node* beaconView = AbilityPlaces::ViewNode(*beacon);
        // The view node comes first, as it shows where the beacon is seen. Without a view the
        // Position component is used, and without that the origin.
        const Vec3 where = beaconView != nullptr ? beaconView->position()
                                                 : (beacon->hasPosition() ? beacon->position().value : Vec3{});
        // The blast is an entity of its own, because the beacon is already marked as destroyed and
        // cannot carry the effect.
        AbilityEntity& blast = abilities_.CreateEntity();
        blast.AddAsset(AbilityEffectPath(AbilityVfxType::BeaconExplosion));
        blast.AddTimeRemaining(kBeaconExplosionSeconds);
        // The handler is set only when the blast hangs on the car, so a blast on the race root
        // never refers to a shooter that is gone.
        if (shooterView != nullptr) blast.AddHandler(Ref<CarEntity>(*shooter));
        blast.AddParent(engine::Handle<engine::Node>(parent), false);
        blast.AddPosition(where);
        // Ends the blast together with its timer; without this flag nothing here would remove the
        // entity.
        blast.isDestroyOnTimeRemainingRemove(true);
        sound_.PlaySound(Keys::Beacon::EXPLOSION);
    }
}

}  // namespace game

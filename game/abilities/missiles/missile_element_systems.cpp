/*
 * Drives the missile cards whose flight or landing needs steps of its own: a climbing rocket that
 * trades its car for a ground mark, a freezing hit, a beacon that sticks, timed grenade volleys
 * and air strikes. Reactive systems collect entities on a component change, filter them again and
 * hand the work on through flags and components; arrival on a trajectory point, for instance,
 * becomes the hit flag. Landing points are kept relative to the road and turned back into world
 * positions as the race moves. The feature constructors register the systems, and their order
 * matters for the atomic rocket and the volleys.
 */
#include "game/abilities/missiles/missile_element_systems.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/base/random.h"
#include "engine/ecs/group.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/cars_ability_service.h"
#include "game/abilities/create_ability_system.h"
#include "game/abilities/trajectories/trajectories.h"
#include "game/chance/game_random.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/utilities/layer_manager.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/view.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/data.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/ability_families.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/cars/car_health_systems.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/ability_element_type.h"
#include "game/types/position_provider.h"

namespace game {

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

// The atomic rocket's mark lies this far above the ground that a ray this long finds under the rocket.
constexpr float kOffsetGroundY = 0.16f;
constexpr float kMaxDistanceRay = 1000;
// The ice on a frozen car is one of two looks, found along the rocket's nose within this reach.
inline constexpr std::string_view kPathVfxAbilities = "VFX/Abilities/VFX_Abilities_FrozenRocket_ice_idle_";
constexpr int kMinCountPrefab = 1;
constexpr int kMaxCountPrefab = 3;
// Capacity of the buffer that the ice ray fills with its hits.
constexpr std::size_t kRaycastHitCarsSize = 50;
constexpr float kIceRayLength = 10;
// A grenade aims at the ground that a ray this long finds under its point.
constexpr float kGrenadeGroundRay = 100;

// The collectors are given this matcher's address, so it is a function-local static: built on the
// first call and kept until the program ends.
const Matcher& ArrivedAdded() {
    static const Matcher matcher = Matcher::AllOf({AbilityMatcher::ArrivedOnTrajectoryPoint()});
    return matcher;
}

// Finds the ground under a world position and returns it relative to the road, with z cleared. The
// point starts at the body's own height and GroundBelow writes it only on a hit, so where the ray
// finds no ground the body's height serves instead. The body's z still goes into the conversion;
// only the z of the result is dropped.
Vec3 RelativeGround(const CarsMotionService& motion, Vec3 body) {
    Vec2 point{body.x, body.y};
    MissileTools::GroundBelow(point, kGrenadeGroundRay, point);
    Vec3 relative = motion.GetRelativePositionFromWorldPosition({point.x, point.y, body.z});
    relative.z = 0;
    return relative;
}

// --- atomic rocket

// The falling atomic rocket goes off as it reaches its mark.
class AtomicRocketTriggeredSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit AtomicRocketTriggeredSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({{&ArrivedAdded(), GroupEvent::Added}})) {}

protected:
    // Accepts the arrival at the mark, not the one at the top of the climb. On the first arrival
    // the rocket still has its car as target and is passed over;
    // CreateAtomicRocketAreaDamageSystem then swaps that target for the mark, and the next arrival
    // fits. A rocket with a drop wait still on it is held back as well.
    bool Filter(AbilityEntity& entity) override {
        return entity.isAtomicRocketElement() && entity.isArrivedOnTrajectoryPoint() && entity.hasAbilityTarget() &&
               !entity.hasRocketDropWaitTimeRemaining() && !entity.hasTarget();
    }

    void Execute(std::span<const Ref<AbilityEntity>> rockets) override {
        for (const Ref<AbilityEntity>& rocket : rockets) rocket->isHit(true);
    }
};

// At the top of its climb the atomic rocket lays its mark on the ground under its target, which then follows the
// car, and the rocket chases the mark instead of the car.
class CreateAtomicRocketAreaDamageSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CreateAtomicRocketAreaDamageSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({{&ArrivedAdded(), GroupEvent::Added}})),
          contexts_(contexts) {}

protected:
    // The counterpart of the trigger's filter: a car target and no ability target yet. Execute
    // swaps the two, so a rocket that has its mark does not come through here again for a second
    // one.
    bool Filter(AbilityEntity& entity) override {
        return entity.isAtomicRocketElement() && entity.isArrivedOnTrajectoryPoint() && entity.hasTarget() &&
               !entity.hasAbilityTarget();
    }

    void Execute(std::span<const Ref<AbilityEntity>> rockets) override {
        for (const Ref<AbilityEntity>& rocket : rockets) {
            CarEntity* target = rocket->target().value.get();
            if (target == nullptr || !target->hasPosition() || !rocket->hasRocketInfo()) continue;
            // The check above only proves that some info is present. A cast to a reference throws
            // std::bad_cast if the info is of another kind.
            const auto& info = dynamic_cast<const AtomicRocketAbilityInfo&>(*rocket->rocketInfo().value);
            const Vec3 at = rocket->position().value;
            // The ground's height is probed under the rocket, while the mark's x and z come from
            // the car. If the ray finds nothing the height counts as 0, and the mark lies at y =
            // 0.16.
            Vec2 ground{at.x, 0};
            if (!MissileTools::GroundBelow({at.x, at.y}, kMaxDistanceRay, ground)) ground.y = 0;
            const Vec3 car = target->position().value;

            AbilityEntity& mark = contexts_.ability->CreateEntity();
            mark.isAreaDamage(true);
            mark.AddAsset(AbilityEffectPath(AbilityVfxType::AtomicRocketAreaDamage));
            mark.AddParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), false);
            mark.AddPosition({car.x, ground.y + kOffsetGroundY, car.z});
            // The mark refers back to its rocket here, and the rocket is given the mark as its
            // ability target below, so the two entities know each other.
            mark.AddAbilityHandler(rocket);
            mark.AddSpeed(info.speedMoveAreaDamage);
            mark.AddTarget(Ref<CarEntity>(*target));
            mark.AddAbilityTrajectory(std::make_shared<HorizontalMoveTrajectory>(*contexts_.motion, false));
            mark.isPoolView(true);

            // From here on the mark holds the car and the rocket holds only the mark. Both halves
            // of the swap are needed: the trigger rejects a rocket that still has a car target,
            // and also one that has no ability target.
            rocket->RemoveTarget();
            rocket->AddAbilityTarget(Ref<AbilityEntity>(mark));
            rocket->isAbilityTrajectoryLastCalculatePart(true);
        }
    }

private:
    Contexts& contexts_;
};

// --- frozen rocket

// The frozen rocket's hit silences its target for the freeze and puts ice where the rocket's nose meets the car;
// a full block or an immunity to freezing keeps the car's cards free.
class FrozenRocketSilenceOnHitSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    FrozenRocketSilenceOnHitSystem(Contexts& contexts, Services& services)
        : ReactiveSystem(contexts.ability->CreateCollector({{&MissileTools::HitAdded(), GroupEvent::Added}})),
          tools_(contexts, services),
          blockers_(contexts) {}

protected:
    // The position is required because CoverWithIce casts its ray from it.
    bool Filter(AbilityEntity& entity) override {
        return entity.isFrozenRocketElement() && entity.isHit() && entity.hasTarget() && entity.hasPosition();
    }

    void Execute(std::span<const Ref<AbilityEntity>> rockets) override {
        for (const Ref<AbilityEntity>& rocket : rockets) {
            CarEntity* target = rocket->target().value.get();
            // Either protection skips the rest of the loop body, so the car gets neither the
            // silence nor the ice.
            if (target == nullptr || blockers_.HasFullBlock(*target) ||
                tools_.carsAbility.IsAbilityIgnoredByPerk(*target, NegativeEffect::Freeze))
                continue;
            const CardType card = AbilityEntityExtension::GetCardType(*rocket);
            const auto* info = LoadAbilityInfo<FrozenRocketAbilityInfo>(card, rocket->level().value);
            if (info == nullptr) continue;
            // The base freeze time, scaled by the shooter's perk if the rocket still has its
            // shooter: 4 seconds with a modifier of 1.5 become 6. The silence and the ice both
            // take this one value, so they are given the same length.
            float duration = info->freezeAbilitiesSeconds;
            if (rocket->hasHandler() && rocket->handler().value) {
                if (const auto* perk = PerkContextExtension::GetCarPerk<FrozenRocketEfficiencyPerk>(
                        tools_.perks, *rocket->handler().value, PerkType::FrozenRocketEfficiency))
                    duration *= perk->freezeModifier;
            }
            // The silence is an ability entity of its own, with its own timer and with the hit
            // car, not the shooter, as handler. It holds no link to the rocket, so it does not
            // need the rocket to last.
            AbilityEntity& silence = tools_.abilities.CreateEntity();
            silence.isSilence(true);
            silence.AddHandler(Ref<CarEntity>(*target));
            silence.isDestroyOnTimeRemainingRemove(true);
            silence.AddTimeRemaining(duration);
            CoverWithIce(*rocket, *target, duration);
        }
    }

private:
    // Adds only the visible ice. The silence has been created by the time this is called, so an
    // early return here leaves the freeze in force. The rocket's view gives the heading, the race
    // root gives the physics world, and the car's body node is what the ray hits are compared
    // with.
    void CoverWithIce(const AbilityEntity& rocket, CarEntity& target, float duration) {
        const IView* view = rocket.hasView() ? rocket.view().value.get() : nullptr;
        const engine::Node* root = AbilityPlaces::RaceRoot();
        if (view == nullptr || root == nullptr || !target.hasBodyPosition() || !target.bodyPosition().value) return;
        const engine::Node& body = target.bodyPosition().value->GetRoot();
        const Vec3 at = rocket.position().value;
        // The rocket's nose lies along its local y axis, so rotating (0, 1, 0) gives its heading
        // in the world. A quarter turn counter-clockwise about z, for example, gives (-1, 0, 0).
        // The ray is two-dimensional and uses only x and y.
        const Vec3 nose = view->transform().rotation() * Vec3{0, 1, 0};
        // The buffer is a member used again for each hit, so only its first `count` entries belong
        // to this ray; those behind them may be left from an earlier one.
        const std::size_t count =
            engine::PhysicsWorld::Of(root->world())
                .Raycast({at.x, at.y}, {nose.x, nose.y}, kIceRayLength, hits_, LayerManager::CarMask());
        for (std::size_t i = 0; i < count; ++i) {
            engine::Node& hitNode = hits_[i].collider->node();
            // Only the car's body itself takes the ice, not what hangs on it.
            if (&hitNode != &body) continue;
            AbilityEntity& ice = tools_.abilities.CreateEntity();
            ice.isFrozenRocketEffect(true);
            ice.AddParent(engine::Handle<engine::Node>(&hitNode), false);
            // The flat ray knows only x and y, so the depth is taken from the rocket.
            ice.AddPosition({hits_[i].point.x, hits_[i].point.y, at.z});
            // The drawn number completes the asset path, so the range must match the numbered
            // looks that exist under this prefix.
            ice.AddAsset(std::string(kPathVfxAbilities) +
                         std::to_string(GameRandom::Get().Range(kMinCountPrefab, kMaxCountPrefab)));
            ice.AddHandler(Ref<CarEntity>(target));
            ice.AddCard(CardType::FrozenRocket);
            ice.AddTimeRemaining(duration);
            ice.isDestroyOnTimeRemainingRemove(true);
            // The first ray hit on the body ends the search, which keeps it to one piece of ice
            // for a rocket's hit. If no ray hit is the body itself, no ice appears.
            return;
        }
    }

    MissileTools tools_;
    DamageBlockers blockers_;
    std::array<engine::RaycastHit, kRaycastHitCarsSize> hits_{};
};

// --- grenades and cluster bombs

// A grenade's landing point stays where it is on the road while the race scrolls.
class GrenadePointTargetUpdateSystem final : public engine::ecs::System {
public:
    GrenadePointTargetUpdateSystem(Contexts& contexts, CarsMotionService& motion)
        : motion_(motion),
          grenades_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::RelativePosition()}).WithAnyOf({AbilityFamily::Grenades()}))) {}

    // Derives the world target again on each run from the landing point relative to the road,
    // which this system leaves unchanged. VolleyThrowSystem::Throw adds only the relative landing,
    // so this step is also what gives a new grenade its point target.
    void Execute() override {
        for (const Ref<AbilityEntity>& grenade : grenades_.GetEntities(buffer_)) {
            grenade->ReplacePointTarget(
                motion_.GetWorldPositionFromRelativePosition(grenade->relativePosition().value));
        }
    }

private:
    CarsMotionService& motion_;
    engine::ecs::Group<AbilityEntity>& grenades_;
    // A member so that its storage can be used again from run to run; its contents matter only
    // inside Execute.
    std::vector<Ref<AbilityEntity>> buffer_;
};

// A grenade that lands goes off.
class GrenadeHitAtPointTargetSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit GrenadeHitAtPointTargetSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({{&ArrivedAdded(), GroupEvent::Added}})) {}

protected:
    // The flag is tested again because the grenade may have changed since the collector noted it,
    // and one that has already been hit is left alone so that its hit is not raised twice.
    bool Filter(AbilityEntity& entity) override {
        return AbilityFamily::IsGrenade(entity) && entity.isArrivedOnTrajectoryPoint() && !entity.isHit();
    }

    void Execute(std::span<const Ref<AbilityEntity>> grenades) override {
        for (const Ref<AbilityEntity>& grenade : grenades) grenade->isHit(true);
    }
};

// Besides a new volley, this catches the ReplaceGrenadeVolley at the end of a throw.
// GrenadeVolleyUpdateSystem depends on that second case to set the delay before the next throw.
const Matcher& VolleyReady() {
    static const Matcher volley = Matcher::AllOf({AbilityMatcher::GrenadeVolley()});
    return volley;
}
// The throw systems listen for the removal of this component: the end of the delay is what makes a
// volley due again.
const Matcher& VolleyTimer() {
    static const Matcher timer = Matcher::AllOf({AbilityMatcher::TimeRemaining()});
    return timer;
}

// What a throw of either card shares: the collector of a volley that is due, and the grenade it lobs.
class VolleyThrowSystem : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;

protected:
    VolleyThrowSystem(Contexts& contexts, Services& services, CardType card)
        : ReactiveSystem(contexts.ability->CreateCollector(
              {{&VolleyReady(), GroupEvent::Added}, {&VolleyTimer(), GroupEvent::Removed}})),
          tools_(contexts, services),
          card_(card) {}

    // Both throw systems collect the same volleys, and the card decides which of them takes one. A
    // throw replaces the volley component and so wakes this collector too; by then
    // GrenadeVolleyUpdateSystem has either put a timer on the volley or marked it destroyed, and
    // the last two tests turn that wake-up away.
    bool Filter(AbilityEntity& entity) override {
        return entity.hasGrenadeVolley() && entity.hasCard() && entity.card().type == card_ && entity.hasRocketInfo() &&
               !entity.hasTimeRemaining() && !entity.isDestroyed();
    }

    // Where the volley's grenades leave its car, in the world and on the road.
    Vec3 Start(const AbilityEntity& volley, Vec3& relative) const {
        // Callers must first make sure that the volley has a handler and that it still points to a
        // car; both throw systems do so before they call this.
        const CarEntity& shooter = *volley.handler().value;
        const Vec3 start = tools_.SpawnPoint(shooter, volley.emitter().type, card_);
        relative = tools_.motion.GetRelativePositionFromWorldPosition(start);
        relative.z = 0;
        return start;
    }

    // Builds one grenade of the volley. `start` is its first position in the world, while
    // `startRelative` and `landing` are relative to the road, so that the flight can be worked out
    // apart from the scrolling.
    AbilityEntity& Throw(AbilityEntity& volley, Vec3 start, Vec3 startRelative, Vec3 landing, bool isCluster) {
        // Both cards come through here, so the info of either must be a GrenadeAbilityInfo, or the
        // cast throws.
        const auto& info = dynamic_cast<const GrenadeAbilityInfo&>(*volley.rocketInfo().value);
        AbilityEntity& grenade = tools_.abilities.CreateEntity();
        grenade.AddRelativePosition(landing);
        grenade.AddCard(card_);
        grenade.AddAsset(
            AbilityElementPath(isCluster ? AbilityElementType::ClusterBombGrenade : AbilityElementType::Grenade));
        grenade.AddParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), false);
        grenade.AddHandler(volley.handler().value);
        grenade.AddPosition(start);
        grenade.AddRocketInfo(&info);
        grenade.AddAbilityTrajectory(
            std::make_shared<ProjectileTrajectory>(info.peakHeight, startRelative, info.raiseEase, tools_.motion));
        // The speed is chosen so that the distance along the road is covered in the flight time,
        // however far the landing is: over 1.5 seconds, 30 units give a speed of 20 and 15 units
        // give 10.
        grenade.AddSpeed(std::abs(landing.x - startRelative.x) / info.flightTime);
        grenade.isPoolView(true);
        // The hit is raised by GrenadeHitAtPointTargetSystem when the grenade arrives, so the
        // flight does not depend on a collision.
        grenade.isCollisionDisabled(true);
        // The flag last, so that the muzzle flash finds the grenade whole.
        if (isCluster) {
            grenade.isClusterBombElement(true);
        } else {
            grenade.isGrenadeElement(true);
        }
        return grenade;
    }

    MissileTools tools_;
    CardType card_;
};

// Each throw of a grenade volley lobs one grenade at the ground under its target's position at that moment.
class GrenadeSpawnSystem final : public VolleyThrowSystem {
public:
    GrenadeSpawnSystem(Contexts& contexts, Services& services)
        : VolleyThrowSystem(contexts, services, CardType::Grenade) {}

protected:
    // This card needs a car to aim at, whereas a cluster bomb lands around its own shooter and
    // uses the shared filter as it is.
    bool Filter(AbilityEntity& entity) override { return VolleyThrowSystem::Filter(entity) && entity.hasTarget(); }

    void Execute(std::span<const Ref<AbilityEntity>> volleys) override {
        for (const Ref<AbilityEntity>& volley : volleys) {
            const CarEntity* target = volley->target().value.get();
            if (target == nullptr || !volley->hasHandler() || !volley->handler().value) continue;
            // Once thrown, the grenade keeps this landing point on the road; only the next throw
            // looks at the car again.
            const Vec3 landing = RelativeGround(tools_.motion, CarEntityExtension::ShownPosition(*target));
            Vec3 startRelative;
            const Vec3 start = Start(*volley, startRelative);
            AbilityEntity& grenade = Throw(*volley, start, startRelative, landing, false);
            tools_.sound.PlaySoundAbility(Keys::Grenade::LAUNCH, grenade);
            tools_.sound.PlaySound(Keys::Grenade::SHOOT);
            // Lowering the count is also the signal for what comes next, since the replacement
            // wakes GrenadeVolleyUpdateSystem. A volley of 3 goes to 2, then 1, then 0, where it
            // ends.
            volley->ReplaceGrenadeVolley(volley->grenadeVolley().grenadesRemaining - 1);
        }
    }
};

// Each throw of a cluster bomb lobs a row of grenades spread evenly around the ground under its own car.
class ClusterBombGrenadeSpawnSystem final : public VolleyThrowSystem {
public:
    ClusterBombGrenadeSpawnSystem(Contexts& contexts, Services& services)
        : VolleyThrowSystem(contexts, services, CardType::ClusterBomb) {}

protected:
    void Execute(std::span<const Ref<AbilityEntity>> volleys) override {
        for (const Ref<AbilityEntity>& volley : volleys) {
            CarEntity* shooter = volley->hasHandler() ? volley->handler().value.get() : nullptr;
            if (shooter == nullptr) continue;
            // Throw casts this same object to GrenadeAbilityInfo, so a cluster bomb's info has to
            // be usable as both types.
            const auto& info = dynamic_cast<const ClusterBombAbilityInfo&>(*volley->rocketInfo().value);
            Vec3 startRelative;
            const Vec3 start = Start(*volley, startRelative);
            const Vec3 centre = RelativeGround(tools_.motion, CarEntityExtension::ShownPosition(*shooter));
            int count = info.countGrenadeInRow;
            const auto* extra =
                PerkContextExtension::GetCarPerk<ExtraRocketPerk>(tools_.perks, *shooter, PerkType::ExtraRocket);
            // The perk adds one grenade only if it lists this card. The raised count is then used
            // for the centring, the loop and the amount taken off the volley, so the three stay in
            // step.
            if (extra != nullptr && std::ranges::find(extra->abilities, card_) != extra->abilities.end()) ++count;
            const float spacing = info.distanceBetweenGrenades;
            for (int j = 0; j < count; ++j) {
                // Centres the row on the car. Three grenades 2 apart land at +2, 0 and -2 from the
                // centre, four at +3, +1, -1 and -3, so an extra grenade shifts the whole row by
                // half a spacing instead of hanging at one end.
                const float x =
                    centre.x + spacing * static_cast<float>(count - 1) * 0.5f - spacing * static_cast<float>(j);
                Throw(*volley, start, startRelative, {x, centre.y, centre.z}, true);
            }
            tools_.sound.PlaySound(Keys::ClusterBomb::SHOOT);
            // The whole row is taken off at once, and the result may fall below zero: 3 remaining
            // less a row of 4 leaves -1.
            volley->ReplaceGrenadeVolley(volley->grenadeVolley().grenadesRemaining - count);
        }
    }
};

// After each throw a volley waits for its next, or ends when nothing is left to throw.
class GrenadeVolleyUpdateSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit GrenadeVolleyUpdateSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({{&VolleyReady(), GroupEvent::Added}})) {}

protected:
    // There is no test of the card, because this one system paces the volleys of both.
    bool Filter(AbilityEntity& entity) override { return entity.hasGrenadeVolley() && entity.hasRocketInfo(); }

    void Execute(std::span<const Ref<AbilityEntity>> volleys) override {
        for (const Ref<AbilityEntity>& volley : volleys) {
            // Testing for less than 1 rather than for 0 also ends a volley whose last row was
            // larger than what remained.
            if (volley->grenadeVolley().grenadesRemaining < 1) {
                volley->isDestroyed(true);
                continue;
            }
            const auto& info = dynamic_cast<const GrenadeAbilityInfo&>(*volley->rocketInfo().value);
            // The delay is a timer on the volley itself. While it is there the throw systems'
            // filter holds the volley back, and its removal wakes them for the next throw.
            volley->ReplaceTimeRemaining(info.delayBetweenGrenades);
        }
    }
};

// --- air strike

// An air-strike rocket that reaches its road point goes off there.
class AirStrikeHitAtPointTargetSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit AirStrikeHitAtPointTargetSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ability->CreateCollector({{&ArrivedAdded(), GroupEvent::Added}})) {}

protected:
    bool Filter(AbilityEntity& entity) override {
        return entity.isAirStrikeRocket() && entity.isArrivedOnTrajectoryPoint() && !entity.isHit();
    }

    void Execute(std::span<const Ref<AbilityEntity>> rockets) override {
        for (const Ref<AbilityEntity>& rocket : rockets) {
            // An arriving grenade is given only the hit flag; the air-strike rocket gets the
            // trigger flag along with it.
            rocket->isHit(true);
            rocket->isTrigger(true);
        }
    }
};

// The air strike's marks stay on their road points while the race scrolls.
class AirStrikeAimMoveSystem final : public engine::ecs::System {
public:
    AirStrikeAimMoveSystem(Contexts& contexts, CarsMotionService& motion)
        : motion_(motion),
          aims_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::AirStrikeAim(), AbilityMatcher::RelativePosition()}))) {}

    // Moves the mark itself, where GrenadePointTargetUpdateSystem moves only the point a grenade
    // flies to. The relative position is the source and is not written here, so rounding does not
    // add up from run to run.
    void Execute() override {
        for (const Ref<AbilityEntity>& aim : aims_.GetEntities(buffer_)) {
            aim->ReplacePosition(motion_.GetWorldPositionFromRelativePosition(aim->relativePosition().value));
        }
    }

private:
    CarsMotionService& motion_;
    engine::ecs::Group<AbilityEntity>& aims_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

}  // namespace

AtomicRocketElementSystems::AtomicRocketElementSystems(Contexts& contexts, Services&)
    : Feature("AtomicRocketElementSystems") {
    // The trigger comes before the system that lays the mark. If the targets were swapped first in
    // the same pass, the rocket, still flagged as arrived at the top of its climb, would pass the
    // trigger's filter and go off there.
    Add<AtomicRocketTriggeredSystem>(contexts);
    Add<CreateAtomicRocketAreaDamageSystem>(contexts);
}

FrozenRocketElementSystems::FrozenRocketElementSystems(Contexts& contexts, Services& services)
    : Feature("FrozenRocketElementSystems") {
    Add<FrozenRocketSilenceOnHitSystem>(contexts, services);
}

BeaconHitSystem::BeaconHitSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(contexts.ability->CreateCollector({{&MissileTools::HitAdded(), GroupEvent::Added}})),
      tools_(contexts, services) {}

bool BeaconHitSystem::Filter(AbilityEntity& entity) {
    return entity.isBeaconElement() && entity.isHit() && entity.hasTarget();
}

// Turns a flying beacon into one that stays for a limited time. The shooter matters only for its
// perks: if it is gone, the beacon still attaches, for the base duration.
void BeaconHitSystem::Execute(std::span<const Ref<AbilityEntity>> beacons) {
    for (const Ref<AbilityEntity>& beacon : beacons) {
        CarEntity* target = beacon->target().value.get();
        if (target == nullptr) continue;
        // Extra seconds from the shooter's perk; this stays 0 without a shooter, without the perk,
        // or if the perk has no entry for the beacon card.
        float extra = 0;
        const CarEntity* shooter = beacon->hasHandler() ? beacon->handler().value.get() : nullptr;
        if (shooter != nullptr) {
            const auto* perk = PerkContextExtension::GetCarPerk<DurationIncreasePerk>(tools_.perks, *shooter,
                                                                                      PerkType::DurationIncrease);
            if (perk != nullptr) {
                if (const auto* entry = PerkContextExtension::EntryFor(perk->abilities, CardType::Beacon))
                    extra = entry->increaseValue;
            }
            tools_.ApplyForceCooldownPerk(*shooter, *target, CardType::Beacon);
        }
        const auto* info = LoadAbilityInfo<BeaconAbilityInfo>(beacon->card().type, beacon->level().value);
        // With its trajectory and speed removed, the beacon has nothing left to fly by. Either may
        // be absent already, hence the two tests.
        if (beacon->hasAbilityTrajectory()) beacon->RemoveAbilityTrajectory();
        if (beacon->hasSpeed()) beacon->RemoveSpeed();
        // The perk's seconds are added to the base and do not scale it: a base of 5 with an
        // increase of 2 gives 7. If no info is found the base counts as 0.
        beacon->ReplaceTimeRemaining(extra + (info != nullptr ? info->duration : 0));
        beacon->isDestroyOnTimeRemainingRemove(true);
        tools_.sound.PlaySound(Keys::Beacon::ATTACH);
        tools_.sound.PlaySoundAbility(Keys::Beacon::ALIVE, *beacon);
    }
}

GrenadeAndAirStrikeSystems::GrenadeAndAirStrikeSystems(Contexts& contexts, Services& services)
    : Feature("GrenadeAndAirStrikeSystems") {
    // Two of the systems below keep a reference to this service, so it must exist by now and
    // outlive them.
    CarsMotionService& motion = *services.carsMotionService();
    Add<GrenadePointTargetUpdateSystem>(contexts, motion);
    Add<GrenadeHitAtPointTargetSystem>(contexts);
    Add<GrenadeSpawnSystem>(contexts, services);
    Add<ClusterBombGrenadeSpawnSystem>(contexts, services);
    // Added after both throw systems, so that a new volley can make its first throw at once. Ahead
    // of them, it would put the delay on the volley before anything had been thrown.
    Add<GrenadeVolleyUpdateSystem>(contexts);
    Add<AirStrikeHitAtPointTargetSystem>(contexts);
    Add<AirStrikeAimMoveSystem>(contexts, motion);
}

}  // namespace game

/*
 * Carries out the three moves and the dust of a roll's landing. A create system gets the car that
 * played the card and the numbers of the card's level, looks up the car's perks, moves the car
 * through the motion tools or a body effector, and spawns ability entities for what is seen. The
 * entities set up by hand carry their remaining time and are marked to go when it is removed, so
 * no create system has to end them later. The landing dust is not timed from the start of the
 * roll: it waits for the roll component to leave the car.
 */
#include "game/abilities/moves/move_systems.h"

#include <algorithm>
#include <memory>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/abilities/ability_result_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/motion.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/motion/body_effectors.h"
#include "game/race/motion/cars_motion_service.h"
#include "game/types/harpoon_hook_state.h"
#include "game/types/position_provider.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

// How long the take-off's blast, the perk's blast and the roll's whirl and landing dust show.
constexpr float kBoomJumpBlastSeconds = 1.5f;
constexpr float kBoomJumpPerkBlastSeconds = 2;
constexpr float kRollEffectSeconds = 3;
// The take-off's blasts show a little behind and below the body.
constexpr engine::Vec3 kTakeOffOffset{-1, -1, 0};
// The landing dust is put where a ray this long finds ground under the car.
constexpr float kLandingRay = 10;

// Prefers the root of the body, and falls back to the car's view node when the car has no body
// position or an empty one.
engine::Node* BodyRoot(const CarEntity& car) {
    return car.hasBodyPosition() && car.bodyPosition().value ? &car.bodyPosition().value->GetRoot()
                                                             : AbilityPlaces::ViewNode(car);
}

// A car's body plays the effector: a new one stops the one it runs.
void PlayOnBody(MotionContext& motion, CarEntity& car, CardType card, std::shared_ptr<IBodyEffector> effector) {
    // The request is an entity of its own in the motion context, tied to the car by its handler.
    // Nothing here looks for an effector the car already runs.
    MotionEntity& entity = motion.CreateEntity();
    entity.AddBodyEffector(std::move(effector));
    entity.AddHandler(Ref<CarEntity>(car));
    entity.AddCard(card);
}

}  // namespace

CreateTurboSlamSystem::CreateTurboSlamSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::TurboSlam), tools_(contexts, services) {}

void CreateTurboSlamSystem::Create(AbilityEntity& preparation, CarEntity& owner, const TurboSlamAbilityInfo& info) {
    // The perk counts only when its list has an entry for this card; without the perk or the entry
    // the car gets just the card's own curve.
    const auto* acceleration =
        PerkContextExtension::GetCarPerk<AccelerationIncreasePerk>(tools_.perks, owner, PerkType::AccelerationIncrease);
    if (const auto* entry =
            acceleration ? PerkContextExtension::EntryFor(acceleration->abilities, CardType::TurboSlam) : nullptr) {
        // The perk's curve is normalized, so the length of the card's speed curve is passed along
        // to stretch it over the same time. It goes in under no card, which keeps it apart from
        // the card's own curve applied next.
        tools_.motion.ApplyNormalizedSpeedCurve(owner, entry->increaseCurve, entry->increaseAcceleration,
                                                info.speedCurve.length(), CardType::None);
    }
    tools_.motion.ApplySpeedCurve(owner, info.speedCurve, CardType::TurboSlam);

    // The collider scripts in slam_views.cpp depend on this entity: they compare its handler with
    // their car to know whether a slam runs, and read its level to load the numbers of a hit.
    AbilityEntity& slam = tools_.abilities.CreateEntity();
    slam.isTurboSlamElement(true);
    slam.AddHandler(Ref<CarEntity>(owner));
    slam.AddTimeRemaining(info.duration);
    slam.AddAsset(AbilityEffectPath(AbilityVfxType::TurboSlam));
    slam.AddCard(CardType::TurboSlam);
    // The level is the one the card was prepared with, so a hit late in the slam still uses it.
    slam.AddLevel(preparation.level().value);
    slam.AddParent(engine::Handle<engine::Node>(AbilityPlaces::AppearRoot(
                       tools_.carsAbility, owner, preparation.emitter().type, CardType::TurboSlam)),
                   false);
    slam.isDestroyOnTimeRemainingRemove(true);
    slam.isPoolView(true);

    // The streaks are a second entity because they hang on the car's view node, not on the
    // emitter's root. They get the same duration, so both run out together.
    AbilityEntity& trail = tools_.abilities.CreateEntity();
    trail.AddAbilityTrail(CardType::TurboSlam);
    trail.AddHandler(Ref<CarEntity>(owner));
    trail.AddTimeRemaining(info.duration);
    trail.AddParent(engine::Handle<engine::Node>(AbilityPlaces::ViewNode(owner)), false);
    trail.AddAsset(AbilityEffectPath(AbilityVfxType::TurboSlamTrail));
    trail.isDestroyOnTimeRemainingRemove(true);
    trail.isPoolView(true);
    tools_.sound.PlaySoundAbility(Keys::TurboSlam::ACCELERATION, slam);
}

CreateBoomJumpSystem::CreateBoomJumpSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::BoomJump), tools_(contexts, services) {}

void CreateBoomJumpSystem::Create(AbilityEntity&, CarEntity& owner, const BoomJumpAbilityInfo& info) {
    const auto* range =
        PerkContextExtension::GetCarPerk<BoomJumpRangePerk>(tools_.perks, owner, PerkType::BoomJumpRange);
    // Without the perk both extras are zero and the sums below leave the level's numbers as they
    // are. With a speed of 20 for 1 second and a perk of 5 and 0.5, the car gets 25 for 1.5
    // seconds, and its trail lasts 1.5 seconds too.
    const float extraSeconds = range != nullptr ? range->durationModifier : 0.0f;
    const float extraSpeed = range != nullptr ? range->speedModifier : 0.0f;
    tools_.motion.ApplyDeltaSpeed(owner, info.speed + extraSpeed, info.duration + extraSeconds, CardType::BoomJump);
    // The price is a share of the maximum, not of what is left: a ratio of 0.1 on a maximum of 500
    // costs 50, however hurt the car is. The owner is passed both as the car hit and as the one
    // who hit it.
    if (owner.hasCarHealth()) {
        CreateDamageInstance(*tools_.contexts.car, owner, info.selfDamageRatio * owner.carHealth().max,
                             CardType::BoomJump, &owner);
    }
    const engine::Vec3 takeOff = CarEntityExtension::ShownPosition(owner) + kTakeOffOffset;
    if (const auto* explosion =
            PerkContextExtension::GetCarPerk<BoomJumpExplosionPerk>(tools_.perks, owner, PerkType::BoomJumpExplosion)) {
        // The search is centred on the car's own place in the x-y plane, while the blast is shown
        // at the offset take-off point.
        const engine::Vec3 at = MissileTools::PlaceOf(owner);
        for (const Ref<CarEntity>& car : tools_.carsAbility.SphereCastCars({at.x, at.y}, explosion->radius, cars_)) {
            // The circle is drawn around the owner, so it can find the owner too, which has
            // already paid its own price above.
            if (car.get() != &owner)
                CreateDamageInstance(*tools_.contexts.car, *car, explosion->damage, CardType::BoomJump, &owner);
        }
        AbilityEntity& blast =
            CreateAbilityEffect(tools_.abilities, AssetsPathVfx::Perk().at(PerkVfxType::BoomJumpExplosionPerk),
                                AbilityPlaces::RaceRoot(), kBoomJumpPerkBlastSeconds);
        // The parent is set again to match the plain blast below, with the same root and the same
        // second value.
        blast.ReplaceParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), true);
        blast.AddPosition(takeOff);
    }
    // The effector gets the level's numbers unchanged, without the perk's extras added above, and
    // the perk context beside them.
    PlayOnBody(*tools_.contexts.motion, owner, CardType::BoomJump,
               std::make_shared<BoomJumpBodyEffector>(info, *tools_.contexts.perk));

    // This blast shows with or without the perk. It hangs on the race's root, so it stays at the
    // take-off while the car flies on.
    AbilityEntity& blast = tools_.abilities.CreateEntity();
    blast.AddAsset(AbilityEffectPath(AbilityVfxType::BoomJump));
    blast.AddParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), true);
    blast.AddPosition(takeOff);
    blast.AddTimeRemaining(kBoomJumpBlastSeconds);
    blast.isDestroyOnTimeRemainingRemove(true);

    AbilityEntity& trail = tools_.abilities.CreateEntity();
    trail.isBoomJumpTrail(true);
    trail.AddAsset(AbilityEffectPath(AbilityVfxType::BoomJumpTrail));
    // Unlike the blasts, the trail hangs on the body and so moves with it.
    trail.AddParent(engine::Handle<engine::Node>(BodyRoot(owner)), true);
    trail.AddPosition(takeOff);
    trail.AddTimeRemaining(info.duration + extraSeconds);
    trail.AddHandler(Ref<CarEntity>(owner));
    trail.isDestroyOnTimeRemainingRemove(true);
    tools_.sound.PlaySound(Keys::BoomJump::ACTIVATED);
    tools_.sound.PlaySound(Keys::BoomJump::EXPLOSION);
}

CreateRollSystem::CreateRollSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Roll),
      tools_(contexts, services),
      aimed_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::Card(), AbilityMatcher::Target()}))) {}

void CreateRollSystem::Create(AbilityEntity&, CarEntity& owner, const RollAbilityInfo& info) {
    // The loop runs over a copy in the buffer, because removing a target takes the ability out of
    // the very group that is being read.
    for (const Ref<AbilityEntity>& ability : aimed_.GetEntities(buffer_)) {
        if (ability->target().value.get() != &owner) continue;
        const CardType card = ability->card().type;
        if (std::ranges::find(info.droppedAbilities, card) == info.droppedAbilities.end()) continue;
        ability->RemoveTarget();
        // A harpoon that loses its target also needs a new hook state, or it would keep the state
        // it had while aiming at the car.
        if (card == CardType::Harpoon) ability->ReplaceHarpoonHookState(HarpoonHookState::EmptyReel);
    }
    const auto* extra =
        PerkContextExtension::GetCarPerk<ExtraAccelerationPerk>(tools_.perks, owner, PerkType::ExtraAcceleration);
    // The roll adds speed only through this perk. The perk's entry gives the speed, the card's
    // level gives the time.
    if (const auto* entry = extra ? PerkContextExtension::EntryFor(extra->abilities, CardType::Roll) : nullptr)
        tools_.motion.ApplyDeltaSpeed(owner, entry->speed, info.duration, CardType::Roll);
    PlayOnBody(*tools_.contexts.motion, owner, CardType::Roll, std::make_shared<RollBodyEffector>(info));

    AbilityEntity& whirl = CreateAbilityEffect(
        tools_.abilities, AbilityEffectPath(AbilityVfxType::RollRotation),
        AbilityPlaces::AppearRoot(tools_.carsAbility, owner, EmitterType::Generator, CardType::Roll),
        kRollEffectSeconds);
    whirl.AddHandler(Ref<CarEntity>(owner));
    tools_.sound.PlaySoundAbility(Keys::Roll::JUMP, whirl);
}

namespace {
// The collector takes the matcher by address, so it is a function static, which stays in place
// until the program ends.
const Matcher& RollMatcher() {
    static const Matcher matcher = Matcher::AllOf({CarMatcher::Roll()});
    return matcher;
}
}  // namespace

// Reacts to the removal of the roll component, which is how the end of a roll shows itself here.
RollGroundHitSystem::RollGroundHitSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&RollMatcher(), GroupEvent::Removed}})),
      abilities_(*contexts.ability) {}

// A car that is rolling again by the time this runs is passed over. The view is checked here
// because Execute uses it without asking again.
bool RollGroundHitSystem::Filter(CarEntity& entity) {
    return !entity.isRoll() && entity.hasCarHealth() && entity.hasView() && entity.view().value;
}

void RollGroundHitSystem::Execute(std::span<const Ref<CarEntity>> cars) {
    for (const Ref<CarEntity>& car : cars) {
        engine::Node& view = car->view().value->transform();
        const engine::Vec3 at = view.position();
        // Without ground under the car the dust shows where the car is.
        engine::Vec2 ground{at.x, at.y};
        // For a car at (12, 5) over ground at height 3 the dust goes to (12, 3); with no ground
        // within the ray it stays at (12, 5).
        MissileTools::GroundBelow({at.x, at.y}, kLandingRay, ground);
        AbilityEntity& dust = abilities_.CreateEntity();
        dust.AddAsset(AbilityEffectPath(AbilityVfxType::RollGroundHit));
        dust.AddParent(engine::Handle<engine::Node>(&view), false);
        // Depth comes from the car's position component when there is one, since the ray works in
        // x and y alone.
        dust.AddPosition({ground.x, ground.y, car->hasPosition() ? car->position().value.z : at.z});
        dust.AddTimeRemaining(kRollEffectSeconds);
        dust.AddHandler(car);
        dust.isDestroyOnTimeRemainingRemove(true);
    }
}

}  // namespace game

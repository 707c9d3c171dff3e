/*
 * Takes a drone through its life by the timed components on its entity. CreateDroneSystem makes
 * the entity with a DroneLaunch time and a target selector; when that time is over the drone gets
 * a DroneDuration, during which its target is chosen, and once that is removed the view answers
 * with a DroneHide, whose end destroys the drone. Times run down in Execute, while Cleanup removes
 * what is over. The view scripts hang on these components' events, so adding, replacing or
 * removing one also changes how the drone moves or shoots.
 */
#include "game/abilities/gadgets/drone_systems.h"

#include <memory>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "game/abilities/ability_places.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/time/time_service.h"
#include "game/data/perks/perks.h"
#include "game/data/sound/audio_keys.h"
#include "game/garage/perks/perk_context_extension.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/cars/car_selector.h"

namespace game {

namespace {

using engine::ecs::Matcher;
using engine::ecs::Ref;
using Keys = AudioKeys::Ability;

// The rise: its time runs on the plain frame time; once over, the drone hovers for the card's time (longer with its
// car's perk) over the race's root, and the rise's mark goes at the end of the frame.
class DroneLaunchSystem final : public engine::ecs::System {
public:
    DroneLaunchSystem(Contexts& contexts, ITimeService& time)
        : time_(time),
          rising_(contexts.ability->GetGroup(Matcher::AllOf(
              {AbilityMatcher::DroneElement(), AbilityMatcher::DroneLaunch(), AbilityMatcher::Handler()}))),
          perks_(PerkContextExtension::GetPerksWithCarHandler(*contexts.perk)) {}

    void Execute() override {
        const float delta = time_.DeltaTime();
        for (const Ref<AbilityEntity>& drone : rising_.GetEntities(buffer_)) {
            float& left = drone->droneLaunch().time;
            left -= delta;
            // Zero counts as over here and in Cleanup alike, so the launch that starts the hover
            // now is also the one whose mark is taken off in this frame.
            if (left > 0) continue;
            const DroneAbilityInfo& info = *drone->droneElement().info;
            float duration = info.duration;
            // The group guarantees the handler component but not a car in it; without a car the
            // card's own time stands.
            if (const CarEntity* owner = drone->handler().value.get()) {
                if (const auto* longer = PerkContextExtension::GetCarPerk<DurationIncreasePerk>(
                        perks_, *owner, PerkType::DurationIncrease)) {
                    // The increase is a factor and needs an entry for this card: 8 seconds at 1.25
                    // become 10.
                    if (const auto* entry = PerkContextExtension::EntryFor(longer->abilities, CardType::Drone))
                        duration *= entry->increaseValue;
                }
            }
            drone->ReplaceDroneDuration(duration);
            // While it rose, the drone was a child of the car's body. Under the race's root, with
            // its world position kept, it no longer inherits the car's motion and follows only
            // through the view's smoothing.
            drone->ReplaceParent(engine::Handle<engine::Node>(AbilityPlaces::RaceRoot()), true);
        }
    }

    void Cleanup() override {
        for (const Ref<AbilityEntity>& drone : rising_.GetEntities(buffer_)) {
            if (drone->droneLaunch().time <= 0) drone->RemoveDroneLaunch();
        }
    }

private:
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& rising_;
    engine::ecs::Group<PerkEntity>& perks_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

// While a drone hovers it asks its selector each frame which car to aim at, and says so when that changes.
class DroneTargetSystem final : public engine::ecs::System {
public:
    DroneTargetSystem(Contexts& contexts, SoundService& sound)
        : sound_(sound),
          hovering_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::TargetSelector(), AbilityMatcher::DroneDuration()}))) {}

    void Execute() override {
        for (const Ref<AbilityEntity>& drone : hovering_.GetEntities(buffer_)) {
            if (drone->isDestroyed() || !drone->targetSelector().value) continue;
            CarEntity* car = GetSingleCar(*drone->targetSelector().value);
            if (drone->hasTarget()) {
                // An unchanged target must not be replaced: the turret sets its shot timer and
                // count back to 0 on each target event, so a replace in every frame would keep it
                // from reaching its next shot.
                if (drone->target().value.get() == car) continue;
                // With no car left the component stays and holds an empty reference, which the
                // turret takes as nothing to aim at.
                drone->ReplaceTarget(Ref<CarEntity>(car));
            } else {
                if (car == nullptr) continue;
                drone->AddTarget(Ref<CarEntity>(*car));
            }
            if (drone->hasHandler()) sound_.PlaySoundAbility(Keys::Drone::SET_TARGET, *drone);
        }
    }

private:
    SoundService& sound_;
    engine::ecs::Group<AbilityEntity>& hovering_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

// The sinking: once its time is below 0 at the frame's end, the drone is gone.
class DroneHideSystem final : public engine::ecs::System {
public:
    DroneHideSystem(Contexts& contexts, Services& services)
        : time_(*services.timeService()),
          sound_(*services.soundService()),
          sinking_(contexts.ability->GetGroup(
              Matcher::AllOf({AbilityMatcher::DroneElement(), AbilityMatcher::DroneHide()}))) {}

    void Execute() override {
        const float delta = time_.DeltaTime();
        for (const Ref<AbilityEntity>& drone : sinking_.GetEntities(buffer_)) drone->droneHide().time -= delta;
    }

    void Cleanup() override {
        for (const Ref<AbilityEntity>& drone : sinking_.GetEntities(buffer_)) {
            // At exactly 0 the drone still sinks. The destroyed check keeps a drone that is still
            // in the group from being ended, and heard, twice.
            if (drone->isDestroyed() || drone->droneHide().time >= 0) continue;
            drone->isDestroyed(true);
            // Played on its own: attached to the drone, the sound would stop with it a step later.
            sound_.PlaySound(Keys::Drone::DEACTIVATED);
        }
    }

private:
    ITimeService& time_;
    SoundService& sound_;
    engine::ecs::Group<AbilityEntity>& sinking_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

// The hover's time; a hover below 0 at the frame's end is over, and the drone's view starts it sinking.
class ReduceDroneDurationSystem final : public engine::ecs::System {
public:
    ReduceDroneDurationSystem(Contexts& contexts, ITimeService& time)
        : time_(time), hovering_(contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::DroneDuration()}))) {}

    void Execute() override {
        const float delta = time_.DeltaTime();
        for (const Ref<AbilityEntity>& drone : hovering_.GetEntities(buffer_)) drone->droneDuration().time -= delta;
    }

    void Cleanup() override {
        for (const Ref<AbilityEntity>& drone : hovering_.GetEntities(buffer_)) {
            // The removal is a signal: DroneHideBehaviour listens for it and adds DroneHide,
            // without which DroneHideSystem would never take up the drone.
            if (drone->droneDuration().time < 0) drone->RemoveDroneDuration();
        }
    }

private:
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& hovering_;
    std::vector<Ref<AbilityEntity>> buffer_;
};

}  // namespace

CreateDroneSystem::CreateDroneSystem(Contexts& contexts, Services& services)
    : CreateAbilitySystemOf(contexts, CardType::Drone), tools_(contexts, services) {}

void CreateDroneSystem::Create(AbilityEntity& preparation, CarEntity& owner, const DroneAbilityInfo& info) {
    engine::Node* body = AbilityPlaces::CarBody(owner);
    AbilityEntity& drone = tools_.abilities.CreateEntity();
    drone.AddCard(CardType::Drone);
    // The component keeps the address of the tuning, not a copy, and systems and views read it
    // later, so the info must outlive the drone.
    drone.AddDroneElement(&info);
    drone.AddHandler(Ref<CarEntity>(owner));
    drone.AddAsset(AbilityElementPath(AbilityElementType::Drone));
    // Together with the element and the handler this puts the drone into DroneLaunchSystem's
    // group; without any one of the three its rise would never end.
    drone.AddDroneLaunch(info.showTime);
    drone.AddLevel(preparation.level().value);
    // Without a body the drone starts where the car is shown, and its parent is empty.
    drone.AddPosition(body != nullptr ? body->position() : CarEntityExtension::ShownPosition(owner));
    drone.AddParent(engine::Handle<engine::Node>(body), true);
    drone.isPoolView(true);

    float range = info.fireDistance;
    if (const auto* multiply =
            PerkContextExtension::GetCarPerk<RangeMultiplyPerk>(tools_.perks, owner, PerkType::RangeMultiply)) {
        // A fireDistance of 10 with a multiplier of 1.5 gives a range of 15; without the perk or
        // an entry for this card it stays 10.
        if (const auto* entry = PerkContextExtension::EntryFor(multiply->abilities, CardType::Drone))
            range *= entry->multiplier;
    }
    // Two of the filters take the drone entity, so the selector is built after it. The range check
    // goes in front of the missile filters and the drone's own filter behind them.
    auto selector = std::make_shared<CarSelectorFiltered>(*tools_.contexts.car);
    selector->AddAttackingMissileFilters(owner, CardType::Drone, tools_.contexts)
        .AddFirst(std::make_unique<InXDistanceCarSelectorFilter>(drone, range))
        .AddLast(std::make_unique<DroneCarSelectorFilter>(drone, info.forwardCarOffset));
    drone.AddTargetSelector(std::move(selector));
    tools_.sound.PlaySound(Keys::Drone::ACTIVATED);
}

DroneElementSystems::DroneElementSystems(Contexts& contexts, Services& services) : Feature("DroneElementSystems") {
    ITimeService& time = *services.timeService();
    Add<DroneLaunchSystem>(contexts, time);
    Add<DroneTargetSystem>(contexts, *services.soundService());
    Add<DroneHideSystem>(contexts, services);
    Add<ReduceDroneDurationSystem>(contexts, time);
}

}  // namespace game

#pragma once

#include <vector>

#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "game/types/card_type.h"
#include "game/types/emitter_type.h"

namespace engine::ecs {
template <class E>
class Group;
class Matcher;
}  // namespace engine::ecs

namespace game {

class AbilityContext;
class AbilityEntity;
class AbilityResultService;
class CardEntity;
class CarEntity;
class CarsAbilityService;
class CarsMotionService;
class Contexts;
class IViewService;
class PerkEntity;
class Services;
class SoundService;

// What the missile kinds share: the race's contexts and services, the perks of the race's cars, and the cards whose
// cooldown a hit may force.
struct MissileTools {
    MissileTools(Contexts& contexts, Services& services);

    Contexts& contexts;
    AbilityContext& abilities;
    CarsAbilityService& carsAbility;
    CarsMotionService& motion;
    SoundService& sound;
    AbilityResultService& results;
    IViewService& views;
    engine::ecs::Group<PerkEntity>& perks;
    engine::ecs::Group<CardEntity>& cooldownCards;

    // The cars a missile of the card may take, by the chains of target selection: the nearest car ahead (else the
    // nearest), the leader, every car it may attack, or for a beacon the nearest ahead as if no beacon marked a car.
    CarEntity* NearestAhead(CarEntity& shooter, CardType card) const;
    CarEntity* Leader(CarEntity& shooter, CardType card) const;
    std::vector<engine::ecs::Ref<CarEntity>> AttackableCars(CarEntity& shooter, CardType card) const;
    CarEntity* BeaconTarget(CarEntity& shooter, CardType card) const;
    // How much faster the shooter's perk makes this kind of rocket fly: 1 without one for the card.
    float FlightSpeedFactor(const CarEntity& shooter, CardType card) const;
    // The world point at which the card's elements leave the car's emitter of that type.
    engine::Vec3 SpawnPoint(const CarEntity& shooter, EmitterType emitter, CardType card) const;
    // The world speed of the race this moment; 0 before the motion world exists.
    float WorldSpeed() const;
    // Where a car stands in the race: its own place, else where its body is.
    static engine::Vec3 PlaceOf(const CarEntity& car);
    // The height of the ground under a point within `distance`, or none where the ray finds nothing.
    static bool GroundBelow(engine::Vec2 from, float distance, engine::Vec2& hitPoint);
    // The abilities as they are hit, which the missiles' damage and effects react to.
    static const engine::ecs::Matcher& HitAdded();
    // A hit by the card forces the hit car's cards of the perk's classes into full cooldown, with a debuff on the car,
    // when the shooter's ForceCooldown perk is for that card.
    void ApplyForceCooldownPerk(const CarEntity& shooter, CarEntity& hitCar, CardType card);
};

}  // namespace game

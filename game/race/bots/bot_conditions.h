#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/ecs/ref.h"
#include "game/types/card_type.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityEntity;
class CarEntity;
class CardEntity;
class Contexts;
class LocationContext;
class MotionEntity;
class Services;

// The questions that bots ask about a race before they play a card. Each class answers one theme over the race's
// entity groups, which it takes when it is made; a question changes nothing. Distances along the track are
// differences of the world x of cars and abilities; an enemy is a live car of another side.

// A distance without limit.
inline constexpr float kNoDistanceLimit = std::numeric_limits<float>::max();

// What the abilities on the road and on the cars are doing.
class AbilitiesStateBotConditions {
public:
    AbilitiesStateBotConditions(Contexts& contexts, Services& services);

    bool DoesUseSelfDestruction(const CarEntity& ownerCar) const;
    bool DoesUseDrone(const CarEntity& ownerCar) const;
    bool DoesUseGhostOrRoll(const CarEntity& ownerCar) const;
    // A shield of the car whose card is none of `dontCheckAbility`.
    bool HasOtherShields(const CarEntity& ownerCar, std::span<const CardType> dontCheckAbility) const;
    // A shield of another car (an ally's too) with at most this many seconds left.
    bool DoElapsingShieldsExist(const CarEntity& ownerCar, float enemyElapsingShieldTimeRemaining) const;
    // Counts the enemies' shields within maxDistance that have at most this many seconds left.
    bool DoElapsingShieldsExistByDistance(const CarEntity& ownerCar, float enemyElapsingShieldTimeRemaining,
                                          float maxDistance, int& countEnemy) const;
    bool HasCloseSelfDestruction(const CarEntity& ownerCar, float maxDistance) const;
    // Another car's flame strictly behind and within maxDistance.
    bool HasCloseBackFlamethrower(const CarEntity& ownerCar, float maxDistance, float& closestDistance) const;
    bool HasCloseBackFlamethrower(const CarEntity& ownerCar, float maxDistance) const;
    // A grenade that the car did not throw; isKill tells whether the last one seen would kill it.
    bool HasCloseGrenade(const CarEntity& ownerCar, float& closestDistance, bool& isKill) const;
    bool HasCloseFrontMines(const CarEntity& ownerCar, float maxDistance, bool& isKill);
    bool HasCloseFrontMines(const CarEntity& ownerCar, float maxDistance);
    bool HasCloseFrontSpikes(const CarEntity& ownerCar, float maxDistance);
    bool HasAtomicRocketInRadius(const CarEntity& ownerCar, float criticalDistanceRocketValue) const;
    bool HasLaunchingHarpoon(const CarEntity& ownerCar) const;
    // The drops of a group that others laid from 0 to maxDistance ahead of the car; `abilityBuffer` shows them until
    // the next call.
    bool CheckDropAbility(const CarEntity& ownerCar, float maxDistance,
                          const engine::ecs::Group<AbilityEntity>& dropEntities,
                          std::span<const engine::ecs::Ref<AbilityEntity>>& abilityBuffer);
    const engine::ecs::Group<AbilityEntity>& spikes() const { return spikes_; }

private:
    bool HoldsShield(const CarEntity& car) const;

    engine::ecs::Group<AbilityEntity>& preparations_;
    engine::ecs::Group<AbilityEntity>& shields_;
    engine::ecs::Group<AbilityEntity>& flamethrowers_;
    engine::ecs::Group<AbilityEntity>& drones_;
    engine::ecs::Group<AbilityEntity>& grenades_;
    engine::ecs::Group<AbilityEntity>& mines_;
    engine::ecs::Group<AbilityEntity>& spikes_;
    engine::ecs::Group<AbilityEntity>& harpoons_;
    engine::ecs::Group<AbilityEntity>& atomicRockets_;
    engine::ecs::Group<CarEntity>& aliveCars_;
    std::vector<engine::ecs::Ref<AbilityEntity>> dropEntitiesOnRadius_;
};

// Where the cars are: who is near, ahead and behind, and the places.
class CarPositionsBotConditions {
public:
    CarPositionsBotConditions(Contexts& contexts, Services& services);

    CarEntity* GetNearestEnemy(const CarEntity& ownerCar) const;
    bool IsAliveTwoCars() const;
    // The flags describe the last enemy within maxDistance that was visited.
    bool IsEnemyCloseEnough(const CarEntity& ownerCar, float maxDistance, bool& isShielded, bool& enemyUseGhost,
                            bool& enemyUseRoll, int& countEnemy, int& countEnemyHasShields) const;
    bool IsEnemyCloseEnough(const CarEntity& ownerCar, float maxDistance) const;
    // Counts the ever nearer enemies ahead as they are visited; isShielded is the nearest one's.
    bool IsFrontEnemyCloseEnough(const CarEntity& ownerCar, float maxDistance, bool& isShielded, int& countEnemy,
                                 int& countEnemyHasShields) const;
    bool IsFrontEnemyCloseEnough(const CarEntity& ownerCar, float maxDistance) const;
    bool IsBackEnemyCloseEnough(const CarEntity& ownerCar, float maxDistance, int& countEnemy) const;
    CarEntity* GetFrontEnemy(const CarEntity& ownerCar, float maxDistance) const;
    CarEntity* GetBackEnemy(const CarEntity& ownerCar) const;
    bool DoesBackEnemyExist(const CarEntity& ownerCar, bool& isShielded) const;
    bool IsOnTheFirstPlace(const CarEntity& ownerCar) const;
    bool IsOnTheLastPlace(const CarEntity& ownerCar) const;
    // Whether the car has come at least this share of the race's length.
    bool IsPercentagePassedPathOnLocation(const CarEntity& ownerCar, float percentagePath) const;

private:
    bool HoldsShield(const CarEntity& car) const;

    LocationContext& locationContext_;
    engine::ecs::Group<CarEntity>& aliveCars_;
    engine::ecs::Group<AbilityEntity>& shields_;
};

// The row of cells the cars drive in.
class MotionBotConditions {
public:
    MotionBotConditions(Contexts& contexts, Services& services);

    CarEntity* GetCarWithPlace(int place) const;
    // Whether a cell ahead of the car's own holds no live car.
    bool HasFreeForwardCells(const CarEntity& ownerCar);

private:
    engine::ecs::Group<CarEntity>& aliveCars_;
    engine::ecs::Group<CarEntity>& carsWithPlace_;
    engine::ecs::Group<MotionEntity>& cells_;
    std::vector<engine::ecs::Ref<MotionEntity>> cellsBuffer_;
};

// The attacks aimed at a car.
class TargetingAbilitiesBotConditions {
public:
    TargetingAbilitiesBotConditions(Contexts& contexts, Services& services);

    bool HasTargetingBeacon(const CarEntity& car) const;
    bool EnemiesHasTargetingBeacon(const CarEntity& ownerCar) const;
    bool HasTargetingSmartRockets(const CarEntity& ownerCar) const;
    bool HasTargetingHarpoonHook(const CarEntity& car) const;
    bool CanKillEnemies(const CarEntity& ownerCar, float damage) const;
    bool CanKillEnemiesInRadius(const CarEntity& ownerCar, float criticalDistanceValue, float damage,
                                int& countEnemy) const;
    bool HasTargetingKillerRocket(const CarEntity& ownerCar) const;
    bool HasTargetingRocketGroup(const CarEntity& ownerCar, bool watchesForCriticalDistanceRocket,
                                 float criticalDistanceRocketValue, bool& hasCriticalDistancePassed) const;
    bool HasTargetingDrone(const CarEntity& ownerCar, float& closestDistance) const;
    bool HasTargetingDrone(const CarEntity& ownerCar) const;
    bool HasTargetingShock(const CarEntity& ownerCar, float& closestDistance);

private:
    engine::ecs::Group<AbilityEntity>& targetingAllRockets_;
    engine::ecs::Group<AbilityEntity>& targetingRocketsGroup_;
    engine::ecs::Group<AbilityEntity>& targetingSmartRockets_;
    engine::ecs::Group<AbilityEntity>& preparingShocks_;
    std::vector<engine::ecs::Ref<AbilityEntity>> preparingShocksBuffer_;
    engine::ecs::Group<AbilityEntity>& shockShots_;
    engine::ecs::Group<AbilityEntity>& targetingDrones_;
    engine::ecs::Group<AbilityEntity>& targetingBeacons_;
    engine::ecs::Group<AbilityEntity>& targetingHarpoons_;
    engine::ecs::Group<CarEntity>& aliveCars_;
};

// The cards of the cars.
class CardsBotConditions {
public:
    CardsBotConditions(Contexts& contexts, Services& services);

    CardEntity* GetCard(const CarEntity& handler, CardType cardType) const;

private:
    engine::ecs::Group<CardEntity>& cardsWithHandler_;
};

// The health of a car, as a share of its whole.
class CarStateConditions {
public:
    CarStateConditions(Contexts& contexts, Services& services);

    bool IsHealthLowEnough(const CarEntity& carEntity, float lowHealthPercentageTriggerValue) const;
    bool IsHealthHighEnough(const CarEntity& carEntity, float highHealthPercentageTriggerValue) const;
};

}  // namespace game

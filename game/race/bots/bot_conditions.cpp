/*
 * Answers questions a bot may ask about the race around its own car: who is near, which abilities
 * threaten it, what it holds and how healthy it is. The constructors look up entity groups by
 * matcher, and the queries scan those groups when called, so an answer reflects the group contents
 * at that moment. Results come back as a bool or pointer, often with out parameters that are reset
 * before the scan. Race order is read along x, where a larger x is further ahead; a few checks use
 * the full 3D distance instead. Queries that gather entities first write to member buffers and are
 * therefore not const.
 */
#include "game/race/bots/bot_conditions.h"

#include <algorithm>
#include <cmath>

#include "engine/ecs/group.h"
#include "game/data/cards/ability_infos.h"
#include "game/garage/cards/card_systems.h"
#include "game/model/ability.h"
#include "game/model/ability_families.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/location.h"
#include "game/model/motion.h"
#include "game/race/cars/car_context_extension.h"
#include "game/race/motion/cars_motion_service.h"

namespace game {

namespace {

using engine::ecs::Group;
using engine::ecs::Matcher;
using engine::ecs::Ref;

// Reads the position component directly, so callers must pass a car that has one; queries that
// cannot count on it test hasPosition() first.
float X(const CarEntity& car) { return car.position().value.x; }
float X(const AbilityEntity& ability) { return ability.position().value.x; }

float Distance(engine::Vec3 a, engine::Vec3 b) { return glm::length(a - b); }

// Compares entity addresses, so it means this very car and not one with equal data. An ability
// without a handler belongs to nobody and gives false, which lets callers pass entities from
// groups that do not require a handler.
bool IsHandledBy(const AbilityEntity& ability, const CarEntity& car) {
    return ability.hasHandler() && ability.handler().value.get() == &car;
}

// Same identity test as IsHandledBy, but on the car the ability is aimed at; an ability can be
// handled by one car and target another.
bool Targets(const AbilityEntity& ability, const CarEntity& car) {
    return ability.hasTarget() && ability.target().value.get() == &car;
}

// The car itself is ruled out by address, then cars sharing its group. Checks that use this ignore
// group mates, while those comparing only against the owner's address count them too.
bool IsEnemy(const CarEntity& ownerCar, const CarEntity& car) {
    return &car != &ownerCar && !CarEntityExtension::HasSameGroup(ownerCar, car);
}

// Every enemy of the owner among the live cars, in the group's order.
template <class Visit>
void ForEachEnemy(const Group<CarEntity>& aliveCars, const CarEntity& ownerCar, Visit&& visit) {
    aliveCars.ForEach([&](CarEntity& car) {
        if (IsEnemy(ownerCar, car)) visit(car);
    });
}

// ForEach offers no early exit here, so the whole group is walked, but the short circuit stops
// calling the predicate after the first match. An empty group gives false.
template <class E, class Predicate>
bool Any(const Group<E>& group, Predicate&& predicate) {
    bool found = false;
    group.ForEach([&](E& entity) { found = found || predicate(entity); });
    return found;
}

// Requires a handler, so code scanning this group may read shield.handler() without testing for
// it. Destroyed entities are left out, so a shield being removed no longer counts as protection.
Group<AbilityEntity>& Shields(Contexts& contexts) {
    return contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::Handler()})
                                          .WithAnyOf({AbilityFamily::Shields()})
                                          .NoneOf({AbilityMatcher::Destroyed()}));
}

bool HoldsShieldOf(const Group<AbilityEntity>& shields, const CarEntity& car) {
    return Any(shields, [&](const AbilityEntity& shield) { return IsHandledBy(shield, car); });
}

// Matches on the listed components alone. Unlike Shields, it does not exclude entities marked
// Destroyed.
Group<AbilityEntity>& AbilitiesWith(Contexts& contexts, std::initializer_list<Matcher> all) {
    return contexts.ability->GetGroup(Matcher::AllOf(all));
}

}  // namespace

// The component lists here are what the scans rely on. Grenades, mines and spikes must have a
// position because their x or distance is read unchecked, but need no handler. Flamethrowers must
// have a handler because it is dereferenced directly. Dropping a component from a matcher means
// adding a test in the matching query.
AbilitiesStateBotConditions::AbilitiesStateBotConditions(Contexts& contexts, Services&)
    : preparations_(
          contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::AbilityPreparation(), AbilityMatcher::Handler(),
                                                     AbilityMatcher::TimeRemaining()})
                                         .NoneOf({AbilityMatcher::Destroyed()}))),
      shields_(Shields(contexts)),
      flamethrowers_(AbilitiesWith(contexts, {AbilityMatcher::Flamethrower(), AbilityMatcher::Handler()})),
      drones_(AbilitiesWith(contexts, {AbilityMatcher::DroneElement(), AbilityMatcher::Handler()})),
      grenades_(AbilitiesWith(contexts, {AbilityMatcher::GrenadeElement(), AbilityMatcher::Position()})),
      mines_(AbilitiesWith(contexts, {AbilityMatcher::MineElement(), AbilityMatcher::Position()})),
      spikes_(AbilitiesWith(contexts, {AbilityMatcher::SpikesElement(), AbilityMatcher::Position()})),
      harpoons_(AbilitiesWith(contexts, {AbilityMatcher::Handler(), AbilityMatcher::HarpoonElement()})),
      atomicRockets_(AbilitiesWith(contexts, {AbilityMatcher::AbilityTarget(), AbilityMatcher::AtomicRocketElement()})),
      aliveCars_(CarContextExtension::GetAliveCars(*contexts.car)) {}

bool AbilitiesStateBotConditions::HoldsShield(const CarEntity& car) const { return HoldsShieldOf(shields_, car); }

// A preparation matches only while it has its remaining time component, as the group demands it;
// the card type then separates self destruction from other preparations.
bool AbilitiesStateBotConditions::DoesUseSelfDestruction(const CarEntity& ownerCar) const {
    return Any(preparations_, [&](const AbilityEntity& preparation) {
        return preparation.abilityPreparation().card == CardType::SelfDestruction && IsHandledBy(preparation, ownerCar);
    });
}

bool AbilitiesStateBotConditions::DoesUseDrone(const CarEntity& ownerCar) const {
    return Any(drones_, [&](const AbilityEntity& drone) { return IsHandledBy(drone, ownerCar); });
}

bool AbilitiesStateBotConditions::DoesUseGhostOrRoll(const CarEntity& ownerCar) const {
    return ownerCar.isRoll() || ownerCar.hasGhost();
}

// Tells whether the car has a shield from some card other than the listed ones. With an empty
// list, any shield of the car is enough.
bool AbilitiesStateBotConditions::HasOtherShields(const CarEntity& ownerCar,
                                                  std::span<const CardType> dontCheckAbility) const {
    return Any(shields_, [&](const AbilityEntity& shield) {
        // A shield without a card is treated as CardType::None, so it counts as another shield
        // unless the caller lists None.
        const CardType card = shield.hasCard() ? shield.card().type : CardType::None;
        return IsHandledBy(shield, ownerCar) && std::ranges::find(dontCheckAbility, card) == dontCheckAbility.end();
    });
}

// True when some other live car has a shield with at most the given time left: with a limit of 3,
// shields at 2 and 3 match and one at 4 does not. Shields without a remaining time never match.
// Group mates of the owner are included, since only the owner is excluded.
bool AbilitiesStateBotConditions::DoElapsingShieldsExist(const CarEntity& ownerCar,
                                                         float enemyElapsingShieldTimeRemaining) const {
    return Any(shields_, [&](const AbilityEntity& shield) {
        const CarEntity* holder = shield.handler().value.get();
        return holder != &ownerCar && aliveCars_.ContainsEntity(*holder) && shield.hasTimeRemaining() &&
               shield.timeRemaining().value <= enemyElapsingShieldTimeRemaining;
    });
}

// Narrows the search to enemies within maxDistance along x, ahead or behind. countEnemy goes up
// once per matching shield, so one enemy with two elapsing shields adds 2.
bool AbilitiesStateBotConditions::DoElapsingShieldsExistByDistance(const CarEntity& ownerCar,
                                                                   float enemyElapsingShieldTimeRemaining,
                                                                   float maxDistance, int& countEnemy) const {
    countEnemy = 0;
    ForEachEnemy(aliveCars_, ownerCar, [&](const CarEntity& enemy) {
        if (std::abs(X(enemy) - X(ownerCar)) > maxDistance) return;
        shields_.ForEach([&](const AbilityEntity& shield) {
            if (IsHandledBy(shield, enemy) && shield.hasTimeRemaining() &&
                shield.timeRemaining().value <= enemyElapsingShieldTimeRemaining) {
                ++countEnemy;
            }
        });
    });
    return countEnemy > 0;
}

// Looks at other cars' preparations in both directions along x. The group guarantees a handler but
// not that the handler has a position, so that is tested before X reads it.
bool AbilitiesStateBotConditions::HasCloseSelfDestruction(const CarEntity& ownerCar, float maxDistance) const {
    return Any(preparations_, [&](const AbilityEntity& preparation) {
        const CarEntity& handler = *preparation.handler().value;
        return preparation.abilityPreparation().card == CardType::SelfDestruction && &handler != &ownerCar &&
               handler.hasPosition() && std::abs(X(handler) - X(ownerCar)) <= maxDistance;
    });
}

// closestDistance receives the gap to the nearest flamethrower car behind, or kNoDistanceLimit if
// there is none.
bool AbilitiesStateBotConditions::HasCloseBackFlamethrower(const CarEntity& ownerCar, float maxDistance,
                                                           float& closestDistance) const {
    closestDistance = kNoDistanceLimit;
    bool found = false;
    flamethrowers_.ForEach([&](const AbilityEntity& flame) {
        const CarEntity& handler = *flame.handler().value;
        if (&handler == &ownerCar || !handler.hasPosition()) return;
        // Positive when the handler is behind the owner. With the owner at x 50, handlers at 42
        // and 47 give 8 and 3, so a maxDistance of 10 reports 3; a handler at 55 gives -5 and is
        // skipped, as is one exactly level.
        const float distance = X(ownerCar) - X(handler);
        if (distance > 0 && distance <= maxDistance) {
            found = true;
            closestDistance = std::min(closestDistance, distance);
        }
    });
    return found;
}

bool AbilitiesStateBotConditions::HasCloseBackFlamethrower(const CarEntity& ownerCar, float maxDistance) const {
    float closestDistance = 0;
    return HasCloseBackFlamethrower(ownerCar, maxDistance, closestDistance);
}

// Applies no range limit itself: any grenade not handled by the owner makes it true, and the
// caller judges closeness from closestDistance, which is a 3D distance.
bool AbilitiesStateBotConditions::HasCloseGrenade(const CarEntity& ownerCar, float& closestDistance,
                                                  bool& isKill) const {
    closestDistance = kNoDistanceLimit;
    isKill = false;
    bool found = false;
    grenades_.ForEach([&](const AbilityEntity& grenade) {
        if (IsHandledBy(grenade, ownerCar)) return;
        found = true;
        closestDistance = std::min(closestDistance, Distance(grenade.position().value, ownerCar.position().value));
        // Damage equal to the remaining health counts as a kill. Grenades without rocket info
        // leave isKill as it was.
        if (grenade.hasRocketInfo()) isKill = ownerCar.carHealth().amount <= grenade.rocketInfo().value->damage;
    });
    return found;
}

// CheckDropAbility has already narrowed the list to foreign mines within range ahead, so isKill
// asks whether any one of those alone would use up the car's health. Damage is not summed over
// several mines, and an empty list gives false.
bool AbilitiesStateBotConditions::HasCloseFrontMines(const CarEntity& ownerCar, float maxDistance, bool& isKill) {
    std::span<const Ref<AbilityEntity>> found;
    const bool any = CheckDropAbility(ownerCar, maxDistance, mines_, found);
    isKill = std::ranges::any_of(found, [&](const Ref<AbilityEntity>& mine) {
        return ownerCar.carHealth().amount <= mine->mineElement().info->damage;
    });
    return any;
}

bool AbilitiesStateBotConditions::HasCloseFrontMines(const CarEntity& ownerCar, float maxDistance) {
    std::span<const Ref<AbilityEntity>> found;
    return CheckDropAbility(ownerCar, maxDistance, mines_, found);
}

bool AbilitiesStateBotConditions::HasCloseFrontSpikes(const CarEntity& ownerCar, float maxDistance) {
    std::span<const Ref<AbilityEntity>> found;
    return CheckDropAbility(ownerCar, maxDistance, spikes_, found);
}

// The group does not require a position, so rockets without one are skipped. Who launched the
// rocket or whom it targets plays no part.
bool AbilitiesStateBotConditions::HasAtomicRocketInRadius(const CarEntity& ownerCar,
                                                          float criticalDistanceRocketValue) const {
    return Any(atomicRockets_, [&](const AbilityEntity& rocket) {
        return rocket.hasPosition() &&
               Distance(rocket.position().value, ownerCar.position().value) <= criticalDistanceRocketValue;
    });
}

bool AbilitiesStateBotConditions::HasLaunchingHarpoon(const CarEntity& ownerCar) const {
    return Any(harpoons_, [&](const AbilityEntity& harpoon) { return IsHandledBy(harpoon, ownerCar); });
}

// Shared scan behind the mine and spike checks. The span handed back views dropEntitiesOnRadius_,
// so it holds only until the next call, which clears and refills that buffer; do not keep it or
// run two such checks before reading the first result.
bool AbilitiesStateBotConditions::CheckDropAbility(const CarEntity& ownerCar, float maxDistance,
                                                   const Group<AbilityEntity>& dropEntities,
                                                   std::span<const Ref<AbilityEntity>>& abilityBuffer) {
    dropEntitiesOnRadius_.clear();
    dropEntities.ForEach([&](AbilityEntity& drop) {
        if (IsHandledBy(drop, ownerCar)) return;
        const float ahead = X(drop) - X(ownerCar);
        // Both ends are included. For an owner at x 100 and a maxDistance of 20, drops from 100 to
        // 120 qualify, while one at 99 is already behind.
        if (ahead >= 0 && ahead <= maxDistance) dropEntitiesOnRadius_.emplace_back(drop);
    });
    abilityBuffer = dropEntitiesOnRadius_;
    return !dropEntitiesOnRadius_.empty();
}

CarPositionsBotConditions::CarPositionsBotConditions(Contexts& contexts, Services&)
    : locationContext_(*contexts.location),
      aliveCars_(CarContextExtension::GetAliveCars(*contexts.car)),
      shields_(Shields(contexts)) {}

bool CarPositionsBotConditions::HoldsShield(const CarEntity& car) const { return HoldsShieldOf(shields_, car); }

// Compares along x in both directions. Returns null when no enemy is alive; on equal distances the
// one visited first stays.
CarEntity* CarPositionsBotConditions::GetNearestEnemy(const CarEntity& ownerCar) const {
    CarEntity* nearest = nullptr;
    float nearestDistance = kNoDistanceLimit;
    ForEachEnemy(aliveCars_, ownerCar, [&](CarEntity& enemy) {
        const float distance = std::abs(X(enemy) - X(ownerCar));
        // The null test accepts the first enemy whatever its distance, so a result exists whenever
        // there is at least one enemy.
        if (!nearest || distance < nearestDistance) {
            nearest = &enemy;
            nearestDistance = distance;
        }
    });
    return nearest;
}

bool CarPositionsBotConditions::IsAliveTwoCars() const { return aliveCars_.count() == 2; }

// The counts cover every enemy within maxDistance on either side, the limit itself included. The
// three flags are rewritten for each such enemy, so they describe the last one visited in group
// order, not the nearest or the total.
bool CarPositionsBotConditions::IsEnemyCloseEnough(const CarEntity& ownerCar, float maxDistance, bool& isShielded,
                                                   bool& enemyUseGhost, bool& enemyUseRoll, int& countEnemy,
                                                   int& countEnemyHasShields) const {
    isShielded = enemyUseGhost = enemyUseRoll = false;
    countEnemy = countEnemyHasShields = 0;
    ForEachEnemy(aliveCars_, ownerCar, [&](const CarEntity& enemy) {
        if (std::abs(X(enemy) - X(ownerCar)) > maxDistance) return;
        isShielded = HoldsShield(enemy);
        enemyUseGhost = enemy.hasGhost();
        enemyUseRoll = enemy.isRoll();
        ++countEnemy;
        if (isShielded) ++countEnemyHasShields;
    });
    return countEnemy > 0;
}

bool CarPositionsBotConditions::IsEnemyCloseEnough(const CarEntity& ownerCar, float maxDistance) const {
    bool isShielded = false, enemyUseGhost = false, enemyUseRoll = false;
    int countEnemy = 0, countEnemyHasShields = 0;
    return IsEnemyCloseEnough(ownerCar, maxDistance, isShielded, enemyUseGhost, enemyUseRoll, countEnemy,
                              countEnemyHasShields);
}

// Keeps shrinking the limit to the nearest enemy found so far, so isShielded ends up describing
// the nearest one ahead. The counts grow only when a visited enemy is nearer than those before it:
// with gaps visited as 8 then 3 countEnemy is 2, as 3 then 8 it is 1.
bool CarPositionsBotConditions::IsFrontEnemyCloseEnough(const CarEntity& ownerCar, float maxDistance, bool& isShielded,
                                                        int& countEnemy, int& countEnemyHasShields) const {
    isShielded = false;
    countEnemy = countEnemyHasShields = 0;
    float limit = maxDistance;
    ForEachEnemy(aliveCars_, ownerCar, [&](const CarEntity& enemy) {
        const float ahead = X(enemy) - X(ownerCar);
        // An enemy exactly level counts as ahead, but one exactly at maxDistance does not, unlike
        // in IsEnemyCloseEnough.
        if (ahead < 0 || ahead >= limit) return;
        isShielded = HoldsShield(enemy);
        ++countEnemy;
        if (isShielded) ++countEnemyHasShields;
        limit = ahead;
    });
    return countEnemy > 0;
}

bool CarPositionsBotConditions::IsFrontEnemyCloseEnough(const CarEntity& ownerCar, float maxDistance) const {
    bool isShielded = false;
    int countEnemy = 0, countEnemyHasShields = 0;
    return IsFrontEnemyCloseEnough(ownerCar, maxDistance, isShielded, countEnemy, countEnemyHasShields);
}

// Mirrors the front check with the sign turned round, including the shrinking limit, so countEnemy
// depends on visiting order in the same way.
bool CarPositionsBotConditions::IsBackEnemyCloseEnough(const CarEntity& ownerCar, float maxDistance,
                                                       int& countEnemy) const {
    countEnemy = 0;
    float limit = maxDistance;
    ForEachEnemy(aliveCars_, ownerCar, [&](const CarEntity& enemy) {
        const float behind = X(ownerCar) - X(enemy);
        if (behind < 0 || behind >= limit) return;
        ++countEnemy;
        limit = behind;
    });
    return countEnemy > 0;
}

// Returns the nearest enemy level with or ahead of the owner and closer than maxDistance, or null.
// The strict comparison keeps the first visited on a tie.
CarEntity* CarPositionsBotConditions::GetFrontEnemy(const CarEntity& ownerCar, float maxDistance) const {
    CarEntity* front = nullptr;
    float limit = maxDistance;
    ForEachEnemy(aliveCars_, ownerCar, [&](CarEntity& enemy) {
        const float ahead = X(enemy) - X(ownerCar);
        if (ahead < 0 || ahead >= limit) return;
        front = &enemy;
        limit = ahead;
    });
    return front;
}

// Like GetFrontEnemy but looking back and with no caller limit. An enemy level with the owner can
// be returned by both.
CarEntity* CarPositionsBotConditions::GetBackEnemy(const CarEntity& ownerCar) const {
    CarEntity* back = nullptr;
    float limit = kNoDistanceLimit;
    ForEachEnemy(aliveCars_, ownerCar, [&](CarEntity& enemy) {
        const float behind = X(ownerCar) - X(enemy);
        if (behind < 0 || behind >= limit) return;
        back = &enemy;
        limit = behind;
    });
    return back;
}

bool CarPositionsBotConditions::DoesBackEnemyExist(const CarEntity& ownerCar, bool& isShielded) const {
    isShielded = false;
    bool found = false;
    float limit = kNoDistanceLimit;
    ForEachEnemy(aliveCars_, ownerCar, [&](const CarEntity& enemy) {
        const float behind = X(ownerCar) - X(enemy);
        if (behind < 0 || behind >= limit) return;
        found = true;
        // Once set, the flag stays set, even if a nearer enemy without a shield is visited later.
        isShielded = isShielded || HoldsShield(enemy);
        limit = behind;
    });
    return found;
}

bool CarPositionsBotConditions::IsOnTheFirstPlace(const CarEntity& ownerCar) const {
    return ownerCar.hasPlace() && ownerCar.place().value == 1;
}

// Compares the place with the number of live cars: with four alive, place 4 is last. The cast
// keeps the comparison between ints. A car without a place is neither first nor last.
bool CarPositionsBotConditions::IsOnTheLastPlace(const CarEntity& ownerCar) const {
    return ownerCar.hasPlace() && ownerCar.place().value == static_cast<int>(aliveCars_.count());
}

// percentagePath is a fraction of the race distance, not a number out of 100. At x 1500 on a 2000
// long race the car has passed 0.75, so 0.5 gives true and 0.8 false. Until the location and its
// calculated distance exist, the answer is false.
bool CarPositionsBotConditions::IsPercentagePassedPathOnLocation(const CarEntity& ownerCar,
                                                                 float percentagePath) const {
    const LocationEntity* location = locationContext_.locationEntity();
    if (!location || !location->hasCalculatedDistanceRace()) return false;
    return percentagePath <= X(ownerCar) / location->calculatedDistanceRace().value;
}

MotionBotConditions::MotionBotConditions(Contexts& contexts, Services&)
    : aliveCars_(CarContextExtension::GetAliveCars(*contexts.car)),
      carsWithPlace_(CarContextExtension::GetAliveCarsWithPlace(*contexts.car)),
      cells_(contexts.motion->GetGroup(Matcher::AllOf({MotionMatcher::Cell()}))) {}

// Scans the cars that have a place, so place() needs no test. Returns null if no car holds the
// given place.
CarEntity* MotionBotConditions::GetCarWithPlace(int place) const {
    CarEntity* found = nullptr;
    carsWithPlace_.ForEach([&](CarEntity& car) {
        if (!found && car.place().value == place) found = &car;
    });
    return found;
}

// Works in relative positions, the space the motion cells use, not in world x like the distance
// checks. First finds the cell the owner is in, then looks for an empty cell further forward.
bool MotionBotConditions::HasFreeForwardCells(const CarEntity& ownerCar) {
    const auto cells = cells_.GetEntities(cellsBuffer_);
    if (cells.empty()) return false;
    const engine::Vec2 position(ownerCar.relativePosition().value);
    const auto inCell = [](const MotionEntity& cell, const CarEntity& car) {
        return CarsMotionService::DoesCellContainRelativePosition(cell, engine::Vec2(car.relativePosition().value));
    };
    const auto own = std::ranges::find_if(cells, [&](const Ref<MotionEntity>& cell) {
        return CarsMotionService::DoesCellContainRelativePosition(*cell, position);
    });
    // Without a cell of its own the car has no reference for what is forward, so the answer is
    // false.
    if (own == cells.end()) return false;
    const float ownX = (*own)->relativePosition().value.x;
    return std::ranges::any_of(cells, [&](const Ref<MotionEntity>& cell) {
        // Strictly greater, so cells beside the owner's do not count. Neither row nor gap is
        // limited: any cell further forward with no live car inside is enough, even if others at
        // the same x are taken.
        return cell->relativePosition().value.x > ownX &&
               !Any(aliveCars_, [&](const CarEntity& car) { return inCell(*cell, car); });
    });
}

// Shock shots and drones must carry a position because their x is read directly. Preparing shocks
// need not, as their distance is measured from the car preparing them.
TargetingAbilitiesBotConditions::TargetingAbilitiesBotConditions(Contexts& contexts, Services&)
    : targetingAllRockets_(
          contexts.ability->GetGroup(Matcher::AllOf({AbilityMatcher::Target()}).WithAnyOf({AbilityFamily::Rockets()}))),
      targetingRocketsGroup_(contexts.ability->GetGroup(
          Matcher::AllOf({AbilityMatcher::Target()}).WithAnyOf({AbilityFamily::PlainRockets()}))),
      targetingSmartRockets_(AbilitiesWith(contexts, {AbilityMatcher::Target(), AbilityMatcher::SmartRocketElement()})),
      preparingShocks_(AbilitiesWith(contexts, {AbilityMatcher::PreparationShock(), AbilityMatcher::Target()})),
      shockShots_(
          AbilitiesWith(contexts, {AbilityMatcher::ShockShot(), AbilityMatcher::Target(), AbilityMatcher::Position()})),
      targetingDrones_(AbilitiesWith(
          contexts, {AbilityMatcher::DroneElement(), AbilityMatcher::Target(), AbilityMatcher::Position()})),
      targetingBeacons_(AbilitiesWith(contexts, {AbilityMatcher::BeaconElement(), AbilityMatcher::Target()})),
      targetingHarpoons_(AbilitiesWith(
          contexts, {AbilityMatcher::Handler(), AbilityMatcher::HarpoonElement(), AbilityMatcher::Target()})),
      aliveCars_(CarContextExtension::GetAliveCars(*contexts.car)) {}

bool TargetingAbilitiesBotConditions::HasTargetingBeacon(const CarEntity& car) const {
    return Any(targetingBeacons_, [&](const AbilityEntity& beacon) { return Targets(beacon, car); });
}

// Stops asking HasTargetingBeacon after the first hit, so the nested scan of beacons runs only
// until one enemy is found to be targeted.
bool TargetingAbilitiesBotConditions::EnemiesHasTargetingBeacon(const CarEntity& ownerCar) const {
    bool found = false;
    ForEachEnemy(aliveCars_, ownerCar, [&](const CarEntity& enemy) { found = found || HasTargetingBeacon(enemy); });
    return found;
}

bool TargetingAbilitiesBotConditions::HasTargetingSmartRockets(const CarEntity& ownerCar) const {
    return Any(targetingSmartRockets_, [&](const AbilityEntity& rocket) { return Targets(rocket, ownerCar); });
}

bool TargetingAbilitiesBotConditions::HasTargetingHarpoonHook(const CarEntity& car) const {
    return Any(targetingHarpoons_, [&](const AbilityEntity& harpoon) { return Targets(harpoon, car); });
}

// Health equal to the damage counts as a kill, and distance is ignored; CanKillEnemiesInRadius
// adds that limit.
bool TargetingAbilitiesBotConditions::CanKillEnemies(const CarEntity& ownerCar, float damage) const {
    bool found = false;
    ForEachEnemy(aliveCars_, ownerCar,
                 [&](const CarEntity& enemy) { found = found || enemy.carHealth().amount <= damage; });
    return found;
}

// Uses 3D distance, and an enemy exactly at the critical distance is outside. With radius 10 and
// damage 40, an enemy at 9 with 40 health counts, one at 10 does not.
bool TargetingAbilitiesBotConditions::CanKillEnemiesInRadius(const CarEntity& ownerCar, float criticalDistanceValue,
                                                             float damage, int& countEnemy) const {
    countEnemy = 0;
    ForEachEnemy(aliveCars_, ownerCar, [&](const CarEntity& enemy) {
        if (Distance(enemy.position().value, ownerCar.position().value) < criticalDistanceValue &&
            enemy.carHealth().amount <= damage) {
            ++countEnemy;
        }
    });
    return countEnemy > 0;
}

// Judges each rocket alone: two rockets of 30 damage do not add up against 50 health. Rockets
// without rocket info are ignored.
bool TargetingAbilitiesBotConditions::HasTargetingKillerRocket(const CarEntity& ownerCar) const {
    return Any(targetingAllRockets_, [&](const AbilityEntity& rocket) {
        return Targets(rocket, ownerCar) && rocket.hasRocketInfo() &&
               rocket.rocketInfo().value->damage >= ownerCar.carHealth().amount;
    });
}

// The return value says whether any rocket of this group targets the owner;
// hasCriticalDistancePassed adds whether one has come within the critical distance, and can only
// be set when watching is requested.
bool TargetingAbilitiesBotConditions::HasTargetingRocketGroup(const CarEntity& ownerCar,
                                                              bool watchesForCriticalDistanceRocket,
                                                              float criticalDistanceRocketValue,
                                                              bool& hasCriticalDistancePassed) const {
    hasCriticalDistancePassed = false;
    bool found = false;
    targetingRocketsGroup_.ForEach([&](const AbilityEntity& rocket) {
        // Once a rocket is within the critical distance both results are final, so the remaining
        // ones are skipped.
        if (hasCriticalDistancePassed || !Targets(rocket, ownerCar)) return;
        found = true;
        if (watchesForCriticalDistanceRocket && rocket.hasPosition() &&
            Distance(rocket.position().value, ownerCar.position().value) <= criticalDistanceRocketValue) {
            hasCriticalDistancePassed = true;
        }
    });
    return found;
}

bool TargetingAbilitiesBotConditions::HasTargetingDrone(const CarEntity& ownerCar, float& closestDistance) const {
    closestDistance = kNoDistanceLimit;
    bool found = false;
    targetingDrones_.ForEach([&](const AbilityEntity& drone) {
        if (!Targets(drone, ownerCar)) return;
        found = true;
        closestDistance = std::min(closestDistance, std::abs(X(ownerCar) - X(drone)));
    });
    return found;
}

bool TargetingAbilitiesBotConditions::HasTargetingDrone(const CarEntity& ownerCar) const {
    float closestDistance = 0;
    return HasTargetingDrone(ownerCar, closestDistance);
}

// Covers both stages of a shock, the preparation and the shot in flight, and reports the smaller
// distance over the two.
bool TargetingAbilitiesBotConditions::HasTargetingShock(const CarEntity& ownerCar, float& closestDistance) {
    closestDistance = kNoDistanceLimit;
    bool found = false;
    for (const Ref<AbilityEntity>& preparation : preparingShocks_.GetEntities(preparingShocksBuffer_)) {
        // The group does not guarantee a handler, and without one there is no car to measure from,
        // so such a preparation is not counted at all.
        if (!Targets(*preparation, ownerCar) || !preparation->hasHandler()) continue;
        found = true;
        closestDistance = std::min(closestDistance, std::abs(X(ownerCar) - X(*preparation->handler().value)));
    }
    shockShots_.ForEach([&](const AbilityEntity& shot) {
        if (!Targets(shot, ownerCar)) return;
        found = true;
        closestDistance = std::min(closestDistance, std::abs(X(ownerCar) - X(shot)));
    });
    return found;
}

CardsBotConditions::CardsBotConditions(Contexts& contexts, Services&)
    : cardsWithHandler_(CardContextExtension::GetCardsWithHandler(*contexts.card)) {}

// Returns the first card of that type held by the car, or null. The type is compared, so with
// duplicates the one earlier in group order is chosen.
CardEntity* CardsBotConditions::GetCard(const CarEntity& handler, CardType cardType) const {
    CardEntity* found = nullptr;
    cardsWithHandler_.ForEach([&](CardEntity& card) {
        if (!found && card.handler().value.get() == &handler && card.card().type == cardType) found = &card;
    });
    return found;
}

CarStateConditions::CarStateConditions(Contexts&, Services&) {}

// The trigger is a fraction of maximum health: with max 200 and trigger 0.25, health of 50 or less
// is low. IsHealthHighEnough includes its boundary as well, so with equal triggers both are true
// at exactly 50.
bool CarStateConditions::IsHealthLowEnough(const CarEntity& carEntity, float lowHealthPercentageTriggerValue) const {
    return carEntity.carHealth().amount <= carEntity.carHealth().max * lowHealthPercentageTriggerValue;
}

bool CarStateConditions::IsHealthHighEnough(const CarEntity& carEntity, float highHealthPercentageTriggerValue) const {
    return carEntity.carHealth().amount >= carEntity.carHealth().max * highHealthPercentageTriggerValue;
}

}  // namespace game

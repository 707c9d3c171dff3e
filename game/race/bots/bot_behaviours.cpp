/*
 * Turns the state of the race into one integer per card of a bot car: questions are put to the
 * condition objects, and the weight that the card's record gives to a positive answer is added to
 * a sum. CreateBehaviour picks a maker from a table by card number, and the maker builds the
 * card's behaviour with its own set of condition objects, inherited from ConditionedBehaviour
 * together with the shared terms. A GetDynamicWeight call asks everything afresh, so no answer is
 * carried from one call to the next. The EMP alone keeps a buffer between calls, and it empties
 * that buffer before use. Surroundings are weighed for it by two free functions that work on the
 * search result.
 */
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include "game/core/services.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/cards/card_ability_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/race/bots/bot_behaviour.h"
#include "game/race/bots/bot_conditions.h"
#include "game/race/cars/ability_silence.h"
#include "game/types/position_provider.h"

namespace game {

namespace {

using Record = BotBehaviourData;

// The question classes every behaviour asks, and the readings of its own car and cards that many of them share.
class ConditionedBehaviour : public BotBaseBehaviour {
public:
    // Each condition object is built from the same contexts and services, so the behaviours of one
    // bot ask about the same race. The silence check takes the ability context by dereference,
    // which means that contexts.ability must already be set when a behaviour is made.
    ConditionedBehaviour(CarEntity& ownerCar, const BotBehaviourData& data, Contexts& contexts, Services& services)
        : BotBaseBehaviour(ownerCar, data),
          abilitiesState(contexts, services),
          targetingAbilities(contexts, services),
          carPositions(contexts, services),
          motion(contexts, services),
          cards(contexts, services),
          carStateConditions(contexts, services),
          silence(*contexts.ability) {}

protected:
    const CarEntity& owner() const { return ownerCar(); }
    float Energy() const { return owner().carEnergy().amount; }
    // Converted to float so that it compares directly with Energy(), which is a float amount.
    float MaxEnergy() const { return static_cast<float>(owner().car().data->Energy.max); }
    CarClassType Class() const { return owner().car().data->classType; }
    float Health(const CarEntity& car) const { return car.carHealth().amount; }

    // The tuning of the owner's card of `card` at that card's level; null when the owner holds no such card.
    template <class Info>
    const Info* CardInfo(CardType card) const {
        // The lookup goes from the held card to the card's data and then to the tuning of the held
        // level. It stops with null at the first step that finds nothing, and the level is read
        // only once the card is known to be held. Callers must test the result before they use it.
        const CardEntity* held = cards.GetCard(owner(), card);
        const CardAbilityData* ability = held ? Data::Cards()->GetCardAbilityData(card) : nullptr;
        return ability ? ability->LoadInfo<Info>(held->level().value) : nullptr;
    }
    // The damage of the owner's card, 0 without the card; and whether it would kill a car.
    template <class Info>
    float Damage(CardType card) const {
        // Zero stands for a missing card, which lets callers hand the damage straight to a kill
        // question without a test of their own.
        const Info* info = CardInfo<Info>(card);
        return info ? info->damage : 0;
    }
    template <class Info>
    bool Kills(CardType card, const CarEntity& car) const {
        // Damage equal to the remaining health counts as a kill: with 40 health left, a card of 40
        // damage kills and one of 39 does not. The test on info comes first, so a car without the
        // card gets false even against a target whose health is 0.
        const Info* info = CardInfo<Info>(card);
        return info && Health(car) <= info->damage;
    }

    // A grenade that others threw within the record's distance.
    int CloseGrenadeTerm(const Record::CloseGrenadeTerm& term) const {
        // Both variables are filled by the question. The distance is compared only after a
        // positive answer, because its starting 0 would otherwise pass as a grenade right at the
        // car. The limit is inclusive: with a maximum of 20, a grenade at 20 counts and one at 21
        // does not.
        float closestDistance = 0;
        bool isKill = false;
        return abilitiesState.HasCloseGrenade(owner(), closestDistance, isKill) &&
                       closestDistance <= term.closestGrenadeMaxDistance
                   ? term.closestGrenadePlusWeight
                   : 0;
    }
    // Takes just the part of a record that holds the radius and the weight, so behaviours with
    // quite different records share this helper by passing their whole record.
    int AtomicRocketTerm(const Record::AtomicRocketTerm& term) const {
        return abilitiesState.HasAtomicRocketInRadius(owner(), term.criticalDistanceAtomicRocketValue)
                   ? term.criticalDistanceAtomicRocketWeight
                   : 0;
    }
    // The span points into the caller's initializer list, whose storage ends with the calling
    // expression, so it must not be kept after the question returns. An empty list leaves no card
    // type out. A shield card passes its own type so that its own effect does not count as another
    // shield.
    int Shields(const CarEntity& car, std::initializer_list<CardType> excluded, int weight) const {
        return abilitiesState.HasOtherShields(car, std::span<const CardType>(excluded.begin(), excluded.size()))
                   ? weight
                   : 0;
    }
    // The threats that every shield card answers (R, SR, AR, FM, BF, G, DR and the tank's self-destruction).
    int ShieldThreats(const Record::ShieldThreatData& d) {
        // The terms are independent and add up, so several threats at once make a shield more
        // pressing than one of them. The helper returns the subtotal, to which the calling
        // behaviour adds the terms of its own card.
        int weight = 0;
        bool critical = false;
        if (targetingAbilities.HasTargetingRocketGroup(owner(), d.watchesForCriticalDistanceRocketGroup,
                                                       d.criticalDistanceRocketGroupValue, critical)) {
            // The critical weight comes on top of the group weight and cannot be earned without
            // it. With weights 10 and 5, a group aimed at the car gives 10, and 15 once the
            // question also reports it as critical.
            weight += d.targetingRocketGroupWeight + (critical ? d.criticalDistanceRocketGroupWeight : 0);
        }
        if (targetingAbilities.HasTargetingSmartRockets(owner())) weight += d.targetingSmartRocketsWeight;
        // The whole record is passed, and the helper sees just its atomic rocket part.
        weight += AtomicRocketTerm(d);
        if (abilitiesState.HasCloseFrontMines(owner(), d.frontMineMaxDistance)) weight += d.frontMinePlusWeight;
        if (abilitiesState.HasCloseBackFlamethrower(owner(), d.backFlamethrowerMaxDistance)) {
            weight += d.backFlamethrowerWeight;
        }
        // Counts a grenade at or inside the maximum distance. ShieldBotBehaviour needs the
        // opposite comparison and therefore does not go through this method.
        weight += CloseGrenadeTerm(d);
        if (targetingAbilities.HasTargetingDrone(owner())) weight += d.targetingDroneWeight;
        weight += WithSelfDestructionTerm(d.canUsedWithSelfDestructionWeight);
        return weight;
    }
    // A full tank that also holds a self-destruction may shield itself before it blows up.
    int WithSelfDestructionTerm(int weight) const {
        // All three conditions must hold. Energy has to have reached the maximum: at 9 of 10 the
        // weight is withheld, however pressing the other threats are.
        return Energy() >= MaxEnergy() && cards.GetCard(owner(), CardType::SelfDestruction) &&
                       Class() == CarClassType::Defense
                   ? weight
                   : 0;
    }
    int SelfDestructionNearTerm(float maxDistance, int weight) const {
        return abilitiesState.HasCloseSelfDestruction(owner(), maxDistance) ? weight : 0;
    }
    int BackFlameTerm(float maxDistance, int weight) const {
        return abilitiesState.HasCloseBackFlamethrower(owner(), maxDistance) ? weight : 0;
    }
    // Spikes and mines share one weight, which is paid once: with a weight of 8, either of them
    // gives 8, and both together still give 8 rather than 16. The same maximum distance applies to
    // both.
    int FrontDropTerm(float maxDistance, int weight) {
        const bool spikes = abilitiesState.HasCloseFrontSpikes(owner(), maxDistance);
        const bool mines = abilitiesState.HasCloseFrontMines(owner(), maxDistance);
        return spikes || mines ? weight : 0;
    }
    // An ordinary function, so both arguments are evaluated even when the condition is false. A
    // pointer that may be null must therefore be tested inside the condition, as in `target &&
    // WillKill(*target)`, and must not be dereferenced in the weight argument.
    int If(bool condition, int weight) const { return condition ? weight : 0; }

    // These objects are built in the order of their declaration, which the constructor's list
    // follows. They are protected because the derived behaviours put their own questions to them
    // directly.
    AbilitiesStateBotConditions abilitiesState;
    TargetingAbilitiesBotConditions targetingAbilities;
    CarPositionsBotConditions carPositions;
    MotionBotConditions motion;
    CardsBotConditions cards;
    CarStateConditions carStateConditions;
    AbilitySilence silence;
};

// The answers of one IsEnemyCloseEnough question.
struct CloseEnemies {
    // The defaults mean that nothing was found. Several behaviours read a count or a flag without
    // testing `found` first, so the fields need a defined value before the question is asked.
    bool found = false, isShielded = false, enemyUseGhost = false, enemyUseRoll = false;
    int countEnemy = 0, countEnemyHasShields = 0;
};

// Gathers the five out parameters of the question into one value. The three flags share a type, as
// do the two counts, so swapping two neighbours would still compile and would silently mix up the
// answers; the order here must match the question's.
CloseEnemies AskCloseEnemies(const CarPositionsBotConditions& positions, const CarEntity& car, float maxDistance) {
    CloseEnemies answer;
    answer.found = positions.IsEnemyCloseEnough(car, maxDistance, answer.isShielded, answer.enemyUseGhost,
                                                answer.enemyUseRoll, answer.countEnemy, answer.countEnemyHasShields);
    return answer;
}

// The answers of one IsFrontEnemyCloseEnough question.
struct FrontEnemies {
    bool found = false, isShielded = false;
    int countEnemy = 0, countEnemyHasShields = 0;
};

// The counterpart of AskCloseEnemies for cars ahead. It has no ghost or roll answers, so a
// behaviour that needs those must ask the other question.
FrontEnemies AskFrontEnemies(const CarPositionsBotConditions& positions, const CarEntity& car, float maxDistance) {
    FrontEnemies answer;
    answer.found = positions.IsFrontEnemyCloseEnough(car, maxDistance, answer.isShielded, answer.countEnemy,
                                                     answer.countEnemyHasShields);
    return answer;
}

// Ahead of any car within this distance along the track, speed pays.
constexpr float FrontEnemyMaxDistance = 10000;

// Adds up reasons to speed away: threats near the car, hooks and drones aimed at it, and its
// standing in the race. It needs no target, so there is no early return and no pointer to test.
class TurboBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::TurboData& d = data().Turbo;
        // The terms do not depend on each other, so their order in the sum has no meaning. A fast
        // car in first place with weights 5 and 3 for those two facts starts from 8 before the
        // threats are added.
        return If(carPositions.IsOnTheFirstPlace(owner()), d.onFirstPlaceWeight) +
               If(Class() == CarClassType::Speed, d.isCarClassTypeSpeedWeight) +
               If(carPositions.IsFrontEnemyCloseEnough(owner(), FrontEnemyMaxDistance), d.forwardCarWeight) +
               If(motion.HasFreeForwardCells(owner()), d.freeForwardCellPlusWeight) +
               If(carPositions.IsPercentagePassedPathOnLocation(owner(), d.percentagePassedPathValue),
                  d.percentagePassedPathWeight) +
               If(targetingAbilities.HasTargetingHarpoonHook(owner()), d.targetingHarpoonHookWeight) +
               CloseGrenadeTerm(d) + If(targetingAbilities.HasTargetingDrone(owner()), d.targetingDroneWeight) +
               BackFlameTerm(d.backFlamethrowerMaxDistance, d.backFlamethrowerWeight) +
               SelfDestructionNearTerm(d.selfDestructionMaxDistance, d.selfDestructionInRadiusWeight) +
               AtomicRocketTerm(d) +
               If(abilitiesState.HasCloseFrontMines(owner(), d.frontMineMaxDistance), d.frontMinePlusWeight);
    }
};

// A weapon that waits for a target's shield to run out.
template <class Record>
int ElapsingShieldTerm(const Record& d, const AbilitiesStateBotConditions& abilitiesState, const CarEntity& car) {
    // The record's flag switches the whole term off, and because it is tested first the shields
    // are not looked at when it is unset. As a template, this works for records of unrelated types
    // as long as they have these three fields.
    return d.watchesForEnemyElapsingShield &&
                   abilitiesState.DoElapsingShieldsExist(car, d.enemyElapsingShieldTimeRemaining)
               ? d.enemyElapsingShieldWeight
               : 0;
}

// Weighs a rocket by the state of the nearest enemy, after a shield term that does not depend on
// there being one.
class RocketBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::RocketData& d = data().Rocket;
        // Computed before the target lookup so that it survives the early return: without an
        // enemy, this term is the whole result.
        int weight = ElapsingShieldTerm(d, abilitiesState, owner());
        const CarEntity* target = carPositions.GetNearestEnemy(owner());
        if (!target) return weight;
        // No card type is excluded, since for a target it does not matter which card its shield
        // came from. The three facts add up: a target that is shielded and already has a killing
        // rocket on its way brings both weights.
        return weight + Shields(*target, {}, d.targetUsesShieldsWeight) +
               If(targetingAbilities.HasTargetingKillerRocket(*target), d.targetKilledRocketWeight) +
               If(abilitiesState.DoesUseGhostOrRoll(*target), d.targetUsesRollOrGhostWeight);
    }
};

// Takes the common shield threats and adds two terms that ShieldThreats leaves out: a
// self-destruction nearby, and a shield of another kind already on the car.
class AbsorbingShieldBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::AbsorbingShieldData& d = data().AbsorbingShield;
        // ShieldThreats already includes the weight for the bot's own planned self-destruction.
        // The term added here is a different one, about a self-destruction near the bot.
        return ShieldThreats(d) +
               SelfDestructionNearTerm(d.selfDestructionMaxDistance, d.selfDestructionInRadiusWeight) +
               Shields(owner(), {CardType::AbsorbingShield}, d.usedOtherShieldsAbilityWeight);
    }
};

// Asks the questions of ShieldThreats one by one because its grenade rule runs the other way: a
// grenade counts here when it is far enough, not when it is near enough. A change to the common
// threats in ShieldThreats does not reach this class and has to be repeated here.
class ShieldBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::ShieldData& d = data().Shield;
        int weight = 0;
        bool critical = false;
        // The flag from the record tells the question whether to look for a critical distance.
        // `critical` starts as false and is read only after a group was found.
        if (targetingAbilities.HasTargetingRocketGroup(owner(), d.watchesForCriticalDistanceRocketGroup,
                                                       d.criticalDistanceRocketGroupValue, critical)) {
            weight += d.targetingRocketGroupWeight + (critical ? d.criticalDistanceRocketGroupWeight : 0);
        }
        weight += If(targetingAbilities.HasTargetingSmartRockets(owner()), d.targetingSmartRocketsWeight);
        weight += AtomicRocketTerm(d);
        // A grenade at or beyond the distance: the shield is up in time for it.
        float closestDistance = 0;
        bool isKill = false;
        // With a critical distance of 20, a grenade at 20 or 35 brings the weight and one at 12
        // does not. The test for a grenade has to come first, since the distance has no meaning
        // without one.
        weight += If(abilitiesState.HasCloseGrenade(owner(), closestDistance, isKill) &&
                         closestDistance >= d.criticalDistanceGrenadeValue,
                     d.criticalDistanceGrenadeWeight);
        weight += If(abilitiesState.HasCloseFrontMines(owner(), d.frontMineMaxDistance), d.frontMinePlusWeight);
        weight += If(targetingAbilities.HasTargetingDrone(owner()), d.targetingDroneWeight);
        weight += BackFlameTerm(d.backFlamethrowerMaxDistance, d.backFlamethrowerWeight);
        weight += SelfDestructionNearTerm(d.selfDestructionMaxDistance, d.selfDestructionInRadiusWeight);
        weight += WithSelfDestructionTerm(d.canUsedWithSelfDestructionWeight);
        // The car's own plain shield is excluded, so this weight answers whether some other shield
        // is already at work.
        return weight + Shields(owner(), {CardType::Shield}, d.usedOtherShieldsAbilityWeight);
    }
};

// Judges the card by the car in first place rather than by the nearest one, so the state of the
// leader decides most of the terms.
class ShockBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::ShockData& d = data().Shock;
        // With no distance limit, an enemy ahead counts however far away it is. These two terms
        // need no leader, so they are summed first and kept if there is none.
        int weight = If(carPositions.IsFrontEnemyCloseEnough(owner(), kNoDistanceLimit), d.frontEnemyWeight) +
                     If(carPositions.IsPercentagePassedPathOnLocation(owner(), d.percentagePassedPathValue),
                        d.percentagePassedPathWeight);
        // The leader may be the bot itself.
        const CarEntity* leader = motion.GetCarWithPlace(1);
        // No car may hold first place at this moment, and the questions below dereference the
        // leader.
        if (!leader) return weight;
        return weight + If(silence.IsSilenced(*leader), d.targetUnderFrozenEffectWeight) +
               If(abilitiesState.DoesUseSelfDestruction(*leader), d.targetUsesSelfDestructiontWeight) +
               If(abilitiesState.DoesUseDrone(*leader), d.targetUsesDroneWeight) +
               If(abilitiesState.DoesUseGhostOrRoll(*leader), d.targetUsesRollOrGhostWeight);
    }
};

// Looks at the car behind the bot, in two ways: whether there is an enemy there and if it is
// shielded, and whether the mine would finish that enemy off.
class MineBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::MineData& d = data().Mine;
        int weight = 0;
        bool isShielded = false;
        if (carPositions.DoesBackEnemyExist(owner(), isShielded)) {
            // An enemy behind gives the base weight, and the extra weight is added when it has no
            // shield. With weights 10 and 4, a shielded follower gives 10 and an unshielded one
            // 14.
            weight += d.backEnemyWeight + (isShielded ? 0 : d.backEnemyNotShieldedWeight);
        }
        weight += If(carPositions.IsOnTheFirstPlace(owner()), d.onFirstPlaceWeight);
        weight += If(targetingAbilities.HasTargetingHarpoonHook(owner()), d.targetingHarpoonHookWeight);
        const CarEntity* back = carPositions.GetBackEnemy(owner());
        // The car itself is needed to compare its health with the mine's damage, hence this second
        // lookup. The null test guards the dereference when nobody is behind.
        weight += If(back && CanKill(*back), d.targetKillWeight);
        return weight + If(carPositions.IsOnTheLastPlace(owner()), d.onLostPlaceWeight);
    }
    // False when the bot holds no mine card, since there is then no damage to compare with.
    bool CanKill(const CarEntity& targetCar) const { return Kills<MineAbilityInfo>(CardType::Mine, targetCar); }
};

// Considers the enemies as a group and not one target, so its distance question has no limit.
class RocketSwarmBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::RocketSwarmData& d = data().RocketSwarm;
        int weight = If(targetingAbilities.EnemiesHasTargetingBeacon(owner()), d.targetsUnderBeaconWeight);
        const CloseEnemies any = AskCloseEnemies(carPositions, owner(), kNoDistanceLimit);
        // The kill weight is dropped when the three answers hold together; with two of them the
        // kill question is still asked. The beacon weight is kept in both cases.
        if (any.isShielded && any.enemyUseRoll && any.enemyUseGhost) return weight;
        return weight + If(targetingAbilities.CanKillEnemies(owner(), GetDamage()), d.targetWillBeKillWeight);
    }
    // Zero without the card, so the kill question is then asked with no damage at all.
    float GetDamage() const { return Damage<RocketSwarmAbilityInfo>(CardType::RocketSwarm); }
};

// Grows with the number of enemies ahead within reach, and otherwise collects reasons to leave the
// spot quickly, much as the turbo does.
class TurboSlamBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::TurboSlamData& d = data().TurboSlam;
        const FrontEnemies front = AskFrontEnemies(carPositions, owner(), d.frontEnemyMaxDistance);
        // The weight is paid per enemy: with a weight of 5 and three enemies ahead within the
        // distance, the term is 15. An enemy beyond the distance adds nothing.
        return If(front.found, d.frontEnemyStackableWeight * front.countEnemy) +
               If(carPositions.IsOnTheLastPlace(owner()), d.onLastPlaceWeight) +
               BackFlameTerm(d.backFlamethrowerMaxDistance, d.backFlamethrowerWeight) +
               SelfDestructionNearTerm(d.selfDestructionMaxDistance, d.selfDestructionInRadiusWeight) +
               If(targetingAbilities.HasTargetingHarpoonHook(owner()), d.targetingHarpoonHookWeight) +
               AtomicRocketTerm(d) +
               If(carPositions.IsPercentagePassedPathOnLocation(owner(), d.percentagePassedPathValue),
                  d.percentagePassedPathWeight) +
               If(abilitiesState.HasCloseFrontMines(owner(), d.frontMineMaxDistance), d.frontMinePlusWeight);
    }
};

// Links the card to a second one, the turbo slam: its value rises when the bot could play the slam
// with the energy it has now.
class SlowdownBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::SlowdownData& d = data().Slowdown;
        // The slam may not be held, and a held card may lack an energy component, so both are
        // tested before its value is read. The limit is inclusive: a slam of 6 counts when the car
        // has 6 energy and not when it has 5.
        const CardEntity* slam = cards.GetCard(owner(), CardType::TurboSlam);
        int weight =
            If(slam && slam->hasEnergy() && slam->energy().value <= Energy(), d.isEnoughEnergyForTurboSlamWeight);
        std::span<const engine::ecs::Ref<AbilityEntity>> spikesAhead;
        const bool spikes = abilitiesState.CheckDropAbility(owner(), d.frontMineOrSpikesMaxDistance,
                                                            abilitiesState.spikes(), spikesAhead);
        const bool mines = abilitiesState.HasCloseFrontMines(owner(), d.frontMineOrSpikesMaxDistance);
        bool backShielded = false;
        // The weight needs two facts at once: a drop ahead and an enemy behind. The question about
        // the enemy is skipped when nothing lies ahead. Spikes and mines together still earn the
        // weight once.
        weight += If((spikes || mines) && carPositions.DoesBackEnemyExist(owner(), backShielded),
                     d.frontMineOrSpikesAndBackEnemyPlusWeight);
        // None of these terms depends on the drop ahead, so they count on an open track as well.
        return weight + If(targetingAbilities.HasTargetingDrone(owner()), d.targetingDroneWeight) +
               AtomicRocketTerm(d) + CloseGrenadeTerm(d) +
               If(carPositions.IsPercentagePassedPathOnLocation(owner(), d.percentagePassedPathValue),
                  d.percentagePassedPathWeight) +
               If(carPositions.IsOnTheLastPlace(owner()), d.onLastPlaceWeight);
    }
};

// Counts the bot's place and what is behind it. The weights for first and last place are separate,
// so a bot in the middle of the field gets neither of them.
class SpikesBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::SpikesData& d = data().Spikes;
        bool isShielded = false;
        return If(carPositions.DoesBackEnemyExist(owner(), isShielded), d.backEnemyWeight) +
               If(carPositions.IsOnTheFirstPlace(owner()), d.onFirstPlaceWeight) +
               If(targetingAbilities.HasTargetingHarpoonHook(owner()), d.targetingHarpoonHookWeight) +
               If(carPositions.IsOnTheLastPlace(owner()), d.onLastPlaceWeight) +
               If(isShielded, d.backEnemyUsesShieldedWeight);
    }
};

// Weighs healing by how close the bot is to being destroyed: by its health, and by a mine, a
// rocket or a grenade that would finish it.
class RegenerationBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::RegenerationData& d = data().Regeneration;
        bool mineKills = false;
        // This form of the question also reports whether the mine would kill, and a mine that the
        // car would survive adds nothing here.
        const bool mineAhead = abilitiesState.HasCloseFrontMines(owner(), d.frontMineKillMaxDistance, mineKills);
        float closestDistance = 0;
        bool grenadeKills = false;
        // Asked for its last answer alone, so neither the result nor the distance is used. It has
        // a statement of its own because C++ does not fix the order in which the operands of a sum
        // are evaluated, and grenadeKills must be filled before the sum reads it.
        abilitiesState.HasCloseGrenade(owner(), closestDistance, grenadeKills);
        // A killing rocket and a killing grenade share one weight, paid once even if both are on
        // their way. The mine has its own weight and adds to it.
        return If(carStateConditions.IsHealthLowEnough(owner(), d.lowHealthPercentageTriggerValue), d.lowHealthWeight) +
               If(mineAhead && mineKills, d.frontMineKillWeight) +
               If(targetingAbilities.HasTargetingKillerRocket(owner()) || grenadeKills, d.hasTargetingKillerWeight);
    }
};

// Combines escape from nearby threats with the state of the enemy ahead.
class FlashBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::FlashData& d = data().Flash;
        // Asked once and used in both directions below, so exactly one of the two place weights
        // enters the sum.
        const bool first = carPositions.IsOnTheFirstPlace(owner());
        int weight = If(first, d.onFirstPlaceWeight) +
                     FrontDropTerm(d.frontMineOrSpikesMaxDistance, d.frontMineOrSpikesWeight) +
                     If(!first, d.notOnTheFirstPlaceWeight) +
                     If(targetingAbilities.HasTargetingHarpoonHook(owner()), d.targetingHarpoonHookWeight) +
                     AtomicRocketTerm(d) + BackFlameTerm(d.backFlamethrowerMaxDistance, d.backFlamethrowerWeight) +
                     SelfDestructionNearTerm(d.selfDestructionMaxDistance, d.selfDestructionInRadiusWeight) +
                     CloseGrenadeTerm(d) +
                     If(carPositions.IsPercentagePassedPathOnLocation(owner(), d.percentagePassedPathValue),
                        d.percentagePassedPathWeight);
        // The enemy may be at any distance, and there may be none, for instance when the bot
        // leads. The sum so far is then the full answer.
        const CarEntity* front = carPositions.GetFrontEnemy(owner(), kNoDistanceLimit);
        if (!front) return weight;
        return weight + If(abilitiesState.DoesUseDrone(*front), d.frontRargetUsesDroneWeight) +
               If(abilitiesState.DoesUseSelfDestruction(*front), d.frontTargetUsesSelfDestructionWeight);
    }
};

// Uses two views of the road ahead: the enemies within the flame's configured distance, which are
// counted, and the one front enemy at any distance, whose state is checked.
class FlamethrowerBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::FlamethrowerData& d = data().Flamethrower;
        const FrontEnemies ahead = AskFrontEnemies(carPositions, owner(), d.frontEnemyMaxDistance);
        // Paid per enemy in the distance, so two enemies with a weight of 6 give 12. The count is
        // 0 when nobody is there.
        int weight = If(ahead.found, d.frontEnemyStackableWeight * ahead.countEnemy);
        // Since this lookup has no distance limit, its two terms can count even when the stacked
        // term above is 0.
        if (const CarEntity* front = carPositions.GetFrontEnemy(owner(), kNoDistanceLimit)) {
            weight += If(abilitiesState.HasLaunchingHarpoon(*front), d.hasTargetHarpoonHookWeight) +
                      If(silence.IsSilenced(*front), d.frontEnemyHasFrozenEffectWeight);
        }
        // The shield weight is paid per shielded enemy, on top of the weight per enemy. With three
        // enemies ahead, two of them shielded, and weights of 4 and -3, the two stacked terms give
        // 12 - 6 = 6.
        return weight + If(carPositions.IsOnTheFirstPlace(owner()), d.onFirstPlaceWeight) +
               If(ahead.isShielded, d.onFrontCarsHasShieldsStackableWeight * ahead.countEnemyHasShields);
    }
};

// Considers the enemies on all sides of the bot, at three distances that the record sets
// separately.
class DroneBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::DroneData& d = data().Drone;
        // Each distance needs a question of its own, since one answer cannot be narrowed
        // afterwards: it tells that a ghost or a shield is there but not how far away. If the
        // distances are tuned apart, a car can count for one term and not for another.
        const CloseEnemies close = AskCloseEnemies(carPositions, owner(), d.closeEnemyMaxDistance);
        const CloseEnemies ghosts = AskCloseEnemies(carPositions, owner(), d.closeEnemyUsesGhostMaxDistance);
        const CloseEnemies shielded = AskCloseEnemies(carPositions, owner(), d.closeCarsHasShieldsMaxDistance);
        return If(close.found, d.closeEnemyStackableWeight * close.countEnemy) +
               If(targetingAbilities.HasTargetingHarpoonHook(owner()), d.targetingHarpoonHookWeight) +
               If(ghosts.found && ghosts.enemyUseGhost, d.closeEnemyUsesGhostWeight) +
               If(shielded.found && shielded.isShielded, d.closeCarsHasShieldsWeight);
    }
};

// Sets what the blast would do to the enemies around against what it costs the bot, and uses up to
// four different distances to do so.
class SelfDestructionBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::SelfDestructionData& d = data().SelfDestruction;
        const CloseEnemies close = AskCloseEnemies(carPositions, owner(), d.closeEnemyMaxDistance);
        // Filled by the call on the next line. That call must stay ahead of the return statement,
        // whose product reads the count.
        int killed = 0;
        const bool kills = CanKillSelfDestructionInRadius(d.closeEnemiesKillMaxDistance, killed);
        const CloseEnemies shielded = AskCloseEnemies(carPositions, owner(), d.closeEnemyUsuesShieldsMaxDistance);
        const CloseEnemies none = AskCloseEnemies(carPositions, owner(), d.noCloseEnemyMaxDistance);
        // The weights for close, killed and shielded enemies are multiplied by their counts. With
        // two close enemies of whom one would die, and weights 5 and 20, these terms give 10 + 20
        // = 30. The bot's own shields add their weight once, with no card type left out.
        return If(close.found, d.closeEnemyStackableWeight * close.countEnemy) + If(IsDefenseClass(), d.isTankWeight) +
               If(kills, d.closeEnemiesKillStackableWeight * killed) + Shields(owner(), {}, d.usesShieldsWeight) +
               If(WillDie(), d.willDieWeight) +
               If(shielded.isShielded, d.closeEnemyUsuesShieldsStackableWeight * shielded.countEnemyHasShields) +
               AtomicRocketTerm(d) +
               BackFlameTerm(d.criticalDistanceFlamethrowertValue, d.criticalDistanceFlamethrowerWeight) +
               If(targetingAbilities.HasTargetingDrone(owner()), d.targetingDroneWeight) +
               If(none.countEnemy == 0, d.noCloseEnemyWeight);
    }
    bool IsDefenseClass() const { return Class() == CarClassType::Defense; }
    // The distance comes from the record while the damage comes from the card at its level, so
    // tuning the one does not move the other. Without the card the damage passed on is 0.
    bool CanKillSelfDestructionInRadius(float maxDistance, int& countEnemy) const {
        return targetingAbilities.CanKillEnemiesInRadius(
            owner(), maxDistance, Damage<SelfDestructionAbilityInfo>(CardType::SelfDestruction), countEnemy);
    }
    // Compares the card's damage with the bot's own health, using the same inclusive rule as for
    // an enemy.
    bool WillDie() const { return Kills<SelfDestructionAbilityInfo>(CardType::SelfDestruction, owner()); }
};

// Weighs the blast both by the usual questions and by a direct search for the abilities that it
// would reach, each of which has a weight by card type in the record.
class EmpBotBehaviour final : public ConditionedBehaviour {
public:
    // Has its own constructor because the search service must be fetched; the parameters stay the
    // same as in the base so that Make can build it like the others. The service is dereferenced
    // here, so it must exist before the bot's behaviours are made.
    EmpBotBehaviour(CarEntity& ownerCar, const BotBehaviourData& data, Contexts& contexts, Services& services)
        : ConditionedBehaviour(ownerCar, data, contexts, services), abilities_(*services.abilityQueries()) {}

    int GetDynamicWeight() override {
        const Record::EmpData& d = data().Emp;
        bool critical = false;
        // The result is ignored, since only a rocket group at the critical distance matters for
        // this card. The watch flag is fixed to true because the record has no switch for it; the
        // distance alone decides.
        targetingAbilities.HasTargetingRocketGroup(owner(), true, d.criticalDistanceRocketValue, critical);
        const CloseEnemies shielded = AskCloseEnemies(carPositions, owner(), d.closeCarHasShieldsMaxDistance);
        const CloseEnemies ghosts = AskCloseEnemies(carPositions, owner(), d.closeCarHasGhostMaxDistance);
        // The search runs as part of this sum and fills the member buffer, which the weighing then
        // reads by reference. The two steps share no other state.
        return If(critical, d.criticalDistanceRocketPlusWeight) +
               SelfDestructionNearTerm(d.selfDestructionMaxDistance, d.selfDestructionInRadiusPlusWeight) +
               BackFlameTerm(d.backFlamethrowerMaxDistance, d.backFlamethrowerPlusWeight) +
               If(abilitiesState.HasAtomicRocketInRadius(owner(), d.distanceAtomicRocketValue),
                  d.distanceAtomicRocketPlusWeight) +
               If(targetingAbilities.HasTargetingDrone(owner()), d.targetingDronePlusWeight) +
               If(shielded.found && shielded.isShielded, d.closeCarHasShieldsWeight) +
               If(ghosts.found && ghosts.enemyUseGhost, d.closeCarHasGhostWeight) +
               SurroundingAbilitiesWeight(owner(), data(), CastAbilities(castBuffer_));
    }

    // What a blast of the bot's EMP would reach now: the abilities within its radius around the bot's body. Nothing
    // while the bot holds no EMP card or its body is not shown.
    const AbilityCasts& CastAbilities(AbilityCasts& buffer) const {
        // Emptied before the checks, so that the early return hands back an empty result and not
        // what an earlier search found.
        buffer.Clear();
        const auto* info = CardInfo<EmpAbilityInfo>(CardType::Emp);
        // The component must be present and its pointer set before the position can be read on the
        // next line.
        if (info == nullptr || !owner().hasBodyPosition() || !owner().bodyPosition().value) return buffer;
        const engine::Vec3 body = owner().bodyPosition().value->GetPosition();
        // The search works on the x and y coordinates, so the height of the body plays no part in
        // it. The radius is that of the held card's level.
        return abilities_.SphereCastAbilities({body.x, body.y}, info->radius, buffer);
    }

private:
    // Held by reference, so the service must outlive the behaviour.
    AbilityQueries& abilities_;
    // What the area search around the bot found; the search empties and fills it in place.
    AbilityCasts castBuffer_;
};

// A homing rocket has no use for the place terms of a leader: its weight rises when the bot is not
// first, and with the shield term that it shares with the other rockets.
class SmartRocketBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::SmartRocketData& d = data().SmartRocket;
        return If(!carPositions.IsOnTheFirstPlace(owner()), d.noFirstPlaceWeight) +
               ElapsingShieldTerm(d, abilitiesState, owner());
    }
};

// The healing shield and the absorbing turbo answer the shield threats, and hold back while another shield is up.
template <auto Member, CardType Card>
class ExclusiveShieldBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    // The template arguments choose both the record and the card, so the two classes made from it
    // cannot differ in their questions, only in their numbers.
    int GetDynamicWeight() override {
        // The member pointer selects the card's part of the record at compile time. Another card
        // can use this template if its part can be read as ExclusiveShieldThreatData.
        const Record::ExclusiveShieldThreatData& d = data().*Member;
        // The same card is named here as in the alias. If the two did not match, the car's own
        // effect would be taken for another shield.
        return ShieldThreats(d) + Shields(owner(), {Card}, d.usedOtherShieldsAbilityWeight);
    }
};
using HealingShieldBotBehaviour = ExclusiveShieldBehaviour<&Record::HealingShield, CardType::HealingShield>;
using AbsorbingTurboBotBehaviour = ExclusiveShieldBehaviour<&Record::AbsorbingTurbo, CardType::AbsorbingTurbo>;

// Depends on the reach of the rope: the enemy ahead is looked up within that length and not within
// a distance from the record.
class HarpoonBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::HarpoonData& d = data().Harpoon;
        int weight = If(abilitiesState.HasCloseFrontSpikes(owner(), d.frontSpikesMaxDistance), d.frontSpikesWeight) +
                     BackFlameTerm(d.backFlamethrowerMaxDistance, d.backFlamethrowerWeight) +
                     If(targetingAbilities.HasTargetingDrone(owner()), d.targetingDroneWeight) + CloseGrenadeTerm(d) +
                     If(targetingAbilities.HasTargetingHarpoonHook(owner()), d.targetingHarpoonHookWeight) +
                     If(carPositions.IsPercentagePassedPathOnLocation(owner(), d.percentagePassedPathValue),
                        d.percentagePassedPathWeight) +
                     AtomicRocketTerm(d);
        // Null has two meanings here: nobody is ahead, or the enemy ahead is out of reach. Both
        // lead to the weight on the next line.
        const CarEntity* front = carPositions.GetFrontEnemy(owner(), GetOwnerRopeLength());
        weight += If(!front, d.lengthRopeShorterTargeWeight);
        weight += If(carPositions.IsOnTheFirstPlace(owner()), d.onFirstPlaceWeight);
        // Asks about the surroundings of the enemy in reach, unlike the atomic rocket term above,
        // which asks about the bot's own.
        weight +=
            If(front && abilitiesState.HasAtomicRocketInRadius(*front, d.frontEnemiesOnRadiusAtomicRocketMaxDistance),
               d.frontEnemiesOnRadiusAtomicRocketWeight);
        return weight + SelfDestructionNearTerm(d.selfDestructionMaxDistance, d.selfDestructionInRadiusWeight);
    }
    // Gives 0 when the bot holds no harpoon, so the lookup for an enemy in reach then runs with a
    // length of 0.
    float GetOwnerRopeLength() const {
        const HarpoonAbilityInfo* info = CardInfo<HarpoonAbilityInfo>(CardType::Harpoon);
        return info ? info->fireDistance : 0;
    }
};

// Picks the car that the rocket is weighed against: the leader, or the car behind when the bot
// leads.
class AtomicRocketBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::AtomicRocketData& d = data().AtomicRocket;
        const bool first = carPositions.IsOnTheFirstPlace(owner());
        const CarEntity* target = motion.GetCarWithPlace(1);
        // The comparison is by address, as both refer to the same entity when the bot is first.
        // Without this step the bot would test the rocket's damage against its own health. The
        // result may be null if nobody follows.
        if (target == &owner()) target = carPositions.GetBackEnemy(owner());
        // Exactly one of the two place weights is added. The null test must stay in front of
        // WillKill, which dereferences the target.
        return If(!first, d.notOnTheFirstPlaceWeight) + If(target && WillKill(*target), d.targeWillKillWeight) +
               If(first, d.onTheFirstPlaceWeight);
    }
    bool WillKill(const CarEntity& target) const {
        return Kills<AtomicRocketAbilityInfo>(CardType::AtomicRocket, target);
    }
};

// Starts from the shield term that it shares with the other rockets and then looks at the nearest
// enemy.
class FrozenRocketBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::FrozenRocketData& d = data().FrozenRocket;
        int weight = ElapsingShieldTerm(d, abilitiesState, owner());
        // The terms that follow depend on this answer; if it is negative, the shield term alone is
        // returned.
        if (!carPositions.IsAliveTwoCars()) return weight;
        const CarEntity* other = carPositions.GetNearestEnemy(owner());
        const bool guarded =
            other && abilitiesState.HasOtherShields(*other, {}) && abilitiesState.DoesUseGhostOrRoll(*other);
        return weight + If(other && !guarded, d.otherCarNotUsesShieldsOrRollOrGhostWeight);
    }
};

// Looks for a weakened target, ahead first and then behind, and combines that with the state of
// the race.
class BeaconBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::BeaconData& d = data().Beacon;
        const CarEntity* target = carPositions.GetFrontEnemy(owner(), kNoDistanceLimit);
        // Falls back on the car behind, so a leading bot still has a target to judge. If both
        // lookups find nothing, the health term is skipped.
        if (!target) target = carPositions.GetBackEnemy(owner());
        return If(target && IsHealthLowEnough(*target, d.lowHealthTargetPercentageTriggerValue),
                  d.lowHealthTargetWeight) +
               If(!carPositions.IsOnTheFirstPlace(owner()), d.noFirstPlaceWeight) +
               If(!carPositions.IsAliveTwoCars(), d.aliveOneEnemyWeight);
    }
    // The percentage is used as a fraction of the maximum health, so 0.25 means a quarter: a car
    // with a maximum of 200 counts as low at 50 or less. A value such as 25 would make nearly any
    // car count.
    bool IsHealthLowEnough(const CarEntity& car, float percentage) const {
        return car.carHealth().amount <= car.carHealth().max * percentage;
    }
};

// Covers threats that a quick move aside could answer, with rockets treated as in ShieldThreats
// but without the other terms of that method.
class RollBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::RollData& d = data().Roll;
        int weight = 0;
        bool critical = false;
        // The record's distance decides when the group is critical, and that weight is added to
        // the plain one.
        if (targetingAbilities.HasTargetingRocketGroup(owner(), d.watchesForCriticalDistanceRocketGroup,
                                                       d.criticalDistanceRocketGroupValue, critical)) {
            weight += d.targetingRocketGroupWeight + (critical ? d.criticalDistanceRocketGroupWeight : 0);
        }
        // The bot's own shields count with no exclusion, as the roll is not one of the shield
        // cards that have to leave themselves out.
        return weight + FrontDropTerm(d.frontMineOrSpikesMaxDistance, d.frontMineOrSpikesWeight) +
               If(abilitiesState.HasLaunchingHarpoon(owner()), d.hasTargetHarpoonHookWeight) +
               If(targetingAbilities.HasTargetingBeacon(owner()), d.hasTargetingBeaconWeight) +
               Shields(owner(), {}, d.usedOtherShieldsAbilityWeight);
    }
};

// Depends on the bot's energy and its progress along the track, with no look at other cars.
class EnergySpeedUpBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::EnergySpeedUpData& d = data().EnergySpeedUp;
        const float energy = Energy();
        // Both comparisons are strict, so energy exactly at a limit earns nothing. With limits of
        // 3 and 7, an energy of 2 brings the first weight, 8 the second, and 3 to 7 neither.
        return If(energy < d.lessEnergyValue, d.lessEnergyWeight) +
               If(carPositions.IsPercentagePassedPathOnLocation(owner(), d.percentagePassedPathValue),
                  d.percentagePassedPathWeight) +
               If(energy > d.moreEnergyValue, d.moreEnergyWeight);
    }
};

// Combines threats that a jump would escape with the price of the jump, which is paid in the bot's
// own health.
class BoomJumpBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::BoomJumpData& d = data().BoomJump;
        return FrontDropTerm(d.frontMineOrSpikesMaxDistance, d.frontMineOrSpikesWeight) +
               BackFlameTerm(d.criticalDistanceFlamethrowertValue, d.criticalDistanceFlamethrowerWeight) +
               If(targetingAbilities.HasTargetingDrone(owner()), d.targetingDroneWeight) + AtomicRocketTerm(d) +
               CloseGrenadeTerm(d) +
               SelfDestructionNearTerm(d.selfDestructionMaxDistance, d.selfDestructionInRadiusWeight) +
               If(!carPositions.IsOnTheFirstPlace(owner()), d.notOnTheFirstPlaceWeight) +
               If(WillDie(), d.willDieWeight);
    }
    // The price is a share of the maximum health, not of what is left. With a maximum of 200 and a
    // ratio of 0.1 it is 20, so a bot with 20 health or less would not survive it. Without the
    // card the answer is false.
    bool WillDie() const {
        const BoomJumpAbilityInfo* info = CardInfo<BoomJumpAbilityInfo>(CardType::BoomJump);
        return info && Health(owner()) <= info->selfDamageRatio * owner().carHealth().max;
    }
};

// Judges one target, ahead if possible and otherwise behind, by whether the whole throw would
// destroy it.
class GrenadeBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::GrenadeData& d = data().Grenade;
        int weight = ElapsingShieldTerm(d, abilitiesState, owner());
        const CarEntity* target = carPositions.GetFrontEnemy(owner(), kNoDistanceLimit);
        // The second lookup is made when nobody is ahead; the enemy in front takes precedence even
        // if the one behind is nearer.
        if (!target) target = carPositions.GetBackEnemy(owner());
        if (!target) return weight;
        // Uses the damage of the full throw, so the shared Kills helper, which compares a single
        // damage value, does not fit here.
        return weight + If(Health(*target) <= GetSumDamageGrenades(), d.grenadesKillTargetWeight);
    }
    // Assumes that each grenade of the throw hits: 15 damage with 3 grenades gives 45, so a target
    // with 45 health counts as killed.
    float GetSumDamageGrenades() const {
        const GrenadeAbilityInfo* info = CardInfo<GrenadeAbilityInfo>(CardType::Grenade);
        return info ? info->damage * static_cast<float>(info->grenadesCount) : 0;
    }
};

// Weighs hiding by the bot's low health and by two threats to it, a drone and a close grenade. The
// three terms are independent and may add up.
class GhostBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::GhostData& d = data().Ghost;
        return If(carStateConditions.IsHealthLowEnough(owner(), d.lowHealthPercentageTriggerValue), d.lowHealthWeight) +
               If(targetingAbilities.HasTargetingDrone(owner()), d.targetingDronePlusWeight) + CloseGrenadeTerm(d);
    }
};

// Tests health at both ends with separate limits, so the record can reward a repair when health is
// low and, with a negative weight, discourage it when health is high.
class QuickRepairBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::QuickRepairData& d = data().QuickRepair;
        return If(carStateConditions.IsHealthLowEnough(owner(), d.lowHealthPercentageTriggerValue), d.lowHealthWeight) +
               If(abilitiesState.HasCloseFrontMines(owner(), d.frontMineMaxDistance), d.frontMinePlusWeight) +
               If(targetingAbilities.HasTargetingKillerRocket(owner()), d.hasTargetingKillerRocketWeight) +
               If(carStateConditions.IsHealthHighEnough(owner(), d.highHealthPercentageTriggerValue),
                  d.highHealthWeight);
    }
};

// Shares the distance for a car ahead with the turbo, so a change to that constant shifts both
// cards.
class OverdriveBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::OverdriveData& d = data().Overdrive;
        return If(carPositions.IsFrontEnemyCloseEnough(owner(), FrontEnemyMaxDistance), d.forwardCarWeight) +
               Shields(owner(), {CardType::AbsorbingShield}, d.usedOtherShieldsAbilityWeight) +
               If(carPositions.IsPercentagePassedPathOnLocation(owner(), d.percentagePassedPathValue),
                  d.percentagePassedPathWeight) +
               If(carStateConditions.IsHealthLowEnough(owner(), d.lowHealthPercentageTriggerValue), d.lowHealthWeight) +
               If(carPositions.IsOnTheFirstPlace(owner()), d.onFirstPlaceWeight);
    }
};

// The common shield threats plus terms about the crowd around the bot: one that grows with the
// enemies nearby, and one for having nobody near.
class OverchargedShieldBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::OverchargedShieldData& d = data().OverchargedShield;
        const CloseEnemies close = AskCloseEnemies(carPositions, owner(), d.closeEnemyMaxDistance);
        // A shield and a ghost share one weight, paid once. The last term has a distance of its
        // own, so it can go together with the stacked one: with distances of 50 and 20, an enemy
        // at 30 counts as close and still leaves the inner circle empty.
        return ShieldThreats(d) +
               SelfDestructionNearTerm(d.selfDestructionMaxDistance, d.selfDestructionInRadiusWeight) +
               If(close.found, d.closeEnemyStackableWeight * close.countEnemy) +
               If(abilitiesState.HasOtherShields(owner(), {}) || owner().hasGhost(),
                  d.usedOtherShieldsOrGhostAbilitiesWeight) +
               If(!carPositions.IsEnemyCloseEnough(owner(), d.closestEnemiesCheckMaxDistance), d.noClosestEnemies);
    }
};

// Weighs the strike by its first target and by the cars around that target, not by those around
// the bot.
class ChainStrikeBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::ChainStrikeData& d = data().ChainStrike;
        const CarEntity* target = carPositions.GetNearestEnemy(owner());
        // Summed before the null test, so a leading bot keeps this weight when there is no enemy
        // to strike.
        int weight = If(carPositions.IsOnTheFirstPlace(owner()), d.onFirstPlaceWeight);
        if (!target) return weight;
        // The strike jumps from its target on: the questions are asked about the target.
        const CloseEnemies close = AskCloseEnemies(carPositions, *target, d.closeEnemyMaxDistance);
        // Paid per car near the target, so a tight group raises the weight: three cars at a weight
        // of 4 give 12. The remaining terms look at the target alone.
        return weight + If(close.found, d.closeEnemyStackableWeight * close.countEnemy) +
               If(abilitiesState.DoElapsingShieldsExist(*target, d.enemyElapsingShieldTimeRemaining),
                  d.enemyElapsingShieldWeight) +
               If(CanKillEnemy(*target), d.targetKilledChainStrikeWeight) +
               Shields(*target, {}, d.targetUsesShieldsWeight);
    }
    // The target's health is compared with the damage at the held card's level; further jumps of
    // the strike are not considered.
    bool CanKillEnemy(const CarEntity& enemyCar) const {
        return Kills<ChainStrikeAbilityInfo>(CardType::ChainStrike, enemyCar);
    }
};

// Looks behind the bot: the enemies in the record's distance are counted, and so are those that
// the strike would destroy.
class AirStrikeBotBehaviour final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::AirStrikeData& d = data().AirStrike;
        int behind = 0, killed = 0;
        // Both counts are filled by the calls in these two statements, ahead of the products that
        // read them.
        const bool enemiesBehind = carPositions.IsBackEnemyCloseEnough(owner(), d.backEnemyMaxDistance, behind);
        const bool kills = CanKillAirStrikeInRadius(killed);
        return If(enemiesBehind, d.backEnemyStackableWeight * behind) +
               If(kills, d.closeEnemiesKillStackableWeight * killed) +
               If(carPositions.IsOnTheFirstPlace(owner()), d.onFirstPlaceWeight);
    }
    // The strike's three rockets fall a step apart behind the car.
    bool CanKillAirStrikeInRadius(int& countEnemy) const {
        // Cleared here because the call that fills it is skipped when the bot holds no such card.
        countEnemy = 0;
        const AirStrikeAbilityInfo* info = CardInfo<AirStrikeAbilityInfo>(CardType::AirStrike);
        // The reach follows from the card and not from the record: a step of 15 gives 45.
        return info &&
               targetingAbilities.CanKillEnemiesInRadius(owner(), info->distanceStep * 3, info->damage, countEnemy);
    }
};

// Weighs a blast around the bot by four counts: enemies close by, enemies it would destroy,
// shields about to end, and shields still up.
class ClusterBombBotBehavior final : public ConditionedBehaviour {
public:
    using ConditionedBehaviour::ConditionedBehaviour;
    int GetDynamicWeight() override {
        const Record::ClusterBombData& d = data().ClusterBomb;
        const CloseEnemies close = AskCloseEnemies(carPositions, owner(), d.closeEnemyMaxDistance);
        int killed = 0, elapsing = 0;
        const bool kills = CanKillClusterBombInRadius(d.closeEnemiesKillMaxDistance, killed);
        // Uses the same distance as the plain count of close enemies, so an enemy whose shield is
        // about to end can add to both terms.
        const bool shieldsEnding = abilitiesState.DoElapsingShieldsExistByDistance(
            owner(), d.enemyElapsingShieldTimeRemaining, d.closeEnemyMaxDistance, elapsing);
        const CloseEnemies guarded = AskCloseEnemies(carPositions, owner(), d.closeEnemyUsesShieldsMaxDistance);
        // Each term is a weight times its own count. With three close enemies, one of them
        // killable, and weights of 2 and 10, the first two terms give 6 + 10 = 16.
        return If(close.found, d.closeEnemyStackableWeight * close.countEnemy) +
               If(kills, d.closeEnemiesKillStackableWeight * killed) +
               If(shieldsEnding, d.enemyElapsingShieldStackableWeight * elapsing) +
               If(guarded.found && (guarded.isShielded || guarded.enemyUseGhost),
                  d.closeEnemyUsesShieldsStackableWeight * guarded.countEnemyHasShields);
    }
    // Distance from the record, damage from the held card; the count is handed back through the
    // parameter and the result tells whether there is a kill.
    bool CanKillClusterBombInRadius(float maxDistance, int& countEnemy) const {
        return targetingAbilities.CanKillEnemiesInRadius(
            owner(), maxDistance, Damage<ClusterBombAbilityInfo>(CardType::ClusterBomb), countEnemy);
    }
};

using Maker = std::shared_ptr<BotBaseBehaviour> (*)(CarEntity&, const BotBehaviourData&, Contexts&, Services&);

// Gives constructors of different classes one function type, which is what allows them to sit in a
// table of plain pointers. A new behaviour needs a constructor with these four parameters, which
// inheriting the base constructors provides.
template <class Behaviour>
std::shared_ptr<BotBaseBehaviour> Make(CarEntity& car, const BotBehaviourData& data, Contexts& contexts,
                                       Services& services) {
    return std::make_shared<Behaviour>(car, data, contexts, services);
}

// The behaviour of each card, by card type from Turbo (1) to ClusterBomb (34).
constexpr std::array<Maker, 34> kMakers{
    Make<TurboBotBehaviour>,
    Make<RocketBotBehaviour>,
    Make<AbsorbingShieldBotBehaviour>,
    Make<ShieldBotBehaviour>,
    Make<ShockBotBehaviour>,
    Make<MineBotBehaviour>,
    Make<RocketSwarmBotBehaviour>,
    Make<TurboSlamBotBehaviour>,
    Make<SlowdownBotBehaviour>,
    Make<SpikesBotBehaviour>,
    Make<RegenerationBotBehaviour>,
    Make<FlashBotBehaviour>,
    Make<FlamethrowerBotBehaviour>,
    Make<DroneBotBehaviour>,
    Make<SelfDestructionBotBehaviour>,
    Make<EmpBotBehaviour>,
    Make<SmartRocketBotBehaviour>,
    Make<HealingShieldBotBehaviour>,
    Make<HarpoonBotBehaviour>,
    Make<AbsorbingTurboBotBehaviour>,
    Make<AtomicRocketBotBehaviour>,
    Make<FrozenRocketBotBehaviour>,
    Make<BeaconBotBehaviour>,
    Make<RollBotBehaviour>,
    Make<EnergySpeedUpBotBehaviour>,
    Make<BoomJumpBotBehaviour>,
    Make<GrenadeBotBehaviour>,
    Make<GhostBotBehaviour>,
    Make<QuickRepairBotBehaviour>,
    Make<OverdriveBotBehaviour>,
    Make<OverchargedShieldBotBehaviour>,
    Make<ChainStrikeBotBehaviour>,
    Make<AirStrikeBotBehaviour>,
    Make<ClusterBombBotBehavior>,
};

}  // namespace

// The tests run from the broadest to the narrowest, and what falls through is harmless to the bot:
// its own ability without a target, or one aimed at another car.
bool DoesAbilityThreaten(const AbilityEntity& ability, const CarEntity& ownerCar) {
    // Comes before the handler is looked at, so a preparation counts even when it is the bot's
    // own.
    if (ability.hasAbilityPreparation()) return true;
    // Handler and target are optional components, so their presence is tested before they are
    // read. Owners are compared by address.
    if (ability.hasHandler() && !ability.hasTarget() && ability.handler().value.get() != &ownerCar) return true;
    // The handler plays no part here: an ability aimed at the bot counts whoever launched it.
    if (ability.hasTarget() && ability.target().value.get() == &ownerCar) return true;
    return !ability.hasHandler() && !ability.hasTarget();
}

// Walks through the search result once. The same card type can occur several times, and each
// occurrence adds its weight again.
int SurroundingAbilitiesWeight(const CarEntity& ownerCar, const BotBehaviourData& data, const AbilityCasts& casts) {
    const auto& weights = data.Emp.surroundingAbilitiesPlusWeight;
    // Kept as a float and rounded once at the end, so that small weights are not lost: three
    // effects of 0.4 make 1.2 and give 1, whereas rounding them one by one would give 0.
    float sum = 0;
    for (const AbilityCastDef& cast : casts) {
        const auto weight = weights.find(cast.cardType);
        // A card type that the record does not name has no influence, so designers can leave
        // effects out without entering a zero.
        if (weight == weights.end()) continue;
        // The type tells what the found entity is. For the first two it is the ability itself,
        // which makes the cast valid; for an effect on a car it is the car, and casting that to an
        // ability would be wrong.
        switch (cast.type) {
            case AbilityCastDef::Type::Independent:
            case AbilityCastDef::Type::Preparation:
                if (DoesAbilityThreaten(static_cast<const AbilityEntity&>(*cast.entity), ownerCar))
                    sum += weight->second;
                break;
            case AbilityCastDef::Type::OnCar:
                // An effect on the bot's own car is left out, as the weight is meant for effects
                // that sit on others.
                if (cast.entity.get() != &ownerCar) sum += weight->second;
                break;
        }
    }
    // Half to even, as the default rounding mode does.
    return static_cast<int>(std::nearbyint(sum));
}

std::shared_ptr<BotBaseBehaviour> BotBehaviourFactory::CreateBehaviour(Contexts& contexts, Services& services,
                                                                       CarEntity& ownerCar,
                                                                       const BotBehaviourData& data) {
    // The card number doubles as the position in the table, so the order of the makers must follow
    // the values of the enumeration.
    const int card = static_cast<int>(data.abilityType);
    // Both ends are checked before the index is formed: 1 and 34 are accepted, while 0 and 35
    // throw.
    if (card < 1 || card > static_cast<int>(kMakers.size())) {
        throw std::out_of_range("abilityType: Not supported ability type " + std::string(ToString(data.abilityType)));
    }
    // Card numbers start at 1 and the table at 0, so card 1 takes entry 0 and card 34 entry 33.
    // When the table is enlarged for a new card, its maker must be added too: an entry left out
    // would be a null pointer, and this call would go through it.
    return kMakers[static_cast<std::size_t>(card - 1)](ownerCar, data, contexts, services);
}

}  // namespace game

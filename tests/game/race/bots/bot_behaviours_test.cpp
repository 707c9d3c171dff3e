/*
 * Checks how strongly a bot wants to play each card: a behaviour adds up those weights of its
 * record whose conditions hold in the race around the bot. A table of cases goes through Run,
 * which makes the bot, lets the case set the weights and the other cars, builds the behaviour
 * through the factory and compares its dynamic weight. Many rows also set weights that must not
 * count, so a total shows what stayed out as well as what fired. The remaining tests cover the
 * factory over all cards, and the Emp's search for abilities around it, once through real physics
 * and once over a list made by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/physics/physics_settings.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_types.h"
#include "engine/scene/world.h"
#include "game/abilities/cars_ability_service.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/cards/ability_infos.h"
#include "game/data/cards/cards_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/model/enumerations.h"
#include "game/race/bots/bot_behaviour.h"
#include "game/types/position_provider.h"
#include "tests/game/race/bots/bot_race_fixture.h"
#include "tests/game/support/services_composition.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

using Record = BotBehaviourData;

// A car's body standing at the bot's place of the track.
class StandingBody final : public IPositionProvider {
public:
    // The search needs only a position; a call for the root would end the test with an exception.
    engine::Node& GetRoot() const override { throw std::logic_error("no root"); }
    // The x of 50 matches the place on the track given to the owner in the test that uses this
    // body.
    engine::Vec3 GetPosition() const override { return {50, 1, 0}; }
};

// Declared ahead because the two types need each other: Run takes a case, and a case holds
// functions that take the fixture.
struct BehaviourCase;

// The behaviours over the shipped cards, whose tuning at level 1 some of them read. The cases below set up the race
// through its helpers, which are public for them.
class BotBehavioursTable : public testsupport::ShippedContentTest, public testsupport::BotRace {
public:
    // BotRace is handed the contexts_ of the other base, so ShippedContentTest has to stay first
    // in the base list, which is the order of construction.
    BotBehavioursTable() : BotRace(contexts_) {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
    }

    void Run(const BehaviourCase& c);

    // An ability that a car carries: it has a handler, but no target or position. The mark gives
    // it its kind and is a plain function pointer, so a lambda passed here cannot capture.
    AbilityEntity& On(CarEntity& car, void (*mark)(AbilityEntity&)) {
        AbilityEntity& ability = Ability();
        ability.AddHandler(car);
        mark(ability);
        return ability;
    }
    // An ability on its way to a car, standing at x. No handler is set, so nobody is named as its
    // sender.
    AbilityEntity& Aimed(CarEntity& target, float x, void (*mark)(AbilityEntity&)) {
        AbilityEntity& ability = Ability();
        ability.AddTarget(target);
        ability.AddPosition({x, 0, 0});
        mark(ability);
        return ability;
    }
    // An ability lying on the track, such as a mine, spikes or a grenade, with neither handler nor
    // target.
    AbilityEntity& Dropped(float x, void (*mark)(AbilityEntity&)) {
        AbilityEntity& ability = Ability();
        ability.AddPosition({x, 0, 0});
        mark(ability);
        return ability;
    }

    using BotRace::Car;
    using BotRace::Card;
    using BotRace::defenseCar_;
    using BotRace::Shield;
    using ShippedContentTest::contexts_;
    // An ability refers to this info by pointer, so it is kept in the fixture, where it outlives
    // the row's entities that point at it.
    BaseRocketAbilityInfo killerRocket_;
};

// One situation of the race around the bot at x = 50 (place 2 of the cars that have one, energy 5, a speed car,
// holding its card at level 1), the record's weights that the case sets, and the dynamic weight that the card's
// behaviour gives.
struct BehaviourCase {
    CardType card;
    // Used only in the failure message, to tell apart rows of the same card.
    const char* situation;
    // Runs on a fresh record that has just its ability type set; weights not named here keep their
    // defaults.
    std::function<void(Record&)> weights;
    // Runs once the owner and its card exist, so a case may replace the owner's place, health,
    // energy or car as well as add others.
    std::function<void(BotBehavioursTable&, CarEntity& owner)> race;
    // The sum of the weights that should fire, which may be negative.
    int expected;
};

// The owner starts at x = 50 with health 100, place 2 and energy 5; a car at a greater x is ahead
// of it. The behaviour is built last, when record and race are complete.
void BotBehavioursTable::Run(const BehaviourCase& c) {
    CarEntity& owner = Car(50, 100, 2, 5);
    Card(owner, c.card);
    Record record;
    record.abilityType = c.card;
    c.weights(record);
    c.race(*this, owner);
    const auto behaviour = BotBehaviourFactory::CreateBehaviour(contexts_, services_, owner, record);
    EXPECT_EQ(behaviour->GetDynamicWeight(), c.expected) << ToString(c.card) << ": " << c.situation;
}

using T = BotBehavioursTable;

// These marks serve several rows and tests; rarer ones are written as lambdas in their rows.
void Silence(AbilityEntity& a) { a.isSilence(true); }
void SmartRocket(AbilityEntity& a) { a.isSmartRocketElement(true); }
void Beacon(AbilityEntity& a) { a.isBeaconElement(true); }
void Grenade(AbilityEntity& a) { a.isGrenadeElement(true); }

const BehaviourCase kCases[] = {
    {CardType::Turbo, "first, a speed car, with a car ahead",
     [](Record& r) {
         // The first three weights hold, 1 + 2 + 4 = 7; the 8 for the passed part of the path
         // stays out.
         r.Turbo.onFirstPlaceWeight = 1, r.Turbo.isCarClassTypeSpeedWeight = 2, r.Turbo.forwardCarWeight = 4;
         r.Turbo.percentagePassedPathWeight = 8, r.Turbo.percentagePassedPathValue = 0.9f;
     },
     [](T& t, CarEntity& owner) {
         // The bot starts in place 2, so the first-place weight needs this change.
         owner.ReplacePlace(1);
         t.Car(60);
     },
     7},
    {CardType::Rocket, "its nearest enemy rolls behind a shield that runs out",
     [](Record& r) {
         // The shield has 2 left, within the watched 3, which gives 1; the shield itself adds 2
         // and the roll 4, making 7. The kill weight of 8 is not added.
         r.Rocket.watchesForEnemyElapsingShield = true, r.Rocket.enemyElapsingShieldTimeRemaining = 3;
         r.Rocket.enemyElapsingShieldWeight = 1, r.Rocket.targetUsesShieldsWeight = 2;
         r.Rocket.targetUsesRollOrGhostWeight = 4, r.Rocket.targetKilledRocketWeight = 8;
     },
     [](T& t, CarEntity&) {
         CarEntity& enemy = t.Car(60);
         enemy.isRoll(true);
         t.Shield(enemy, CardType::Shield, 2);
     },
     7},
    {CardType::Rocket, "nobody to aim at: it stops after the shield watch",
     [](Record& r) { r.Rocket.targetUsesShieldsWeight = 2, r.Rocket.targetUsesRollOrGhostWeight = 4; },
     [](T&, CarEntity&) {}, 0},
    {CardType::AbsorbingShield, "a smart rocket comes while another shield is up",
     [](Record& r) {
         // 1 - 10 = -9: a weight below zero argues against the card, and the total is not cut off
         // at 0. The mine weight stays out because the track holds no mine.
         r.AbsorbingShield.targetingSmartRocketsWeight = 1, r.AbsorbingShield.usedOtherShieldsAbilityWeight = -10;
         r.AbsorbingShield.frontMinePlusWeight = 4, r.AbsorbingShield.frontMineMaxDistance = 10;
     },
     [](T& t, CarEntity& owner) {
         t.Aimed(owner, 70, SmartRocket);
         t.Shield(owner, CardType::Shield);
     },
     -9},
    {CardType::Shield, "a grenade at or past its critical distance, and only its own kind of shield up",
     [](Record& r) {
         // The grenade at 55 is 5 away, past the critical 3, which gives 2. A shield of the card's
         // own kind is not an other shield, so the 4 stays out.
         r.Shield.criticalDistanceGrenadeValue = 3, r.Shield.criticalDistanceGrenadeWeight = 2;
         r.Shield.usedOtherShieldsAbilityWeight = 4;
     },
     [](T& t, CarEntity& owner) {
         t.Dropped(55, Grenade);
         t.Shield(owner, CardType::Shield);
     },
     2},
    {CardType::Shock, "a car ahead leads the race, silenced",
     [](Record& r) { r.Shock.frontEnemyWeight = 1, r.Shock.targetUnderFrozenEffectWeight = 2; },
     [](T& t, CarEntity&) { t.On(t.Car(60, 100, 1), Silence); }, 3},
    {CardType::Shock, "a car ahead leads the race, its silence over",
     [](Record& r) { r.Shock.frontEnemyWeight = 1, r.Shock.targetUnderFrozenEffectWeight = 2; },
     [](T& t, CarEntity&) {
         // The silence is still an entity but marked destroyed, so it no longer counts and only
         // the 1 for the car ahead is left.
         t.On(t.Car(60, 100, 1), [](AbilityEntity& a) {
             a.isSilence(true);
             a.isDestroyed(true);
         });
     },
     1},
    {CardType::Mine, "an unshielded car behind that its mine would kill",
     [](Record& r) {
         // The car at 40 is behind, unshielded and down to 0.001 health, so 1 + 2 + 4 = 7, and the
         // 8 stays out.
         r.Mine.backEnemyWeight = 1, r.Mine.backEnemyNotShieldedWeight = 2, r.Mine.targetKillWeight = 4;
         r.Mine.onLostPlaceWeight = 8;
     },
     [](T& t, CarEntity&) {
         t.Car(40, 0.001f, 3);
         t.Car(60, 100, 1);
     },
     7},
    {CardType::RocketSwarm, "an enemy under a beacon that the swarm would kill",
     [](Record& r) { r.RocketSwarm.targetsUnderBeaconWeight = 1, r.RocketSwarm.targetWillBeKillWeight = 2; },
     [](T& t, CarEntity&) { t.Aimed(t.Car(60, 0.001f), 60, Beacon); }, 3},
    {CardType::RocketSwarm, "the enemy rolls as a ghost behind a shield: no kill is weighed",
     [](Record& r) { r.RocketSwarm.targetsUnderBeaconWeight = 1, r.RocketSwarm.targetWillBeKillWeight = 2; },
     [](T& t, CarEntity&) {
         // Health of 0.001 would make this a certain kill, but the roll, the ghost and the shield
         // keep the kill weight out; the beacon alone gives 1.
         CarEntity& enemy = t.Car(60, 0.001f);
         t.Aimed(enemy, 60, Beacon);
         enemy.isRoll(true);
         enemy.AddGhost(nullptr);
         t.Shield(enemy);
     },
     1},
    {CardType::TurboSlam, "two ever nearer cars ahead",
     [](Record& r) {
         // A stackable weight counts once per car: the two ahead, 10 and 5 away and so within 100,
         // give 2 * 3 = 6. With three cars racing, place 2 is not the last one, so the 1 stays
         // out.
         r.TurboSlam.frontEnemyStackableWeight = 3, r.TurboSlam.frontEnemyMaxDistance = 100;
         r.TurboSlam.onLastPlaceWeight = 1;
     },
     [](T& t, CarEntity&) {
         t.Car(60);
         t.Car(55);
     },
     6},
    {CardType::Slowdown, "energy for a turbo slam, and spikes ahead with a car behind, which leaves it last",
     [](Record& r) {
         // The second weight needs both halves, the spikes at 55 within 10 and the car behind at
         // 40. Place 2 of two cars is last, so all three count: 1 + 2 + 4 = 7.
         r.Slowdown.isEnoughEnergyForTurboSlamWeight = 1, r.Slowdown.frontMineOrSpikesAndBackEnemyPlusWeight = 2;
         r.Slowdown.frontMineOrSpikesMaxDistance = 10, r.Slowdown.onLastPlaceWeight = 4;
     },
     [](T& t, CarEntity& owner) {
         t.Card(owner, CardType::TurboSlam, 1, 2);
         t.Dropped(55, [](AbilityEntity& a) { a.AddSpikesElement(nullptr); });
         t.Car(40);
     },
     7},
    {CardType::Spikes, "a shielded car behind",
     [](Record& r) {
         // The car behind gives 1 and its shield 2; the first-place 4 stays out in place 2.
         r.Spikes.backEnemyWeight = 1, r.Spikes.backEnemyUsesShieldedWeight = 2, r.Spikes.onFirstPlaceWeight = 4;
     },
     [](T& t, CarEntity&) { t.Shield(t.Car(40)); }, 3},
    {CardType::Regeneration, "low on health, and a grenade that would kill it",
     [](Record& r) {
         // Health of 20 out of 100 is 0.2, under the mark of 0.3, which gives 1. The grenade adds
         // 2 as a killer, but it is no mine, so the 4 stays out.
         r.Regeneration.lowHealthWeight = 1, r.Regeneration.lowHealthPercentageTriggerValue = 0.3f;
         r.Regeneration.hasTargetingKillerWeight = 2, r.Regeneration.frontMineKillWeight = 4;
     },
     [](T& t, CarEntity& owner) {
         owner.ReplaceCarHealth(20, 100);
         // Damage equal to the 20 health left is already enough to kill.
         t.killerRocket_.damage = 20;
         // The grenade lies 150 ahead and has no target, and is still weighed as a killer.
         t.Dropped(200, Grenade).AddRocketInfo(&t.killerRocket_);
     },
     3},
    {CardType::Flash, "behind a car whose drone is up",
     [](Record& r) {
         r.Flash.notOnTheFirstPlaceWeight = 1, r.Flash.frontRargetUsesDroneWeight = 2, r.Flash.onFirstPlaceWeight = 4;
     },
     [](T& t, CarEntity&) { t.On(t.Car(60), [](AbilityEntity& a) { a.AddDroneElement(nullptr); }); }, 3},
    {CardType::Flamethrower, "a shielded, silenced car just ahead",
     [](Record& r) {
         // The one car ahead is 10 away, within 20: 2 for being there, 3 for its shield and 8 for
         // its silence make 13.
         r.Flamethrower.frontEnemyStackableWeight = 2, r.Flamethrower.frontEnemyMaxDistance = 20;
         r.Flamethrower.onFrontCarsHasShieldsStackableWeight = 3, r.Flamethrower.frontEnemyHasFrozenEffectWeight = 8;
     },
     [](T& t, CarEntity&) {
         CarEntity& front = t.Car(60);
         t.Shield(front);
         t.On(front, Silence);
     },
     13},
    {CardType::Drone, "three cars close by",
     [](Record& r) {
         // The cars are 10, 10 and 40 away, all within 50, which gives 3. The shielded one is the
         // farthest, well outside the 5 that its own weight asks for, so the 10 stays out.
         r.Drone.closeEnemyStackableWeight = 1, r.Drone.closeEnemyMaxDistance = 50;
         r.Drone.closeCarsHasShieldsWeight = 10, r.Drone.closeCarsHasShieldsMaxDistance = 5;
     },
     [](T& t, CarEntity&) {
         t.Car(40);
         t.Car(60);
         t.Shield(t.Car(90));
     },
     3},
    {CardType::SelfDestruction, "a tank with nobody near",
     [](Record& r) {
         // The nearest car is 10 away, beyond the 5, so nobody counts as close: 1 + 2 = 3. The
         // huge health keeps the weight for dying out.
         r.SelfDestruction.isTankWeight = 1, r.SelfDestruction.noCloseEnemyWeight = 2;
         r.SelfDestruction.noCloseEnemyMaxDistance = 5, r.SelfDestruction.willDieWeight = 4;
     },
     [](T& t, CarEntity& owner) {
         // Only the car's data is swapped, which makes it a tank; its type and slot are passed on
         // unchanged.
         owner.ReplaceCar(owner.car().type, &t.defenseCar_, owner.car().slot);
         owner.ReplaceCarHealth(1e6f, 1e6f);
         t.Car(60);
     },
     3},
    {CardType::Emp, "a drone aims at it and a ghost drives close",
     [](Record& r) {
         // The drone aimed at the bot gives 1, and the ghost at 60, 10 away and within 20, gives
         // 2.
         r.Emp.targetingDronePlusWeight = 1, r.Emp.closeCarHasGhostWeight = 2, r.Emp.closeCarHasGhostMaxDistance = 20;
     },
     [](T& t, CarEntity& owner) {
         t.Aimed(owner, 52, [](AbilityEntity& a) { a.AddDroneElement(nullptr); });
         t.Car(60).AddGhost(nullptr);
     },
     3},
    {CardType::SmartRocket, "not first, and not watching shields",
     [](Record& r) { r.SmartRocket.noFirstPlaceWeight = 1, r.SmartRocket.enemyElapsingShieldWeight = 2; },
     [](T& t, CarEntity&) { t.Shield(t.Car(60), CardType::Shield, 0); }, 1},
    {CardType::HealingShield, "a drone aims at a full tank that can blow itself up",
     [](Record& r) {
         // The drone gives 1 and the self destruction card beside this one 2. The shield that is
         // up is of the card's own kind, so the -4 for other shields stays out.
         r.HealingShield.targetingDroneWeight = 1, r.HealingShield.canUsedWithSelfDestructionWeight = 2;
         r.HealingShield.usedOtherShieldsAbilityWeight = -4;
     },
     [](T& t, CarEntity& owner) {
         owner.ReplaceCar(owner.car().type, &t.defenseCar_, owner.car().slot);
         owner.ReplaceCarEnergy(10);
         t.Card(owner, CardType::SelfDestruction);
         t.Aimed(owner, 52, [](AbilityEntity& a) { a.AddDroneElement(nullptr); });
         t.Shield(owner, CardType::HealingShield);
     },
     3},
    {CardType::Harpoon, "nobody within its rope",
     [](Record& r) { r.Harpoon.lengthRopeShorterTargeWeight = 1, r.Harpoon.onFirstPlaceWeight = 2; },
     [](T& t, CarEntity&) { t.Car(1e6f); }, 1},
    {CardType::AbsorbingTurbo, "a smart rocket comes while another shield is up",
     [](Record& r) {
         // The same scene as for the absorbing shield, but here the other shield speaks for the
         // card: 1 + 2 = 3.
         r.AbsorbingTurbo.targetingSmartRocketsWeight = 1, r.AbsorbingTurbo.usedOtherShieldsAbilityWeight = 2;
     },
     [](T& t, CarEntity& owner) {
         t.Aimed(owner, 70, SmartRocket);
         t.Shield(owner, CardType::Shield);
     },
     3},
    {CardType::AtomicRocket, "behind a leader that the atom would kill",
     [](Record& r) {
         // In place 2 the first weight counts and the last does not; the leader's 0.001 health
         // adds the 2 for a kill.
         r.AtomicRocket.notOnTheFirstPlaceWeight = 1, r.AtomicRocket.targeWillKillWeight = 2;
         r.AtomicRocket.onTheFirstPlaceWeight = 4;
     },
     [](T& t, CarEntity&) { t.Car(60, 0.001f, 1); }, 3},
    {CardType::FrozenRocket, "one rival, shielded but not rolling",
     [](Record& r) { r.FrozenRocket.otherCarNotUsesShieldsOrRollOrGhostWeight = 1; },
     [](T& t, CarEntity&) { t.Shield(t.Car(60)); }, 1},
    {CardType::Beacon, "a weak car ahead, three cars racing, not first",
     [](Record& r) {
         // The car ahead has 10 of 100 health, 0.1 against a mark of 0.2. The aliveOneEnemyWeight
         // counts here with two rivals in the race, so the total is 1 + 2 + 4 = 7.
         r.Beacon.lowHealthTargetWeight = 1, r.Beacon.lowHealthTargetPercentageTriggerValue = 0.2f;
         r.Beacon.aliveOneEnemyWeight = 2, r.Beacon.noFirstPlaceWeight = 4;
     },
     [](T& t, CarEntity&) {
         t.Car(60, 10, 1);
         t.Car(40, 100, 3);
     },
     7},
    {CardType::Roll, "a beacon on it and a mine ahead",
     [](Record& r) {
         // The beacon aimed at the bot gives 1; the mine at 55 is 5 away, within 10, and gives 2.
         r.Roll.hasTargetingBeaconWeight = 1, r.Roll.frontMineOrSpikesWeight = 2,
         r.Roll.frontMineOrSpikesMaxDistance = 10;
     },
     [](T& t, CarEntity& owner) {
         t.Aimed(owner, 50, Beacon);
         t.Dropped(55, [](AbilityEntity& a) { a.AddMineElement(nullptr); });
     },
     3},
    {CardType::EnergySpeedUp, "its energy is both below one mark and above another",
     [](Record& r) {
         // The two marks are independent: an energy of 5 is under 6 and over 4, so both weights
         // count.
         r.EnergySpeedUp.lessEnergyWeight = 1, r.EnergySpeedUp.lessEnergyValue = 6;
         r.EnergySpeedUp.moreEnergyWeight = 2, r.EnergySpeedUp.moreEnergyValue = 4;
     },
     [](T&, CarEntity&) {}, 3},
    {CardType::BoomJump, "not first, and so weak that the jump would kill it",
     [](Record& r) { r.BoomJump.notOnTheFirstPlaceWeight = 1, r.BoomJump.willDieWeight = 2; },
     [](T&, CarEntity& owner) { owner.ReplaceCarHealth(1e-6f, 100); }, 3},
    {CardType::Grenade, "a car ahead that its grenades would kill",
     [](Record& r) { r.Grenade.grenadesKillTargetWeight = 1; }, [](T& t, CarEntity&) { t.Car(60, 0.001f); }, 1},
    {CardType::Ghost, "weak, with a grenade close",
     [](Record& r) {
         // Health of 0.2 is under 0.3, and the grenade at 53 is 3 away, within 5: 1 + 2 = 3.
         r.Ghost.lowHealthWeight = 1, r.Ghost.lowHealthPercentageTriggerValue = 0.3f;
         r.Ghost.closestGrenadePlusWeight = 2, r.Ghost.closestGrenadeMaxDistance = 5;
     },
     [](T& t, CarEntity& owner) {
         owner.ReplaceCarHealth(20, 100);
         t.Dropped(53, Grenade);
     },
     3},
    {CardType::QuickRepair, "whole, which argues against the repair",
     [](Record& r) {
         // Full health is over the 0.9 mark and gives -1; no killer rocket is about, so nothing
         // makes up for it.
         r.QuickRepair.highHealthWeight = -1, r.QuickRepair.highHealthPercentageTriggerValue = 0.9f;
         r.QuickRepair.hasTargetingKillerRocketWeight = 4;
     },
     [](T&, CarEntity&) {}, -1},
    {CardType::Overdrive, "a car ahead, and an absorbing shield up, which does not count",
     [](Record& r) {
         // For this card an absorbing shield is not one of the other shields, and the bot is
         // second, so only the car ahead counts.
         r.Overdrive.forwardCarWeight = 1, r.Overdrive.usedOtherShieldsAbilityWeight = 2,
         r.Overdrive.onFirstPlaceWeight = 4;
     },
     [](T& t, CarEntity& owner) {
         t.Car(60);
         t.Shield(owner, CardType::AbsorbingShield);
     },
     1},
    {CardType::OverchargedShield, "a ghost with two cars around, none of them very close",
     [](Record& r) {
         // Two cars 10 away, within 20, give 2 * 1; none within 5 gives 2; the ghost gives 4:
         // together 8.
         r.OverchargedShield.closeEnemyStackableWeight = 1, r.OverchargedShield.closeEnemyMaxDistance = 20;
         r.OverchargedShield.noClosestEnemies = 2, r.OverchargedShield.closestEnemiesCheckMaxDistance = 5;
         r.OverchargedShield.usedOtherShieldsOrGhostAbilitiesWeight = 4;
     },
     [](T& t, CarEntity& owner) {
         owner.AddGhost(nullptr);
         t.Car(60);
         t.Car(40);
     },
     8},
    {CardType::ChainStrike, "first, its nearest rival shielded with a car beside it",
     [](Record& r) {
         // 1 for the lead, 2 * 2 for the cars close to the target and 8 for its shield make 13.
         // The distance is measured from the target at 55, and the bot, exactly 5 away, still
         // counts, so the limit is inclusive.
         r.ChainStrike.onFirstPlaceWeight = 1, r.ChainStrike.closeEnemyStackableWeight = 2;
         r.ChainStrike.closeEnemyMaxDistance = 5, r.ChainStrike.targetUsesShieldsWeight = 8;
     },
     [](T& t, CarEntity& owner) {
         owner.ReplacePlace(1);
         t.Shield(t.Car(55, 1e6f));
         t.Car(58, 1e6f);
     },
     13},  // the target's close enemies are the bot itself and the car at 58
    {CardType::AirStrike, "first, with a car behind",
     [](Record& r) {
         // The car behind is 10 away, within 20, and gives 1; the lead gives 2.
         r.AirStrike.backEnemyStackableWeight = 1, r.AirStrike.backEnemyMaxDistance = 20;
         r.AirStrike.onFirstPlaceWeight = 2;
     },
     [](T& t, CarEntity& owner) {
         owner.ReplacePlace(1);
         t.Car(40, 1e6f);
     },
     3},
    {CardType::ClusterBomb, "two cars close, the last one's shield running out",
     [](Record& r) {
         // Both cars are within 20, which gives 2 * 1. Only the one at 60 has a shield, with 1
         // left out of the watched 2, so it adds 2 for running out and 4 for the shield: 8 in all.
         r.ClusterBomb.closeEnemyStackableWeight = 1, r.ClusterBomb.closeEnemyMaxDistance = 20;
         r.ClusterBomb.enemyElapsingShieldStackableWeight = 2, r.ClusterBomb.enemyElapsingShieldTimeRemaining = 2;
         r.ClusterBomb.closeEnemyUsesShieldsStackableWeight = 4, r.ClusterBomb.closeEnemyUsesShieldsMaxDistance = 20;
     },
     [](T& t, CarEntity&) {
         t.Car(40, 1e6f);
         t.Shield(t.Car(60, 1e6f), CardType::Shield, 1);
     },
     8},
};

TEST_F(BotBehavioursTable, EachCardWeighsItsOwnSituations) {
    for (const BehaviourCase& c : kCases) {
        // All rows share one fixture, so the cars and abilities of the row before are cleared
        // first; otherwise they would count as rivals in the next one.
        contexts_.Reset();
        Run(c);
    }
}

TEST_F(BotBehavioursTable, EveryCardHasItsBehaviourAndNoneOtherIsMade) {
    CarEntity& owner = Car(50);
    for (CardType card : CardsDataExtension::AllCardTypes()) {
        Record record;
        record.abilityType = card;
        // An empty record on a lone car has to weigh nothing, and reading the weight through the
        // result also shows that a behaviour was made for the card.
        EXPECT_EQ(BotBehaviourFactory::CreateBehaviour(contexts_, services_, owner, record)->GetDynamicWeight(), 0)
            << ToString(card) << " with nothing happening";
    }
    // A record's ability type is None until it is set.
    Record none;
    // Caught by hand and not with EXPECT_THROW, because the text of the error is checked too.
    try {
        BotBehaviourFactory::CreateBehaviour(contexts_, services_, owner, none);
        FAIL() << "None made a behaviour";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "abilityType: Not supported ability type None");
    }
}

// The EMP bot searches around its body for what a blast would clear: a rival's rocket being made counts by its weight.
TEST_F(BotBehavioursTable, TheEmpSearchesAroundItsBodyForWhatItsBlastWouldClear) {
    engine::RegisterPhysicsTypes(engine::Types());
    engine::World world;
    // The physics works on the world, so it is declared after it and goes first at the end of the
    // test. Its types are registered above, before the settings are loaded.
    const engine::PhysicsWorld physics(world, *resources_.Load<engine::PhysicsSettings>("PhysicsSettings"));
    Services services;
    // A set of services of its own, whose ability queries run on this test's physics; the
    // fixture's services_ stay as they are for the other tests.
    services.Initialize(contexts_, testsupport::ServicesComposition([&](Contexts& made, Services::Properties& into) {
                            into.abilityQueries = std::make_shared<CarsAbilityService>(made, physics);
                        }));
    CarEntity& owner = Car(50, 100, 2, 5);
    Card(owner, CardType::Emp);
    StandingBody body;
    // The handle points at a body on the stack, which has to live as long as the behaviour may ask
    // for its position.
    owner.AddBodyPosition(engine::Handle<IPositionProvider>(&body));
    // A rocket still being prepared on a rival 5 ahead, found through the car that carries it.
    On(Car(55), [](AbilityEntity& rocket) {
        rocket.AddAbilityPreparation(CardType::Rocket);
        rocket.AddTimeRemaining(0.5f);
    });
    Record record;
    record.abilityType = CardType::Emp;
    // A weight per card, with the rocket as its only entry, so the one find gives 3.
    record.Emp.surroundingAbilitiesPlusWeight = {{CardType::Rocket, 3}};
    const auto emp = BotBehaviourFactory::CreateBehaviour(contexts_, services, owner, record);
    EXPECT_EQ(emp->GetDynamicWeight(), 3);
    owner.RemoveBodyPosition();
    // The same behaviour object now answers 0, so the weight is worked out anew at each call and
    // not kept from the last one.
    EXPECT_EQ(emp->GetDynamicWeight(), 0) << "no search while its body is not shown";
}

TEST(SurroundingAbilities, TheEmpWeighsTheEffectsAroundItThatThreatenIt) {
    Contexts contexts;
    CarEntity& owner = contexts.car->CreateEntity();
    CarEntity& other = contexts.car->CreateEntity();
    Record record;
    record.Emp.surroundingAbilitiesPlusWeight = {{CardType::Mine, 0.5f}, {CardType::Rocket, 1}, {CardType::Shield, 1}};
    // Makes an ability and applies the given marks to it in order; with no marks it is a bare
    // entity that belongs to nobody.
    const auto ability = [&](auto&&... marks) -> AbilityEntity& {
        AbilityEntity& entity = contexts.ability->CreateEntity();
        (marks(entity), ...);
        return entity;
    };
    AbilityEntity& mine = ability();  // nobody's: a threat
    AbilityEntity& aimedAtOther = ability([&](AbilityEntity& a) { a.AddHandler(other); },
                                          [&](AbilityEntity& a) { a.AddTarget(other); });  // no threat
    AbilityEntity& aimedAtOwner = ability([&](AbilityEntity& a) { a.AddTarget(owner); });
    AbilityEntity& own = ability([&](AbilityEntity& a) { a.AddHandler(owner); });  // its own, untargeted: none
    using Type = AbilityCastDef::Type;
    AbilityCasts casts;
    // Three of the seven finds count. The rocket aimed at another car, the bot's own ability and
    // the bot's own shield are no threat, and Turbo has no weight in the record. For a find of
    // type OnCar the entity is the car, not an ability.
    for (AbilityCastDef found : {
             AbilityCastDef{Ref<engine::ecs::Entity>(&mine), CardType::Mine, Type::Independent},
             AbilityCastDef{Ref<engine::ecs::Entity>(&aimedAtOther), CardType::Rocket, Type::Independent},
             AbilityCastDef{Ref<engine::ecs::Entity>(&aimedAtOwner), CardType::Rocket, Type::Independent},
             AbilityCastDef{Ref<engine::ecs::Entity>(&own), CardType::Rocket, Type::Preparation},
             AbilityCastDef{Ref<engine::ecs::Entity>(&other), CardType::Shield, Type::OnCar},
             AbilityCastDef{Ref<engine::ecs::Entity>(&owner), CardType::Shield, Type::OnCar},
             AbilityCastDef{Ref<engine::ecs::Entity>(&mine), CardType::Turbo, Type::Independent},  // not in the record
         }) {
        casts.Add(found);
    }
    // 0.5 (nobody's mine) + 1 (a rocket aimed at the bot) + 1 (another car's shield) = 2.5, which rounds to 2.
    EXPECT_EQ(SurroundingAbilitiesWeight(owner, record, casts), 2);
    EXPECT_FALSE(DoesAbilityThreaten(own, owner));
    EXPECT_TRUE(DoesAbilityThreaten(aimedAtOwner, owner));
    AbilityCasts half;
    // The list holds nobody's mine alone, so the sum is 0.5.
    half.Add({Ref<engine::ecs::Entity>(&mine), CardType::Mine, Type::Independent});
    EXPECT_EQ(SurroundingAbilitiesWeight(owner, record, half), 0) << "0.5 rounds to the even 0";
    // The ability is still the bot's own and without a target; the preparation component by itself
    // turns the answer. The find listed above as Preparation had no such component, so its type
    // alone did not make it a threat.
    own.AddAbilityPreparation(CardType::Rocket);
    EXPECT_TRUE(DoesAbilityThreaten(own, owner)) << "a preparation always threatens";
}

}  // namespace
}  // namespace game

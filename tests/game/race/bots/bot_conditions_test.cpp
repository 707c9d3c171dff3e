/*
 * Pins down the answers the bots' condition classes give about a race made of a few entities, with
 * many values placed exactly on a limit to show whether it is inclusive. Each test creates cars
 * and abilities in the fixture's contexts, then asks condition objects built over those same
 * contexts. The entities build up within a test, so a car that should no longer matter is flagged
 * destroyed, and later expectations depend on the changes made before them.
 */
#include "game/race/bots/bot_conditions.h"

#include <gtest/gtest.h>

#include <array>

#include "game/data/cards/ability_infos.h"
#include "tests/game/race/bots/bot_race_fixture.h"

namespace game {
namespace {

class BotConditionsTest : public testsupport::BotRaceFixture {
protected:
    // The contexts and services belong to base classes, so they are constructed before these
    // initializers use them.
    AbilitiesStateBotConditions abilities_{contexts_, services_};
    CarPositionsBotConditions positions_{contexts_, services_};
    MotionBotConditions motion_{contexts_, services_};
    TargetingAbilitiesBotConditions targeting_{contexts_, services_};
};

TEST_F(BotConditionsTest, EnemiesAheadAndBehindCountByTheirOwnBounds) {
    CarEntity& owner = Car(100);
    CarEntity& level = Car(100);
    CarEntity& atLimit = Car(120);
    EXPECT_EQ(positions_.GetFrontEnemy(owner, kNoDistanceLimit), &level) << "a car level with the bot is in front";
    EXPECT_EQ(positions_.GetBackEnemy(owner), &level) << "and behind";
    // With the level car out, the one enemy left is exactly 20 ahead, so a limit of 20 separates
    // the inclusive bound from the strict one.
    level.isDestroyed(true);

    EXPECT_TRUE(positions_.IsEnemyCloseEnough(owner, 20)) << "at the limit counts for close";
    EXPECT_FALSE(positions_.IsFrontEnemyCloseEnough(owner, 20)) << "but not for ahead";
    EXPECT_EQ(positions_.GetFrontEnemy(owner, 20), nullptr);
    EXPECT_EQ(positions_.GetFrontEnemy(owner, 20.5f), &atLimit);

    // An ally is no enemy.
    owner.AddGroup(GroupComponent::Type::Allies);
    // The car is still 20 away, a distance that passed above, so only the shared group can turn
    // the answer to false.
    atLimit.AddGroup(GroupComponent::Type::Allies);
    EXPECT_FALSE(positions_.IsEnemyCloseEnough(owner, 20));
}

TEST_F(BotConditionsTest, TheFrontCountFollowsTheVisitingOrderAndTheShieldIsTheNearestOnes) {
    struct Case {
        std::array<float, 2> ahead;  // in the order the cars are made
        int count;
    };
    // The counts fit a tally that rises only when a visited car is nearer than those before it: 10
    // then 5 gives 2, while 5 then 10 gives 1. Both enemies are within 20 in either case.
    for (const Case& c : {Case{{10, 5}, 2}, Case{{5, 10}, 1}}) {
        CarEntity& owner = Car(0);
        CarEntity& first = Car(c.ahead[0]);
        CarEntity& second = Car(c.ahead[1]);
        // The shield goes to the car 5 ahead whichever was made first, so the shield answer stays
        // the same while the count differs.
        Shield(c.ahead[0] == 5 ? first : second);
        bool isShielded = false;
        int count = 0, shielded = 0;
        EXPECT_TRUE(positions_.IsFrontEnemyCloseEnough(owner, 20, isShielded, count, shielded));
        EXPECT_EQ(count, c.count);
        EXPECT_TRUE(isShielded) << "the enemy 5 ahead holds the shield";
        // Both cases share one race, so this round's cars must go before the next round puts a new
        // owner at 0 and counts again.
        for (CarEntity* car : {&owner, &first, &second}) car->isDestroyed(true);
    }
}

TEST_F(BotConditionsTest, ShieldsAndDropsOfTheBotItselfAreNotThreats) {
    CarEntity& owner = Car(0);
    CarEntity& enemy = Car(30);
    Shield(owner, CardType::Shield, 1);
    EXPECT_FALSE(abilities_.DoElapsingShieldsExist(owner, 99)) << "the bot's own shields do not count";
    Shield(enemy, CardType::Shield, 2);
    // The enemy's shield has 2 seconds left, which is over 1.5 but equal to 2, so the time bound
    // is inclusive.
    EXPECT_FALSE(abilities_.DoElapsingShieldsExist(owner, 1.5f));
    EXPECT_TRUE(abilities_.DoElapsingShieldsExist(owner, 2));

    // The list names card types to leave out. The owner's Shield is on it, so the answer is false
    // until the HealingShield arrives; here the bot's own shields are the ones examined.
    const std::array<CardType, 1> shieldOnly{CardType::Shield};
    EXPECT_FALSE(abilities_.HasOtherShields(owner, shieldOnly));
    Shield(owner, CardType::HealingShield);
    EXPECT_TRUE(abilities_.HasOtherShields(owner, shieldOnly));

    MineAbilityInfo mine;
    mine.damage = 40;
    AbilityEntity& own = Ability();
    own.AddMineElement(&mine);
    // At 5 ahead the mine is well inside the limit of 10, so only its handler, the owner, can rule
    // it out.
    own.AddPosition({5, 0, 0});
    own.AddHandler(owner);
    EXPECT_FALSE(abilities_.HasCloseFrontMines(owner, 10)) << "the bot's own mine";
    AbilityEntity& nobodys = Ability();
    nobodys.AddMineElement(&mine);
    nobodys.AddPosition({10, 0, 0});
    // Starts true so that the false below proves the call writes it: 40 damage against 100 health
    // is no kill.
    bool isKill = true;
    EXPECT_TRUE(abilities_.HasCloseFrontMines(owner, 10, isKill)) << "a mine of nobody's, at the limit";
    EXPECT_FALSE(isKill);
    owner.ReplaceCarHealth(40, 100);
    EXPECT_TRUE(abilities_.HasCloseFrontMines(owner, 10, isKill));
    EXPECT_TRUE(isKill) << "health equal to the damage is a kill";

    AbilityEntity& grenade = Ability();
    grenade.isGrenadeElement(true);
    // The owner is at the origin, so the distance is sqrt(0 + 9 + 16) = 5, while the distance
    // along the track alone would be 0.
    grenade.AddPosition({0, 3, 4});
    float closest = 0;
    EXPECT_TRUE(abilities_.HasCloseGrenade(owner, closest, isKill));
    EXPECT_FLOAT_EQ(closest, 5) << "the grenade's distance is the whole distance";
}

TEST_F(BotConditionsTest, AFlameMustBeStrictlyBehindAndPlacesCountTheLiveCars) {
    CarEntity& owner = Car(50, 100, 3);
    CarEntity& level = Car(50, 100, 1);
    CarEntity& behind = Car(40, 100, 2);
    FlamethrowerAbilityInfo info;
    AbilityEntity& levelFlame = Ability();
    levelFlame.AddFlamethrower(&info);
    // Neither flame has a position of its own, so its distance has to come from the car that
    // handles it.
    levelFlame.AddHandler(level);
    EXPECT_FALSE(abilities_.HasCloseBackFlamethrower(owner, 20));
    AbilityEntity& backFlame = Ability();
    backFlame.AddFlamethrower(&info);
    backFlame.AddHandler(behind);
    float closest = 0;
    // The limit is inclusive: 50 - 40 = 10. The level flame is still present and would make the
    // closest distance 0 if it counted.
    EXPECT_TRUE(abilities_.HasCloseBackFlamethrower(owner, 10, closest));
    EXPECT_FLOAT_EQ(closest, 10);

    EXPECT_TRUE(positions_.IsOnTheLastPlace(owner));
    // Three live cars make place 3 the last. Counting this wreck would make four, and the owner
    // would no longer be last.
    CarEntity& wreck = Car(0, 0, 4);
    wreck.isDestroyed(true);
    EXPECT_TRUE(positions_.IsOnTheLastPlace(owner)) << "a destroyed car is not counted";
    EXPECT_TRUE(positions_.IsOnTheFirstPlace(level));
    EXPECT_EQ(motion_.GetCarWithPlace(2), &behind);
}

TEST_F(BotConditionsTest, AFreeCellAheadIsOneThatNoLiveCarHolds) {
    // Three cells of 10 metres: [-15, -5], [-5, 5], [5, 15]; the end cells reach on without limit.
    MotionEntity* previous = nullptr;
    std::vector<MotionEntity*> cells;
    for (float centre : {-10.0f, 0.0f, 10.0f}) {
        MotionEntity& cell = contexts_.motion->CreateEntity();
        cell.isCell(true);
        cell.AddRelativePosition({centre, 0, 0});
        cell.AddLeftEdge({centre - 5, 0});
        cell.AddRightEdge({centre + 5, 0});
        // Links neighbours in both directions. The first cell is left without a previous one and
        // the last without a next one.
        if (previous) {
            cell.AddPreviousEntity(*previous);
            previous->AddNextEntity(cell);
        }
        previous = &cell;
        cells.push_back(&cell);
    }
    CarEntity& back = Car(-10);
    CarEntity& middle = Car(0);
    // The middle cell is held, yet the answer is true, so one free cell anywhere ahead is enough.
    EXPECT_TRUE(motion_.HasFreeForwardCells(back)) << "the front cell is free";
    EXPECT_TRUE(motion_.HasFreeForwardCells(middle));
    CarEntity& front = Car(12);
    EXPECT_FALSE(motion_.HasFreeForwardCells(back)) << "every cell ahead is held";
    EXPECT_FALSE(motion_.HasFreeForwardCells(front)) << "nothing lies ahead of the front cell";
    front.isDestroyed(true);
    EXPECT_TRUE(motion_.HasFreeForwardCells(middle)) << "a wreck holds no cell";
}

TEST_F(BotConditionsTest, AttacksAimedAtTheBot) {
    CarEntity& owner = Car(0, 30);
    CarEntity& other = Car(10);
    BaseRocketAbilityInfo rocketInfo;
    rocketInfo.damage = 30;
    AbilityEntity& rocket = Ability();
    rocket.isRocketElement(true);
    rocket.AddTarget(other);
    rocket.AddPosition({1, 0, 0});
    rocket.AddRocketInfo(&rocketInfo);
    // Starts true to show that the call clears it even when no rocket targets the bot.
    bool critical = true;
    EXPECT_FALSE(targeting_.HasTargetingRocketGroup(owner, true, 5, critical));
    EXPECT_FALSE(critical);
    rocket.ReplaceTarget(owner);
    // The rocket is 1 away, well within the critical distance of 5, so only the false argument
    // keeps the flag unset.
    EXPECT_TRUE(targeting_.HasTargetingRocketGroup(owner, false, 5, critical));
    EXPECT_FALSE(critical) << "not watched";
    EXPECT_TRUE(targeting_.HasTargetingRocketGroup(owner, true, 1, critical));
    EXPECT_TRUE(critical) << "within the critical distance, inclusive";
    EXPECT_TRUE(targeting_.HasTargetingKillerRocket(owner)) << "damage equal to the health kills";

    // The other car has the default health of 100, so an amount equal to the health is enough.
    EXPECT_TRUE(targeting_.CanKillEnemies(owner, 100));
    int count = 0;
    EXPECT_FALSE(targeting_.CanKillEnemiesInRadius(owner, 10, 100, count)) << "the radius is strict";
    EXPECT_TRUE(targeting_.CanKillEnemiesInRadius(owner, 10.5f, 100, count));
    EXPECT_EQ(count, 1);

    AbilityEntity& shock = Ability();
    shock.isPreparationShock(true);
    shock.AddTarget(owner);
    shock.AddHandler(other);
    float closest = 0;
    EXPECT_TRUE(targeting_.HasTargetingShock(owner, closest));
    EXPECT_FLOAT_EQ(closest, 10) << "measured to the car that prepares it";
}

TEST_F(BotConditionsTest, HealthSharesAndThePathCovered) {
    CarStateConditions state(contexts_, services_);
    CarEntity& car = Car(50, 50);
    // The share is 50 / 100 = 0.5 and both bounds are inclusive, so a car at exactly that share is
    // low and high at once.
    EXPECT_TRUE(state.IsHealthLowEnough(car, 0.5f));
    EXPECT_TRUE(state.IsHealthHighEnough(car, 0.5f));
    EXPECT_FALSE(state.IsHealthLowEnough(car, 0.49f));

    // A threshold of 0 would be met by any progress, so the false comes from the missing length.
    // This check must precede the line that sets it.
    EXPECT_FALSE(positions_.IsPercentagePassedPathOnLocation(car, 0)) << "before the race's length is known";
    contexts_.location->SetLocation(LocationType{}).AddCalculatedDistanceRace(200);
    // 50 of 200 is 0.25, which meets an equal threshold and falls short of 0.26.
    EXPECT_TRUE(positions_.IsPercentagePassedPathOnLocation(car, 0.25f));
    EXPECT_FALSE(positions_.IsPercentagePassedPathOnLocation(car, 0.26f));
}

}  // namespace
}  // namespace game

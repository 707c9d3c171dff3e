/*
 * Checks the counters that the trophy storages keep in the preferences. A storage builds its key
 * from the trophy's name or the boss's number, so a second storage over the same prefs_ reads what
 * the first one wrote. The kill and win tests make trophies by hand, give them terms such as a
 * card, a place or a car type, and compare the count before and after one call, because rows that
 * share a trophy also share its running total.
 */
#include "game/progression/trophies/trophy_storages.h"

#include <gtest/gtest.h>

#include <string>

#include "game/model/trophy.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/game_mode.h"
#include "tests/game/support/service_test.h"

namespace game {
namespace {

class TrophyStoragesTest : public testsupport::ServiceTest {
protected:
    // The entity gets a name and nothing else; a trophy without a card, place or car type is one
    // without such terms, so tests add just the terms they mean to check.
    TrophyEntity& Trophy(const std::string& name) {
        TrophyEntity& trophy = contexts_.trophy->CreateEntity();
        trophy.AddName(name);
        return trophy;
    }
};

TEST_F(TrophyStoragesTest, CountersStartAtZeroAndAreSavedAsTheyGrow) {
    HealingTrophyStorage healing(prefs_);
    EXPECT_EQ(healing.GetHealedHp("Healing_a"), 0.0f);
    healing.IncreaseHealedHp("Healing_a", 12.5f);
    EXPECT_FLOAT_EQ(prefs_.GetFloat("trophy_Healing_a_healed_hp", 0), 12.5f);
    // A new storage reads 12.5 too, so the growth was written at once and not merely held by the
    // first object.
    EXPECT_FLOAT_EQ(HealingTrophyStorage(prefs_).GetHealedHp("Healing_a"), 12.5f);

    RaceWinStreakTrophyStorage streak(prefs_);
    streak.IncreaseStreak("Streak_a");
    EXPECT_EQ(prefs_.GetInt("trophy_Streak_a_streak", 0), 1);
    streak.ResetStreak("Streak_a");
    // A reset removes the key instead of writing 0, and GetStreak then answers 0 for the absent
    // key.
    EXPECT_FALSE(prefs_.HasKey("trophy_Streak_a_streak"));
    EXPECT_EQ(streak.GetStreak("Streak_a"), 0);

    BossWinTrophyStorage bosses(prefs_);
    EXPECT_FALSE(bosses.IsBossDefeated(3));
    bosses.SetBossDefeated(3);
    EXPECT_TRUE(prefs_.GetBool("trophy_BossWin_3", false));
    EXPECT_TRUE(BossWinTrophyStorage(prefs_).IsBossDefeated(3));
}

TEST_F(TrophyStoragesTest, KillsCountInTheModesAndOnTheTermsOfTheTrophy) {
    TrophyEntity& any = Trophy("any");
    TrophyEntity& rocket = Trophy("rocket");
    rocket.AddCard(CardType::Rocket);
    TrophyEntity& leader = Trophy("leader");
    leader.AddPlace(1);
    // The terms and the mode must both allow a kill. In a duel the rocket trophy counts, but the
    // leader trophy does not, even for a victim in place 1; in an online race the leader row fails
    // on its place, 2.
    const struct {
        TrophyEntity* trophy;
        CardType card;
        int place;
        GameMode mode;
        bool counts;
    } cases[] = {
        {&any, CardType::Mine, 3, GameMode::Default, true},    {&any, CardType::Mine, 3, GameMode::Pursuit, false},
        {&rocket, CardType::Rocket, 2, GameMode::Duel, true},  {&rocket, CardType::Rocket, 2, GameMode::Pursuit, false},
        {&rocket, CardType::Mine, 2, GameMode::Online, false}, {&leader, CardType::Mine, 1, GameMode::Boss, true},
        {&leader, CardType::Mine, 1, GameMode::Duel, false},   {&leader, CardType::Mine, 2, GameMode::Online, false},
    };
    for (const auto& c : cases) {
        KillTrophyStorage kills(prefs_);
        const std::string& name = c.trophy->name().value;
        const int before = kills.GetKills(name);
        kills.AddKill(*c.trophy, c.card, c.place, c.mode);
        EXPECT_EQ(kills.GetKills(name), before + (c.counts ? 1 : 0)) << name << " " << static_cast<int>(c.mode);
    }
}

TEST_F(TrophyStoragesTest, WinsCountOncePerSharedWayOfWinningInPlainAndOnlineRaces) {
    TrophyEntity& both = Trophy("both");
    // The value 3 joins both ways of winning, FinishPassed and EnemiesDestroyed.
    both.AddRaceWin(static_cast<RaceWinModeFlags>(3));
    TrophyEntity& ghost = Trophy("ghost");
    ghost.AddRaceWin(RaceWinModeFlags::FinishPassed);
    ghost.AddCarType(CarType::Ghost);
    const auto all = static_cast<RaceWinModeFlags>(3);
    // The trophy's flags are intersected with the race's and each shared flag adds one: both with
    // all gives 2, ghost with all shares only FinishPassed and gives 1, and ghost in a Hummer
    // gives 0.
    const struct {
        TrophyEntity* trophy;
        RaceWinModeFlags flags;
        CarType car;
        GameMode mode;
        int added;
    } cases[] = {
        {&both, all, CarType::Hummer, GameMode::Online, 2},
        {&both, RaceWinModeFlags::EnemiesDestroyed, CarType::Hummer, GameMode::Default, 1},
        {&both, all, CarType::Hummer, GameMode::Boss, 0},
        {&both, all, CarType::Hummer, GameMode::Duel, 0},
        {&both, RaceWinModeFlags::None, CarType::Hummer, GameMode::Default, 0},
        {&ghost, all, CarType::Ghost, GameMode::Default, 1},
        {&ghost, all, CarType::Hummer, GameMode::Default, 0},
    };
    for (const auto& c : cases) {
        RaceWinTrophyStorage wins(prefs_);
        const std::string& name = c.trophy->name().value;
        const int before = wins.GetRaceWinCount(name);
        wins.IncreaseRaceWinCount(*c.trophy, c.flags, c.car, c.mode);
        EXPECT_EQ(wins.GetRaceWinCount(name), before + c.added) << name << " " << static_cast<int>(c.mode);
    }
}

}  // namespace
}  // namespace game

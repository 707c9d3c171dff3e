#include "game/data/trophies/trophy_data.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/trophies/trophy_storages.h"
#include "game/model/enumerations.h"
#include "game/model/trophy.h"
#include "tests/game/support/shipped_content.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

class TrophyDataTest : public testsupport::ShippedContentTest {
protected:
    TrophyDataTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterTrophiesDataTypes(engine::Types());
    }

    TrophyEntity& Trophy(const std::string& name) {
        TrophyEntity& trophy = contexts_.trophy->CreateEntity();
        trophy.AddName(name);
        return trophy;
    }
};

// The trophy service walks each line's stages by number, so every stage the index promises must be there and say
// where it belongs.
TEST_F(TrophyDataTest, EveryIndexedStageIsThereAndKnowsItsPlace) {
    const TrophyData* index = TrophyDataLoader::LoadTrophyData();
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(index->listSubGroup.size(), TrophyGroups::All().size());
    for (const auto& [group, lines] : index->listSubGroup) {
        for (const TrophyData::SubGroupTrophy& line : lines) {
            for (int stage = 1; stage <= line.maxStage; ++stage) {
                const BaseTrophyData* data = TrophyDataLoader::LoadData<BaseTrophyData>(group, line.name, stage);
                ASSERT_NE(data, nullptr) << TrophyDataLoader::StagePath(group, line.name, stage);
                EXPECT_EQ(data->groupType, group);
                EXPECT_EQ(data->subGroupName, line.name);
                EXPECT_EQ(data->stageNumber, stage);
                EXPECT_EQ(data->maxStage, line.maxStage);
                EXPECT_FALSE(data->BaseStage().heading.empty());
                EXPECT_GT(data->BaseStage().quantity, 0);
            }
        }
    }
    EXPECT_NE(TrophyDataLoader::LoadData<KillTrophyData>("Kill", "Total", 1), nullptr);
    {
        testsupport::ExpectedError otherGroup("not a RocketUseTrophyData");
        EXPECT_EQ(TrophyDataLoader::LoadData<RocketUseTrophyData>("Kill", "Total", 1), nullptr);
    }
    testsupport::ExpectedError missing("Kill_Total_99");
    EXPECT_EQ(TrophyDataLoader::LoadData<KillTrophyData>("Kill", "Total", 99), nullptr);
}

TEST_F(TrophyDataTest, AClassStageCountsEveryCardOfTheClass) {
    const CardsData* cards = Data::Cards();
    ASSERT_NE(cards, nullptr);
    AbilityUseTrophyStageData stage;
    stage.mode = AbilityUseTrophyStageData::Mode::AbilityClass;
    stage.abilityClass = CarClassType::Speed;
    stage.abilitiesPool = {CardType::Rocket};
    const std::vector<CardType> abilities = stage.GetAbilities(*cards);
    ASSERT_FALSE(abilities.empty());
    for (const CardType card : abilities) EXPECT_EQ(cards->GetCardClass(card), CarClassType::Speed);
    stage.mode = AbilityUseTrophyStageData::Mode::SpecificAbilities;
    EXPECT_EQ(stage.GetAbilities(*cards), std::vector{CardType::Rocket});
}

TEST_F(TrophyDataTest, AStageFillsItsTrophy) {
    KillTrophyStageData stage;
    stage.heading = "Wrecker";
    stage.text = "Destroy 10 rival cars";
    stage.order = 3;
    stage.currencyType = CurrencyType::Gem;
    stage.quantity = 25;
    stage.pathIcon = "Art/Ui/Currency/Gems";
    TrophyEntity& trophy = Trophy("Kill_Kill_Total_1");
    stage.FillBaseData(trophy);
    EXPECT_EQ(trophy.heading().value, "Wrecker");
    EXPECT_EQ(trophy.text().value, "Destroy 10 rival cars");
    EXPECT_EQ(trophy.order().value, 3);
    EXPECT_EQ(trophy.currencyReward().quantity, 25);
    EXPECT_EQ(trophy.rewardIcon().icon, "Art/Ui/Currency/Gems");
}

TEST_F(TrophyDataTest, CountersStartAtZeroAndAreSavedAsTheyGrow) {
    HealingTrophyStorage healing(prefs_);
    EXPECT_EQ(healing.GetHealedHp("Healing_a"), 0.0f);
    healing.IncreaseHealedHp("Healing_a", 12.5f);
    EXPECT_FLOAT_EQ(prefs_.GetFloat("trophy_Healing_a_healed_hp", 0), 12.5f);
    EXPECT_FLOAT_EQ(HealingTrophyStorage(prefs_).GetHealedHp("Healing_a"), 12.5f);

    RaceWinStreakTrophyStorage streak(prefs_);
    streak.IncreaseStreak("Streak_a");
    EXPECT_EQ(prefs_.GetInt("trophy_Streak_a_streak", 0), 1);
    streak.ResetStreak("Streak_a");
    EXPECT_FALSE(prefs_.HasKey("trophy_Streak_a_streak"));
    EXPECT_EQ(streak.GetStreak("Streak_a"), 0);

    BossWinTrophyStorage bosses(prefs_);
    EXPECT_FALSE(bosses.IsBossDefeated(3));
    bosses.SetBossDefeated(3);
    EXPECT_TRUE(prefs_.GetBool("trophy_BossWin_3", false));
    EXPECT_TRUE(BossWinTrophyStorage(prefs_).IsBossDefeated(3));
}

TEST_F(TrophyDataTest, KillsCountInTheModesAndOnTheTermsOfTheTrophy) {
    TrophyEntity& any = Trophy("any");
    TrophyEntity& rocket = Trophy("rocket");
    rocket.AddCard(CardType::Rocket);
    TrophyEntity& leader = Trophy("leader");
    leader.AddPlace(1);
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

TEST_F(TrophyDataTest, WinsCountOncePerSharedWayOfWinningInPlainAndOnlineRaces) {
    TrophyEntity& both = Trophy("both");
    both.AddRaceWin(static_cast<RaceWinModeFlags>(3));
    TrophyEntity& ghost = Trophy("ghost");
    ghost.AddRaceWin(RaceWinModeFlags::FinishPassed);
    ghost.AddCarType(CarType::Ghost);
    const auto all = static_cast<RaceWinModeFlags>(3);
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

/*
 * Draws shells with seeded random sources from the shipped tables, or from small tables made in
 * place, and checks the results. The first tests cover fresh generation by league; the later ones
 * cover the reroll, which takes a history of shells and steers away from their cars and card
 * pairs. Unlocks and card counts are written through storages over the fixture's prefs_, and the
 * generators see them through collection_.
 */
#include "game/data/shells/shell_generation_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/base/random.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/shells/shell_generation_replace_data.h"
#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "game/storage/player_collection.h"
#include "tests/game/support/shipped_content.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

class ShellGenerationDataTest : public testsupport::ShippedContentTest {
protected:
    ShellGenerationDataTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterShellsDataTypes(engine::Types());
    }

    // Built over prefs_, which belongs to the base class and so exists first; what a test unlocks
    // through prefs_ is then seen here.
    PlayerCollection collection_{prefs_};
};

// Over many seeds and leagues every shell keeps the generator's rules.
TEST_F(ShellGenerationDataTest, EveryShellKeepsTheRules) {
    const ShellGenerationData* generation = Data::ShellsGeneration();
    const CarsData* cars = Data::Cars();
    const CardsData* cards = Data::Cards();
    ASSERT_NE(generation, nullptr);
    // One more card and one more car unlocked than a new player has, so that unlocking is seen to count.
    CardsProgress::GetPrefsStorage(CardType::Drone, prefs_).UnlockCard();
    CarsProgress::GetPrefsStorage(CarType::SuperA, prefs_).UnlockCar();
    std::set<std::string> ids;
    std::set<CarType> carsSeen;
    std::set<CardType> cardsSeen;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        engine::Random random(seed);
        // The remainder walks leagues 0 to 13: seed 13 draws in league 13, seed 14 in league 0,
        // and 400 seeds give each league at least 28 shells.
        const int league = static_cast<int>(seed % 14);
        const Shell shell = generation->GenerateShell(league, collection_, random);
        EXPECT_EQ(shell.id.size(), 36u);
        EXPECT_TRUE(ids.insert(shell.id).second);
        EXPECT_TRUE(CarsProgress::GetPrefsStorage(shell.carType, prefs_).IsUnlocked()) << seed;
        EXPECT_GT(generation->rarityWeights.at(shell.rarityType), 0);
        const LeagueShellGenerationInfo* levels = generation->GetGenerationInfo(league);
        ASSERT_NE(levels, nullptr);
        EXPECT_TRUE(levels->levelsWeights.contains(shell.level)) << seed;
        ASSERT_EQ(shell.abilities.size(), 2u);
        EXPECT_NE(shell.abilities[0], shell.abilities[1]);
        for (CardType card : shell.abilities) {
            EXPECT_TRUE(CardsProgress::GetPrefsStorage(card, prefs_).IsUnlocked()) << seed;
            // Two rarities meet here: the shell's picks the row of weights, and the card's own
            // must be a key in that row.
            EXPECT_TRUE(generation->cardRarityWeights.at(shell.rarityType).contains(cards->GetCardRarityByType(card)));
            cardsSeen.insert(card);
        }
        carsSeen.insert(shell.carType);
    }
    EXPECT_TRUE(carsSeen.contains(CarType::SuperA));
    // Each car seen was unlocked, so a count of the default cars plus SuperA means that every
    // unlocked car was drawn at least once.
    EXPECT_EQ(carsSeen.size(), cars->unlockedByDefaultCars.size() + 1);
    EXPECT_TRUE(cardsSeen.contains(CardType::Drone));
}

TEST_F(ShellGenerationDataTest, LeaguesPastTheTablesUseTheLast) {
    const ShellGenerationData* generation = Data::ShellsGeneration();
    ASSERT_NE(generation, nullptr);
    // Pointers are compared, so both leagues must get the very same entry. Leagues count from 1: 0
    // is raised to 1, and 99 is lowered to the last.
    EXPECT_EQ(generation->GetGenerationInfo(0), generation->GetGenerationInfo(1));
    EXPECT_EQ(generation->GetGenerationInfo(99), generation->GetGenerationInfo(generation->generationLeagueInfosCount));
    engine::Random random(7);
    EXPECT_EQ(generation->GenerateShellWithRarity(RarityType::Epic, 3, collection_, random).rarityType,
              RarityType::Epic);
}

TEST_F(ShellGenerationDataTest, FewerThanTwoCardsToDrawFrom) {
    ShellGenerationData generation;
    generation.cardWeights = {{CardType::Turbo, 5}, {CardType::Drone, 5}};  // the drone is locked
    generation.cardRarityWeights[RarityType::Common] = {{RarityType::Common, 1}, {RarityType::Epic, 1}};
    engine::Random random(3);
    // With the drone out only Turbo is left, one short of the two different cards a shell needs,
    // and the draw throws instead of returning one card or a doubled one.
    EXPECT_THROW(generation.GenerateCards(RarityType::Common, collection_, random), std::out_of_range);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

using Replace = ShellGenerationReplaceData;

TEST_F(ShellGenerationDataTest, RerolledLevelFollowsTheRarityChange) {
    const Replace* replace = Data::ShellsReplaceGeneration();
    ASSERT_NE(replace, nullptr);
    engine::Random random(5);
    // The level moves against the rarity, by the places between the two in orderRarities. Rare to
    // Epic is one place up, so 5 becomes 4; Rare to Common is two places down, so 5 becomes 7.
    // Common to Legendary would push level 1 lower still, and it stops at 1. With the rarity
    // unchanged, the level stays or rises by one.
    EXPECT_EQ(replace->GenerateCarLevel(RarityType::Rare, 5, RarityType::Epic, random), 4);
    EXPECT_EQ(replace->GenerateCarLevel(RarityType::Rare, 5, RarityType::Common, random), 7);
    EXPECT_EQ(replace->GenerateCarLevel(RarityType::Common, 1, RarityType::Legendary, random), 1);
    const int same = replace->GenerateCarLevel(RarityType::Epic, 3, RarityType::Epic, random);
    EXPECT_TRUE(same == 3 || same == 4);

    Replace partial;
    // Epic is left out, so its place counts as -1 while Rare is at 1. The error is reported, yet a
    // level still comes back, two higher than before.
    partial.orderRarities = {RarityType::Common, RarityType::Rare};
    testsupport::ExpectedError wrong("Wrong car rarity Epic");
    EXPECT_EQ(partial.GenerateCarLevel(RarityType::Rare, 3, RarityType::Epic, random), 5);  // 3 + 1 - (-1)
}

TEST_F(ShellGenerationDataTest, RerollAvoidsTheLatestCarsAndPairs) {
    const Replace* replace = Data::ShellsReplaceGeneration();
    const CardsData* cards = Data::Cards();
    ASSERT_NE(replace, nullptr);
    for (CardType card : {CardType::Drone, CardType::Flash, CardType::Emp})
        CardsProgress::GetPrefsStorage(card, prefs_).SetQuantity(1);
    // Every class has a collected card outside the latest pair, so a pair sharing none with it is always there.
    const std::vector<Shell> history = {
        Shell{"a", CarType::Taxi, RarityType::Common, 2, {CardType::Shield, CardType::Mine}},
        Shell{"b", CarType::HotRod, RarityType::Common, 2, {CardType::Turbo, CardType::Rocket}},
    };
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        const Shell shell = replace->GenerateShell(history, collection_, random);
        EXPECT_NE(shell.carType, CarType::Beetle);
        EXPECT_NE(shell.carType, CarType::Taxi);
        EXPECT_NE(shell.carType, CarType::HotRod);
        ASSERT_EQ(shell.abilities.size(), 2u);
        const Replace::AbilitiesCombination pair(shell.abilities);
        // The older shell forbids just its exact pair, while the latest, last in the list, forbids
        // both its cards: Shield with a card other than Mine passes, any pair with Turbo or Rocket
        // does not.
        EXPECT_FALSE(pair.Equals(Replace::AbilitiesCombination(history[0].abilities)));
        EXPECT_FALSE(pair.HasMatchAbilitiesInShell(Replace::AbilitiesCombination(history[1].abilities))) << seed;
        const CarClassType carClass = Data::Cars()->GetCarData(shell.carType)->classType;
        EXPECT_TRUE(pair.HasCardOfCarClass(*cards, carClass)) << seed;
        EXPECT_EQ(shell.id.size(), 36u);
    }
}

TEST_F(ShellGenerationDataTest, OneShellHistoryExcludesOnlyItsCar) {
    const Replace* replace = Data::ShellsReplaceGeneration();
    ASSERT_NE(replace, nullptr);
    const std::vector<Shell> history = {
        Shell{"", CarType::Taxi, RarityType::Common, 1, {CardType::Turbo, CardType::Rocket}}};
    std::set<CarType> offered;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        engine::Random random(seed);
        offered.insert(replace->GenerateCarType(history, collection_, random));
    }
    // The sets must be equal, so the 200 draws have to offer each remaining car at least once.
    // Beetle is taken out although the history does not hold it, because the reroll does not offer
    // it.
    std::set<CarType> expected(Data::Cars()->unlockedByDefaultCars.begin(), Data::Cars()->unlockedByDefaultCars.end());
    expected.erase(CarType::Beetle);
    expected.erase(CarType::Taxi);
    EXPECT_EQ(offered, expected);

    std::vector<Replace::AbilitiesCombination> pairs;
    Replace::FillAbilityCombinations({CardType::Turbo, CardType::Rocket, CardType::Mine}, pairs);
    ASSERT_EQ(pairs.size(), 3u);
    // Index 1 is the first card with the third, Turbo with Mine. It equals Mine with Turbo, since
    // the order within a pair does not count.
    EXPECT_TRUE(pairs[1].Equals(Replace::AbilitiesCombination(CardType::Mine, CardType::Turbo)));
    // Emptied by hand, so that the check below cannot see the three earlier pairs.
    pairs.clear();
    Replace::FillAbilityCombinations({CardType::Turbo}, pairs);
    EXPECT_TRUE(pairs.empty());
}

}  // namespace
}  // namespace game

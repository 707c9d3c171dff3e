/*
 * Checks how bot shells are put together, from drawing cards out of weighted categories to the
 * finished shell with its car, rarity, level and health. The first tests build small tables by
 * hand, so that the expected cards can be worked out. The factory tests use the shipped content
 * and compare health with the car data instead of fixed numbers. The last ones load faulty content
 * and read the problems it reports, then try draws with zero weights. Random draws take an
 * explicit seed, and rules that must hold for every draw are tried over many seeds.
 */
#include "game/data/bot/bot_shell_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/base/random.h"
#include "engine/resources/register_types.h"
#include "engine/types/type_registry.h"
#include "game/data/bot/bot_data_types.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

using Setup = BotShellGeneratorAbilities::CategorySetup;

// Both level bounds default to 1, so a category that leaves them out gives its cards at level 1.
Setup Category(std::string name, bool required, int weight, int levelLo = 1, int levelHi = 1) {
    Setup setup;
    setup.category = std::move(name);
    setup.isRequired = required;
    setup.weight = weight;
    setup.abilityLevelLo = levelLo;
    setup.abilityLevelHi = levelHi;
    return setup;
}

// Keeps the order in which the cards were drawn and drops their levels.
std::vector<CardType> Cards(const AbilitiesWithLevel& cards) {
    std::vector<CardType> result;
    for (const auto& [card, level] : cards) result.push_back(card);
    return result;
}

bool Holds(const AbilitiesWithLevel& cards, CardType card) {
    return std::ranges::any_of(cards, [card](const auto& entry) { return entry.first == card; });
}

// Required categories first, then weighted picks; the card filter binds only the required ones.
TEST(BotShellGeneratorAbilitiesTest, RequiredCategoriesComeFirstAndAloneHonourTheFilter) {
    BotShellGeneratorAbilities abilities;
    abilities.categories = {{"attack", {CardType::Rocket, CardType::Mine}}, {"defense", {CardType::Shield}}};
    // Asking for 3 uses up every card. The required pick takes Mine, since Rocket is filtered out;
    // "defense" gives Shield; then only Rocket is left, in a category of weight 0, and it must
    // still be drawn.
    abilities.setup = {Category("attack", true, 0, 3, 5), Category("defense", false, 10)};
    const CardFilter noRocket = [](CardType card) { return card != CardType::Rocket; };
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        engine::Random random(seed);
        const AbilitiesWithLevel cards = abilities.Yield(3, noRocket, random);
        ASSERT_EQ(cards.size(), 3u);
        EXPECT_EQ(cards[0].first, CardType::Mine) << "the filter keeps Rocket out of the required pick";
        // Both ends of the level range, 3 and 5, are allowed.
        EXPECT_GE(cards[0].second, 3);
        EXPECT_LE(cards[0].second, 5);
        // The weighted picks take what is left, Rocket included, whatever the filter says.
        EXPECT_TRUE(Holds(cards, CardType::Rocket));
        EXPECT_TRUE(Holds(cards, CardType::Shield));
    }
}

TEST(BotShellGeneratorAbilitiesTest, RequiredCategoriesMayGiveMoreCardsThanAskedAndSkipSpentOnes) {
    BotShellGeneratorAbilities abilities;
    abilities.categories = {{"a", {CardType::Rocket}}, {"b", {CardType::Rocket}}, {"c", {CardType::Turbo}}};
    abilities.setup = {Category("a", true, 1), Category("b", true, 1), Category("c", true, 1)};
    engine::Random random(7);
    // "b" shares its only card with "a" and adds nothing; "c" still gives one, beyond the count of 1.
    const AbilitiesWithLevel cards = abilities.Yield(1, {}, random);
    // The cards follow the order of the setup, so Rocket from "a" stands before Turbo from "c".
    EXPECT_EQ(Cards(cards), (std::vector{CardType::Rocket, CardType::Turbo}));
}

TEST(BotShellGeneratorAbilitiesTest, SharedCardsLeaveACategoryOnceTakenAndRunningOutFails) {
    BotShellGeneratorAbilities abilities;
    // Mine is in both categories. If drawing it from one left it in the other, it could come up
    // twice and one of the three cards would be missing from the set.
    abilities.categories = {{"a", {CardType::Rocket, CardType::Mine}}, {"b", {CardType::Mine, CardType::Shield}}};
    abilities.setup = {Category("a", false, 1), Category("b", false, 1)};
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        engine::Random random(seed);
        const std::vector<CardType> cards = Cards(abilities.Yield(3, {}, random));
        // Compared as a set because the order of the draws changes with the seed.
        EXPECT_EQ(std::set<CardType>(cards.begin(), cards.end()),
                  (std::set{CardType::Rocket, CardType::Mine, CardType::Shield}));
    }
    engine::Random random(1);
    try {
        abilities.Yield(4, {}, random);
        // Without this the test would pass when nothing is thrown, because the message is checked
        // only in the handler.
        FAIL() << "three distinct cards cannot make four";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(),
                     "Can't generate abilities. Check abilitiesCount to be not greater than various abilities count");
    }
}

TEST(BotShellGeneratorAbilitiesTest, EditorChecks) {
    BotShellGeneratorAbilities abilities;
    abilities.categories = {{"a", {CardType::Rocket, CardType::Mine}}, {"b", {CardType::Mine}}};
    abilities.setup = {Category("a", false, 1), Category("b", false, 1)};
    EXPECT_TRUE(abilities.ValidateCategories());
    EXPECT_TRUE(abilities.ValidateSetup());
    // The limit is the number of different cards: the categories list three names, but only Rocket
    // and Mine are distinct.
    EXPECT_TRUE(abilities.ValidateAbilitiesCount(2));
    EXPECT_FALSE(abilities.ValidateAbilitiesCount(3)) << "Mine counts once";
    abilities.setup.push_back(Category("missing", false, 1));
    EXPECT_FALSE(abilities.ValidateSetup());
    abilities.SetCategoriesSetupPools();
    // Each setup entry receives the names of the existing categories as its pool; "missing" is not
    // among them, although the setup uses it.
    EXPECT_EQ(abilities.setup[0].CategoriesPool, (std::vector<std::string>{"a", "b"}));
    // A category without cards is enough to fail the check, even though the other two are still
    // valid.
    abilities.categories["empty"] = {};
    EXPECT_FALSE(abilities.ValidateCategories());
}

TEST(BotShellTest, SlotKeepsTheCardsInOrderWithTheirLevels) {
    BotShell shell;
    shell.carType = CarType::Taxi;
    shell.rarityType = RarityType::Rare;
    shell.level = 4;
    shell.abilitiesWithLevel = {{CardType::Rocket, 3}, {CardType::Shield, 2}};
    const Slot slot = shell.CreateSlot();
    // The shell inside the slot has neither an id nor abilities; the cards go to the slot itself,
    // once as a plain list and once with their levels.
    EXPECT_EQ(slot.shell,
              (Shell{.id = {}, .carType = CarType::Taxi, .rarityType = RarityType::Rare, .level = 4, .abilities = {}}));
    EXPECT_EQ(slot.abilities, (std::vector{CardType::Rocket, CardType::Shield}));
    // Has to be an ASSERT, because the next check dereferences the optional.
    ASSERT_TRUE(slot.abilitiesLevel.has_value());
    EXPECT_EQ(*slot.abilitiesLevel,
              (std::vector<std::pair<CardType, int>>{{CardType::Rocket, 3}, {CardType::Shield, 2}}));
}

class BotShellFactoriesTest : public testsupport::ShippedContentTest {
protected:
    // The types must be known before a test loads the garage, card and bot content that uses them.
    BotShellFactoriesTest() {
        RegisterGarageDataTypes(engine::Types());
        RegisterCardsDataTypes(engine::Types());
        RegisterBotDataTypes(engine::Types());
    }

    // Reads the expected health from the same car data that the game uses, so retuning the shipped
    // numbers doesn't break these tests. The car must have an entry there, as the result is
    // dereferenced unchecked.
    static float ModelHealth(CarType car, RarityType rarity, int level) {
        return Data::Cars()->GetCarData(car)->Health.GetHealth(rarity, level);
    }
};

// A shell is never of a lower rarity than its rarest card, and its health is the model's at that rarity.
TEST_F(BotShellFactoriesTest, GeneratedShellTakesTheRarityOfItsRarestCard) {
    BotShellGeneratorData data;
    data.levels = {{3, 1}};
    data.carTypes = {{CarType::Taxi, 1}, {CarType::Bee, 1}};
    // Common is the only rarity that can be drawn, so an Epic result can come only from the
    // Harpoon card.
    data.rarityTypes = {{RarityType::Common, 1}};
    data.abilities.categories = {{"epic", {CardType::Harpoon}}};
    data.abilities.setup = {Category("epic", true, 1, 2, 2)};
    data.abilities.abilitiesCount = 1;
    engine::Random random(3);
    // The filter leaves Bee as the only car, which makes the outcome certain although Taxi has the
    // same weight.
    BotShellGeneratorFactory factory(
        data, [](CarType car) { return car == CarType::Bee; }, {}, random);
    const BotShell shell = factory.Create();
    EXPECT_EQ(shell.carType, CarType::Bee);
    EXPECT_EQ(shell.level, 3);
    EXPECT_EQ(shell.rarityType, RarityType::Epic);
    EXPECT_FLOAT_EQ(shell.health, ModelHealth(CarType::Bee, RarityType::Epic, 3));
    EXPECT_EQ(shell.abilitiesWithLevel, (AbilitiesWithLevel{{CardType::Harpoon, 2}}));
    EXPECT_EQ(shell.viewScale, engine::Vec3(1));

    // Building the factory with a filter that refuses every car is accepted; the exception comes
    // from Create.
    BotShellGeneratorFactory none(
        data, [](CarType) { return false; }, {}, random);
    EXPECT_THROW(none.Create(), std::out_of_range) << "no car passes the filter";
}

TEST_F(BotShellFactoriesTest, FixedAndBossShells) {
    const auto* police = Data::Load<BotShellData>("Data/Bot/Shells/Police/Police_2");
    ASSERT_NE(police, nullptr);
    const BotShell cop = BotShellDefaultFactory(*police).Create();
    EXPECT_EQ(cop.carType, CarType::Police);
    EXPECT_FLOAT_EQ(cop.health, ModelHealth(CarType::Police, police->shellRarityType, police->level));
    // A fixed shell takes its cards and levels from the data unchanged, with no random source
    // involved.
    EXPECT_EQ(cop.abilitiesWithLevel, police->abilitiesWithLevel);

    const auto* bossData = Data::Load<BossShellData>("Data/Bot/Shells/Boss/Boss_3");
    ASSERT_NE(bossData, nullptr);
    const BotShell boss = BossShellFactory(*bossData, 1).Create();
    EXPECT_FLOAT_EQ(boss.health, static_cast<float>(bossData->health)) << "the boss's own health, not the model's";
    // A boss is shown at one and a half times the size, where a generated shell keeps a scale of
    // 1.
    EXPECT_EQ(boss.viewScale, engine::Vec3(1.5f));
    EXPECT_FLOAT_EQ(boss.damageResistance, 1);
    EXPECT_FLOAT_EQ(boss.cooldownBoost, bossData->cooldownBoost);
}

// The map's generators over many seeds: shells keep their chapter's tables, and the bots grow stronger by chapter.
TEST_F(BotShellFactoriesTest, MapGeneratorsGrowHarderByChapter) {
    const CardsData* cards = Data::Cards();
    float previousMeanLevel = 0;  // of each chapter's level table, by weight
    // Starting from 0 also requires the first boss to have some health.
    int previousBossHealth = 0;
    for (int chapter = 1; chapter <= 14; ++chapter) {
        const std::string path = "Data/Bot/Shells/Generator/Map/Chapter" + std::to_string(chapter);
        const auto* data = Data::Load<BotShellGeneratorData>(path);
        ASSERT_NE(data, nullptr) << path;
        float weightedLevels = 0;
        float weights = 0;
        for (const auto& level : data->levels) {
            // Sums for the weighted mean: level 1 with weight 3 and level 2 with weight 1 would
            // give (3 + 2) / 4 = 1.25.
            weightedLevels += static_cast<float>(level.value * level.weight);
            weights += static_cast<float>(level.weight);
        }
        // Neighbouring chapters may have equal means, while boss health below must rise each time.
        // A table whose weights are all 0 gives 0 / 0, and the comparison with NaN fails too.
        EXPECT_GE(weightedLevels / weights, previousMeanLevel) << path;
        previousMeanLevel = weightedLevels / weights;
        constexpr int kShells = 60;
        for (std::uint64_t seed = 1; seed <= kShells; ++seed) {
            // Every pair of seed and chapter gets its own number, since the chapters stay below
            // 31: seed 1 gives 32 to 45, seed 2 gives 63 to 76.
            engine::Random random(seed * 31 + static_cast<std::uint64_t>(chapter));
            const BotShell shell = BotShellGeneratorFactory(*data, {}, {}, random).Create();
            EXPECT_TRUE(
                std::ranges::any_of(data->levels, [&](const auto& level) { return level.value == shell.level; }));
            const std::vector<CardType> held = Cards(shell.abilitiesWithLevel);
            // At least, not exactly: required categories may give more cards than the count asks
            // for.
            EXPECT_GE(static_cast<int>(held.size()), data->abilities.abilitiesCount) << path;
            // A set drops repeats, so equal sizes mean that no card is held twice.
            EXPECT_EQ(std::set<CardType>(held.begin(), held.end()).size(), held.size()) << path;
            // Relies on the rarities being declared in ascending order.
            for (CardType card : held) EXPECT_GE(shell.rarityType, cards->GetCardData(card)->cardRarityType) << path;
            EXPECT_FLOAT_EQ(shell.health, ModelHealth(shell.carType, shell.rarityType, shell.level));
        }

        const auto* boss = Data::Load<BossShellData>("Data/Bot/Shells/Boss/Boss_" + std::to_string(chapter));
        ASSERT_NE(boss, nullptr) << chapter;
        EXPECT_GT(boss->health, previousBossHealth);
        previousBossHealth = boss->health;
    }
    for (int step = 1; step <= 4; ++step) {
        EXPECT_NE(Data::Load<BotShellData>("Data/Bot/Shells/Police/Police_" + std::to_string(step)), nullptr) << step;
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Bot content that the bots would take on trust is named by file and field when it is read.
TEST(BotContentRules, ABotCardOutsideTheCardsAndAGeneratorThatCannotYieldAreNamed) {
    engine::RegisterResourceTypes(engine::Types());
    RegisterBotDataTypes(engine::Types());
    testsupport::ContentFolder folder;
    // The second behaviour is the faulty one, so the report has to carry the right index, 1, and
    // leave index 0 alone.
    folder.Write("Preset.json",
                 R"({"$type": "BotPreset", "behaviours": [{"abilityType": "Turbo"}, {"abilityType": "None"}]})");
    // Mixes faults with sound fields: the only level weighs 0, the rarities are left out,
    // "Defence" has no category, and "Attack" holds 2 cards where 3 are wanted. The car table is
    // valid and must not be reported.
    folder.Write("Generator_w10.json", R"({"$type": "BotShellGeneratorData",
        "levels": [{"value": 1, "weight": 0}],
        "carTypes": [{"value": "Hummer", "weight": 2}],
        "abilities": {"categories": {"Attack": ["Rocket", "Mine"]},
                      "setup": [{"category": "Attack", "weight": 1}, {"category": "Defence", "weight": 1}],
                      "abilitiesCount": 3}})");
    const auto resources = folder.Open();
    // The returned objects are not needed; loading is what fills the folder's list of problems.
    resources->Load<BotPreset>("Preset");
    resources->Load<BotShellGeneratorData>("Generator_w10");
    // Looks for part of a message in any of the problems, so their order and number don't matter.
    const auto has = [&](const std::string& text) {
        return std::ranges::any_of(folder.problems,
                                   [&](const std::string& problem) { return problem.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("Preset.json: behaviours[1].abilityType: names no card that a bot can play (0)"))
        << ::testing::PrintToString(folder.problems);
    EXPECT_FALSE(has("behaviours[0]")) << "Turbo is a card";
    EXPECT_TRUE(has("Generator_w10.json: levels: no level has a weight above 0"));
    EXPECT_FALSE(has("carTypes"));
    EXPECT_TRUE(has("Generator_w10.json: rarityTypes: no rarity has a weight above 0"));
    EXPECT_TRUE(has("abilities.setup[1].category: \"Defence\" is not one of the categories"));
    EXPECT_TRUE(
        has("abilities.abilitiesCount: the categories of the setup hold fewer different cards than a bot gets (3)"));
}

// A draw that falls into no entry (exactly 0, or every weight 0) still yields an entry that the factory can use.
TEST(BotShellGeneratorWeights, ADrawOutsideEveryEntryTakesAnEntryThatCanBeDrawn) {
    engine::Random random(1);
    const std::vector<WeightedValue<int>> zeros{{1, 0}, {2, 0}};
    // The result is an index, not a value: with every weight at 0 the last entry is taken, index
    // 1, which holds the value 2.
    EXPECT_EQ(ValidChoiceIndex(WeightListWeightProvider<WeightedValue<int>>(zeros), random), 1);
    const std::vector<WeightedValue<int>> one{{1, 0}, {2, 5}, {3, 0}};
    for (int i = 0; i < 50; ++i) {
        // Only the middle entry has a weight, so no draw may end on either neighbour, whether it
        // falls on the lower edge or past the end.
        EXPECT_EQ(ValidChoiceIndex(WeightListWeightProvider<WeightedValue<int>>(one), random), 1);
    }
}

}  // namespace
}  // namespace game

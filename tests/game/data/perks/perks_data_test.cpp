/*
 * Checks how perks are read from JSON into their classes, from which rarity and level a perk is
 * on, and which values the content check refuses. Most tests write a small Perks.json into a
 * temporary folder, open a Resources on it and load it as a PerkList, a type that exists only for
 * these tests. The tests of refused values collect the reported problems through a sink, and the
 * last test reads the shipped content instead.
 */
#include "game/data/perks/perks_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/perks/perks.h"
#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// Gives the loader a root object to hold perks of mixed classes; each element's own "$type"
// decides which class is built behind the IPerk pointer.
struct PerkList {
    std::vector<std::shared_ptr<IPerk>> perks;
    static void Describe(engine::TypeBuilder<PerkList>& type) {
        // The name must match the "$type" at the top of each JSON text below.
        type.Name("Tests.PerkList").Constructor<>().Field("perks", &PerkList::perks);
    }
};

class PerksDataTest : public testing::Test {
protected:
    PerksDataTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterPerksDataTypes(engine::Types());
        engine::Types().Add<PerkList>();
    }
    // The shipped-stars test installs a Resources of its own, and clearing the pointer here keeps
    // it from reaching later tests.
    ~PerksDataTest() override { engine::Resources::SetCurrent(nullptr); }

    // The file has to be complete before Resources opens the folder: the temporary stream closes
    // at the end of its statement, which flushes the text. A second call in one test would destroy
    // the Resources that the first result came from.
    const PerkList* Read(const std::string& text) {
        std::ofstream(folder_.path() / "Perks.json") << text;
        resources_.emplace(folder_.path());
        return resources_->Load<PerkList>("Perks");
    }

    testsupport::TemporaryFolder folder_;
    // Optional because it can be built only after the test has written its file. Declared after
    // folder_, so it is gone before the folder is.
    std::optional<engine::Resources> resources_;
};

TEST_F(PerksDataTest, PerkIsOnFromItsRarityAndLevel) {
    const PerkList* list = Read(R"({"$type": "Tests.PerkList", "perks": [
        {"$type": "Perk", "type": "FlamethrowerImmune", "unlockRarity": "Rare", "unlockLevel": 4}]})");
    ASSERT_NE(list, nullptr);
    const IPerk& perk = *list->perks.at(0);
    struct Case {
        RarityType rarity;
        int level;
        bool unlocked;
    };
    // The perk asks for Rare and level 4. Rare at 3 is a level short, Epic at 4 passes because a
    // higher rarity also counts, and Uncommon at 20 shows that extra levels do not make up for a
    // lower rarity.
    const Case cases[] = {
        {RarityType::Epic, 4, true},  {RarityType::Rare, 4, true},      {RarityType::Legendary, 9, true},
        {RarityType::Rare, 3, false}, {RarityType::Uncommon, 4, false}, {RarityType::Uncommon, 20, false},
    };
    for (const Case& c : cases) EXPECT_EQ(perk.IsUnlocked(c.rarity, c.level), c.unlocked) << c.level;
}

// Perk types without values of their own are plain perks; the others carry their class's values.
TEST_F(PerksDataTest, ContentNamesEachPerksClass) {
    const PerkList* list = Read(R"({"$type": "Tests.PerkList", "perks": [
        {"$type": "Perk", "type": "ShockAllEnemies", "description": "Shock hits every rival"},
        {"$type": "DamageMultiplyPerk", "type": "DamageMultiply", "affectedCards": ["Rocket"],
         "abilities": [{"type": "Rocket", "multiplier": 1.25}]},
        {"$type": "LevelIncreasePerk", "type": "LevelIncrease", "cardGroups": ["FirstBuiltIn", "Other"],
         "increaseValue": 2},
        {"$type": "NegativeEffectsPerk", "type": "NegativeEffects",
         "negativeEffectsDictionary": {"Emp": ["Shock", "Aim"]}},
        {"$type": "SpikesAndMineUpgradePerk", "type": "SpikesAndMineUpgrade",
         "spikesIncreaseCurve": [[0, 0], [0.2, 1], [1, 0]], "spikesIncreaseAcceleration": 1.5}]})");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->perks.size(), 5u);
    EXPECT_EQ(list->perks[0]->type(), PerkType::ShockAllEnemies);
    EXPECT_EQ(list->perks[0]->description(), "Shock hits every rival");

    // The cast gives null if the loader built a plain perk, so it proves that "$type" chose the
    // class.
    const auto* damage = dynamic_cast<const DamageMultiplyPerk*>(list->perks[1].get());
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->affectedCards(), std::vector<CardType>{CardType::Rocket});
    ASSERT_EQ(damage->abilities.size(), 1u);
    EXPECT_FLOAT_EQ(damage->abilities[0].multiplier, 1.25f);

    const auto* level = dynamic_cast<const LevelIncreasePerk*>(list->perks[2].get());
    ASSERT_NE(level, nullptr);
    // The two group names are joined into one set of flags: 5 is 4 + 1, one bit for each name.
    EXPECT_EQ(static_cast<int>(level->cardGroups), 5);

    const auto* immune = dynamic_cast<const NegativeEffectsPerk*>(list->perks[3].get());
    ASSERT_NE(immune, nullptr);
    // Flags again, this time as a dictionary value: Shock and Aim together make 8 + 4 = 12.
    EXPECT_EQ(static_cast<int>(immune->negativeEffectsDictionary.at(CardType::Emp)), 12);

    const auto* spikes = dynamic_cast<const SpikesAndMineUpgradePerk*>(list->perks[4].get());
    ASSERT_NE(spikes, nullptr);
    // Each pair in the JSON becomes one key, its position first and its value second.
    EXPECT_EQ(spikes->spikesIncreaseCurve.keys().size(), 3u);
    // Asked exactly at the middle key, so the expected 1 does not depend on how the curve runs
    // between keys.
    EXPECT_FLOAT_EQ(spikes->spikesIncreaseCurve.Evaluate(0.2f), 1.0f);
}

// A temporary shield set off by a shield would make shields without end, since its own shield is one: the data is
// refused, and a shield set off by another card is not.
TEST_F(PerksDataTest, ATemporaryShieldIsNotSetOffByAShield) {
    // Read() is not used here because it loads at once, and the sink must be set between opening
    // the folder and loading.
    std::ofstream(folder_.path() / "Perks.json") << R"({"$type": "Tests.PerkList", "perks": [
        {"$type": "TemporaryShieldPerk", "type": "TemporaryShield", "abilityForActivation": "Shield"},
        {"$type": "TemporaryShieldPerk", "type": "TemporaryShield", "abilityForActivation": "Turbo"}]})";
    resources_.emplace(folder_.path());
    std::vector<std::string> problems;
    // The sink refers to a local vector, so nothing more may be loaded through resources_ once the
    // test body has ended.
    resources_->SetProblemSink([&](const engine::ContentProblem& problem) { problems.push_back(problem.ToString()); });
    resources_->Load<PerkList>("Perks");
    // Two perks are loaded and one problem comes back: Shield is refused, Turbo passes.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("abilityForActivation: a shield cannot be what sets off a temporary shield"),
              std::string::npos)
        << problems[0];
}

// A rocket slowed to no speed would hover where it was launched for the rest of the race.
TEST_F(PerksDataTest, AFlightSpeedPerkMustLeaveTheRocketSomeSpeed) {
    std::ofstream(folder_.path() / "Perks.json") << R"({"$type": "Tests.PerkList", "perks": [
        {"$type": "FlightSpeedIncreasePerk", "type": "FlightSpeedIncrease", "rocket": "Rocket", "speedModifier": 0},
        {"$type": "FlightSpeedIncreasePerk", "type": "FlightSpeedIncrease", "rocket": "Rocket", "speedModifier": 1.2}]})";
    resources_.emplace(folder_.path());
    std::vector<std::string> problems;
    resources_->SetProblemSink([&](const engine::ContentProblem& problem) { problems.push_back(problem.ToString()); });
    resources_->Load<PerkList>("Perks");
    // The bound is strict: 0 is refused, and 1.2 raises no problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("speedModifier: must be above 0"), std::string::npos) << problems[0];
}

TEST_F(PerksDataTest, ShippedStarsCoverEveryRarity) {
    engine::Resources resources(testsupport::SourceFolder() / "content");
    engine::Resources::SetCurrent(&resources);
    const PerksData* data = Data::Perks();
    ASSERT_NE(data, nullptr);
    for (RarityType rarity :
         {RarityType::Common, RarityType::Uncommon, RarityType::Rare, RarityType::Epic, RarityType::Legendary}) {
        EXPECT_NE(data->GetPerkData(rarity), nullptr);
    }
    // Compares pointers, so what is required is a separate record for an inactive perk, whatever
    // its contents.
    EXPECT_NE(data->inactivePerkData, data->GetPerkData(RarityType::Common));
}

}  // namespace
}  // namespace game

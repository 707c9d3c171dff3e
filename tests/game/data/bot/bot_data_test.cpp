#include "game/data/bot/bot_data.h"

#include <gtest/gtest.h>

#include "engine/types/type_registry.h"
#include "game/data/bot/bot_data_types.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/bot/bot_shell_generator.h"
#include "game/data/data.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class BotDataTest : public testsupport::ShippedContentTest {
protected:
    BotDataTest() { RegisterBotDataTypes(engine::Types()); }
};

TEST_F(BotDataTest, PresetsByDifficultyAreHeldWithinTheTable) {
    const BotData* bot = Data::Bot();
    ASSERT_NE(bot, nullptr);
    ASSERT_GE(bot->botPresetPathsByDifficulty.size(), 2u);
    const BotPreset* first = Data::Load<BotPreset>(bot->botPresetPathsByDifficulty.front());
    const BotPreset* last = Data::Load<BotPreset>(bot->botPresetPathsByDifficulty.back());
    EXPECT_EQ(bot->GetPresetByDifficulty(-3), first);
    EXPECT_EQ(bot->GetPresetByDifficulty(99), last);
    ASSERT_NE(bot->botPresetTutorial, nullptr);
    // Every preset knows every card, and each record fills the card's own weights.
    for (const BotPreset* preset : {first, last, bot->botPresetTutorial}) {
        ASSERT_NE(preset, nullptr);
        ASSERT_EQ(preset->behaviours.size(), 34u);
        EXPECT_EQ(preset->behaviours.front().abilityType, CardType::AbsorbingShield);
        EXPECT_GT(preset->behaviours.front().AbsorbingShield.targetingRocketGroupWeight, 0);
    }
    // A harder bot is quicker and less often wrong.
    EXPECT_LT(last->generalData.incorrectActionRatio, first->generalData.incorrectActionRatio);
    EXPECT_LT(last->generalData.solveToUseDelay.y, first->generalData.solveToUseDelay.y);
}

// Each online league has its generators, weighed by their names; the event generators weigh nothing, so that a
// plain online race never draws them.
TEST_F(BotDataTest, LeagueGeneratorsAreWeighedByName) {
    const BotData* bot = Data::Bot();
    ASSERT_NE(bot, nullptr);
    ASSERT_EQ(bot->GetOnlineMaxBotLeague(), 6);
    for (int league = 1; league <= bot->GetOnlineMaxBotLeague(); ++league) {
        const BotShellGeneratorWeighter weighter(bot->GetShellGeneratorDatas(league));
        ASSERT_EQ(weighter.Count(), 5) << league;
        float total = 0;
        for (int i = 0; i < weighter.Count(); ++i) total += weighter.GetWeightAtIdx(i);
        EXPECT_FLOAT_EQ(total, 100) << league;
    }
    // A folder named twice in one range is loaded once.
    const auto twice = BotData::GetDatasByIndexRange<BotShellGeneratorData>(0, 1, BotData::GeneratorSubPath,
                                                                            {"Online/League1", "Online/League1"});
    EXPECT_EQ(twice.size(), 5u);
}

TEST_F(BotDataTest, AGeneratorWithoutAWeightInItsNameIsRefused) {
    const auto* chapter = Data::Load<BotShellGeneratorData>("Data/Bot/Shells/Generator/Map/Chapter1");
    ASSERT_NE(chapter, nullptr);
    EXPECT_THROW(BotShellGeneratorWeighter({chapter}), std::invalid_argument);
}

// The situations that several cards weigh alike are written in a card's record under the same names as its own.
TEST(BotBehaviourTermsTest, ACardReadsTheSharedSituationsBesideItsOwn) {
    RegisterBotDataTypes(engine::Types());
    testsupport::ContentFolder folder;
    folder.Write("Data/Slowdown.json", R"({"$type": "BotBehaviourData.SlowdownData", "onLastPlaceWeight": 2,
        "closestGrenadePlusWeight": 3, "closestGrenadeMaxDistance": 7.5,
        "criticalDistanceAtomicRocketWeight": 4, "criticalDistanceAtomicRocketValue": 12})");
    const auto resources = folder.Open();
    const auto* slowdown = resources->Load<BotBehaviourData::SlowdownData>("Data/Slowdown");
    ASSERT_NE(slowdown, nullptr);
    EXPECT_EQ(slowdown->onLastPlaceWeight, 2);
    EXPECT_EQ(slowdown->closestGrenadePlusWeight, 3);
    EXPECT_FLOAT_EQ(slowdown->closestGrenadeMaxDistance, 7.5f);
    EXPECT_EQ(slowdown->criticalDistanceAtomicRocketWeight, 4);
    EXPECT_FLOAT_EQ(slowdown->criticalDistanceAtomicRocketValue, 12.0f);
    EXPECT_TRUE(folder.problems.empty()) << folder.problems.front();
}

}  // namespace
}  // namespace game

/*
 * Checks shipped trophy content and the stage types that describe it: the index against the stages
 * loaded for it, the rules that CheckRules reports, the cards a stage counts and what a stage
 * writes into a trophy entity. The fixture registers the data types before a test body runs, so
 * loads and rule checks find them in the registry. Shipped data comes through TrophyDataLoader and
 * Data, while the rule, card and fill tests set up a stage of their own and change only the fields
 * they need.
 */
#include "game/data/trophies/trophy_data.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/types/type_info.h"
#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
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

    // The entity is created in the fixture's trophy context and carries nothing but its name, so
    // what a test reads from it afterwards was put there by the code under test.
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
    // The loops below visit only the groups the index holds, so a group left out would go
    // unnoticed without this count.
    EXPECT_EQ(index->listSubGroup.size(), TrophyGroups::All().size());
    for (const auto& [group, lines] : index->listSubGroup) {
        for (const TrophyData::SubGroupTrophy& line : lines) {
            // Stages count from 1 up to and including maxStage: a line with maxStage 3 loads
            // stages 1, 2 and 3.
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
        // The load above found this very stage, so the null here comes from asking for the wrong
        // type. The braces end this expectation before the next one starts, so each covers a
        // single failed load.
        testsupport::ExpectedError otherGroup("not a RocketUseTrophyData");
        EXPECT_EQ(TrophyDataLoader::LoadData<RocketUseTrophyData>("Kill", "Total", 1), nullptr);
    }
    testsupport::ExpectedError missing("Kill_Total_99");
    EXPECT_EQ(TrophyDataLoader::LoadData<KillTrophyData>("Kill", "Total", 99), nullptr);
}

// The content check refuses what the trophy service takes on trust: a stage that pays no currency, an index that
// leaves a group out.
TEST_F(TrophyDataTest, TheCheckRefusesAStagePayingNothingAndAGroupLeftOut) {
    struct Collect final : engine::RuleSink {
        std::vector<std::string> fields;
        void Fail(std::string_view field, std::string_view) override { fields.emplace_back(field); }
    };
    KillTrophyStageData stage;
    // The one stage is reused with a fresh sink each turn, because the sink keeps adding to its
    // list. For Coin, Gem and Gear the list must stay empty, so the stage's other defaults have to
    // pass the rules too; only None may add to it.
    for (const CurrencyType currency :
         {CurrencyType::Coin, CurrencyType::Gem, CurrencyType::Gear, CurrencyType::None}) {
        stage.currencyType = currency;
        Collect sink;
        engine::TypeOf<KillTrophyStageData>().CheckRules(&stage, sink);
        EXPECT_EQ(sink.fields.empty(), currency != CurrencyType::None) << ToString(currency);
    }

    // A copy, so that the erase below leaves the loader's index as it was. It is checked whole
    // first, which ties the later failure to the missing group.
    TrophyData index = *TrophyDataLoader::LoadTrophyData();
    Collect shipped;
    engine::TypeOf<TrophyData>().CheckRules(&index, shipped);
    EXPECT_TRUE(shipped.fields.empty());
    index.listSubGroup.erase(TrophyGroups::Healing);
    Collect leftOut;
    engine::TypeOf<TrophyData>().CheckRules(&index, leftOut);
    EXPECT_EQ(leftOut.fields, std::vector<std::string>{"listSubGroup"});
}

TEST_F(TrophyDataTest, AClassStageCountsEveryCardOfTheClass) {
    const CardsData* cards = Data::Cards();
    ASSERT_NE(cards, nullptr);
    AbilityUseTrophyStageData stage;
    stage.mode = AbilityUseTrophyStageData::Mode::AbilityClass;
    stage.abilityClass = CarClassType::Speed;
    stage.abilitiesPool = {CardType::Rocket};
    const std::vector<CardType> abilities = stage.GetAbilities(*cards);
    // An empty result would let the loop below pass without checking a single card.
    ASSERT_FALSE(abilities.empty());
    for (const CardType card : abilities) EXPECT_EQ(cards->GetCardClass(card), CarClassType::Speed);
    // The pool has held Rocket from the start; switching the mode alone makes it the whole answer.
    stage.mode = AbilityUseTrophyStageData::Mode::SpecificAbilities;
    EXPECT_EQ(stage.GetAbilities(*cards), std::vector{CardType::Rocket});
}

TEST_F(TrophyDataTest, AStageFillsItsTrophy) {
    KillTrophyStageData stage;
    stage.heading = "Wrecker";
    stage.text = "Destroy 10 rival cars";
    // Order and quantity get different numbers, 3 and 25, so mixing up the two fields would show.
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

}  // namespace
}  // namespace game

/*
 * Checks that the shipped main tutorial chain can be looked up in full, that a lookup in empty
 * data throws, and when a step shows its mechanic text. The fixture registers the types and makes
 * its own resources current before a test asks Data for the tutorial; the other two tests work on
 * objects they build themselves.
 */
#include "game/data/tutorial/tutorial_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/resources/resources.h"
#include "engine/storage/settings_store.h"
#include "engine/types/type_registry.h"
#include "game/core/prefs/prefs_service.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "tests/game/support/service_test.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

class TutorialDataTest : public testsupport::ServiceTest {
protected:
    TutorialDataTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterTutorialDataTypes(engine::Types());
        engine::Resources::SetCurrent(&resources_);
    }
    // The destructor's body runs before resources_ is destroyed, so the current pointer is cleared
    // while its target still exists.
    ~TutorialDataTest() override { engine::Resources::SetCurrent(nullptr); }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
};

// Every tutorial of the main chain can be looked up, so a saved chain position always resumes; the steps carry
// their parameters as the kinds the running tutorial casts them to.
TEST_F(TutorialDataTest, ShippedMainChainResolves) {
    const TutorialData* data = Data::Tutorial();
    ASSERT_NE(data, nullptr);
    // With an empty chain the loop would pass without looking anything up.
    ASSERT_FALSE(data->MainTutorialChains().empty());
    for (const TutorialType type : data->MainTutorialChains()) {
        EXPECT_NO_THROW(data->GetTutorialGameState(type));
        EXPECT_FALSE(data->GetStepsInfo(type).empty());
        EXPECT_FALSE(data->GetTutorialId(type).empty());
    }
    const auto& steps = data->GetStepsInfo(TutorialType::RaceFirst);
    const auto useCard = std::find_if(steps.begin(), steps.end(), [](const TutorialData::StepInfo& step) {
        return step.type == TutorialStepType::UseCard;
    });
    ASSERT_NE(useCard, steps.end());
    // The cast gives null when the parameter is of another kind, which the next assertion catches
    // before cardType is read. The step keeps ownership of the parameter.
    const auto* card = dynamic_cast<const TutorialUseCardStepParameter*>(useCard->parameter.get());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->cardType, CardType::Rocket);
    EXPECT_GT(data->UpgradeCarOnWinCount(), 0);
}

TEST_F(TutorialDataTest, MissingTutorialNamesItself) {
    TutorialData data;
    // The try block is there to compare the message, which must name the tutorial; FAIL covers a
    // lookup that returns instead of throwing.
    try {
        data.GetTutorialGameState(TutorialType::Map);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Tutorial Map not exist! Look in tutorial dictionary!");
    }
    EXPECT_THROW(data.GetTutorialId(TutorialType::Map), std::out_of_range);
}

TEST_F(TutorialDataTest, MechanicTextFollowsTheStepKind) {
    const struct {
        TutorialStepType type;
        bool showText;
        // Announcer shows the text even with the flag off and EmptyStep hides it even with the
        // flag on; HighlightSlot follows the flag, hence its two rows.
        bool shown;
    } cases[] = {{TutorialStepType::Announcer, false, true},
                 {TutorialStepType::EmptyStep, true, false},
                 {TutorialStepType::HighlightSlot, true, true},
                 {TutorialStepType::HighlightSlot, false, false}};
    for (const auto& c : cases) {
        TutorialData::StepInfo step;
        step.type = c.type;
        step.isShowTextMechanic = c.showText;
        EXPECT_EQ(TutorialData::IsShowMechanic(step), c.shown) << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace game

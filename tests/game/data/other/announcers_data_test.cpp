/*
 * Checks the lookups behind the race call-outs and the reward screen on hand-filled data, then
 * checks that the shipped presentation data is present and usable. The shipped test reads through
 * Data after its fixture has registered the types.
 */
#include "game/data/other/announcers_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/types/type_registry.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/other/auto_battle_data.h"
#include "game/data/other/camera_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/other/reward_screen_data.h"
#include "game/model/enumerations.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

// A call-out needs a streak exactly on a step, or past the last one: 4 gives none, while 7 still
// gives Dominating. The duration comes from the last step reached, so 4 uses the 5 seconds of step
// 3, and a streak of 1, below the first step, uses that step's 4.
TEST(AnnouncersDataTest, AStreakTakesTheCallOutAndDurationOfTheStepItReached) {
    AnnouncersData data;
    data.killstreaks = {{2, AnnouncerType::DoubleKill, 4.0f},
                        {3, AnnouncerType::TripleKill, 5.0f},
                        {5, AnnouncerType::Dominating, 7.0f}};
    const struct {
        int streak;
        std::optional<AnnouncerType> announcer;
        float duration;
    } cases[] = {{1, std::nullopt, 4.0f}, {2, AnnouncerType::DoubleKill, 4.0f}, {3, AnnouncerType::TripleKill, 5.0f},
                 {4, std::nullopt, 5.0f}, {5, AnnouncerType::Dominating, 7.0f}, {7, AnnouncerType::Dominating, 7.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(data.GetKillstreakAnnouncer(c.streak), c.announcer) << c.streak;
        EXPECT_FLOAT_EQ(data.GetKillstreakDuration(c.streak), c.duration) << c.streak;
    }
    // Without steps there is simply no call-out, but there is no duration to fall back on either,
    // so that lookup throws.
    EXPECT_EQ(AnnouncersData().GetKillstreakAnnouncer(3), std::nullopt);
    EXPECT_THROW(AnnouncersData().GetKillstreakDuration(3), std::out_of_range);
    EXPECT_THROW(data.GetAnnouncerData(AnnouncerType::Go), std::out_of_range);
}

TEST(RewardScreenDataTest, ShirtsComeFromTheTableOfTheirKind) {
    RewardScreenData data;
    // Only the ability table is filled. The flag true reads it, and false reads the shell table,
    // where Rare is missing.
    data.abilityShirts[RarityType::Rare] = {"Art/Front", "Art/Back"};
    EXPECT_EQ(data.GetShirts(RarityType::Rare, true).frontShirt, "Art/Front");
    // The exception is caught by hand because its message is checked too; the failure line is
    // reached only if nothing was thrown.
    try {
        data.GetShirts(RarityType::Rare, false);
        ADD_FAILURE() << "a rarity without shell shirts was found";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "[RewardScreenData] Not found shell shirts by rarity!");
    }
}

class ShippedPresentationDataTest : public testsupport::ShippedContentTest {
protected:
    ShippedPresentationDataTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterGarageDataTypes(engine::Types());
        RegisterOtherDataTypes(engine::Types());
    }
};

TEST_F(ShippedPresentationDataTest, TheRaceCallOutsCameraAndRewardScreenAreShipped) {
    ASSERT_NE(Data::Announcers(), nullptr);
    EXPECT_EQ(Data::Announcers()->GetKillstreakAnnouncer(2), AnnouncerType::DoubleKill);
    // The race may call any of them out, so each has its picture.
    for (int value = 1; !ToString(static_cast<AnnouncerType>(value)).empty(); ++value) {
        // The loop ends at the first value without a name, so it covers the whole enumeration only
        // while the named values follow each other from 1 without a gap.
        const auto type = static_cast<AnnouncerType>(value);
        EXPECT_FALSE(Data::Announcers()->GetAnnouncerData(type).sprite.empty()) << ToString(type);
    }
    ASSERT_NE(Data::Camera(), nullptr);
    const auto& slowMotion = Data::Camera()->beforeFinishTimeScaleInfo;
    EXPECT_GT(slowMotion.metersBeforeFinish, 0);
    // Halfway through, time runs slower than normal, and by the end of the curve it must be back
    // at full speed.
    EXPECT_LT(slowMotion.timeScaleCurve.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(slowMotion.timeScaleCurve.Evaluate(1.0f), 1.0f);
    ASSERT_NE(Data::RewardScreen(), nullptr);
    EXPECT_TRUE(Data::RewardScreen()->shellCardSettings.isRotation);
    ASSERT_NE(Data::AutoBattle(), nullptr);
}

}  // namespace
}  // namespace game

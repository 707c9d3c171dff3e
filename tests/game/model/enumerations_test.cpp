#include "game/model/enumerations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "engine/types/type_registry.h"
#include "game/model/game.h"
#include "game/types/card_type.h"
#include "game/types/content_class_type.h"
#include "game/types/leave_type.h"
#include "game/types/popup_type.h"
#include "game/types/race_win_mode_flags.h"
#include "game/types/scale_type.h"
#include "game/types/vibration_type.h"

namespace game {
namespace {

// Members are found by their own names, whatever their numbers: reports send the name, content and saved values
// may write it.
TEST(Enumerations, NameAndMemberFindEachOther) {
    EXPECT_EQ(ToString(PopupType::None), "None");
    EXPECT_EQ(EnumFromName<PopupType>("None"), PopupType::None);
    EXPECT_EQ(static_cast<int>(*EnumFromName<PopupType>("None")), 1000);
    EXPECT_EQ(ToString(static_cast<PopupType>(0)), "Card");
    EXPECT_EQ(ToString(static_cast<ScaleType>(-1)), "None");
    EXPECT_EQ(ToString(LeaveType::PauseApp), "PauseApp");
    EXPECT_EQ(ToString(ContentClassType::Car), "Car");
    EXPECT_EQ(ToString(AdsResultComponent::Type::Skipped), "Skipped");
    EXPECT_EQ(EnumFromName<AdsResultComponent::Type>("NoInternet"), AdsResultComponent::Type::NoInternet);
    // The vibration module's own enumeration, which the game names too.
    EXPECT_EQ(ToString(VibrationType::ImpactHeavy), "ImpactHeavy");
    EXPECT_EQ(EnumFromName<VibrationType>("Selection"), VibrationType::Selection);
}

TEST(Enumerations, AValueOrNameWithoutAMemberHasNone) {
    EXPECT_EQ(ToString(static_cast<CardType>(99)), "");
    EXPECT_EQ(EnumFromName<CardType>("turbo"), std::nullopt);
    EXPECT_EQ(EnumFromName<CardType>(""), std::nullopt);
}

// The loops over the kinds of a thing take their bounds from the members: every one once, in declaration order, gaps
// in the numbers and a member below 0 included.
TEST(Enumerations, MembersAreListedInDeclarationOrder) {
    const std::span<const PopupType> popups = EnumMembers<PopupType>();
    ASSERT_GE(popups.size(), 3u);
    EXPECT_EQ(popups[0], PopupType::Card);
    EXPECT_EQ(popups[1], PopupType::MiniBankCoins) << "the missing 1 is no member";
    EXPECT_EQ(std::ranges::count(popups, PopupType::None), 1);
    EXPECT_EQ(EnumMembers<ScaleType>().front(), ScaleType::None);
}

// The type descriptions carry the same tables, under the names that content writes.
TEST(Enumerations, DescribedForContentAndDumps) {
    engine::TypeRegistry types;
    RegisterModelEnumerations(types);
    const engine::TypeInfo* cards = types.Find("CardType");
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->EnumValue("Beacon"), 23);
    EXPECT_EQ(cards->enumEntries().size(), 35u);
    const engine::TypeInfo* result = types.Find("AdsResultComponent.Type");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->EnumName(2), "Skipped");
    const engine::TypeInfo* wins = types.Find("RaceWinModeFlags");
    ASSERT_NE(wins, nullptr);
    EXPECT_EQ(wins->EnumName(3), "FinishPassed, EnemiesDestroyed");
}

}  // namespace
}  // namespace game

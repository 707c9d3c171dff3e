// The player's name: its rules, and the name popup as the first online race's step, typed into by the keyboard.
#include "game/progression/race_start/change_name_popup_behaviours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/resources.h"
#include "game/core/services.h"
#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/progression/race_start/race_start_sequence.h"
#include "tests/tools/drive/driven_game.h"

namespace game {
namespace {

using Error = AccountNameValidator::Error;

TEST(AccountNameValidatorTest, AFinishedNameIsTrimmedCollapsedAndJudged) {
    struct Case {
        std::string input;
        Error error;
        std::string name;
    };
    for (const Case& c : std::vector<Case>{{"  ab  ", Error::TooShort, ""},
                                           {"abc", Error::None, "abc"},
                                           {"a b c", Error::None, "a b c"},
                                           {"Ace  Racer", Error::None, "Ace Racer"},
                                           {"x_-9", Error::None, "x_-9"},
                                           {"", Error::IsEmpty, ""},
                                           {"   ", Error::IsEmpty, ""},
                                           {"ab!cd", Error::BadFormat, ""},
                                           {"Ренат", Error::BadFormat, ""}}) {
        SCOPED_TRACE(c.input);
        std::string name;
        EXPECT_EQ(AccountNameValidator::TryGetName(c.input, name), c.error);
        EXPECT_EQ(name, c.name);
    }
}

TEST(AccountNameValidatorTest, WhatMayStandInTheFieldWhileTyping) {
    for (const char* valid : {"", "a", "ab c", "ab ", "twelve_chars"})
        EXPECT_TRUE(AccountNameValidator::IsInputValid(valid)) << valid;
    for (const char* invalid : {" a", "a  b", "a!", "thirteen_char"}) {
        EXPECT_FALSE(AccountNameValidator::IsInputValid(invalid)) << invalid;
    }
    std::string collapsed;
    EXPECT_TRUE(AccountNameValidator::TryDeleteMultipleSpaces("a  b \t c", collapsed));
    EXPECT_EQ(collapsed, "a b c");
    EXPECT_FALSE(AccountNameValidator::TryDeleteMultipleSpaces("a b", collapsed));
    EXPECT_EQ(collapsed, "a b");
}

}  // namespace
}  // namespace game

namespace drive {
namespace {

// The first online race asks for a name: a name too short is told in the bubble and the start waits; a good one is
// kept, the popup closes and the race starts. The question is not asked again.
TEST(ChangeNamePopupTest, TheFirstOnlineRaceAsksForANameOnce) {
    DrivenGame game;
    PlayCases(game, {{"pref subscription_buy_popup_closed 1 int"},
                     {"pref is_complete_main_chain_tutorial 1 int"},
                     {kSlotWithTheTutorialsMine},
                     {"until state HangarMain 5"},
                     {"run 2"}});
    const auto* online = engine::Resources::Current()->Load<game::RaceData>("Data/Map/Race_data_online");
    ASSERT_NE(online, nullptr);
    game::StartOnlineRace(game::Contexts::sharedInstance(), game::Services::sharedInstance(), *online);
    PlayCases(game, {{"run 1"},
                     {"state", true, "/popups/0", "ChangeName"},
                     {"pref first_show_change_name_key", true, "/value", 0},
                     {"pref player_profile_name_verified", true, "/value", 1}});

    // The generated name stands in the field; it is erased a character at a time.
    std::vector<CommandCase> erase{{"tap Body/Name"}};
    for (int i = 0; i < 13; ++i) erase.push_back({"key Backspace"});
    PlayCases(game, erase);
    PlayCases(game, {{"type ab"},
                     {"press ChangeNamePopupBehaviour.ApplyButton_OnClick"},
                     {"run 0.5"},
                     {"state", true, "/popups/0", "ChangeName"}});
    const nlohmann::json shown = game.Execute("ui")["items"];
    bool told = false;
    for (const auto& item : shown) told = told || item.value("text", std::string()) == "Your name is too short";
    EXPECT_TRUE(told);

    PlayCases(game, {{"tap Body/Name"},
                     {"type \"c Racer\""},
                     {"press ChangeNamePopupBehaviour.ApplyButton_OnClick"},
                     {"run 0.5"},
                     {"pref player_profile_name", true, "/value", "abc Racer"},
                     {"until state Start 5"},
                     {"log", true, "/errors", nlohmann::json::array()}});
}

}  // namespace
}  // namespace drive

// The map screen on the real game and its content: a player past the first lessons opens the map from the garage,
// opens the first chapter, chooses a race and starts it from the side panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/services.h"
#include "game/race/game/game_service.h"
#include "game/types/game_state.h"
#include "tests/support/temporary_folder.h"
#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

class MapScreenTest : public ::testing::Test {
protected:
    // A player whose lessons are over: the week's offer closed before and every tutorial of the main chain done, so
    // that the game opens on the garage; then the map opened from there.
    MapScreenTest() {
        {
            DrivenGame first(folder_.path(), DrivenGame::kNewYearsDay2026);
            PlayCases(first, {{"run 1"},
                              {"pref subscription_buy_popup_closed 1 int"},
                              {"pref is_complete_main_chain_tutorial 1 int"}});
        }
        game_ = std::make_unique<DrivenGame>(folder_.path(), DrivenGame::kNewYearsDay2026 + 60);
        PlayCases(*game_, {{"until state HangarMain 5"}, {"run 2"}});
        game::Services::sharedInstance().gameService()->SetGameStateWithSwitchPlane(game::GameState::Map);
        PlayCases(*game_, {{"until state Map 3"}, {"run 2"}, {"state", true, "/screen", "Map"}});
    }

    nlohmann::json Entities(const std::string& line) { return game_->Execute(line)["entities"]; }

    testsupport::TemporaryFolder folder_;
    std::unique_ptr<DrivenGame> game_;
};

TEST_F(MapScreenTest, TheFirstChapterOpensItsRacesAndTheSidePanelStartsOne) {
    // Eight chapters and the champions' chapter; only the first is open, and on the first visit none is chosen.
    ASSERT_EQ(Entities("entities Map Chapter").size(), 9u);
    EXPECT_EQ(Entities("entities Map Unavailable").size(), 8u);
    EXPECT_EQ(Entities("entities Map Selected").size(), 0u);
    EXPECT_EQ(Entities("entities Map MapScrolled").size(), 1u) << "the opening move has ended";

    PlayCases(*game_, {{"press ChapterSelectBehaviour.SelectButton_OnClick"}, {"run 1.5"}});
    const auto markers = Entities("entities Map Marker");
    ASSERT_EQ(markers.size(), 3u) << "chapter 1 has three race groups";
    for (std::size_t i = 0; i < markers.size(); ++i) EXPECT_EQ(markers[i]["MarkerActive"]["index"], i);

    PlayCases(*game_, {{"press MarkerSelectBehaviour.SelectButton_OnClick"}, {"run 1.5"}});
    EXPECT_EQ(Entities("entities Map ViewOverride").size(), 1u) << "one side panel for the chosen race";
    EXPECT_EQ(Entities("entities Slot MapHandler").size(), 3u) << "the garage's three slots";
    EXPECT_EQ(Entities("entities Car SlotHandler").size(), 1u) << "the active slot's car";
    // The start's checks pass one a frame, the fuel is taken, and the race starts behind the curtain.
    PlayCases(*game_, {{"entities Meta FuelWhole", true, "/entities/0/Integer/value", 10},
                       {"press RaceStartButtonBehaviour.StartButton_OnClick"},
                       {"run 0.2"},
                       {"entities Meta FuelWhole", true, "/entities/0/Integer/value", 9},
                       {"until state Start 3"},
                       {"log", true, "/errors", nlohmann::json::array()}});
}

}  // namespace
}  // namespace drive

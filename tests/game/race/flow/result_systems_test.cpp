#include "game/race/flow/result_systems.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/types/type_registry.h"
#include "game/data/map/map_data.h"
#include "game/data/races/race_data.h"
#include "game/data/races/races_data_types.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/map.h"
#include "game/progression/map/map_service.h"
#include "game/storage/race_finish_storage.h"
#include "game/types/game_mode.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class ActiveRaceFinishTest : public testsupport::ShippedContentTest {
protected:
    ActiveRaceFinishTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterMapDataTypes(engine::Types());
        RegisterRacesDataTypes(engine::Types());
        finish_.ActivateReactiveSystems();
    }

    MapService map_{contexts_, prefs_};
    ActiveRaceFinishSetSystem finish_{contexts_, map_};
};

// The boss closes its chapter: the map moves on to the next, and the chapter last shown stays stored until the map has
// shown the player the new one opening.
TEST_F(ActiveRaceFinishTest, AWonBossLeavesTheNextChapterForTheMapToOpen) {
    const auto races = map_.DataStorage().LoadRaceDatas(1);
    const auto boss =
        std::ranges::find_if(races, [](const RaceData* race) { return race->GameMode() == GameMode::Boss; });
    ASSERT_NE(boss, races.end());
    for (const RaceData* race : races) {
        if (race != *boss) map_.FinishStorage().SetRaceFinished(*race);
    }
    contexts_.map->ReplaceChapterNumber(1);
    GameEntity& active = contexts_.game->CreateEntity();
    active.isActiveRace(true);
    active.AddGameMode(GameMode::Boss);
    active.AddRaceData(*boss);
    GameEntity& record = contexts_.game->CreateEntity();
    record.isPlayer(true);
    record.AddPlace(1);
    finish_.Execute();

    EXPECT_TRUE(map_.IsAllRacesInChapterFinished(1));
    EXPECT_EQ(contexts_.map->chapterNumber().value, 2);
    EXPECT_EQ(map_.ChapterNumber(), 1);
    EXPECT_EQ(map_.ActualChapterNumber(), 2) << "a chapter for the map to open";
}

}  // namespace
}  // namespace game

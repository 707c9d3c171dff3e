/*
 * Covers how a race is set up when it starts: the configuration system reads the active race
 * entity and fills in mode, car count, name, location, reward and the providers its bots are drawn
 * from. Start makes that entity, with race data for a race of the map or without it for an online
 * one, and must come before Initialize. When the content cannot be used, the outcome is a curtain
 * that leads back to the garage, which SwitchedTo reads from the popups.
 */
#include "game/race/flow/active_race_configuration_system.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "game/analytics/stats_service.h"
#include "game/chance/cyclic_object_provider.h"
#include "game/core/game/game_service.h"
#include "game/core/internet/internet_service.h"
#include "game/data/bot/bot_data.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/bot/bot_shell.h"
#include "game/data/data.h"
#include "game/data/map/map_data.h"
#include "game/data/other/other_data_types.h"
#include "game/data/races/race_data.h"
#include "game/data/races/race_storages.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/progression/map/map_service.h"
#include "game/progression/mini_events/mini_events_service.h"
#include "game/race/bots/bot_service.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "game/types/tutorial_type.h"
#include "tests/game/support/chest_services.h"
#include "tests/game/support/race_content_types.h"
#include "tests/modules/analytics/support/http_test_loop.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

class ActiveRaceConfigurationTest : public testsupport::ChestServicesTest {
protected:
    ActiveRaceConfigurationTest() {
        game::RegisterViewPaths();
        testsupport::RegisterRaceContentTypes();
        RegisterOtherDataTypes(engine::Types());
    }

    // The first race of a mode on the map, as the driver and the map's buttons start it.
    const RaceData& FirstRace(GameMode mode) {
        // Chapters are numbered from 1, so the count itself is the last valid chapter.
        for (int chapter = 1; chapter <= Data::Map()->ChaptersCount(); ++chapter) {
            for (const RaceData* race : RaceDataStorage().LoadRaceDatas(chapter)) {
                // Entries may be null and are skipped. The search stops at the first match, so the
                // earliest chapter with that mode supplies the race.
                if (race && race->GameMode() == mode) return *race;
            }
        }
        throw std::logic_error("the map has no race of that mode");
    }
    // Raising the flag is what brings the active race entity into being, so it has to come before
    // the entity is fetched. The race is passed as a pointer, so a race built by a test must live
    // until Initialize is done; null leaves the entity with no race data at all.
    GameEntity& Start(const RaceData* race) {
        contexts_.game->isActiveRace(true);
        GameEntity& entity = *contexts_.game->activeRaceEntity();
        if (race) entity.AddRaceData(race);
        return entity;
    }
    // The state that a curtain opened since the start is taking the game to.
    std::optional<GameState> SwitchedTo() {
        std::vector<Ref<UiEntity>> popups;
        for (const auto& popup : contexts_.ui->GetEntities(popups)) {
            if (popup->hasSwitchPlane()) return popup->switchPlane().gameState;
        }
        // No curtain means that the race was set up and the game stays where it is.
        return std::nullopt;
    }

    GameService game_{contexts_, prefs_};
    MapService map_{contexts_, prefs_};
    MiniEventsService miniEvents_{contexts_, rank_, prefs_};
    testsupport::HttpTestLoop http_;
    InternetService internet_{contexts_, time_};
    StatsService stats_{contexts_, prefs_, analytics_, internet_, time_};
    engine::Random random_{5};
    BotService bots_{contexts_, stats_, random_};
    // Built last, since it is handed the services declared above it.
    ActiveRaceConfigurationSystem configuration_{
        contexts_, game_, map_, miniEvents_, bots_, RaceRewardServices{contexts_, chests_, prefs_, time_, rank_}};
};

TEST_F(ActiveRaceConfigurationTest, AMapRaceSetsUpItsModeAndIsNamedForItsPlaceOnTheMap) {
    const RaceData& duel = FirstRace(GameMode::Duel);
    GameEntity& race = Start(&duel);
    // Switched on before Initialize, so the check below shows that the setup takes it away again.
    contexts_.game->isAutoBattle(true);
    configuration_.Initialize();
    EXPECT_EQ(race.gameMode().value, GameMode::Duel);
    EXPECT_EQ(race.carsCount().value, 2);
    EXPECT_EQ(race.name().value, duel.RaceName(map_.ChapterNumber(), false));
    EXPECT_TRUE(race.hasRaceReward());
    EXPECT_TRUE(race.hasBotShellProvider());
    EXPECT_FALSE(contexts_.game->isAutoBattle()) << "a new player has not raced enough for auto battle";
    EXPECT_FALSE(SwitchedTo());
}

TEST_F(ActiveRaceConfigurationTest, WithoutARaceTheGameRacesOnlineRivalsOfThePlayersLeague) {
    GameEntity& race = Start(nullptr);
    configuration_.Initialize();
    EXPECT_EQ(race.gameMode().value, GameMode::Online);
    // The player is one of the cars: a count of 4, say, would leave 3 rivals.
    const int rivals = race.carsCount().value - 1;
    ASSERT_GE(rivals, 1);
    for (int i = 0; i < rivals; ++i) {
        // One shell and one preset are drawn for each rival, as many as the race needs, so a
        // provider that ran dry or gave an empty bot partway would be noticed.
        EXPECT_NE(race.botShellProvider().value->Yield().abilitiesWithLevel.size(), 0u);
        EXPECT_FALSE(race.botPresetProvider().value->Yield().behaviours.empty());
    }
    // The location is picked by the setup, so the test accepts any that is open at the player's
    // chapter, and Suburb whatever the chapter.
    EXPECT_TRUE(Data::Map()->IsLocationUnlockedAtChapter(race.location().type, map_.ActualChapterNumber()) ||
                race.location().type == LocationType::Suburb);
    EXPECT_FALSE(SwitchedTo());
}

TEST_F(ActiveRaceConfigurationTest, ARaceRunDuringATutorialPlaysItsBotsByTheTutorialsPreset) {
    TutorialStepInfo step;
    // The tutorial must be running before Initialize, because the preset is chosen there.
    contexts_.game->SetTutorial(TutorialType::AbilityTake, step);
    GameEntity& race = Start(&FirstRace(GameMode::Default));
    configuration_.Initialize();
    const BotPreset& preset = race.botPresetProvider().value->Yield();
    // Only the number of behaviours is compared, not the behaviours themselves.
    EXPECT_EQ(preset.behaviours.size(), Data::Bot()->botPresetTutorial->behaviours.size());
}

TEST_F(ActiveRaceConfigurationTest, ARaceItsContentCannotSetUpIsNamedAndTheGameGoesBackToTheGarage) {
    // Lives on the test's stack, and so outlasts the Initialize call that reads it through the
    // entity.
    RaceData broken;  // a race of no mode
    Start(&broken);
    // Declared ahead of Initialize, so that it is in place when the error is logged.
    const testsupport::ExpectedError named("cannot be set up, so the game goes back to the garage");
    configuration_.Initialize();
    EXPECT_EQ(SwitchedTo(), GameState::HangarMain);
}

}  // namespace
}  // namespace game

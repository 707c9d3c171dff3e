/*
 * Checks when an online race is stopped by a lost network or by the application's return from a
 * pause, and which races go on. The tests set flags in the contexts by hand and then call
 * Initialize or Execute themselves, so no frame loop runs between a change and its check. Both
 * systems share one set of contexts, and the outcome is read back from the player's car and the
 * popup entities.
 */
#include "game/core/internet/game_stop_systems.h"

#include <gtest/gtest.h>

#include "game/core/internet/internet_service.h"
#include "game/core/time/time_service.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"

namespace game {
namespace {

class GameStopSystemsTest : public ::testing::Test {
protected:
    void Race(GameMode mode, GameState state = GameState::Game) {
        contexts_.game->SetGameState(state);
        auto& race = contexts_.game->CreateEntity();
        race.isActiveRace(true);
        race.AddGameMode(mode);
        car_.AddName("Player");
    }
    int ConnectionLostPopups() {
        return static_cast<int>(ContextsExtensions::GetEntitiesWithPopup(*contexts_.ui, PopupType::ConnectionLost).size());
    }
    // A car without a time scale counts as running, so the component is looked for before its
    // value is read.
    bool Frozen() const { return car_.hasTimeScale() && car_.timeScale().value == 0.0f; }

    // Members are built in this order: the services and systems take references to those above
    // them.
    Contexts contexts_;
    EngineTimeService time_{contexts_};
    InternetService internet_{contexts_, time_};
    CarEntity& car_ = contexts_.car->CreateEntity();
    GameStopOnInternetMissingSystem onInternet_{contexts_, internet_};
    GameStopOnApplicationPauseSystem onPause_{contexts_, internet_};
};

TEST_F(GameStopSystemsTest, LosingTheNetworkFreezesAnOnlineRaceOnce) {
    Race(GameMode::Online);
    contexts_.meta->isInternetAvailable(true);
    onInternet_.Initialize();
    contexts_.meta->isInternetAvailable(false);
    onInternet_.Execute();
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(ConnectionLostPopups(), 1);

    // A second loss in the same race must leave the count at 1, not raise it to 2.
    contexts_.meta->isInternetAvailable(true);
    contexts_.meta->isInternetAvailable(false);
    onInternet_.Execute();
    EXPECT_EQ(ConnectionLostPopups(), 1);
}

TEST_F(GameStopSystemsTest, OtherRacesAndResultsGoOn) {
    struct Case {
        GameMode mode;
        GameState state;
    };
    // Each case changes one condition of the race that does freeze: the mode first, then the
    // state.
    for (const Case& c : {Case{GameMode::Pursuit, GameState::Game}, Case{GameMode::Online, GameState::Result}}) {
        Contexts contexts;
        EngineTimeService time(contexts);
        InternetService internet(contexts, time);
        GameStopOnInternetMissingSystem system(contexts, internet);
        contexts.game->SetGameState(c.state);
        auto& race = contexts.game->CreateEntity();
        race.isActiveRace(true);
        race.AddGameMode(c.mode);
        auto& car = contexts.car->CreateEntity();
        car.AddName("Player");
        contexts.meta->isInternetAvailable(true);
        contexts.meta->isInternetAvailable(false);
        system.Execute();
        EXPECT_FALSE(car.hasTimeScale());
        EXPECT_EQ(contexts.ui->entityCount(), 0u);
    }
}

TEST_F(GameStopSystemsTest, AnOnlineRaceEnteredOfflineFreezesAtItsStart) {
    Race(GameMode::Online, GameState::Start);
    // Availability was never set, and Initialize alone must stop the race, with no Execute after
    // it.
    onInternet_.Initialize();
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(ConnectionLostPopups(), 1);
}

TEST_F(GameStopSystemsTest, ComingBackFromTheBackgroundStopsAnOnlineRace) {
    Race(GameMode::Online);
    contexts_.meta->isInternetAvailable(true);
    contexts_.game->isGamePause(true);
    onPause_.Initialize();  // what came before the race is not held against it
    onPause_.Execute();
    EXPECT_FALSE(Frozen());
    // The network stays available throughout, so the end of the pause alone brings the freeze.
    contexts_.game->isGamePause(false);
    onPause_.Execute();
    EXPECT_TRUE(Frozen());
    EXPECT_EQ(ConnectionLostPopups(), 1);
}

}  // namespace
}  // namespace game

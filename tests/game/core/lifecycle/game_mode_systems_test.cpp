/*
 * Runs the game mode systems against a screen that records every request, and compares the record
 * with the states entered. A test replaces the game state in the context and executes the feature
 * once, so a change of state is answered within that same call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/render/screen_sleep.h"
#include "game/core/lifecycle/game_mode_systems.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/types/game_state.h"

namespace game {
namespace {

// Remembers what the game asked of the screen.
class RecordingScreen final : public engine::ScreenSleep {
public:
    void KeepScreenAwake(bool awake) override { asked.push_back(awake); }
    std::vector<bool> asked;
};

class GameModeSystemsTest : public ::testing::Test {
protected:
    GameModeSystemsTest() { feature = std::make_unique<GameModeSystems>(contexts, services); }

    void Enter(GameState state) {
        contexts.game->ReplaceGameState(state);
        feature->Execute();
    }

    RecordingScreen screen;
    // Members are destroyed in reverse order, so the screen, declared first, is still alive when
    // this install is undone.
    const engine::ScopedInstall<engine::ScreenSleep*> usedScreen{&GameModeSystems::UseScreen, &screen};
    Contexts contexts;
    Services services;
    std::unique_ptr<GameModeSystems> feature;
};

TEST_F(GameModeSystemsTest, TheScreenStaysLitThroughARaceAndSleepsAsTheDeviceSaysElsewhere) {
    Enter(GameState::HangarMain);
    Enter(GameState::Start);
    Enter(GameState::Game);
    Enter(GameState::Result);
    Enter(GameState::Map);
    // One request is made for each state entered, even when the answer repeats: Start and Game
    // both ask for true, Result and Map both for false.
    EXPECT_EQ(screen.asked, (std::vector<bool>{false, true, true, false, false}));
    feature->Execute();  // no change of state: nothing asked
    EXPECT_EQ(screen.asked.size(), 5u);
}

}  // namespace
}  // namespace game

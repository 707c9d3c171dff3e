/*
 * Follows the choice of a screen from the game state to the entity that shows it. A pure mapping
 * gives the screen type, a suffix picks the template of a race screen, and Execute then keeps or
 * replaces the screen entity in the ui context. Showing the hangar also blocks touches, and a
 * delayed action in the process-wide scheduler lifts the block. The later tests drive that
 * scheduler by hand, so no real time passes.
 */
#include "game/app/view_paths.h"
#include "game/core/views/create_screen_feature.h"

#include <gtest/gtest.h>

#include "game/core/services.h"
#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {
namespace {

TEST(CreateScreenTest, EachStateShowsItsScreenAndARaceItsModesTemplate) {
    // The mode is empty when no race gives one. An empty screen means that the state has no screen
    // of its own.
    struct Case {
        GameState state;
        std::optional<GameMode> mode;
        std::optional<ScreenType> screen;
    };
    const Case cases[] = {
        {GameState::HangarCards, std::nullopt, ScreenType::Hangar},
        {GameState::Start, std::nullopt, ScreenType::Game},
        {GameState::Result, GameMode::Pursuit, ScreenType::Pursuit},
        {GameState::Result, GameMode::Duel, ScreenType::Result},
        {GameState::Result, std::nullopt, ScreenType::Result},
        {GameState::Map, std::nullopt, ScreenType::Map},
        {GameState::HangarCarsDusting, std::nullopt, std::nullopt},
        {GameState::SubscriptionWeek, std::nullopt, std::nullopt},
        {GameState::None, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateScreenFeature::ScreenFor(c.state, c.mode), c.screen) << static_cast<int>(c.state);
    }
    EXPECT_EQ(CreateScreenFeature::GameScreenSuffix(GameMode::Duel), "_Duel");
    EXPECT_EQ(CreateScreenFeature::GameScreenSuffix(GameMode::Boss), "_Default");
    EXPECT_EQ(CreateScreenFeature::GameScreenSuffix(GameMode::Pursuit), "_Pursuit");
    // A mode of None or an unknown value gives no suffix at all, while a missing mode falls back
    // to the default template. The two must not be merged.
    EXPECT_EQ(CreateScreenFeature::GameScreenSuffix(GameMode::None), "");
    EXPECT_EQ(CreateScreenFeature::GameScreenSuffix(static_cast<GameMode>(9)), "");
    EXPECT_EQ(CreateScreenFeature::GameScreenSuffix(std::nullopt), "_Default");
}

TEST(CreateScreenTest, StatesThatShareAScreenKeepItAndOthersReplaceIt) {
    RegisterViewPaths();
    Contexts contexts;
    Services services;
    CreateScreenFeature feature(contexts, services);
    // Sets the state, runs the feature once and returns the screen that is current afterwards, so
    // comparing pointers tells whether the screen was kept.
    auto step = [&](GameState state) {
        contexts.game->ReplaceGameState(state);
        feature.Execute();
        return contexts.ui->screenEntity();
    };

    UiEntity* hangar = step(GameState::HangarMain);
    ASSERT_NE(hangar, nullptr);
    EXPECT_EQ(hangar->asset().name, "GUI/Screens/Hangar/GUI_Screens_Hangar");
    EXPECT_TRUE(hangar->isPoolView());
    EXPECT_TRUE(contexts.ui->isBlockUserTouch());
    EXPECT_FALSE(hangar->parent().worldPositionStays);
    EXPECT_EQ(step(GameState::HangarCars), hangar);
    // This state maps to no screen, as the table in the first test shows, and so the hangar stays.
    EXPECT_EQ(step(GameState::HangarCarsDusting), hangar);

    GameEntity& race = contexts.game->CreateEntity();
    race.isActiveRace(true);
    race.AddGameMode(GameMode::Pursuit);
    UiEntity* game = step(GameState::Start);
    EXPECT_TRUE(hangar->isDestroyed());
    ASSERT_NE(game, nullptr);
    ASSERT_NE(game, hangar);
    EXPECT_EQ(game->screen().type, ScreenType::Game);
    EXPECT_FALSE(game->isPoolView());
    // Without race data the race screen is the default one.
    EXPECT_EQ(game->asset().name, "GUI/Screens/Game/GUI_Screens_Game_Default");

    // The race screen's template follows the race data's mode; the result screen follows the race's mode component.
    RaceData duel;
    duel.gameMode = GameMode::Duel;
    race.AddRaceData(&duel);
    // The mode component now says Default while the race data says Duel, so the name of the new
    // screen reveals which of the two was read.
    race.ReplaceGameMode(GameMode::Default);
    // Going through the hangar is needed, because a second Start in a row would keep the race
    // screen already shown.
    step(GameState::HangarMain);
    UiEntity* duelScreen = step(GameState::Start);
    ASSERT_NE(duelScreen, nullptr);
    EXPECT_EQ(duelScreen->asset().name, "GUI/Screens/Game/GUI_Screens_Game_Duel");
}

TEST(CreateScreenTest, TheHangarHoldsTouchesForATenthOfASecondUnlessSomethingIsLoading) {
    RegisterViewPaths();
    // Instance() hands out a shared scheduler; the cast gives access to FrameStep, with which the
    // test moves time itself.
    auto scheduler = std::dynamic_pointer_cast<modules::general::Scheduler>(modules::general::Scheduler::Instance());
    ASSERT_NE(scheduler, nullptr);
    auto wait = [&](float seconds) {
        // Steps in frames of 1/60 second until at least the given time has passed, so it may
        // overshoot by up to a frame: 0.1 seconds takes six or seven steps.
        for (float passed = 0; passed < seconds; passed += 1 / 60.0f) scheduler->FrameStep(1 / 60.0f, 1 / 60.0f);
    };
    for (bool loading : {false, true}) {
        Contexts contexts;
        Services services;
        CreateScreenFeature feature(contexts, services);
        contexts.game->ReplaceGameState(GameState::HangarMain);
        feature.Execute();
        UiEntity* blocker = contexts.ui->blockUserTouchEntity();
        ASSERT_NE(blocker, nullptr);
        // Loading begins after the hold was scheduled, so the flag has to be read when the release
        // is due and not when it was planned.
        if (loading) contexts.ui->isLoading(true);
        wait(0.05f);
        EXPECT_FALSE(blocker->isDestroyed());
        // About 0.15 seconds have passed in total, beyond the tenth of a second. The blocker is
        // gone when idle and still there while loading.
        wait(0.1f);
        EXPECT_EQ(blocker->isDestroyed(), !loading) << (loading ? "loading" : "idle");
    }
}

// The hangar's delayed release of touches reads the contexts: a release still pending when the screens' system goes
// (a hangar shown twice, then the game's world torn down) must not run on contexts that are gone.
TEST(CreateScreenTest, NoReleaseOfTouchesOutlivesTheScreensSystem) {
    RegisterViewPaths();
    auto scheduler = std::dynamic_pointer_cast<modules::general::Scheduler>(modules::general::Scheduler::Instance());
    ASSERT_NE(scheduler, nullptr);
    // A step of zero length lets the scheduler settle its list without moving time, so the count
    // taken next is a steady baseline. Other users of the shared scheduler may have actions in it.
    scheduler->FrameStep(0, 0);
    const std::size_t pendingBefore = scheduler->activeCount();
    {
        Contexts contexts;
        Services services;
        CreateScreenFeature feature(contexts, services);
        // The hangar is shown twice with the map in between and no time passing, so the first hold
        // is still pending when the second is made. It must be replaced, which leaves one more
        // action than before and not two.
        for (GameState state : {GameState::HangarMain, GameState::Map, GameState::HangarMain}) {
            contexts.game->ReplaceGameState(state);
            feature.Execute();
        }
        scheduler->FrameStep(0, 0);
        EXPECT_EQ(scheduler->activeCount(), pendingBefore + 1) << "one hold at a time";
    }
    // The feature and its contexts are gone by now. No time has passed, so the hold cannot have
    // run out by itself: a count back at the baseline means that it was cancelled.
    scheduler->FrameStep(0, 0);
    EXPECT_EQ(scheduler->activeCount(), pendingBefore);
}

}  // namespace
}  // namespace game

// The entry object in the running game, on the shipped content: a change of state through the curtain happens while
// the curtain is closed, and the new state's features take over in that same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>

#include "desktop/host.h"
#include "desktop/launch_options.h"
#include "engine/render/graphics.h"
#include "engine/render/pixel_image.h"
#include "engine/render/raster_cache.h"
#include "engine/scene/node.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game/game_service.h"
#include "game/core/game_controller.h"
#include "game/core/internet/internet_service.h"
#include "game/core/services.h"
#include "game/core/views/view.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/types/game_mode.h"
#include "game/types/popup_type.h"
#include "tests/support/source_folder.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

// The left half of the curtain reaches the middle of the screen when it is closed.
float CurtainClosure(UiEntity& curtain) {
    engine::Node* left = curtain.view().value->gameObject().Find("Left");
    return left ? left->GetScript<engine::ui::RectTransform>()->anchorMax().x : -1;
}

// The game driven frame by frame on the shipped content, over that data folder.
desktop::LaunchOptions Options(const testsupport::TemporaryFolder& data) {
    desktop::LaunchOptions options;
    options.dataFolder = data.path();
    options.contentFolder = testsupport::SourceFolder() / "content";
    options.seed = 1;
    options.startTime = 1767225600;
    return options;
}

// The whole game in a fresh data folder, past its first start and tutorial, opened in the hangar.
class GameControllerCurtain : public ::testing::Test {
protected:
    GameControllerCurtain() {
        host.settings().SetInt("subscription_buy_popup_closed", 1);
        host.settings().SetInt("is_complete_main_chain_tutorial", 1);
        for (int frame = 0; frame < 120 && !game.hasGameState(); ++frame) host.StepFrame();
        host.StepFrame();
    }
    std::span<UiEntity* const> Curtains() {
        return ContextsExtensions::GetEntitiesWithPopup(ui, PopupType::SwitchPlane);
    }

    testsupport::TemporaryFolder data;
    desktop::Host host{Options(data), desktop::HostMode::Driven};
    GameContext& game = *Contexts::sharedInstance().game;
    UiContext& ui = *Contexts::sharedInstance().ui;
};

TEST_F(GameControllerCurtain, TheStateAndItsFeaturesChangeHalfwayWhileTheCurtainIsClosed) {
    ASSERT_EQ(game.gameState().state, GameState::HangarMain);
    const GameController& controller = *GameController::Instance();
    const GameStateFeaturesController* hangar = controller.activeFeaturesController();
    ASSERT_NE(hangar, nullptr);

    Services::sharedInstance().gameService()->SetGameStateWithSwitchPlane(GameState::Map);
    host.StepFrame();
    const auto curtains = Curtains();
    ASSERT_EQ(curtains.size(), 1u);
    const engine::ecs::Ref<UiEntity> curtain(*curtains.front());
    ASSERT_TRUE(curtain->hasView());
    EXPECT_LT(CurtainClosure(*curtain), 0.1f) << "the curtain has only begun to close";

    float changedAt = -1, goneAt = -1, closureAtChange = -1;
    const GameStateFeaturesController* featuresAtChange = nullptr;
    for (int frame = 2; frame <= 120 && goneAt < 0; ++frame) {
        const GameStateFeaturesController* before = controller.activeFeaturesController();
        host.StepFrame();
        if (changedAt < 0 && game.gameState().state == GameState::Map) {
            changedAt = frame * kFrame;
            closureAtChange = CurtainClosure(*curtain);
            featuresAtChange = controller.activeFeaturesController();
            EXPECT_EQ(before, hangar) << "the hangar's features run until the state changes";
        }
        if (!curtain->entityEnabled() || curtain->isDestroyed()) goneAt = frame * kFrame;
    }
    EXPECT_NEAR(changedAt, 0.75f, 3 * kFrame) << "the curtain closes for 0.5 s and waits 0.25 s";
    EXPECT_NEAR(closureAtChange, 0.5f, 0.01f) << "the state changes behind the closed curtain";
    EXPECT_NE(featuresAtChange, hangar) << "the map's features take over in the frame of the change";
    EXPECT_NE(featuresAtChange, nullptr);
    EXPECT_NEAR(goneAt, 1.6f, 3 * kFrame) << "it waits 0.25 s, opens for 0.5 s and goes 0.1 s later";
    EXPECT_EQ(controller.activeFeaturesController(), featuresAtChange);
}

// The hangar's art goes with the map's first frame, its wall's page and its pictures' page too: the few pictures the
// map shares with it (a panel, a button) move onto a page the map draws from.
TEST_F(GameControllerCurtain, TheHangarsArtGoesWithTheMapsFirstFrame) {
    const engine::RasterCache& rasters = host.graphics().rasters();
    const auto hangarArtShown = [&] {
        int pictures = 0;
        for (const auto& page : rasters.pageContents()) {
            pictures += int(std::ranges::count_if(page.addresses, [](const std::string& address) {
                return address.starts_with("Art/Ui/Hangar/") || address.starts_with("Art/Locations/Hangar/");
            }));
        }
        return pictures;
    };
    ASSERT_FALSE(host.Shot().empty());
    ASSERT_GT(hangarArtShown(), 5);
    Services::sharedInstance().gameService()->SetGameStateWithSwitchPlane(GameState::Map);
    for (int frame = 0; frame < 120 && game.gameState().state != GameState::Map; ++frame) host.StepFrame();
    ASSERT_EQ(game.gameState().state, GameState::Map);
    ASSERT_FALSE(host.Shot().empty());
    EXPECT_EQ(hangarArtShown(), 0);
    const auto panels = std::ranges::count_if(rasters.pageContents(), [](const auto& page) {
        return std::ranges::count(page.addresses, std::string("Art/Ui/Panel")) > 0;
    });
    EXPECT_EQ(panels, 1) << "the panel the two screens share is there still";
}

// The curtain's pictures, as tall as the window, go with it once it has opened over the map: the map's first moves
// do not hold them beside its own art.
TEST_F(GameControllerCurtain, TheCurtainsArtGoesWithIt) {
    const auto curtainArt = [&] {
        int pictures = 0;
        for (const auto& page : host.graphics().rasters().pageContents()) {
            pictures += int(std::ranges::count_if(
                page.addresses, [](const std::string& address) { return address.starts_with("Art/Ui/Curtain"); }));
        }
        return pictures;
    };
    // Drawn every few frames, as a window draws each one: the map's art has all come in by the time the curtain goes.
    int frame = 0;
    const auto step = [&] {
        host.StepFrame();
        if (++frame % 5 == 0) {
            ASSERT_FALSE(host.Shot().empty());
        }
    };
    Services::sharedInstance().gameService()->SetGameStateWithSwitchPlane(GameState::Map);
    while (frame < 20) step();
    ASSERT_EQ(curtainArt(), 3) << "its halves and its chequers, half closed";
    while (frame < 140 && !Curtains().empty()) step();
    ASSERT_TRUE(Curtains().empty());
    for (const int gone = frame; frame < gone + 5;) step();
    EXPECT_EQ(curtainArt(), 0);
}

TEST_F(GameControllerCurtain, AStateAskedForWithADelayIsEnteredThroughTheCurtainOnceItsTimeIsUp) {
    GameEntity& delayed = game.CreateEntity();
    delayed.AddDelayedState(GameState::Shop);
    delayed.AddTimeRemaining(0.5f);
    for (int frame = 0; frame < 25; ++frame) host.StepFrame();
    EXPECT_TRUE(Curtains().empty());
    EXPECT_TRUE(game.hasDelayedState());
    for (int frame = 0; frame < 10; ++frame) host.StepFrame();
    ASSERT_EQ(Curtains().size(), 1u) << "the time is up: the curtain starts";
    EXPECT_FALSE(game.hasDelayedState());
    for (int frame = 0; frame < 60; ++frame) host.StepFrame();
    EXPECT_EQ(game.gameState().state, GameState::Shop);
}

TEST_F(GameControllerCurtain, AnOnlineRaceThatLosesTheNetworkStopsWithConnectionLost) {
    GameEntity& race = game.CreateEntity();
    race.isActiveRace(true);
    race.AddGameMode(GameMode::Online);
    game.ReplaceGameState(GameState::Game);
    for (int frame = 0; frame < 10; ++frame) host.StepFrame();
    ASSERT_TRUE(ContextsExtensions::GetEntitiesWithPopup(ui, PopupType::ConnectionLost).empty());

    host.SetNetworkCut(true);
    for (int frame = 0; frame < 30; ++frame) host.StepFrame();
    EXPECT_EQ(ContextsExtensions::GetEntitiesWithPopup(ui, PopupType::ConnectionLost).size(), 1u);
}

// What a player sees of the two: the message card over the hangar, and the curtain shut across the whole screen. The
// pictures are left in the test's temporary folder to be looked at.
TEST_F(GameControllerCurtain, APopupAndTheClosedCurtainAreDrawnOverTheHangar) {
    const engine::PixelImage hangar = host.Shot();
    ASSERT_FALSE(hangar.empty());
    const int middleX = hangar.width / 2, middleY = hangar.height / 2;

    Services::sharedInstance().internetService()->ShowNoInternetPopup();
    for (int frame = 0; frame < 60; ++frame) host.StepFrame();
    ASSERT_EQ(ContextsExtensions::GetEntitiesWithPopup(ui, PopupType::Message).size(), 1u);
    const engine::PixelImage popup = host.Shot();
    EXPECT_TRUE(engine::SavePng(popup, ::testing::TempDir() + "core-no-internet-popup.png"));
    EXPECT_NE(popup.At(middleX, middleY), hangar.At(middleX, middleY)) << "the card covers the middle of the screen";

    Services::sharedInstance().gameService()->SetGameStateWithSwitchPlane(GameState::Map);
    for (int frame = 0; frame < 40; ++frame) host.StepFrame();
    const engine::PixelImage curtain = host.Shot();
    EXPECT_TRUE(engine::SavePng(curtain, ::testing::TempDir() + "core-curtain-closed.png"));
    for (const int x : {hangar.width / 8, hangar.width * 7 / 8}) {
        EXPECT_NE(curtain.At(x, middleY), hangar.At(x, middleY)) << "the curtain covers the screen at x " << x;
    }
}

}  // namespace
}  // namespace game

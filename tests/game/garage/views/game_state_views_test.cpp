// The screen parts that follow the game state: bound in a state they take its look at once, later changes they take
// with their motion, and a state their table leaves out changes nothing.
#include "game/garage/views/game_state_views.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

class GameStateViewsTest : public engine::ui::UiTest {
protected:
    GameStateViewsTest() { contexts_.game->SetGameState(GameState::HangarMain); }

    void Switch(GameState state) {
        contexts_.game->ReplaceGameState(state);
        gameEvents_.Execute();
    }

    void Run(double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) loop.StepFrame();
    }

    Contexts contexts_;
    GameEventSystems gameEvents_{contexts_};
    Services services_;
    ViewServices game_{contexts_, services_};
    engine::ecs::Entity& screen_ = contexts_.ui->CreateEntity();
};

TEST_F(GameStateViewsTest, APanelFadesPerStateTakingTapsOnlyWhileShownAndKeepsItsLookInAStateItsTableLeavesOut) {
    auto& panel = root.AddChild("Panel").AddScript<engine::ui::CanvasGroup>();
    auto& fades = root.AddScript<CanvasGroupsGameStateBehaviour>(ui);
    fades.stateDependentCanvasGroupsDictionary = {
        {GameState::HangarMain, {{engine::Handle<engine::ui::CanvasGroup>(&panel), false, 0.5f}}},
        {GameState::HangarCards, {{engine::Handle<engine::ui::CanvasGroup>(&panel), true, 0.5f}}}};
    fades.CreateListeners(screen_, game_);
    EXPECT_FLOAT_EQ(panel.alpha(), 0) << "at once when bound";
    EXPECT_FALSE(panel.blocksRaycasts());

    Switch(GameState::HangarCards);
    EXPECT_TRUE(panel.blocksRaycasts()) << "takes taps as it starts to fade in";
    Run(0.25);
    EXPECT_GT(panel.alpha(), 0);
    EXPECT_LT(panel.alpha(), 1);
    // Back before the fade is over: the running fade stops and the new one starts from where it was.
    const float halfway = panel.alpha();
    Switch(GameState::HangarMain);
    EXPECT_FALSE(panel.blocksRaycasts());
    Run(0.01);
    EXPECT_LE(panel.alpha(), halfway);
    Run(1);
    EXPECT_FLOAT_EQ(panel.alpha(), 0);

    Switch(GameState::HangarCars);
    Run(1);
    EXPECT_FLOAT_EQ(panel.alpha(), 0) << "HangarCars is not in the table";
    fades.DestroyListeners();
}

TEST_F(GameStateViewsTest, APartJumpsToItsPlaceWhenBoundAndSlidesOnBothAxesLater) {
    auto& part = root.AddChild("Part").AddScript<engine::ui::RectTransform>(ui);
    auto& moves = root.AddScript<MovePartsGameStateBehaviour>(ui);
    MovePartsGameStateBehaviour::MovePart entry;
    entry.movePart = engine::Handle<engine::ui::RectTransform>(&part);
    entry.duration = 0.5f;
    entry.info = {{GameState::HangarMain, {100, 50}}, {GameState::HangarCards, {300, -50}}};
    moves.parts = {entry};
    moves.CreateListeners(screen_, game_);
    EXPECT_EQ(part.anchoredPosition(), (engine::Vec2{100, 50}));

    Switch(GameState::HangarCards);
    Run(0.1);
    EXPECT_GT(part.anchoredPosition().x, 100);
    EXPECT_LT(part.anchoredPosition().y, 50);
    Run(1);
    EXPECT_EQ(part.anchoredPosition(), (engine::Vec2{300, -50}));
    Switch(GameState::Shop);
    Run(1);
    EXPECT_EQ(part.anchoredPosition(), (engine::Vec2{300, -50})) << "stays where the last state left it";

    // Bound again in the middle of a slide (the pooled screen taken anew), the part stands where its state says: the
    // slide it was on is stopped, not left to carry it off.
    Switch(GameState::HangarMain);
    Run(0.1);
    moves.DestroyListeners();
    contexts_.game->ReplaceGameState(GameState::HangarCards);
    moves.CreateListeners(screen_, game_);
    Run(1);
    EXPECT_EQ(part.anchoredPosition(), (engine::Vec2{300, -50}));
    moves.DestroyListeners();
}

TEST_F(GameStateViewsTest, ObjectsAreSwitchedOnAndOffAsTheStateSays) {
    engine::Node& title = root.AddChild("Title");
    engine::Node& cardsTitle = root.AddChild("CardsTitle");
    auto& switches = root.AddScript<ObjectsGameStateBehaviour>();
    switches.stateDependentObjectsDictionary = {
        {GameState::HangarMain, {{title.handle(), true}, {cardsTitle.handle(), false}}},
        {GameState::HangarCards, {{title.handle(), false}, {cardsTitle.handle(), true}}}};
    switches.CreateListeners(screen_, game_);
    EXPECT_TRUE(title.activeSelf());
    EXPECT_FALSE(cardsTitle.activeSelf());
    Switch(GameState::HangarCards);
    EXPECT_FALSE(title.activeSelf());
    EXPECT_TRUE(cardsTitle.activeSelf());
    Switch(GameState::Collection);
    EXPECT_TRUE(cardsTitle.activeSelf());
    switches.DestroyListeners();
}

}  // namespace
}  // namespace game

/*
 * Checks how a counter's shown amount, actualLong, catches up with its real amount, long. A rise
 * is carried by a popup that flies to the counter, a fall by a timed countdown, and the current
 * game state, open popups and panels decide whether the counter moves, waits or jumps. Tests
 * change the real amount, step the systems with a chosen time delta, and read the counter's
 * components and the popups that target it. Durations come from the game's own content, so
 * expectations are computed from that tuning instead of fixed numbers.
 */
#include "game/core/views/integer_dynamic_systems.h"
#include "game/app/view_paths.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/data_types.h"
#include "game/data/integer_dynamic_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/types/achievement_type.h"
#include "game/types/achievements_panel_state.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "tests/game/support/step_time.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

// The game's own content, opened once: the tuning it loads stays cached for the process.
engine::Resources& Content() {
    // Registering the types inside the initialiser makes it happen once, and before the resources
    // are opened.
    static engine::Resources resources = [] {
        RegisterDataTypes(engine::Types());
        return engine::Resources(testsupport::SourceFolder() / "content");
    }();
    return resources;
}

class IntegerDynamicSystemsTest : public ::testing::Test {
protected:
    // The body runs after the members are built, so the systems already exist when the resources
    // are published and the hangar state is set.
    IntegerDynamicSystemsTest() {
        game::RegisterViewPaths();
        engine::Resources::SetCurrent(&Content());
        contexts_.game->SetGameState(GameState::HangarMain);
    }
    ~IntegerDynamicSystemsTest() override { engine::Resources::SetCurrent(nullptr); }

    // The member pointer selects the flag that says which currency the entity is. Both amounts
    // start equal, so a new counter has nothing to animate until ReplaceLong moves the real one.
    MetaEntity& Balance(void (MetaEntity::*mark)(bool), std::int64_t amount) {
        auto& entity = contexts_.meta->CreateEntity();
        (entity.*mark)(true);
        entity.AddActualLong(amount);
        entity.AddLong(amount);
        return entity;
    }
    // Finds popups through their link to the counter. The returned pointers refer to the entities
    // themselves, so they outlive the temporary vector.
    std::vector<UiEntity*> PopupsOf(MetaEntity& counter) {
        auto found =
            ContextsExtensions::GetEntitiesWithIntegerDynamicTarget(*contexts_.ui, Ref<engine::ecs::Entity>(counter));
        return {found.begin(), found.end()};
    }
    // A delta of 0 lets the systems react to changes without any timer advancing.
    void Frame(float dt) {
        time_.delta = dt;
        systems_.Execute();
    }

    engine::World world_;
    engine::Node& uiRoot_ = world_.CreateNode("UiRoot");
    engine::Node& lateUiRoot_ = world_.CreateNode("LateUiRoot");
    Contexts contexts_;
    testsupport::StepTime time_;
    // Declared last because it is built from the members above. The tests change time_.delta later
    // and the systems must see it, so they have to share this same time object.
    IntegerDynamicSystems systems_{contexts_, time_, &uiRoot_, &lateUiRoot_};
};

TEST_F(IntegerDynamicSystemsTest, ARiseInTheHangarFliesOnePopupAtATime) {
    auto& coins = Balance(&MetaEntity::isCoins, 100);
    auto& gems = Balance(&MetaEntity::isGems, 10);
    Frame(0);
    // Both counters rise in the same frame; the coins get the popup and the gems are only marked
    // active.
    coins.ReplaceLong(150);
    gems.ReplaceLong(20);
    Frame(0);

    const float delay = Data::IntegerDynamic()->otherValuesDelay;
    ASSERT_EQ(PopupsOf(coins).size(), 1u);
    UiEntity& popup = *PopupsOf(coins).front();
    EXPECT_EQ(popup.popup().type, PopupType::IntegerDynamic);
    EXPECT_EQ(popup.parent().value.get(), &uiRoot_);
    EXPECT_FLOAT_EQ(popup.timeRemaining().value, delay);
    EXPECT_TRUE(coins.isActive());
    EXPECT_EQ(coins.actualLong().value, 100);  // the popup's particles start the count
    EXPECT_TRUE(gems.isActive());
    EXPECT_TRUE(PopupsOf(gems).empty());  // waits behind the coins' popup

    // Once the coins' delay has run out, the gems get their turn although the coins' popup still
    // exists. What holds back the next popup is the running delay, not the presence of an earlier
    // popup.
    Frame(delay + 0.1f);  // the delay runs out and the counters are judged again
    Frame(0);
    EXPECT_FALSE(popup.hasTimeRemaining());
    EXPECT_EQ(PopupsOf(gems).size(), 1u);
    EXPECT_EQ(PopupsOf(coins).size(), 1u);
}

TEST_F(IntegerDynamicSystemsTest, AFallCountsDownAndLandsOnTheTarget) {
    auto& coins = Balance(&MetaEntity::isCoins, 200);
    Frame(0);
    coins.ReplaceLong(150);
    Frame(0);
    ASSERT_TRUE(coins.hasIntegerDynamicChangeValue());
    const float d = coins.integerDynamicChangeValue().totalTime;
    EXPECT_EQ(coins.integerDynamicChangeValue().startValue, 200);
    EXPECT_FLOAT_EQ(d, Data::IntegerDynamic()->GetDecreaseDuration(coins) + 0.0f);
    EXPECT_TRUE(coins.isActive());

    // After d/2 and d/4 the clock stands at three quarters, but the shown value is still that of
    // the half: 200 - 50 / 2 = 175.
    Frame(d / 2);  // the shown value lags a frame behind the clock
    Frame(d / 4);
    EXPECT_EQ(coins.actualLong().value, 175);
    // This step runs past the end of the countdown. The value must stop at exactly 150, and the
    // countdown and active mark are removed.
    Frame(d);
    EXPECT_EQ(coins.actualLong().value, 150);
    EXPECT_FALSE(coins.hasIntegerDynamicChangeValue());
    EXPECT_FALSE(coins.isActive());
}

TEST_F(IntegerDynamicSystemsTest, WhereACounterIsShownDecidesWhetherItMoves) {
    auto& coins = Balance(&MetaEntity::isCoins, 100);
    auto& gems = Balance(&MetaEntity::isGems, 100);
    auto& rank = Balance(&MetaEntity::isRank, 100);
    Frame(0);

    // With a card popup open, the coins still fly, but under the late root, while the gems hold
    // their old amount.
    contexts_.ui->CreateEntity().AddPopup(PopupType::Card);
    Frame(0);
    coins.ReplaceLong(150);
    gems.ReplaceLong(150);
    Frame(0);
    ASSERT_EQ(PopupsOf(coins).size(), 1u);
    EXPECT_EQ(PopupsOf(coins).front()->parent().value.get(), &lateUiRoot_);
    EXPECT_FALSE(gems.isActive());  // waits, still showing its old amount
    EXPECT_EQ(gems.actualLong().value, 100);

    contexts_.game->ReplaceGameState(GameState::Shop);
    rank.ReplaceLong(50);
    Frame(0);
    EXPECT_EQ(rank.actualLong().value, 50);  // the shop does not show rank: it jumps
    EXPECT_FALSE(rank.isActive());
}

// The shop shows coins and gems but no gears: gears bought there wait, still showing their old amount, for a screen
// whose counter shows them, rather than fly to none; a counter that comes to show them judges the rise again.
TEST_F(IntegerDynamicSystemsTest, InTheShopARiseWaitsForACounterThatShowsIt) {
    contexts_.game->ReplaceGameState(GameState::Shop);
    auto& coins = Balance(&MetaEntity::isCoins, 100);
    auto& gears = Balance(&MetaEntity::isGears, 0);
    // An empty list is enough to make this counter count as shown; the gears have no such
    // component yet.
    coins.AddMetaNewListener(engine::ecs::ListenerList<IMetaNewListener>{});
    Frame(0);
    coins.ReplaceLong(2100);
    gears.ReplaceLong(120);
    Frame(0);
    EXPECT_EQ(PopupsOf(coins).size(), 1u);
    EXPECT_TRUE(PopupsOf(gears).empty());
    EXPECT_FALSE(gears.isActive());
    EXPECT_EQ(gears.actualLong().value, 0);

    contexts_.game->ReplaceGameState(GameState::HangarMain);
    // Lets the coins' delay run out, so that their popup does not hold back the gears.
    Frame(Data::IntegerDynamic()->otherValuesDelay);
    gears.AddMetaNewListener(engine::ecs::ListenerList<IMetaNewListener>{});
    // The amount is 120 as before, but writing it again has the counter judged anew. It still
    // shows 0, so there is a rise of 120 to fly.
    gears.ReplaceLong(120);
    Frame(0);
    EXPECT_EQ(PopupsOf(gears).size(), 1u);
    EXPECT_TRUE(gears.isActive());
}

// The garage's missions and quests panel stands over its counters: gems claimed there wait, still showing their old
// amount, and fly into their counter once the panel has closed (they rose under it, unseen). A panel that opens over
// a moving counter settles it.
TEST_F(IntegerDynamicSystemsTest, InTheGarageARiseWaitsForTheMissionsPanelToClose) {
    auto& coins = Balance(&MetaEntity::isCoins, 100);
    auto& gems = Balance(&MetaEntity::isGems, 30);
    Frame(0);
    coins.ReplaceLong(150);
    Frame(0);
    ASSERT_TRUE(coins.isActive());

    UiEntity& panel = contexts_.ui->CreateEntity();
    // The panel covers the counters even in its Close state. The moving coins jump to 150 and stop
    // being active.
    panel.AddAchievementsPanel(AchievementType::Daily, AchievementsPanelState::Close);
    Frame(0);
    EXPECT_EQ(coins.actualLong().value, 150);
    EXPECT_FALSE(coins.isActive());
    // Uses up the delay left by the coins, so the gems below are held back by the panel alone.
    Frame(Data::IntegerDynamic()->otherValuesDelay);
    gems.ReplaceLong(40);
    Frame(0);
    EXPECT_TRUE(PopupsOf(gems).empty());
    EXPECT_FALSE(gems.isActive());
    EXPECT_EQ(gems.actualLong().value, 30);

    // Flagging the panel as destroyed is enough: the gems fly without another change to their
    // amount.
    panel.isDestroyed(true);
    Frame(0);
    ASSERT_EQ(PopupsOf(gems).size(), 1u);
    EXPECT_EQ(PopupsOf(gems).front()->parent().value.get(), &uiRoot_);
    EXPECT_TRUE(gems.isActive());
}

TEST_F(IntegerDynamicSystemsTest, LeavingTheScreenSettlesMovingCounters) {
    auto& coins = Balance(&MetaEntity::isCoins, 100);
    auto& gems = Balance(&MetaEntity::isGems, 300);
    Frame(0);
    // One counter rises and the other falls, so both kinds of movement are under way when the
    // screen changes.
    coins.ReplaceLong(150);
    gems.ReplaceLong(200);
    Frame(0);
    ASSERT_TRUE(coins.isActive());
    ASSERT_TRUE(gems.hasIntegerDynamicChangeValue());
    UiEntity& popup = *PopupsOf(coins).front();

    contexts_.ui->CreateEntity().AddPopup(PopupType::SwitchPlane);  // the curtain changes nothing
    Frame(0);
    EXPECT_TRUE(gems.hasIntegerDynamicChangeValue());

    // Entering the game puts both counters on their real amounts at once, drops the countdown and
    // flags the popup. The popup is flagged rather than removed, so the reference taken earlier
    // can still be read.
    contexts_.game->ReplaceGameState(GameState::Game);
    Frame(0);
    EXPECT_EQ(coins.actualLong().value, 150);
    EXPECT_EQ(gems.actualLong().value, 200);
    EXPECT_FALSE(coins.isActive());
    EXPECT_FALSE(gems.isActive());
    EXPECT_FALSE(gems.hasIntegerDynamicChangeValue());
    EXPECT_TRUE(popup.isDestroyed());
}

TEST_F(IntegerDynamicSystemsTest, WithoutItsTimingACounterShowsItsAmountAtOnce) {
    // Withdraws what the constructor published. A rise and a fall must then both reach their
    // amounts within one frame, with no popup and no active mark.
    engine::Resources::SetCurrent(nullptr);
    auto& coins = Balance(&MetaEntity::isCoins, 100);
    auto& gems = Balance(&MetaEntity::isGems, 200);
    Frame(0);
    coins.ReplaceLong(150);
    gems.ReplaceLong(120);
    Frame(0.1f);
    EXPECT_EQ(coins.actualLong().value, 150);
    EXPECT_EQ(gems.actualLong().value, 120);
    EXPECT_TRUE(PopupsOf(coins).empty());
    EXPECT_FALSE(gems.isActive());
}

}  // namespace
}  // namespace game

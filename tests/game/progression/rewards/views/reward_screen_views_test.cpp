#include "game/progression/rewards/views/reward_screen_views.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/layout_group.h"
#include "game/core/services.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/types/chest_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/vfx_chest_type.h"

namespace game {
namespace {

// The rewards screen's chest views on bare nodes, with the events of their entities heard as the game hears them.
class RewardScreenViewsTest : public testing::Test {
protected:
    void Events() {
        chestEvents_.Execute();
        uiEvents_.Execute();
    }
    void RunSeconds(float seconds) {
        for (float t = 0; t < seconds; t += 1 / 60.0f) tweens_.Update(1 / 60.0f, 1 / 60.0f);
    }

    Contexts contexts_;
    Services services_;
    ChestEventSystems chestEvents_{contexts_};
    UiEventSystems uiEvents_{contexts_};
    engine::TweenRunner tweens_{1};
    engine::World world_;
};

// The chest's floor shrinks away as the grid of its cards comes, so that the grid stands alone, and stands again at
// once when the next batch from a chest is selected. A batch without a chest has no floor, nor a count of cards left
// in a chest beside its card, from the start or after a chest's batch.
TEST_F(RewardScreenViewsTest, TheChestsFloorMakesWayForTheGridAndStandsOnlyForABatchFromAChest) {
    engine::Node& floor = world_.CreateNode("Floor");
    auto& hide = world_.CreateNode("Screen").AddScript<ChestElementHideBehaviour>(tweens_);
    hide.root = floor.handle();
    UiEntity& screen = contexts_.ui->CreateEntity();
    const auto batch = [&](bool fromChest) -> UiEntity& {
        UiEntity& entry = contexts_.ui->CreateEntity();
        entry.AddRewards(std::make_shared<std::vector<std::shared_ptr<BaseRewardCardResult>>>());
        if (fromChest) entry.AddChest(ChestType::Common);
        entry.isRewardsSelected(true);
        return entry;
    };
    UiEntity& bought = batch(false);
    Events();
    hide.CreateListeners(screen, ViewServices{contexts_, services_});
    EXPECT_FLOAT_EQ(floor.localScale().x, 0) << "a bought card's batch, selected before the screen was bound";
    bought.isDestroyed(true);

    UiEntity& chest = batch(true);
    Events();
    EXPECT_FLOAT_EQ(floor.localScale().x, 1) << "a chest's batch";
    chest.isAllRewardReceived(true);
    Events();
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(floor.localScale().x, 0) << "the chest's grid";
    chest.isDestroyed(true);

    batch(true);
    Events();
    EXPECT_FLOAT_EQ(floor.localScale().x, 1) << "the next chest's batch";
    batch(false);
    Events();
    EXPECT_FLOAT_EQ(floor.localScale().x, 0) << "a batch without a chest after a chest's";
    hide.DestroyListeners();
}

// A chest's shine goes under the point its view keeps for that kind; another chest's shine, or a kind without a
// point, stays where it was put.
TEST_F(RewardScreenViewsTest, AChestsShineHangsUnderItsViewsPointForTheKind) {
    engine::Node& mouth = world_.CreateNode("Mouth");
    auto& shines = world_.CreateNode("Chest").AddScript<VfxChestBehaviour>();
    shines.chestVfxRoot = {{VfxChestType::ShineInside, mouth.handle()}};
    ChestEntity& chest = contexts_.chest->CreateEntity();
    ChestEntity& other = contexts_.chest->CreateEntity();
    shines.CreateListeners(chest, ViewServices{contexts_, services_});

    const auto shine = [&](ChestEntity& owner, VfxChestType kind) -> UiEntity& {
        UiEntity& effect = contexts_.ui->CreateEntity();
        effect.AddChestHandler(engine::ecs::Ref<ChestEntity>(owner));
        effect.AddVfxChestType(kind);
        return effect;
    };
    UiEntity& inside = shine(chest, VfxChestType::ShineInside);
    UiEntity& idle = shine(chest, VfxChestType::ShineIdle);
    UiEntity& elsewhere = shine(other, VfxChestType::ShineInside);
    Events();
    ASSERT_TRUE(inside.hasParent());
    EXPECT_EQ(inside.parent().value.get(), &mouth);
    EXPECT_FALSE(inside.parent().worldPositionStays);
    EXPECT_FALSE(idle.hasParent());
    EXPECT_FALSE(elsewhere.hasParent());
    shines.DestroyListeners();
}

// A pair of cards without a car lies in the grid's count of columns, one row of two; any other batch keeps the
// template's own layout.
TEST_F(RewardScreenViewsTest, APairOfCardsLiesInOneRow) {
    engine::Node& cards = world_.CreateNode("Cards");
    auto& grid = world_.CreateNode("Grid").AddScript<engine::ui::GridLayoutGroup>();
    grid.SetConstraint(engine::ui::GridConstraint::FixedRowCount, 2);
    auto& shown = world_.CreateNode("Screen").AddScript<AllRewardsReceivedBehaviour>(tweens_);
    shown.allCardsRoot = cards.handle();
    shown.grid = engine::Handle<engine::ui::GridLayoutGroup>(&grid);
    UiEntity& screen = contexts_.ui->CreateEntity();
    shown.CreateListeners(screen, ViewServices{contexts_, services_});

    const auto coins = std::make_shared<MoneyRewardCardResult>();
    const auto copies = std::make_shared<AbilityRewardCardResult>();
    const auto car = std::make_shared<ShellRewardCardResult>();
    const struct {
        std::vector<std::shared_ptr<BaseRewardCardResult>> rewards;
        engine::ui::GridConstraint laid;
    } cases[] = {
        {{coins, copies}, engine::ui::GridConstraint::FixedColumnCount},
        {{coins, car}, engine::ui::GridConstraint::FixedRowCount},
        {{coins, copies, coins}, engine::ui::GridConstraint::FixedRowCount},
        {{copies}, engine::ui::GridConstraint::FixedRowCount},
    };
    for (const auto& batch : cases) {
        UiEntity& entry = contexts_.ui->CreateEntity();
        entry.AddRewards(std::make_shared<std::vector<std::shared_ptr<BaseRewardCardResult>>>(batch.rewards));
        entry.isAllRewardReceived(true);
        Events();
        EXPECT_EQ(grid.constraint(), batch.laid) << batch.rewards.size() << " rewards";
        EXPECT_EQ(grid.constraintCount(), 2);
        entry.isDestroyed(true);
    }
    shown.DestroyListeners();
}

}  // namespace
}  // namespace game

/*
 * Checks how the effect service creates effects, picks out the ones to destroy, classifies reward
 * cards and silences particle systems. Effects come back as UI entities whose components the tests
 * read at once, with no system run in between, so what they see is the work of the call itself.
 * The fixture owns its contexts, so entities made in one test do not reach the next. The card
 * lookups and the emission switch are called on the class and need no service instance.
 */
#include "game/core/views/vfx_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/particles/particle_runner.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/types/rarity_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/reward_entity_type.h"
#include "game/types/vfx_chest_type.h"

namespace game {
namespace {

class VfxServiceTest : public ::testing::Test {
protected:
    Contexts contexts_;
    // Built from contexts_, so it has to stay declared after it: members are initialised in the
    // order of their declaration.
    VfxService service_{contexts_};
};

TEST_F(VfxServiceTest, AnEffectIsMadeAtOnceOrOnceItsDelayHasRunOut) {
    UiEntity& now = service_.CreateVfxEffect("VFX/GUI/ClaimSparkles", 0);
    EXPECT_TRUE(now.isUiVfx());
    EXPECT_EQ(now.asset().name, "VFX/GUI/ClaimSparkles");
    EXPECT_FALSE(now.hasDelayTime());

    // With a delay above zero the path waits in the delay component and the entity has no asset
    // yet, so nothing that looks for assets can pick it up early.
    UiEntity& later = service_.CreateVfxEffect("VFX/GUI/ClaimSparkles", 0.25f);
    EXPECT_FALSE(later.hasAsset());
    EXPECT_FLOAT_EQ(later.delayTime().value, 0.25f);
    EXPECT_EQ(later.uiVfxAssetDelay().assetPath, "VFX/GUI/ClaimSparkles");
}

TEST_F(VfxServiceTest, AChestLosesOnlyItsOwnShinesOfTheKindAskedFor) {
    ChestEntity& chest = contexts_.chest->CreateEntity();
    ChestEntity& other = contexts_.chest->CreateEntity();
    const auto shine = [&](ChestEntity& of, VfxChestType type) -> UiEntity& {
        UiEntity& effect = service_.CreateVfxEffect("", 0);
        // The owner and the kind are attached by hand, since CreateVfxEffect takes neither;
        // together they are what DestroyVfxChest matches on.
        effect.AddChestHandler(engine::ecs::Ref<ChestEntity>(of));
        effect.AddVfxChestType(type);
        return effect;
    };
    UiEntity& idle = shine(chest, VfxChestType::ShineIdle);
    UiEntity& inside = shine(chest, VfxChestType::ShineInside);
    UiEntity& othersIdle = shine(other, VfxChestType::ShineIdle);
    // idle matches both chest and kind, inside just the chest, and othersIdle just the kind, so
    // one effect of the three goes. It goes by being marked destroyed, which is why its entity can
    // still be read below.
    service_.DestroyVfxChest(VfxChestType::ShineIdle, chest);
    EXPECT_TRUE(idle.isDestroyed());
    EXPECT_FALSE(inside.isDestroyed());
    EXPECT_FALSE(othersIdle.isDestroyed());
}

TEST_F(VfxServiceTest, ACardsShineFollowsTheKindAndRarityOfItsReward) {
    struct Case {
        std::shared_ptr<BaseRewardCardResult> result;
        RewardEntityType kind;
        RarityType rarity;
    };
    auto shell = std::make_shared<ShellRewardCardResult>();
    shell->shell.rarityType = RarityType::Epic;
    // A card without a result falls back to None and Common, a money reward also reads as Common,
    // and a shell reward passes on the rarity of the shell inside it.
    const Case cases[] = {
        {nullptr, RewardEntityType::None, RarityType::Common},
        {std::make_shared<MoneyRewardCardResult>(), RewardEntityType::Money, RarityType::Common},
        {shell, RewardEntityType::Shell, RarityType::Epic},
    };
    for (const Case& c : cases) {
        CardEntity& card = contexts_.card->CreateEntity();
        // In the first case the component is left out altogether, so the lookups must cope with a
        // card that has none.
        if (c.result) card.AddRewardCardResult(c.result);
        EXPECT_EQ(VfxService::GetChestEntityType(card), c.kind);
        EXPECT_EQ(VfxService::GetCardRarityType(card), c.rarity);
    }
}

TEST_F(VfxServiceTest, ZeroEmissionStopsTheRateAndEveryBurst) {
    // The runner outlives the world, whose particle systems leave it as they go.
    engine::ParticleRunner runner;
    engine::World world;
    engine::Node& node = world.CreateNode("Sparks");
    auto& system = node.AddScript<engine::ParticleSystem>(runner);
    // Two bursts with different counts, 12 and 4, show that the zeroing goes through the whole
    // list and does not stop at the first.
    system.emission().bursts = {{0, 12, 1, 0}, {0.5f, 4, 2, 0.1f}};
    std::vector<engine::ParticleSystem*> systems{&system};
    VfxService::SetZeroEmission(systems);
    EXPECT_EQ(system.emission().rateOverTime.max, 0);
    for (const auto& burst : system.emission().bursts) EXPECT_EQ(burst.count, 0);
}

}  // namespace
}  // namespace game

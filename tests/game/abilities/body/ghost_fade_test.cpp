// A real car's view as its car turns ghost and back: its pictures and its driver fade to the ghost's opacity and
// back in, with the ghost's puffs and mist on the car, and a car view that goes back to its pool mid-fade comes out
// of it whole.
#include "game/abilities/body/ghost_fade_behaviour.h"

#include <gtest/gtest.h>

#include "engine/animation/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/views/asset_paths.h"
#include "game/data/cards/ability_infos.h"
#include "game/model/ability.h"
#include "game/model/car.h"
#include "tests/game/race/views/car_view_fixture.h"

namespace game {
namespace {

class GhostFadeTest : public CarViewTest {
protected:
    GhostFadeTest() : node_(MakeCar(CarType::Taxi)) {
        info_.opacity = 0.4f;
        info_.fadeDuration = 0.25f;
        info_.duration = 3;
        carEvents_.Execute();
    }

    CarEntity& car() { return *cars_.front(); }
    GhostFadeBehaviour& fade() { return *node_.GetScript<GhostFadeBehaviour>(); }
    // The alpha of every faded picture, the driver's first; each must be the one value.
    void ExpectAlpha(float alpha) {
        ASSERT_TRUE(fade().animation);
        EXPECT_NEAR(fade().animation->color().a, alpha, 0.01f);
        int sprites = 0;
        for (const auto& root : fade().spritesRoots) {
            for (engine::SpriteRenderer* sprite : root->GetScriptsInChildren<engine::SpriteRenderer>(true)) {
                EXPECT_NEAR(sprite->color().a, alpha, 0.01f) << sprite->node().name();
                ++sprites;
            }
        }
        EXPECT_GT(sprites, 2);
    }
    int Effects(AbilityVfxType vfx) {
        int count = 0;
        Contexts::sharedInstance()
            .ability->GetGroup(engine::ecs::Matcher::AllOf({AbilityMatcher::Asset(), AbilityMatcher::Handler()}))
            .ForEach([&](const AbilityEntity& effect) {
                count += effect.asset().name == AssetsPathVfx::Ability().at(vfx) ? 1 : 0;
            });
        return count;
    }

    engine::Node& node_;
    GhostAbilityInfo info_;
    CarEventSystems carEvents_{Contexts::sharedInstance()};
};

TEST_F(GhostFadeTest, TheCarFadesToTheGhostsOpacityWithItsPuffsAndBackIn) {
    car().AddGhost(&info_);
    carEvents_.Execute();
    Run(0.1f);
    EXPECT_EQ(Effects(AbilityVfxType::GhostStart), 1);
    EXPECT_EQ(Effects(AbilityVfxType::GhostIdle), 1);
    Run(0.3f);
    ExpectAlpha(0.4f);

    car().RemoveGhost();
    carEvents_.Execute();
    Run(0.4f);
    ExpectAlpha(1);
    EXPECT_EQ(Effects(AbilityVfxType::GhostDestruction), 1);
}

TEST_F(GhostFadeTest, ACarViewUnboundMidFadeIsWholeAgain) {
    car().AddGhost(&info_);
    carEvents_.Execute();
    Run(0.1f);
    fade().DestroyListeners();
    Run(0.3f);
    ExpectAlpha(1);
}

}  // namespace
}  // namespace game

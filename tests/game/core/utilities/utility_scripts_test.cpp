#include <gtest/gtest.h>

#include "game/core/utilities/pooled_rect_transform_size_delta_saver.h"
#include "game/core/utilities/tint_target.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

class UtilityScriptsTest : public engine::ui::UiTest {};

TEST_F(UtilityScriptsTest, AFadeMovesOnlyTheAlphaOfTheTint) {
    engine::ui::Image& image = Panel(root, "Particle", {0, 0}, {64, 64});
    image.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
    auto& tint = image.node().AddScript<ImageTintTarget>();
    auto fade = ITintTargetTweenExtensions::TweenFade(tweens, engine::Owner(tint), tint, 0.0f, 0.5f);
    Frames(45);
    const engine::Color color = image.color();
    EXPECT_FLOAT_EQ(color.a, 0.0f);
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_FLOAT_EQ(color.g, 0.5f);
    EXPECT_FLOAT_EQ(color.b, 0.25f);

    // Killing by target stops a fade halfway.
    ITintTargetTweenExtensions::TweenFade(tweens, engine::Owner(tint), tint, 1.0f, 1.0f);
    Frames(3);
    EXPECT_EQ(tweens.Kill(&tint), 1);
    const float stopped = image.color().a;
    Frames(10);
    EXPECT_FLOAT_EQ(image.color().a, stopped);
    EXPECT_LT(stopped, 1.0f);
}

TEST_F(UtilityScriptsTest, APooledElementGetsBackTheSizeItHadWhenReturned) {
    engine::ui::RectTransform& rect = Box(root, "Cell", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 80});
    auto& saver = rect.node().AddScript<PooledRectTransformSizeDeltaSaver>();
    EXPECT_EQ(saver.sizeDelta(), (engine::Vec2{200, 80}));
    rect.SetSizeDelta({240, 90});
    saver.OnReturnToPool();
    rect.SetSizeDelta({500, 500});  // stretched while in the pool
    saver.OnCreateFromPool();
    EXPECT_EQ(rect.sizeDelta(), (engine::Vec2{240, 90}));
}

}  // namespace
}  // namespace game

/*
 * Places a safe area script on a stretched root node over an offscreen picture of 320 by 180, runs
 * one update of the world and checks that the layout is unchanged.
 */
#include "game/core/lifecycle/safe_area.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/offscreen_graphics.h"

namespace game {
namespace {

// On the screens' root the safe area is the whole picture, and the root keeps the rectangle it was designed with.
TEST(SafeAreaTest, TheWholePictureIsSafe) {
    testsupport::OffscreenGraphics drawing(320, 180);
    engine::Graphics& graphics = drawing.graphics;
    engine::Input input;
    engine::TweenRunner tweens(1);
    engine::ui::UiSystem ui(graphics, input, tweens);
    engine::World world;

    engine::Node& root = world.CreateNode("Screen");
    // The rectangle is added before the safe area script, which works on the one found on its own
    // node.
    auto& designed = root.AddScript<engine::ui::RectTransform>(ui);
    designed.SetAnchors({0, 0}, {1, 1});
    auto& safeArea = root.AddScript<SafeArea>(graphics);
    world.RunUpdate();

    EXPECT_EQ(safeArea.rect.get(), &designed);
    // The cached rectangle is still the default one after the update, although GetSafeArea already
    // reports the full picture.
    EXPECT_EQ(safeArea.cachedSafeArea, engine::Rect{});
    EXPECT_TRUE(safeArea.isResizeLeft && safeArea.isResizeRight);
    EXPECT_EQ(safeArea.GetSafeArea(), (engine::Rect{0, 0, 320, 180}));
    EXPECT_EQ(designed.anchorMin(), (engine::Vec2{0, 0}));
    EXPECT_EQ(designed.anchorMax(), (engine::Vec2{1, 1}));
}

}  // namespace
}  // namespace game

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "game/ui/wide_parent_placement.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

class WideParentPlacementTest : public engine::ui::UiTest {};

// A banner keeps its own place while its parent is narrower than the placement asks, takes the other place and size
// once the parent is as wide, and goes back when the parent narrows again, as a resized window has it.
TEST_F(WideParentPlacementTest, TakesTheWidePlaceWhileTheParentIsWideEnough) {
    engine::ui::RectTransform& parent =
        Box(root, "Front", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 600});
    engine::ui::RectTransform& banner = Box(parent.node(), "Banner", {1, 1}, {1, 1}, {1, 1}, {-24, -320}, {420, 140});
    auto& placement = banner.node().AddScript<WideParentPlacement>();
    placement.fromParentWidth = 1100;
    placement.anchor = {1, 0};
    placement.pivot = {1, 0};
    placement.anchoredPosition = {-377, 8};
    placement.sizeDelta = {256, 230};
    const auto expectPlace = [&](engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
        EXPECT_EQ(banner.anchorMin(), anchor);
        EXPECT_EQ(banner.anchorMax(), anchor);
        EXPECT_EQ(banner.pivot(), anchor);
        EXPECT_EQ(banner.anchoredPosition(), position);
        EXPECT_EQ(banner.size(), size);
    };

    Frames(1);
    expectPlace({1, 1}, {-24, -320}, {420, 140});
    parent.SetSizeDelta({1100, 600});
    Frames(1);
    expectPlace({1, 0}, {-377, 8}, {256, 230});
    parent.SetSizeDelta({1099, 600});
    Frames(1);
    expectPlace({1, 1}, {-24, -320}, {420, 140});
}

}  // namespace
}  // namespace game

#include <gtest/gtest.h>

#include "engine/math/math.h"
#include "game/ui/wide_parent_placement.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

class WideParentPlacementTest : public engine::ui::UiTest {};

// A banner keeps its own place while its parent is narrower against its height than the first place asks, takes each
// place and size as the parent's ratio reaches it, the widest reached winning, and goes back as the parent narrows
// again, as a resized window has it. The places are listed widest first: the order they are listed in counts for
// nothing.
TEST_F(WideParentPlacementTest, TakesThePlaceOfTheWidestRatioTheParentReaches) {
    engine::ui::RectTransform& parent =
        Box(root, "Front", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 1000});
    engine::ui::RectTransform& banner = Box(parent.node(), "Banner", {1, 1}, {1, 1}, {1, 1}, {-24, -320}, {420, 140});
    auto& placement = banner.node().AddScript<WideParentPlacement>();
    placement.places = {{.fromParentAspect = 1.25f,
                         .anchor = {1, 0},
                         .pivot = {1, 0},
                         .anchoredPosition = {-377, 8},
                         .sizeDelta = {256, 230}},
                        {.fromParentAspect = 0.85f,
                         .anchor = {1, 1},
                         .pivot = {1, 1},
                         .anchoredPosition = {-24, -8},
                         .sizeDelta = {340, 150}}};
    const auto expectPlace = [&](engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
        EXPECT_EQ(banner.anchorMin(), anchor);
        EXPECT_EQ(banner.anchorMax(), anchor);
        EXPECT_EQ(banner.pivot(), anchor);
        EXPECT_EQ(banner.anchoredPosition(), position);
        EXPECT_EQ(banner.size(), size);
    };

    Frames(1);
    expectPlace({1, 1}, {-24, -320}, {420, 140});
    parent.SetSizeDelta({850, 1000});
    Frames(1);
    expectPlace({1, 1}, {-24, -8}, {340, 150});
    parent.SetSizeDelta({1250, 1000});
    Frames(1);
    expectPlace({1, 0}, {-377, 8}, {256, 230});
    parent.SetSizeDelta({1249, 1000});
    Frames(1);
    expectPlace({1, 1}, {-24, -8}, {340, 150});
    parent.SetSizeDelta({849, 1000});
    Frames(1);
    expectPlace({1, 1}, {-24, -320}, {420, 140});
}

}  // namespace
}  // namespace game

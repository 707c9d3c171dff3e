/*
 * Drives fades and anchor moves on one UI node through the fixture's frames and checks where they
 * end, then that killing the node's tweens or destroying the node leaves none running.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace engine::ui {
namespace {

using UiTweensTest = UiTest;

TEST_F(UiTweensTest, FadesMovesAndSweepsReachTheirEndsAndStopWithTheirNode) {
    Image& highlight = Panel(root, "Highlight", {0, 0}, {100, 100});
    auto& group = root.AddScript<CanvasGroup>();
    RectTransform& rect = *highlight.node().GetScript<RectTransform>();
    highlight.SetAlpha(0);
    Fade(tweens, highlight, 1, 0.5f).SetEase(Ease::Linear);
    Fade(tweens, group, 0, 0.5f);
    MoveAnchored(tweens, rect, {200, 0}, 0.5f);
    MoveAnchorMin(tweens, rect, {0.25f, 0}, 0.5f);
    // Fifteen frames are half of the 0.5 s tweens, so the linear fade reads about 0.5; the 20
    // after them run past the end.
    Frames(15);
    EXPECT_NEAR(highlight.alpha(), 0.5f, 0.05f);
    Frames(20);
    EXPECT_FLOAT_EQ(highlight.alpha(), 1);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{200, 0}));
    EXPECT_EQ(rect.anchorMin(), (Vec2{0.25f, 0}));

    // Stopping the node's tweens stops a move; a destroyed node's tweens end with it.
    MoveAnchored(tweens, rect, {0, 0}, 1);
    Frames(10);
    // Kill answers 1 because the finished tweens no longer count.
    EXPECT_EQ(tweens.Kill(&highlight.node()), 1);
    const Vec2 stopped = rect.anchoredPosition();
    Frames(10);
    EXPECT_EQ(rect.anchoredPosition(), stopped);
    Fade(tweens, highlight, 0, 1);
    highlight.node().Destroy();
    Frames(3);
    EXPECT_EQ(tweens.size(), 0u);
}

}  // namespace
}  // namespace engine::ui

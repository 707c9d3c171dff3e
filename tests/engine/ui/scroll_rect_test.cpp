/*
 * Drives a masked, vertical-only scroll view with injected drags and taps, and checks where its
 * content ends up. SetUp builds the same view, column and button for each test and leaves inertia
 * and the movement type at their defaults, so a test that needs others sets them before it drags.
 * Results are read from the content's local y, which runs from 200 with the column's top showing
 * to 1000 with its bottom showing.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"

namespace engine::ui {
namespace {

// A 400 × 400 view in the middle of the canvas onto a column 1200 tall, with a button near the column's top.
class ScrollRectTest : public UiTest {
protected:
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    Connection counting;

    void SetUp() override {
        Image& view = Panel(root, "Scroll", {0, 0}, {400, 400});
        view.node().AddScript<Mask>();
        scroll = &view.node().AddScript<ScrollRect>(ui);
        scroll->SetAxes(false, true);
        // The anchors span the view's top edge, so a width delta of 0 gives the view's own 400.
        // With the pivot at the column's top, local y is that edge measured from the view's
        // centre: 200 at rest.
        content = &Box(view.node(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
        scroll->SetContent(content);
        button = &MakeButton(content->node(), "Item", {0, 0}, {300, 100});
        button->node().GetScript<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
        button->node().GetScript<RectTransform>()->SetAnchoredPosition({0, -100});
        counting = button->clicked().Connect([this] { ++clicks; });
        Frames(1);
    }

    void Drag(Vec2 from, Vec2 to, int frames) {
        input.InjectDrag(Pixel(from), Pixel(to), frames);
        // The two extra frames let the release be handled before a test reads the result.
        Frames(frames + 2);
    }
};

TEST_F(ScrollRectTest, ADragScrollsTheContentAndDoesNotClickTheButtonItStartedOn) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // the top of the column shows
    scroll->SetInertia(false);
    // Puts the button's centre at 740 - 300 = 440, where the drag starts.
    button->node().GetScript<RectTransform>()->SetAnchoredPosition({0, -300});
    Frames(1);
    Drag({960, 440}, {960, 640}, 10);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->pressed());
    EXPECT_GT(content->node().localPosition().y, 350);
    // A short tap still clicks it.
    const Rect at = button->node().GetScript<RectTransform>()->canvasRect();
    Tap(at.center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEnds) {
    scroll->SetMovementType(MovementType::Clamped);
    scroll->SetInertia(false);
    // 2000 up is well past the 1200 - 400 = 800 there is to scroll.
    Drag({960, 400}, {960, 2400}, 20);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(content->node().localPosition().y, 200 + 800, 0.01f);
    Drag({960, 700}, {960, -1400}, 20);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollRectTest, ElasticContentStretchesPastItsEndAndSpringsBack) {
    Drag({960, 700}, {960, 400}, 10);  // pulled 300 down past its top
    const float stretched = 200 - content->node().localPosition().y;
    // The content must follow the pull, but by less than the full 300.
    EXPECT_GT(stretched, 20);
    EXPECT_LT(stretched, 300);
    Frames(60);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
    EXPECT_EQ(scroll->velocity(), (Vec2{0, 0}));
}

TEST_F(ScrollRectTest, ReleasedWhileMovingTheContentGlidesOnAndSlows) {
    Drag({960, 400}, {960, 600}, 4);
    const float released = content->node().localPosition().y;
    const float speed = scroll->velocity().y;
    EXPECT_GT(speed, 100);
    Frames(10);
    EXPECT_GT(content->node().localPosition().y, released + 10);
    EXPECT_LT(scroll->velocity().y, speed);
}

TEST_F(ScrollRectTest, ContentOutsideTheViewIsNeitherShownNorTouched) {
    // The column's top goes to 540 + 1000 = 1540, so the button spans 1390 to 1490.
    scroll->SetVerticalNormalizedPosition(0);
    Frames(1);
    const Rect at = button->node().GetScript<RectTransform>()->canvasRect();
    EXPECT_GT(at.y, 740);  // above the view's top edge
    EXPECT_EQ(ui.HitTest(Pixel(at.center())), nullptr);
    for (const UiItem& item : ui.Items()) EXPECT_NE(item.path, "UiRoot/Scroll/Content/Item");
}

}  // namespace
}  // namespace engine::ui

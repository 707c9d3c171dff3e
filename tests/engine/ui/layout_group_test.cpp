/*
 * Places children with known wishes in vertical, horizontal and grid groups, or a label under a
 * size fitter, and compares the rectangles with sums written out by hand. Sizes are read only
 * after a frame or ui.Rebuild, since that is when changed settings are laid out.
 */
#include "tests/engine/ui/ui_fixture.h"

#include "engine/ui/layout_group.h"

namespace engine::ui {
namespace {

class LayoutGroupTest : public UiTest {
protected:
    // The 10 by 10 box is a starting size that differs from every expected result, so a child
    // still showing it was not touched by the group. A flexible value of -1 asks for no share on
    // that axis.
    RectTransform& Child(Node& parent, std::string name, Vec2 preferred, Vec2 flexible = {-1, -1}) {
        RectTransform& rect = Box(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
        auto& element = rect.node().AddScript<LayoutElement>();
        element.SetPreferredSize(preferred);
        element.SetFlexibleSize(flexible);
        return rect;
    }
};

TEST_F(LayoutGroupTest, AVerticalGroupStacksItsChildrenFromTheTopAndAFitterWrapsThem) {
    RectTransform& list = Box(root, "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {0, 300}, {400, 600});
    auto& group = list.node().AddScript<VerticalLayoutGroup>();
    group.SetPadding({20, 20, 20, 20});
    group.SetSpacing(10);
    group.SetChildControlSize(true, true);
    // Children prefer no width, but being widened to fill gives them 400 - 20 - 20 = 360. Height
    // is controlled without being expanded, so each keeps its preferred height and the spare room
    // stays at the bottom.
    group.SetChildForceExpand(true, false);
    RectTransform& first = Child(list.node(), "A", {0, 50});
    RectTransform& second = Child(list.node(), "B", {0, 100});
    RectTransform& third = Child(list.node(), "C", {0, 50});
    RectTransform& loose = Child(list.node(), "Loose", {0, 999});
    loose.node().GetScript<LayoutElement>()->SetIgnoreLayout(true);
    Frames(1);
    const float top = 540 + 300;
    EXPECT_FLOAT_EQ(first.canvasRect().y + first.canvasRect().height, top - 20);
    // The second child's top is below the padding, the first child and one gap: 20 + 50 + 10 = 80.
    EXPECT_FLOAT_EQ(second.canvasRect().y + second.canvasRect().height, top - 80);
    EXPECT_FLOAT_EQ(third.canvasRect().y, top - 20 - 50 - 10 - 100 - 10 - 50);
    EXPECT_EQ(first.size(), (Vec2{360, 50}));
    EXPECT_EQ(second.size(), (Vec2{360, 100}));
    EXPECT_EQ(loose.size(), (Vec2{10, 10}));

    // Only the height is fitted. The list's pivot is on its top edge, so it shrinks from 600 to
    // 260 without moving its top.
    list.node().AddScript<ContentSizeFitter>().SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    ui.Rebuild();
    EXPECT_FLOAT_EQ(list.size().y, 20 + 50 + 10 + 100 + 10 + 50 + 20);
    // A hidden child leaves no gap.
    second.node().SetActive(false);
    ui.Rebuild();
    // Hiding the child takes away its 100 and also one gap of 10: 260 becomes 150.
    EXPECT_FLOAT_EQ(list.size().y, 20 + 50 + 10 + 50 + 20);
}

TEST_F(LayoutGroupTest, AHorizontalGroupSharesSpareRoomByFlexibleShares) {
    RectTransform& row = Box(root, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    auto& group = row.node().AddScript<HorizontalLayoutGroup>();
    group.SetChildControlSize(true, true);
    group.SetChildForceExpand(false, true);
    // Neither child prefers any width, so all 400 units are spare and split 1 to 3, into 100 and
    // 300. The full height of 100 comes from expanding on that axis.
    RectTransform& narrow = Child(row.node(), "Narrow", {0, 0}, {1, -1});
    RectTransform& wide = Child(row.node(), "Wide", {0, 0}, {3, -1});
    Frames(1);
    EXPECT_EQ(narrow.size(), (Vec2{100, 100}));
    EXPECT_EQ(wide.size(), (Vec2{300, 100}));
    EXPECT_FLOAT_EQ(wide.canvasRect().x, 760 + 100);
    // Short of room, children shrink from what they prefer towards their least sizes.
    narrow.node().GetScript<LayoutElement>()->SetPreferredSize({300, 0});
    narrow.node().GetScript<LayoutElement>()->SetMinSize({100, 0});
    wide.node().GetScript<LayoutElement>()->SetPreferredSize({300, 0});
    wide.node().GetScript<LayoutElement>()->SetMinSize({100, 0});
    ui.Rebuild();
    // The children prefer 600 together and need at least 200, and 400 is there. That is halfway
    // between the two sums, so each lands halfway between 100 and 300; flexible shares have
    // nothing to divide.
    EXPECT_FLOAT_EQ(narrow.size().x, 200);
    EXPECT_FLOAT_EQ(wide.size().x, 200);
}

// A view made outside any canvas is laid out there at no size at all; a row that leaves the child its own size must
// take the size that the child asks for, not that one, when the view is moved into it.
TEST_F(LayoutGroupTest, ARowThatLeavesChildrenTheirSizeTakesWhatTheyAskForWhenTheyArrive) {
    RectTransform& row = Box(root, "Row", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30}, {900, 200});
    auto& group = row.node().AddScript<HorizontalLayoutGroup>();
    group.SetSpacing(24);
    group.SetChildAlignment(TextAnchor::LowerCenter);
    group.SetChildControlSize(false, false);
    group.SetChildForceExpand(false, false);
    Node& outside = world.CreateNode("Outside");
    RectTransform& first = Box(outside, "First", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 200});
    RectTransform& second = Box(outside, "Second", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {180, 200});
    // This frame runs while the cards are still outside the canvas. Without it they would reach
    // the row without ever having been laid out there, and the case would not be tested.
    Frames(1);
    first.node().SetParent(&row.node(), /*worldPositionStays=*/false);
    second.node().SetParent(&row.node(), /*worldPositionStays=*/false);
    Frames(1);
    for (RectTransform* card : {&first, &second}) {
        EXPECT_EQ(card->size(), (Vec2{180, 200}));
        EXPECT_FLOAT_EQ(card->canvasRect().y, 30);
    }
    EXPECT_FLOAT_EQ(second.canvasRect().x - first.canvasRect().x, 180 + 24);
    // The two cards and the gap take 384 units, centred on 960, so the first starts at 768.
    EXPECT_FLOAT_EQ(first.canvasRect().x, 960 - (180 + 24 + 180) / 2.0f);
}

TEST_F(LayoutGroupTest, AGridFillsRowsOfAsManyCellsAsFit) {
    RectTransform& grid = Box(root, "Grid", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {330, 400});
    auto& layout = grid.node().AddScript<GridLayoutGroup>();
    layout.SetCellSize({100, 50});
    layout.SetSpacing({10, 10});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i)
        cells.push_back(&Box(grid.node(), "Cell", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    Frames(1);
    // Three cells and two gaps take 320 of the 330 units and a fourth would need 430, so rows hold
    // three. Cell 4 is then the second cell of the second row, one step of 110 across and 60 down.
    EXPECT_EQ(cells[4]->canvasRect(), (Rect{110, 1080 - 60 - 50, 100, 50}));
    EXPECT_EQ(cells[6]->canvasRect(), (Rect{0, 1080 - 120 - 50, 100, 50}));
    layout.SetConstraint(GridConstraint::FixedColumnCount, 2);
    ui.Rebuild();
    // With two columns cell 6 opens the fourth row, three steps of 60 down, although a third
    // column would still fit.
    EXPECT_EQ(cells[6]->canvasRect(), (Rect{0, 1080 - 180 - 50, 100, 50}));
}

TEST_F(LayoutGroupTest, AFitterGrowsALabelWithItsWords) {
    RectTransform& rect = Box(root, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    Text& text = rect.node().AddScript<Text>(ui);
    // The box starts only 10 wide. Without wrapping, the width asked for is that of the whole line
    // and does not depend on the box being fitted.
    text.SetWrap(false);
    text.SetText("Hi");
    rect.node().AddScript<ContentSizeFitter>().SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    ui.Rebuild();
    const Vec2 small = rect.size();
    EXPECT_GT(small.x, 10);
    EXPECT_EQ(small, text.Measure(std::nullopt));
    text.SetText("Hi there, driver");
    ui.Rebuild();
    // Sixteen characters against two; the factor of 3 leaves room for letters of different widths.
    EXPECT_GT(rect.size().x, small.x * 3);
}

}  // namespace
}  // namespace engine::ui

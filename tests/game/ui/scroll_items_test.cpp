// The culling of a scrolled list's items: what lies outside the area switches its parts off, what scrolls back in
// switches them on, and an item follows the area of the parent it is moved under.
#include "game/ui/scroll_items.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

class ScrollItemsTest : public engine::ui::UiTest {
protected:
    // A 400 × 400 area in the middle of the screen, with the list's content under it.
    ScrollItemsTest()
        : area(Box(root, "Area", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400})),
          content(Box(area.node(), "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400})) {
        area.node().AddScript<ScrollItems>();
    }

    // A 100 × 100 item at a place of the content, with an effect that the culling switches.
    ScrollItem& Item(engine::Node& parent, const char* name, engine::Vec2 position) {
        engine::ui::RectTransform& box =
            Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {100, 100});
        auto& item = box.node().AddScript<ScrollItem>();
        item.rect = {-50, -50, 100, 100};
        item.disableRoots.emplace_back(&box.node().AddChild("Effect"));
        return item;
    }
    static bool Shown(const ScrollItem& item) { return item.disableRoots.front()->activeSelf(); }

    engine::ui::RectTransform& area;
    engine::ui::RectTransform& content;
};

// An item exactly against the area's edge shares no area with it, and counts as outside.
TEST_F(ScrollItemsTest, ItemsOutsideTheAreaSwitchTheirPartsOffUntilTheyScrollBackIn) {
    ScrollItem& inside = Item(content.node(), "Inside", {0, 0});
    ScrollItem& against = Item(content.node(), "Against", {250, 0});
    ScrollItem& across = Item(content.node(), "Across", {0, 240});
    ScrollItem& far = Item(content.node(), "Far", {0, -700});
    Frames(3);
    EXPECT_TRUE(Shown(inside));
    EXPECT_FALSE(Shown(against));
    EXPECT_TRUE(against.IsHideItem());
    EXPECT_TRUE(Shown(across));
    EXPECT_FALSE(Shown(far));

    content.SetAnchoredPosition({0, 700});
    Frames(3);
    EXPECT_FALSE(Shown(inside));
    EXPECT_TRUE(Shown(far));
    EXPECT_FALSE(far.IsHideItem());
}

// Moved out from under the area, an item is culled no more: what it showed last stays as it was.
TEST_F(ScrollItemsTest, AnItemFollowsTheAreaOfItsParent) {
    ScrollItem& item = Item(content.node(), "Item", {0, -700});
    Frames(3);
    ASSERT_FALSE(Shown(item));
    item.node().SetParent(&root, /*worldPositionStays=*/false);
    content.SetAnchoredPosition({0, 700});
    Frames(3);
    EXPECT_FALSE(Shown(item));

    item.node().SetParent(&content.node(), /*worldPositionStays=*/false);
    Frames(3);
    EXPECT_TRUE(Shown(item));
}

}  // namespace
}  // namespace game

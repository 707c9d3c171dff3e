// The notification settings' cells: a kind switched on shows its check mark and its words in the look of an allowed
// kind, colour and outline both; switched off, the other look.
#include "game/garage/popups/settings_popup_behaviours.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

class NotificationCellTest : public engine::ui::UiTest {};

TEST_F(NotificationCellTest, ACellWearsTheLookOfItsChoice) {
    engine::Node& cell = root.AddChild("Cell");
    auto& kind = cell.AddScript<NotificationCell>();
    auto& words = cell.AddChild("Label").AddScript<engine::ui::Text>(ui);
    engine::Node& check = cell.AddChild("Check");
    kind.text = engine::Handle<engine::ui::Text>(&words);
    kind.checkMark = check.handle();
    kind.notificationActiveVisual = {{1, 1, 1, 1}, {{0.1f, 0.1f, 0.2f, 1}, 4}};
    kind.notificationsInactiveVisual = {{0.5f, 0.5f, 0.7f, 1}, {{0, 0, 0, 1}, 0}};

    kind.SetIsSelected(true);
    EXPECT_TRUE(check.activeSelf());
    EXPECT_EQ(words.color(), (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(words.outlineWidth(), 4);
    EXPECT_EQ(words.outlineColor(), (engine::Color{0.1f, 0.1f, 0.2f, 1}));

    kind.UpdateVisualByClick();
    EXPECT_FALSE(check.activeSelf());
    EXPECT_EQ(words.color(), (engine::Color{0.5f, 0.5f, 0.7f, 1}));
    EXPECT_EQ(words.outlineWidth(), 0) << "dim words draw no outline";
}

}  // namespace
}  // namespace game

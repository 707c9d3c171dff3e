/*
 * Tests the desktop dialog layer as a player meets it: dialogs are shown, taps are injected at
 * paths or canvas points, frames are stepped, and the layer is then asked what is still open.
 * Covered are the order of closing and acting, which taps may dismiss a dialog, how dialogs stack,
 * and the queue of toasts.
 */
#include "desktop/standins/platform/dialog_layer.h"

#include "engine/render/canvas.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/modules/platform/dialog_fixture.h"

namespace modules::platform {
namespace {

using desktop::standins::DialogButton;
using desktop::standins::DialogButtonStyle;
using desktop::standins::DialogLayer;
using desktop::standins::DialogRequest;

class DialogLayerTest : public DialogTest {
protected:
    DialogLayer dialogs{world, resources};
};

TEST_F(DialogLayerTest, AButtonClosesTheDialogAndThenRunsItsOwnActionOnly) {
    int updates = 0;
    int later = 0;
    const auto id =
        dialogs.Show({.title = "Update your app",
                      .message = "A newer version is out.",
                      .buttons = {DialogButton{"Remind later", [&] { ++later; }, DialogButtonStyle::Secondary},
                                  DialogButton{"Update now", [&] {
                                                   ++updates;
                                                   // The dialog is already gone when its action runs,
                                                   // so an action may show another dialog without
                                                   // finding this one still open.
                                                   EXPECT_EQ(dialogs.openCount(), 0u);
                                               }}}});
    EXPECT_TRUE(Visible("Update your app"));
    EXPECT_TRUE(Visible("A newer version is out."));
    EXPECT_TRUE(Visible("Remind later"));

    Tap("Update now");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(later, 0);
    EXPECT_FALSE(dialogs.isOpen(id));
    EXPECT_FALSE(Visible("Update your app"));
}

TEST_F(DialogLayerTest, TheDialogCoversTheGameAndOnlyACancelableOneIsDismissedByATapBesideIt) {
    // A game button under the dialog, at the top-left where the dim covers it but the card does not.
    engine::Node& screen = world.CreateNode("UiRoot");
    screen.AddScript<engine::Canvas>(graphics).SetMatch(1);
    screen.AddScript<engine::ui::RectTransform>(ui);
    engine::Node& play = screen.AddChild("Play");
    auto& rect = play.AddScript<engine::ui::RectTransform>(ui);
    // Anchored to the top-left corner, 150 to the right and 100 down. On a canvas 1080 high that
    // is y = 1080 - 100 = 980, the point tapped further on.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition({150, -100});
    rect.SetSizeDelta({200, 100});
    play.AddScript<engine::ui::Image>(ui);
    int plays = 0;
    auto connection = play.AddScript<engine::ui::Button>(ui).clicked().Connect([&] { ++plays; });

    int cancels = 0;
    dialogs.Show({.title = "Stay", .message = "Cannot be dismissed."});
    Frames(1);
    // An empty text here would mean that the tap had gone through to the game.
    EXPECT_EQ(ui.TapPath("Play").value_or(""), "UiRoot/Play is covered");
    input.InjectTap(ui.CanvasToPixel(screen, {150, 980}));
    Frames(3);
    EXPECT_EQ(dialogs.openCount(), 1u);

    // Opened over "Stay", which remains beneath. One tap beside the card therefore has to cancel
    // this dialog alone, and must reach neither the one below nor the game button.
    const auto id =
        dialogs.Show({.title = "Go", .message = "Tap beside me.", .cancelable = true, .onCancel = [&] { ++cancels; }});
    input.InjectTap(ui.CanvasToPixel(screen, {960, 540}));  // on the card
    Frames(3);
    EXPECT_TRUE(dialogs.isOpen(id));
    input.InjectTap(ui.CanvasToPixel(screen, {150, 980}));
    Frames(3);
    EXPECT_FALSE(dialogs.isOpen(id));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(dialogs.topTitle(), "Stay");
    EXPECT_EQ(plays, 0);
}

TEST_F(DialogLayerTest, ALaterDialogStandsOverAnEarlierOneUntilItIsClosedFromCode) {
    int firsts = 0;
    const auto first = dialogs.Show({.title = "First", .message = "", .buttons = {{"One", [&] { ++firsts; }}}});
    // Without buttons and not cancelable, this dialog can only go away through Close().
    const auto second = dialogs.Show({.title = "Second", .message = "", .buttons = {}});
    Frames(1);
    EXPECT_EQ(dialogs.topTitle(), "Second");
    EXPECT_TRUE(ui.TapPath("One").has_value());  // covered by the second

    EXPECT_TRUE(dialogs.Close(second));
    // Closing twice is harmless: the second call finds nothing under that id and says so.
    EXPECT_FALSE(dialogs.Close(second));
    Tap("One");
    EXPECT_EQ(firsts, 1);
    EXPECT_FALSE(dialogs.isOpen(first));
}

TEST_F(DialogLayerTest, ToastsShowOneAfterAnotherEachForItsTimeAndTakeNoTaps) {
    dialogs.ShowToast("Saved", 1.0);
    dialogs.ShowToast("Could not save: the disk is full", 2.0);
    Frames(1);
    EXPECT_EQ(dialogs.shownToast(), "Saved");
    EXPECT_TRUE(Visible("Saved"));
    // The point lies where the toast is shown, yet nothing is hit there, so a tap would pass to
    // whatever is underneath.
    EXPECT_EQ(ui.HitTest(ui.CanvasToPixel(*world.Find("SystemDialogs"), {960, 150})), nullptr);

    // Visible() above stepped a frame too, so the checks fall after 62, 172 and 187 frames. At
    // sixty frames a second the first toast ends near frame 60 and the second, two seconds longer,
    // near frame 180, which leaves a few frames of slack on both sides.
    Frames(60);
    EXPECT_EQ(dialogs.shownToast(), "Could not save: the disk is full");
    Frames(110);
    EXPECT_EQ(dialogs.shownToast(), "Could not save: the disk is full");
    Frames(15);
    EXPECT_EQ(dialogs.shownToast(), "");
    EXPECT_FALSE(Visible("Could not save: the disk is full"));
}

}  // namespace
}  // namespace modules::platform

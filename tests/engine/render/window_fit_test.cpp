#include <gtest/gtest.h>

#include <vector>

#include "engine/render/window.h"

namespace engine {
namespace {

// A window shows whole with its desktop frame: one that fits stays as it is; one as tall as the screen, or wider,
// gives up what its frame needs and moves onto the screen's usable area.
TEST(WindowFitTest, AWindowAndItsFrameShowWholeInsideTheUsableArea) {
    const WindowFrame frame{20, 1, 5, 1};
    const ScreenRect screen{0, 0, 1280, 720};
    struct Case {
        const char* what;
        ScreenRect window;
        ScreenRect fitted;
    };
    const Case cases[] = {
        {"fits", {100, 100, 1024, 576}, {100, 100, 1024, 576}},
        {"as large as the screen", {0, 0, 1280, 720}, {1, 20, 1278, 695}},
        {"larger, past the top left", {-40, -30, 1600, 900}, {1, 20, 1278, 695}},
        {"fits in size, past the foot", {100, 300, 640, 480}, {100, 235, 640, 480}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FitOnScreen(c.window, frame, screen), c.fitted);
    }
    EXPECT_EQ(FitOnScreen({0, 0, 1280, 720}, frame, {0, 30, 1280, 690}), (ScreenRect{1, 50, 1278, 665}))
        << "below a panel at the top";
}

// A window left on a display that is gone, or past the edge of a smaller one, is not shown whole there; beside a first
// display, a second one may stand left of it.
TEST(WindowFitTest, AKeptPlaceHoldsOnlyWhereADisplayShowsTheWholeWindow) {
    const std::vector<ScreenRect> displays{{0, 0, 1920, 1080}, {-1280, 0, 1280, 1024}};
    EXPECT_TRUE(ShownWhole({200, 150, 960, 540}, displays));
    EXPECT_TRUE(ShownWhole({-1280, 0, 1280, 1024}, displays)) << "filling the second display";
    EXPECT_FALSE(ShownWhole({1500, 150, 960, 540}, displays)) << "past the first display's right edge";
    EXPECT_FALSE(ShownWhole({-400, 100, 960, 540}, displays)) << "across the two";
    EXPECT_FALSE(ShownWhole({3000, 100, 960, 540}, displays)) << "on a third display since unplugged";
    EXPECT_FALSE(ShownWhole({0, 0, 640, 480}, {})) << "with no display known";
}

}  // namespace
}  // namespace engine

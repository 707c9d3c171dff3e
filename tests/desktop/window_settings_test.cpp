#include "desktop/window_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temporary_folder.h"

namespace desktop {
namespace {

class WindowSettingsTest : public testing::Test {
protected:
    testsupport::TemporaryFolder folder;
    WindowSettingsFile file{folder.path()};

    void WriteText(const std::string& text) { std::ofstream(folder.path() / WindowSettingsFile::kName) << text; }
};

TEST_F(WindowSettingsTest, TheWindowIsOpenedAsItWasLeft) {
    EXPECT_EQ(file.Read(), std::nullopt) << "a first start remembers nothing";
    for (const WindowSettings left : {WindowSettings{.size = {900, 1400}, .fullscreen = true},
                                      WindowSettings{.size = {1024, 768}, .place = engine::ScreenPoint{-1200, 40}}}) {
        ASSERT_TRUE(file.Write(left));
        EXPECT_EQ(WindowSettingsFile(folder.path()).Read(), left);
    }
}

// The command line wins over what was remembered, and a first start opens 1280 × 720 out of full screen.
TEST_F(WindowSettingsTest, TheCommandLineComesBeforeTheRememberedWindow) {
    LaunchOptions plain, sized, fullscreen;
    sized.size = WindowSize{1024, 768};
    fullscreen.fullscreen = true;
    EXPECT_EQ(file.StartingWindow(plain), (WindowSettings{.size = {1280, 720}, .fullscreen = false}));

    const engine::ScreenPoint place{300, 200};
    ASSERT_TRUE(file.Write({.size = {1600, 900}, .place = place, .fullscreen = false}));
    EXPECT_EQ(file.StartingWindow(plain), (WindowSettings{.size = {1600, 900}, .place = place, .fullscreen = false}));
    EXPECT_EQ(file.StartingWindow(sized), (WindowSettings{.size = {1024, 768}, .place = place, .fullscreen = false}));
    EXPECT_EQ(file.StartingWindow(fullscreen),
              (WindowSettings{.size = {1600, 900}, .place = place, .fullscreen = true}));
}

// A file that holds no window a player could have had is passed over, and the game opens as on a first start.
TEST_F(WindowSettingsTest, AnUnusableFileIsPassedOver) {
    for (const std::string text :
         {"{\"width\": 1280, \"height\"", "[1280, 720]", "{\"width\": 0, \"height\": 720}",
          "{\"width\": \"wide\", \"height\": 720}", "{\"width\": 99999999999, \"height\": 720}", "{\"height\": 720}"}) {
        WriteText(text);
        EXPECT_EQ(file.Read(), std::nullopt) << text;
        EXPECT_EQ(file.StartingWindow({}), WindowSettings{}) << text;
    }
}

// A file from before places were kept, or with a place that no desktop has, keeps its size and opens the window
// centred.
TEST_F(WindowSettingsTest, AFileWithoutAUsablePlaceOpensTheWindowCentred) {
    for (const std::string text :
         {"{\"width\": 1024, \"height\": 768}", "{\"width\": 1024, \"height\": 768, \"x\": 10}",
          "{\"width\": 1024, \"height\": 768, \"x\": 10, \"y\": \"top\"}",
          "{\"width\": 1024, \"height\": 768, \"x\": 99999999999, \"y\": 0}"}) {
        WriteText(text);
        EXPECT_EQ(file.Read(), (WindowSettings{.size = {1024, 768}})) << text;
    }
}

}  // namespace
}  // namespace desktop

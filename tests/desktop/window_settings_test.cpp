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
    const WindowSettings left{.size = {900, 1400}, .fullscreen = true};
    ASSERT_TRUE(file.Write(left));
    EXPECT_EQ(WindowSettingsFile(folder.path()).Read(), left);
}

// The command line wins over what was remembered, and a first start opens 1280 × 720 out of full screen.
TEST_F(WindowSettingsTest, TheCommandLineComesBeforeTheRememberedWindow) {
    LaunchOptions plain, sized, fullscreen;
    sized.size = WindowSize{1024, 768};
    fullscreen.fullscreen = true;
    EXPECT_EQ(file.StartingWindow(plain), (WindowSettings{.size = {1280, 720}, .fullscreen = false}));

    ASSERT_TRUE(file.Write({.size = {1600, 900}, .fullscreen = false}));
    EXPECT_EQ(file.StartingWindow(plain), (WindowSettings{.size = {1600, 900}, .fullscreen = false}));
    EXPECT_EQ(file.StartingWindow(sized), (WindowSettings{.size = {1024, 768}, .fullscreen = false}));
    EXPECT_EQ(file.StartingWindow(fullscreen), (WindowSettings{.size = {1600, 900}, .fullscreen = true}));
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

}  // namespace
}  // namespace desktop

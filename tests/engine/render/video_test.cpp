/*
 * Follows a picture from renderer to pixels: a name becomes a renderer kind, a window opens for
 * that kind, and a renderer clears a frame that is read back and compared. The last test makes a
 * renderer with no window and sends its frame through a PNG file and back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/renderer.h"
#include "engine/render/video.h"
#include "engine/render/window.h"
#include "tests/support/temporary_folder.h"

namespace engine {
namespace {

TEST(Video, ReadsRendererNames) {
    RendererKind kind = RendererKind::Software;
    EXPECT_TRUE(ParseRendererKind("opengl", kind));
    EXPECT_EQ(kind, RendererKind::OpenGl);
    EXPECT_TRUE(ParseRendererKind("software", kind));
    EXPECT_EQ(kind, RendererKind::Software);
    // An unknown name returns false and leaves `kind` as the last good parse set it, so a caller
    // can put its default there first.
    EXPECT_FALSE(ParseRendererKind("vulkan", kind));
    EXPECT_EQ(kind, RendererKind::Software);
}

// Without a display the window still opens on an offscreen driver, draws, and reports what it drew.
TEST(Video, WindowDrawsWithoutDisplay) {
    // Must come before the Video is made, since SDL picks its driver when video starts; the 1
    // replaces a value already set.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Video video(RendererKind::Software);
    EXPECT_TRUE(video.headless());
    Window window({.title = "test", .width = 400, .height = 240, .hidden = true, .renderer = RendererKind::Software});
    Renderer renderer(window);
    EXPECT_EQ(renderer.kind(), RendererKind::Software);
    EXPECT_EQ(renderer.width(), 400);
    EXPECT_EQ(renderer.height(), 240);
    renderer.Clear({1, 0, 0, 1});
    const PixelImage frame = renderer.ReadPixels();
    ASSERT_EQ(frame.width, 400);
    EXPECT_EQ(frame.At(10, 10), (Color{1, 0, 0, 1}));
    renderer.Present();
    EXPECT_TRUE(window.PumpEvents([](const WindowEvent&) {}));
    // The game's own icon is a picture the window can take.
    EXPECT_TRUE(window.SetIcon(BRAKKON_SOURCE "/content/Art/Icon/brakkon.png"));
    EXPECT_FALSE(window.SetIcon(BRAKKON_SOURCE "/content/Art/Icon/missing.png"));
}

TEST(Video, ScreenshotRoundTripsThroughPng) {
    Renderer renderer(64, 48);
    renderer.Clear({0, 0, 1, 1});
    testsupport::TemporaryFolder folder;
    const auto path = folder.path() / "shot.png";
    ASSERT_TRUE(SavePng(renderer.ReadPixels(), path.string()));
    const PixelImage back = LoadPixelImage(path.string());
    ASSERT_EQ(back.width, 64);
    ASSERT_EQ(back.height, 48);
    // (63, 47) is the last pixel of 64x48, so lost rows or columns show here, and pure blue would
    // come back red if the channels were swapped.
    EXPECT_EQ(back.At(63, 47), (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace engine

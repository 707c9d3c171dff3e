// What a window's back buffer holds of the last frame drawn into it, on the display that the test is run on (ctest
// gives it one of its own), with each renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/thread_pool.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/frame_drawer.h"
#include "engine/render/internal/sdl.h"
#include "engine/render/opengl_driver_load.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/video.h"
#include "engine/render/window.h"
#include "tests/support/logged_errors.h"

// Last: the system's window headers define words that the engine's use as names.
#include <SDL_syswm.h>

namespace engine {
namespace {

constexpr SDL_Color kSky{40, 90, 200, 255};
constexpr SDL_Color kCar{220, 30, 30, 255};
constexpr SDL_Color kStranger{20, 220, 40, 255};

void Fill(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, &rect);
}

// Paints the window's back buffer as one that is not the last one shown would hold other pixels there.
void PaintWindow(const Renderer& renderer, const SDL_Rect& rect, SDL_Color color) {
    SDL_Renderer* sdl = renderer.impl().renderer;
    SDL_RenderSetViewport(sdl, nullptr);
    Fill(sdl, rect, color);
    sdl::TargetFrame(renderer);
}

// The red, green and blue of a pixel of the window's back buffer, which after a present holds what it shows.
SDL_Color ShownAt(const Renderer& renderer, int x, int y) {
    SDL_Renderer* sdl = renderer.impl().renderer;
    SDL_RenderSetViewport(sdl, nullptr);
    Uint8 rgba[4] = {};
    const SDL_Rect pixel{x, y, 1, 1};
    SDL_RenderReadPixels(sdl, &pixel, SDL_PIXELFORMAT_RGBA32, rgba, 4);
    sdl::TargetFrame(renderer);
    return {rgba[0], rgba[1], rgba[2], 255};
}

std::string Name(SDL_Color color) {
    return std::to_string(color.r) + "," + std::to_string(color.g) + "," + std::to_string(color.b);
}

// The renderer made while the display's OpenGL driver loads beside the video system's start draws and shows its frames,
// and goes on doing so once the load has let go of the display. Run in a process of its own (see CMakeLists.txt), so
// that the load is made as the game makes it: after SDL's start, before anything else of the process calls Xlib.
TEST(OpenGlDriverLoad, TheRendererMadeMeanwhileDrawsAndShows) {
    StartSdl();
    auto load = std::make_unique<OpenGlDriverLoad>();
    Video video(RendererKind::OpenGl);
    Window window({.width = 200, .height = 120});
    Renderer renderer(window);
    load.reset();
    ASSERT_EQ(renderer.kind(), RendererKind::OpenGl);
    for (const SDL_Color color : {kSky, kCar}) {
        renderer.Clear({color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1});
        renderer.Present();
        EXPECT_EQ(Name(ShownAt(renderer, 100, 60)), Name(color));
    }
}

// Where OpenGL cannot be loaded, the window asked for it is made for the software renderer, which draws and shows its
// frames, and the log says why.
TEST(WindowForOpenGl, WithoutOpenGlIsDrawnInSoftware) {
    ::setenv("SDL_OPENGL_LIBRARY", "/nonexistent/libGL.so.1", 1);
    Video video(RendererKind::OpenGl);
    std::optional<Window> window;
    EXPECT_NO_THROW(window.emplace(WindowOptions{.width = 200, .height = 120}));
    ::unsetenv("SDL_OPENGL_LIBRARY");
    ASSERT_TRUE(window);
    Renderer renderer(*window);
    EXPECT_EQ(renderer.kind(), RendererKind::Software);
    renderer.Clear({kSky.r / 255.0f, kSky.g / 255.0f, kSky.b / 255.0f, 1});
    renderer.Present();
    EXPECT_EQ(Name(ShownAt(renderer, 100, 60)), Name(kSky));
    const auto said = testsupport::LoggedLines();
    EXPECT_TRUE(std::ranges::any_of(
        said, [](const LogRecord& line) { return line.message.find("OpenGL is not available") != std::string::npos; }));
}

// The window of the desktop that shows a window of ours: another one once the window has been made anew.
unsigned long XWindowOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

// Where a window made for OpenGL gets no OpenGL ES context (here it asks for a version that no driver has), the
// software renderer draws in that same window, which is not made anew, and the log says why.
TEST(WindowForOpenGl, WhereOpenGlEsCannotStartTheSameWindowIsDrawnInSoftware) {
    Video video(RendererKind::OpenGl);
    Window window({.width = 200, .height = 120});
    SDL_Window* sdlWindow = window.impl().window;
    ASSERT_TRUE(SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_OPENGL);
    const unsigned long shownIn = XWindowOf(sdlWindow);
    ASSERT_NE(shownIn, 0u);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 9);
    Renderer renderer(window);
    EXPECT_EQ(renderer.kind(), RendererKind::Software);
    EXPECT_EQ(XWindowOf(sdlWindow), shownIn);
    renderer.Clear({kSky.r / 255.0f, kSky.g / 255.0f, kSky.b / 255.0f, 1});
    renderer.Present();
    EXPECT_EQ(Name(ShownAt(renderer, 100, 60)), Name(kSky));
    const auto said = testsupport::LoggedLines();
    EXPECT_TRUE(std::ranges::any_of(said, [](const LogRecord& line) {
        return line.message.find("the OpenGL renderer is not available") != std::string::npos;
    }));
}

class WindowFrame : public testing::TestWithParam<RendererKind> {
protected:
    WindowFrame()
        : video_(GetParam()), window_({.width = 400, .height = 240, .renderer = GetParam()}), renderer_(window_) {
        // Bars beside a frame narrower than the window: the frame's parts lie 20 pixels right of the window's.
        renderer_.SetAspectLimits(4.0f / 3, 1.5f);
        renderer_.Clear({kSky.r / 255.0f, kSky.g / 255.0f, kSky.b / 255.0f, 1});
        renderer_.Present();
    }

    // A red ground and over it, on a canvas, the ridge (its ground from row 44 of 64, a hill from 24) at `rect`
    // with `alpha`, shown; what the frame holds.
    PixelImage DrawRidge(FrameDrawer& drawer, RasterCache& rasters, Rect rect, float alpha) {
        DrawList list;
        const int canvas = list.BeginCanvas({.sort = {}, .scale = 1});
        list.AddQuad(canvas, {}, {0, 0, 360, 240}, {0, 0, 1, 1}, Color{1, 0, 0, 1});
        CanvasMesh ridge;
        ridge.texture = TextureRef::Image(rasters.Intern("ridge"));
        ridge.imageSize = {rect.width, rect.height};
        list.AddQuad(canvas, ridge, rect, {0, 0, 1, 1}, Color{}.WithAlpha(alpha));
        drawer.Draw(list, nullptr);
        PixelImage frame = renderer_.ReadPixels();
        renderer_.Present();
        return frame;
    }

    Video video_;
    Window window_;
    Renderer renderer_;
};

// Where the window's buffer keeps its pixels from one present to the next, the next frame is told so, and what it
// draws in part lands beside what the last one left: the car over the sky, the sky and the bars around it.
TEST_P(WindowFrame, AWindowThatKeepsItsBufferHoldsTheLastFrame) {
    ASSERT_TRUE(renderer_.HoldsLastFrame());
    Fill(renderer_.impl().renderer, {90, 50, 40, 40}, kCar);
    renderer_.Present();
    ASSERT_TRUE(renderer_.HoldsLastFrame());
    EXPECT_EQ(Name(ShownAt(renderer_, 130, 70)), Name(kCar));
    EXPECT_EQ(Name(ShownAt(renderer_, 200, 100)), Name(kSky));
    EXPECT_EQ(Name(ShownAt(renderer_, 5, 100)), "0,0,0") << "the bar";
}

// Where the buffer holds something else (a GPU flips between buffers, a compositor hands out others), the next frame
// is told to draw whole: a buffer of other pixels, and one handed back from either of the two presents before.
TEST_P(WindowFrame, AWindowGivenAnotherBufferDoesNotHoldTheLastFrame) {
    PaintWindow(renderer_, {0, 0, 400, 240}, kStranger);
    EXPECT_FALSE(renderer_.HoldsLastFrame());
    EXPECT_FALSE(renderer_.HoldsLastFrame()) << "the answer holds until the next present";

    for (int back : {1, 2}) {
        std::vector<SDL_Color> shownCorners;
        for (int present = 0; present < 3; ++present) {
            renderer_.Clear({kSky.r / 255.0f, kSky.g / 255.0f, kSky.b / 255.0f, 1});
            renderer_.Present();
            shownCorners.push_back(ShownAt(renderer_, 0, 0));
        }
        PaintWindow(renderer_, {0, 0, 1, 1}, shownCorners[2 - back]);
        EXPECT_FALSE(renderer_.HoldsLastFrame()) << "a buffer shown " << back << " present(s) before the last";
    }
}

// A software OpenGL's buffer whose mark has stood three frames running is taken to keep itself: the frames after
// leave the corner as drawn, with no mark to read back, and a frame after a resize is still drawn whole.
TEST_P(WindowFrame, ABufferWhoseMarksStoodIsNoLongerMarked) {
    if (!renderer_.impl().tellsBufferEdges) GTEST_SKIP() << "only a software OpenGL is known to keep its buffer";
    const auto cornersOfThreeFrames = [&] {
        std::string corners;
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_TRUE(renderer_.HoldsLastFrame());
            renderer_.Present();
            corners += Name(ShownAt(renderer_, 0, 0)) + " ";
        }
        return corners;
    };
    EXPECT_NE(cornersOfThreeFrames(), "0,0,0 0,0,0 0,0,0 ") << "marks, steps of blue off the bar's black";
    EXPECT_EQ(cornersOfThreeFrames(), "0,0,0 0,0,0 0,0,0 ") << "the bar's corner as drawn";

    window_.Resize(480, 300);
    ASSERT_TRUE(window_.PumpEvents([](const WindowEvent&) {}));
    EXPECT_FALSE(renderer_.HoldsLastFrame());
}

// A frame is made for the size that the window's events last gave. One that the window was resized under, as the
// desktop may at any moment, is not shown, and the frames after it, made for the new size, are drawn whole: the first
// that the window's buffer has taken the new size for is shown (a software OpenGL takes it a frame or more late), and
// it shows the new size's frame out to its corners.
TEST_P(WindowFrame, AFrameThatTheWindowWasResizedUnderIsNotShown) {
    Fill(renderer_.impl().renderer, {90, 50, 40, 40}, kCar);
    window_.Resize(480, 300);
    EXPECT_FALSE(renderer_.Present()) << "a frame made for 400x240 in a window of 480x300";

    bool shown = false;
    for (int frame = 0; frame < 60 && !shown; ++frame) {
        ASSERT_TRUE(window_.PumpEvents([](const WindowEvent&) {}));
        EXPECT_FALSE(renderer_.HoldsLastFrame());
        renderer_.Clear({kSky.r / 255.0f, kSky.g / 255.0f, kSky.b / 255.0f, 1});
        shown = renderer_.Present();
        if (!shown) SDL_Delay(16);  // a frame's time: a loaded display may take a while over the resize
    }
    ASSERT_TRUE(shown) << "no frame made for the new size was shown";
    // 450 wide between the bars: a buffer of the old size would end 60 rows and 64 columns short of its corner.
    EXPECT_EQ(Name(ShownAt(renderer_, 464, 0)), Name(kSky)) << "the shown frame's top-right corner";
}

// A landscape's far layer lies behind the ground of its near one, in the world or on a screen's canvas: the far
// layer's rows that the near ground's solid rows hide are not drawn (in the world only with OpenGL), and with OpenGL
// the near layer's clear rows over its hills are not drawn either and its solid rows are drawn without blending, in a
// batch of their own (the software renderer draws the near layer whole). What is seen is what a near layer that lets
// a hair through, and so hides nothing, shows.
TEST_P(WindowFrame, WhatSolidRowsHideIsCutOffTheLayersBehindThem) {
    ThreadPool pool{0};
    RasterCache rasters{renderer_, pool, BRAKKON_FIXTURES};
    FrameDrawer drawer{renderer_, rasters};
    Camera camera;
    camera.position = {0, 0, -10};
    const auto inTheWorld = [&](DrawList& list, float nearAlpha) {
        SpriteDraw far;
        far.transform = glm::translate(glm::mat4(1), Vec3{0, 0, 10});
        far.rect = {-40, -20, 80, 40};
        far.color = {1, 0, 0, 1};
        list.AddSprite(far);
        SpriteDraw near;
        near.texture = TextureRef::Image(rasters.Intern("ground"));
        near.rect = {-15, -10, 30, 20};
        near.color = Color{}.WithAlpha(nearAlpha);
        list.AddSprite(near);
    };
    const auto onACanvas = [&](DrawList& list, float nearAlpha) {
        const int canvas = list.BeginCanvas({.sort = {}, .scale = 1});
        list.AddQuad(canvas, {}, {0, 0, 360, 240}, {0, 0, 1, 1}, Color{1, 0, 0, 1});
        CanvasMesh ground;
        ground.texture = TextureRef::Image(rasters.Intern("ground"));
        ground.imageSize = {360, 160};
        list.AddQuad(canvas, ground, {0, 0, 360, 160}, {0, 0, 1, 1}, Color{}.WithAlpha(nearAlpha));
    };
    const bool openGl = renderer_.kind() == RendererKind::OpenGl;
    struct Form {
        const char* name;
        std::function<void(DrawList&, float)> lay;
        bool farCut;
    };
    for (const Form& form : {Form{"world", inTheWorld, openGl}, Form{"canvas", onACanvas, true}}) {
        const auto landscape = [&](float nearAlpha) {
            DrawList list;
            form.lay(list, nearAlpha);
            drawer.Draw(list, &camera);
            PixelImage frame = renderer_.ReadPixels();
            renderer_.Present();
            return frame;
        };
        const PixelImage seeThrough = landscape(0.999f);
        const double uncut = drawer.stats().paintedPixels;
        EXPECT_EQ(drawer.stats().drawCalls, 2) << form.name;
        if (form.name == std::string("canvas")) {
            // The far layer whole, and the near one's lower half, where its picture is painted, with a row to spare.
            const double whole = 360 * 240 + 360 * 160;
            if (openGl) {
                EXPECT_LT(uncut, whole - 360 * 75) << form.name;
            } else {
                EXPECT_EQ(uncut, whole) << form.name;
            }
        }
        const PixelImage solid = landscape(1);
        if (form.farCut) {
            EXPECT_LT(drawer.stats().paintedPixels, uncut - 360 * 70) << form.name;
        } else {
            EXPECT_EQ(drawer.stats().paintedPixels, uncut) << form.name;
        }
        // The far layer, then the near one: on OpenGL its hills and its ground apart.
        EXPECT_EQ(drawer.stats().drawCalls, openGl ? 3 : 2) << form.name;
        EXPECT_EQ(solid.rgba, seeThrough.rgba) << form.name;
        const auto seen = [&](int y) { return solid.At(200, y); };
        EXPECT_TRUE(seen(60).r > 0.99f && seen(60).g < 0.01f) << form.name << ": the far layer over the hills";
        EXPECT_TRUE(seen(200).g > 0.99f && seen(200).r < 0.01f) << form.name << ": the near ground";
    }
}

// A near layer of hills on a screen's canvas: with OpenGL it is drawn strip by strip, so that beside the hill its
// clear sky is not drawn and under the hill's outline its solid rows are not blended; what is seen is what the same
// layer drawn whole shows (one that lets a hair through is blended whole). The same picture as small as a button is
// drawn in one piece.
TEST_P(WindowFrame, AHillyLayerBlendsOnlyTheOutlineOfItsHills) {
    ThreadPool pool{0};
    RasterCache rasters{renderer_, pool, BRAKKON_FIXTURES};
    FrameDrawer drawer{renderer_, rasters};
    const Rect layer{0, 0, 360, 160};
    const PixelImage seeThrough = DrawRidge(drawer, rasters, layer, 0.999f);
    const PixelImage solid = DrawRidge(drawer, rasters, layer, 1);
    EXPECT_EQ(solid.rgba, seeThrough.rgba);
    // The band of rows from the hill's top to the ground, 50 rows across the layer, is what rows alone would blend;
    // the strips blend neither the sky beside the hill nor the hill's solid middle.
    const double band = 360.0 * 50;
    if (renderer_.kind() == RendererKind::OpenGl) {
        EXPECT_LT(drawer.stats().blendedPixels, band / 2);
        EXPECT_EQ(drawer.stats().drawCalls, 3) << "the far layer, then the near one's outlines and its solid parts";
    } else {
        EXPECT_GT(drawer.stats().blendedPixels, band);
    }

    // A button's picture is solid across its middle rows too, but small: drawn in bands, its solid rows would take a
    // batch of their own beside the rest for little blending saved. It draws in one, as the same picture blended whole.
    const Rect button{20, 20, 60, 40};
    const PixelImage blendedButton = DrawRidge(drawer, rasters, button, 0.999f);
    EXPECT_EQ(DrawRidge(drawer, rasters, button, 1).rgba, blendedButton.rgba);
    EXPECT_EQ(drawer.stats().drawCalls, 2) << "the red ground, then the button";
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowFrame, testing::Values(RendererKind::OpenGl, RendererKind::Software),
                         [](const testing::TestParamInfo<RendererKind>& info) {
                             return std::string(ToString(info.param));
                         });

}  // namespace
}  // namespace engine

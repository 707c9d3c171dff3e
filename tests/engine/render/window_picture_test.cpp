// What a window shows of the picture that the frame is drawn into, on the display that the test is run on (ctest
// gives it one of its own), with each renderer.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/internal/sdl.h"
#include "engine/render/renderer.h"
#include "engine/render/video.h"
#include "engine/render/window.h"

namespace engine {
namespace {

constexpr SDL_Color kSky{40, 90, 200, 255};
constexpr SDL_Color kCar{220, 30, 30, 255};
constexpr SDL_Color kStranger{20, 220, 40, 255};

void Fill(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color color) {
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRect(renderer, &rect);
}

// Paints straight into the window's back buffer, as a buffer that is not the last one shown would hold other pixels,
// and points the drawing back at the picture.
void PaintWindow(const Renderer& renderer, const SDL_Rect& rect, SDL_Color color) {
    SDL_Renderer* sdl = renderer.impl().renderer;
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_RenderSetViewport(sdl, nullptr);
    Fill(sdl, rect, color);
    sdl::TargetFrame(renderer);
}

// The red, green and blue of a pixel of the window's back buffer, which after a present holds what it shows.
SDL_Color ShownAt(const Renderer& renderer, int x, int y) {
    SDL_Renderer* sdl = renderer.impl().renderer;
    SDL_SetRenderTarget(sdl, nullptr);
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

class WindowPicture : public testing::TestWithParam<RendererKind> {
protected:
    WindowPicture() : video_(GetParam()), window_({.width = 400, .height = 240}), renderer_(window_, GetParam()) {
        // Bars beside a frame narrower than the window: the frame's parts lie 20 pixels right of the window's.
        renderer_.SetAspectLimits(4.0f / 3, 1.5f);
        renderer_.Clear({kSky.r / 255.0f, kSky.g / 255.0f, kSky.b / 255.0f, 1});
        renderer_.Present();
    }

    // The next frame moves the car into the frame's (90, 50, 40, 40), which it tells as the part it changed.
    void DrawTheCar() {
        const SDL_Rect car{90, 50, 40, 40};
        Fill(renderer_.impl().renderer, car, kCar);
        sdl::NoteChangedPart(renderer_, car);
    }

    Video video_;
    Window window_;
    Renderer renderer_;
};

// Where the window's buffer still holds the last frame shown, a present copies only the part that changed: a pixel
// that the picture never held stays where nothing changed, and the change is shown.
TEST_P(WindowPicture, AWindowThatKeepsItsPictureIsSentOnlyWhatChanged) {
    PaintWindow(renderer_, {250, 150, 10, 10}, kStranger);
    DrawTheCar();
    renderer_.Present();
    EXPECT_EQ(Name(ShownAt(renderer_, 130, 70)), Name(kCar));
    EXPECT_EQ(Name(ShownAt(renderer_, 255, 155)), Name(kStranger));
    EXPECT_EQ(Name(ShownAt(renderer_, 200, 100)), Name(kSky));
}

// Where the buffer holds something else (a GPU flips between buffers, a compositor hands out others), the present
// sees it and copies the whole picture, so nothing but the frame is shown.
TEST_P(WindowPicture, AWindowThatLostItsPictureIsSentTheWholeOfIt) {
    PaintWindow(renderer_, {0, 0, 400, 240}, kStranger);
    DrawTheCar();
    renderer_.Present();
    EXPECT_EQ(Name(ShownAt(renderer_, 130, 70)), Name(kCar));
    for (const SDL_Point& far : {SDL_Point{255, 155}, SDL_Point{200, 100}, SDL_Point{30, 230}}) {
        EXPECT_EQ(Name(ShownAt(renderer_, far.x, far.y)), Name(kSky)) << far.x << "," << far.y;
    }
    EXPECT_EQ(Name(ShownAt(renderer_, 5, 100)), "0,0,0") << "the bar";
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowPicture, testing::Values(RendererKind::OpenGl, RendererKind::Software),
                         [](const testing::TestParamInfo<RendererKind>& info) {
                             return std::string(ToString(info.param));
                         });

}  // namespace
}  // namespace engine

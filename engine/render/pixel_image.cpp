/*
 * Carries pictures between image files and PixelImage through SDL surfaces, which are freed before
 * each function returns.
 */
#include "engine/render/pixel_image.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/base/log.h"
#include "engine/render/internal/sdl.h"

namespace engine {

// A negative side counts as zero in the buffer's size, though width and height keep the values
// given. Pixels start as clear black.
PixelImage::PixelImage(int w, int h)
    : width(w), height(h), rgba(static_cast<std::size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0) * 4, 0) {}

Color PixelImage::At(int x, int y) const {
    // Neither x nor y is checked here: both must lie within the picture.
    const std::uint8_t* p = Row(y) + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool SavePng(const PixelImage& image, const std::string& path) {
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log::Error("render", "no picture to save: " + sdl::LastError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) log::Error("render", "could not write " + path + ": " + sdl::LastError());
    return saved;
}

PixelImage LoadPixelImage(const std::string& path) {
    SDL_Surface* surface = sdl::ToRgba(IMG_Load(path.c_str()));
    if (!surface) {
        log::Error("render", "could not read " + path + ": " + sdl::LastError());
        return {};
    }
    PixelImage image(surface->w, surface->h);
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        // Copied row by row, since a surface's pitch may exceed its width times four, while the
        // image's rows have no gaps.
        std::memcpy(image.Row(y), static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    std::size_t(surface->w) * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace engine {

// A picture in memory: rows from the top, four bytes per pixel in the order red, green, blue, alpha, straight alpha.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    PixelImage() = default;
    PixelImage(int width, int height);

    bool empty() const { return width <= 0 || height <= 0; }
    Color At(int x, int y) const;
    const std::uint8_t* Row(int y) const { return rgba.data() + static_cast<std::size_t>(y) * width * 4; }
    std::uint8_t* Row(int y) { return rgba.data() + static_cast<std::size_t>(y) * width * 4; }
};

// Writes the image as a PNG file; false (with the reason logged) when it cannot.
bool SavePng(const PixelImage& image, const std::string& path);
// Reads a PNG or other raster file; an empty image (with the reason logged) when it cannot.
PixelImage LoadPixelImage(const std::string& path);

}  // namespace engine

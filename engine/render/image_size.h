#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace engine {

// The size an SVG declares for itself (its width and height, or else its view box), which is an image's native size
// in reference units; nothing when the text declares neither.
std::optional<Vec2> ReadSvgSize(std::string_view text);
// The SVG text redrawn to fill exactly `width` × `height` pixels, stretched a little on one axis if need be, so that
// art that reaches its edges stays solid up to the last pixel there. A single scale for both axes cannot, in general,
// make both sides whole pixels, and the rasteriser leaves the fractional pixel half clear. Nothing when the text
// declares no size. With `rows`, only the band of that many rows from `firstRow` down is drawn, at the same scale,
// so that bands drawn apart and laid one under the other make the whole picture.
struct PixelRows {
    int first = 0, count = 0;
};
std::optional<std::string> SvgAtPixelSize(std::string_view text, int width, int height,
                                          std::optional<PixelRows> rows = std::nullopt);
// The pixel size in a PNG file's header; nothing when the bytes are not a PNG.
std::optional<Vec2> ReadPngSize(std::string_view bytes);

}  // namespace engine

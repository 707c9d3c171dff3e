#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/math/math.h"

namespace engine {

// A part of an SVG picture, in the user units of its view box. An image's address names one after its file as an SVG
// fragment does ("Art/Locations/Suburb/SkyPlain#svgView(viewBox(1600,0,320,1080))"), so that a picture of which the
// screen shows only a strip (a sky's copies at its sides) is rasterised there only.
struct SvgView {
    float x = 0, y = 0, width = 0, height = 0;
};
// The view that a fragment "svgView(viewBox(X,Y,W,H))" names; nothing for any other text or an empty view.
std::optional<SvgView> ParseSvgView(std::string_view fragment);

// The size an SVG declares for itself (its width and height, or else its view box), which is an image's native size
// in reference units, or for the part `view` of it, that size scaled to the part; nothing when the text declares
// neither.
std::optional<Vec2> ReadSvgSize(std::string_view text, std::optional<SvgView> view = std::nullopt);
// The SVG text redrawn to fill exactly `width` × `height` pixels, stretched a little on one axis if need be, so that
// art that reaches its edges stays solid up to the last pixel there. A single scale for both axes cannot, in general,
// make both sides whole pixels, and the rasteriser leaves the fractional pixel half clear. Nothing when the text
// declares no size. With `rows`, only the band of that many rows from `firstRow` down is drawn, at the same scale,
// so that bands drawn apart and laid one under the other make the whole picture. With `view`, that part of the picture
// is what fills the pixels (and what the rows are of).
struct PixelRows {
    int first = 0, count = 0;
};
std::optional<std::string> SvgAtPixelSize(std::string_view text, int width, int height,
                                          std::optional<PixelRows> rows = std::nullopt,
                                          std::optional<SvgView> view = std::nullopt);
// The pixel size in a PNG file's header; nothing when the bytes are not a PNG.
std::optional<Vec2> ReadPngSize(std::string_view bytes);

}  // namespace engine

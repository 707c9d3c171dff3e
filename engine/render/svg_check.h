#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One thing in an SVG file that the game's rasteriser would draw otherwise than the artist wrote it.
struct SvgProblem {
    int line = 0;
    std::string message;
};

// Finds what SDL2_image's SVG drawing drops or changes: <use>, clip paths, masks, filters and text (dropped);
// gradients given in plain fractions of the bounding box (drawn as a flat fill), focal points, spreadMethod and
// gradientTransform (ignored); and group opacity (applied to each shape rather than to the group). The content check
// reports these, so that what the artist wrote is what the player sees.
std::vector<SvgProblem> CheckSvg(std::string_view text);

}  // namespace engine

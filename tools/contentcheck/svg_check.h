#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/content_value.h"

namespace tools {

// Finds what the game's SVG rasteriser would draw differently from what the artist wrote: <use>, clip paths,
// masks, filters and <text> (all dropped), gradients in plain fractions of the bounding box (drawn flat), focal
// points, spreadMethod and gradientTransform (ignored). Each is named with its line.
std::vector<engine::ContentProblem> CheckSvg(std::string_view text, const std::string& file);

}  // namespace tools

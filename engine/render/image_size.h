#pragma once

#include <optional>
#include <string_view>

#include "engine/math/math.h"

namespace engine {

// The size an SVG declares for itself (its width and height, or else its view box), which is an image's native size
// in reference units; nothing when the text declares neither.
std::optional<Vec2> ReadSvgSize(std::string_view text);
// The pixel size in a PNG file's header; nothing when the bytes are not a PNG.
std::optional<Vec2> ReadPngSize(std::string_view bytes);

}  // namespace engine

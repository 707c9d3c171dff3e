#pragma once

// Small pieces the drawing sources share.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/math/math.h"
#include "engine/render/draw_list.h"

namespace engine::draw {

// An image, or plain vertex colours when there is none.
inline TextureRef TextureOf(ImageId image) { return image == kNoImage ? TextureRef{} : TextureRef::Image(image); }

// A file's bytes; nothing when it cannot be read.
inline std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace engine::draw

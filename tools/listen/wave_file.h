#pragma once

#include <filesystem>
#include <span>

namespace listen {

// Writes mono samples at the clips' rate as a wave file of 32-bit floats, unclipped, for a person to hear; false when
// the file cannot be written.
bool SaveWave(std::span<const float> samples, const std::filesystem::path& file);

}  // namespace listen

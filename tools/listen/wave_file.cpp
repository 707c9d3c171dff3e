/*
 * Writes a wave file's header field by field, then the raw samples in one block, and learns of a
 * failure from the stream's state at the end.
 */
#include "tools/listen/wave_file.h"

#include <cstdint>
#include <fstream>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace listen {

namespace {

void PutTag(std::ofstream& out, std::string_view tag) {
    out.write(tag.data(), static_cast<std::streamsize>(tag.size()));
}

// The argument's type fixes how many bytes go out, so a field of another width shifts all that
// follow.
template <class T>
void PutNumber(std::ofstream& out, T value) {
    // Little-endian, as the format is and as this machine is.
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

bool SaveWave(std::span<const float> samples, const std::filesystem::path& file) {
    constexpr std::uint16_t kFloatFormat = 3, kChannels = 1, kBits = 32;
    constexpr std::uint32_t kRate = engine::AudioClip::kSampleRate;
    const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    std::ofstream out(file, std::ios::binary);
    PutTag(out, "RIFF");
    // Counts what follows this field: the WAVE tag, the format chunk's heading and body, the data
    // chunk's heading, and the samples. 100 samples are 400 bytes, which gives 436.
    PutNumber(out, std::uint32_t{4 + 8 + 16 + 8 + bytes});
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutNumber(out, std::uint32_t{16});
    PutNumber(out, kFloatFormat);
    PutNumber(out, kChannels);
    PutNumber(out, kRate);
    PutNumber(out, std::uint32_t{kRate * kChannels * kBits / 8});
    PutNumber(out, std::uint16_t{kChannels * kBits / 8});
    PutNumber(out, kBits);
    PutTag(out, "data");
    PutNumber(out, bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(bytes));
    return static_cast<bool>(out);
}

}  // namespace listen

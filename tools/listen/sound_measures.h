#pragma once

#include <array>
#include <span>

namespace listen {

// Decibels of an amplitude against full scale; silence is far below anything heard.
float Decibels(float amplitude);

// The level of the octave bands that a listener tells sounds apart by, from 63 Hz to 16 kHz: each band's
// root-mean-square share of the samples, in decibels.
inline constexpr std::array<float, 9> kOctaveCentres{63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
using OctaveLevels = std::array<float, kOctaveCentres.size()>;
OctaveLevels OctaveBands(std::span<const float> samples);

// How far apart two sounds are where they differ most: the largest gap between their octave bands in decibels,
// counting only bands that one of them fills (neither lower than 60 dB below full scale).
float LargestBandGap(const OctaveLevels& a, const OctaveLevels& b);

}  // namespace listen

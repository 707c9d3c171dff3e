/*
 * Measures sounds in decibels so that two of them can be compared band by band. OctaveBands
 * transforms the samples, sums the power falling in each band and turns its root mean square into
 * a level; LargestBandGap takes two such results. Nothing is kept between calls.
 */
#include "tools/listen/sound_measures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace listen {

namespace {

// Finite, so that subtracting two silent bands gives 0 rather than NaN.
constexpr float kSilence = -200;
constexpr float kFilledBand = -60;

// An in-place radix-2 Fourier transform; the size is a power of two.
void Transform(std::vector<std::complex<double>>& values) {
    const std::size_t size = values.size();
    // Puts the values in bit-reversed order, j being i with its bits reversed: of 8 values, 1 and
    // 4 swap. The test i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(values[i], values[j]);
    }
    for (std::size_t length = 2; length <= size; length <<= 1) {
        const std::complex<double> turn = std::polar(1.0, -2 * std::numbers::pi / double(length));
        for (std::size_t start = 0; start < size; start += length) {
            std::complex<double> twiddle = 1;
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = values[start + k];
                const std::complex<double> odd = values[start + k + length / 2] * twiddle;
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
                twiddle *= turn;
            }
        }
    }
}

}  // namespace

float Decibels(float amplitude) { return amplitude > 0 ? 20 * std::log10(amplitude) : kSilence; }

OctaveLevels OctaveBands(std::span<const float> samples) {
    OctaveLevels levels;
    levels.fill(kSilence);
    if (samples.empty()) return levels;
    std::size_t size = 1;
    while (size < samples.size()) size <<= 1;
    std::vector<std::complex<double>> spectrum(samples.begin(), samples.end());
    // The zeros added here bring no energy but do lengthen the transform, so the mean square below
    // divides by both lengths.
    spectrum.resize(size);
    Transform(spectrum);
    std::array<double, kOctaveCentres.size()> power{};
    const double binHz = double(engine::AudioClip::kSampleRate) / double(size);
    // Bin 0, the constant offset, is no sound. The upper half mirrors the lower for real samples,
    // hence the doubling below.
    for (std::size_t bin = 1; bin < size / 2; ++bin) {
        const double hz = double(bin) * binHz;
        for (std::size_t band = 0; band < kOctaveCentres.size(); ++band) {
            if (hz >= kOctaveCentres[band] / std::numbers::sqrt2 && hz < kOctaveCentres[band] * std::numbers::sqrt2)
                power[band] += std::norm(spectrum[bin]);
        }
    }
    // By Parseval, twice the positive half over the size and the length is the band's mean square in the samples.
    for (std::size_t band = 0; band < power.size(); ++band) {
        const double meanSquare = 2 * power[band] / (double(size) * double(samples.size()));
        levels[band] = Decibels(static_cast<float>(std::sqrt(meanSquare)));
    }
    return levels;
}

float LargestBandGap(const OctaveLevels& a, const OctaveLevels& b) {
    float gap = 0;
    for (std::size_t band = 0; band < a.size(); ++band) {
        // Levels of -70 and -120 are passed over, while -50 against -200 counts as 150.
        if (std::max(a[band], b[band]) < kFilledBand) continue;
        gap = std::max(gap, std::abs(a[band] - b[band]));
    }
    return gap;
}

}  // namespace listen

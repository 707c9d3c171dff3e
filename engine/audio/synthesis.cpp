/*
 * Levels synthesised samples and reads the text of musical notes. FinishClip measures the whole
 * buffer with Loudness and Peak, scales it by one gain and fades the edges last. ParseNotes splits
 * a track into tokens and has NoteFrequency turn each pitch into Hz. The functions share no state.
 */
#include "engine/audio/synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

namespace {

constexpr std::size_t kLoudnessWindow = AudioClip::kSampleRate / 100;
// The part of a sound that counts towards its loudness: the windows no more than 30 dB below its loudest.
constexpr double kSoundingRange = 0.0316;

// A raised-cosine ramp from 0 to 1, softer at both ends than a straight line.
float Ramp(float t) { return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t); }

}  // namespace

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Windows with mean squares 0.04, 0.04 and 0.00001 put the floor near 0.00004, so the third is
// left out and the result is 0.2. The loudest window always passes its own floor, so sounding is
// at least 1. A shorter last window is averaged over its own size.
float Loudness(std::span<const float> samples) {
    if (samples.empty()) return 0;
    std::vector<double> windows;  // each window's mean square
    for (std::size_t begin = 0; begin < samples.size(); begin += kLoudnessWindow) {
        const std::size_t end = std::min(samples.size(), begin + kLoudnessWindow);
        double sum = 0;
        for (std::size_t i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
        windows.push_back(sum / double(end - begin));
    }
    const double loudest = *std::max_element(windows.begin(), windows.end());
    // The range is a ratio of amplitudes and the windows hold squares, so it is applied twice.
    const double floor = loudest * kSoundingRange * kSoundingRange;
    double sum = 0;
    std::size_t sounding = 0;
    for (const double window : windows) {
        if (window < floor) continue;
        sum += window;
        ++sounding;
    }
    return static_cast<float>(std::sqrt(sum / double(sounding)));
}

void FinishClip(std::vector<float>& samples, float level, bool looping) {
    const float loudness = Loudness(samples);
    const float peak = Peak(samples);
    // Silent or empty samples stay as they are, which also keeps 0 out of the divisions below.
    if (peak <= 0) return;
    // The smaller gain wins: loudness 0.02 and peak 0.6 allow 2.8 and about 1.48, so 1.48 is used
    // and the peak lands on 0.89. Level can then only lower it.
    const float gain = std::min(kTargetLoudness / loudness, kPeakCeiling / peak) * std::clamp(level, 0.0f, 1.0f);
    for (float& sample : samples) sample *= gain;
    if (looping) return;
    // Half the clip at most, so that the two fades of a very short sound do not overlap.
    const std::size_t fadeIn =
        std::min(samples.size() / 2, static_cast<std::size_t>(kFadeInSeconds * AudioClip::kSampleRate));
    const std::size_t fadeOut =
        std::min(samples.size() / 2, static_cast<std::size_t>(kFadeOutSeconds * AudioClip::kSampleRate));
    for (std::size_t i = 0; i < fadeIn; ++i) samples[i] *= Ramp(float(i) / float(fadeIn));
    for (std::size_t i = 0; i < fadeOut; ++i) samples[samples.size() - 1 - i] *= Ramp(float(i) / float(fadeOut));
}

std::optional<float> NoteFrequency(std::string_view name) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // The size is compared first, so that "C#", which ends before its octave, is not read past its
    // end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return std::nullopt;
    const int octave = name[at] - '0';
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f);
}

std::optional<std::vector<NoteStep>> ParseNotes(std::string_view notes, std::string* badToken) {
    std::vector<NoteStep> steps;
    auto fail = [&](std::string_view token) {
        if (badToken) *badToken = std::string(token);
        return std::nullopt;
    };
    std::size_t at = 0;
    while (at < notes.size()) {
        if (notes[at] == ' ' || notes[at] == '\n' || notes[at] == '\t' || notes[at] == '|') {
            ++at;  // "|" marks bars for the reader
            continue;
        }
        std::size_t end = notes.find_first_of(" \n\t|", at);
        if (end == std::string_view::npos) end = notes.size();
        const std::string_view token = notes.substr(at, end - at);
        at = end;
        NoteStep step;
        std::string_view pitches = token;
        if (const auto colon = token.find(':'); colon != std::string_view::npos) {
            pitches = token.substr(0, colon);
            const std::string_view count = token.substr(colon + 1);
            // Three digits at most keep std::stoi within range, so a note lasts up to 999 steps.
            if (count.empty() || count.size() > 3 ||
                !std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; }))
                return fail(token);
            step.length = std::stoi(std::string(count));
            if (step.length < 1) return fail(token);
        }
        if (pitches != "-") {
            std::size_t from = 0;
            while (true) {
                const std::size_t plus = pitches.find('+', from);
                // After the last "+" plus is npos and substr stops at the end. "C4+" leaves an
                // empty pitch, which is refused.
                const auto frequency = NoteFrequency(pitches.substr(from, plus - from));
                if (!frequency) return fail(token);
                step.frequencies.push_back(*frequency);
                if (plus == std::string_view::npos) break;
                from = plus + 1;
            }
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace engine

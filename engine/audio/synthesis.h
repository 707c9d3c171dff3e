#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How loud a finished clip is made: its loudest 50 ms reach this root-mean-square level (times the recipe's level),
// unless that would take a peak above the ceiling, which then sets the gain instead.
inline constexpr float kTargetLoudness = 0.2f;
inline constexpr float kPeakCeiling = 0.89f;  // about -1 dB below full scale
// The fades that keep a clip's start and end from clicking.
inline constexpr float kFadeInSeconds = 0.002f;
inline constexpr float kFadeOutSeconds = 0.008f;
// The longest clips that synthesis makes, so that a slip in content cannot take the memory.
inline constexpr float kMaxSoundSeconds = 30;
inline constexpr float kMaxMusicSeconds = 600;

// Makes raw samples a finished clip: levels them as above and, unless they loop, fades their edges.
void FinishClip(std::vector<float>& samples, float level, bool looping);

// The loudest short-term root-mean-square level and the highest peak of some samples.
float Loudness(std::span<const float> samples);
float Peak(std::span<const float> samples);

// A note's frequency in Hz from its name: a letter, an optional sharp or flat, an octave ("A4" is 440).
std::optional<float> NoteFrequency(std::string_view name);

// One step of a track's notes: the frequencies sounding from it (none for a rest) and how many steps they last.
struct NoteStep {
    std::vector<float> frequencies;
    int length = 1;
};
// Reads a track's notes; a token that is not a note names itself in `badToken` and gives nothing.
std::optional<std::vector<NoteStep>> ParseNotes(std::string_view notes, std::string* badToken = nullptr);

}  // namespace engine

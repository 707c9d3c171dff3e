#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// Samples a second, as the synthesis's float arithmetic takes it.
inline constexpr float kSynthesisRate = AudioClip::kSampleRate;

// How loud a finished clip is made: its loudness reaches this root-mean-square level (times the recipe's level),
// unless that would take a peak above the ceiling, which then sets the gain instead.
// At -25 dB, the loudest moments of a race (two bombs landing, a car blowing up and the win jingle starting within
// 50 ms, over the music and the engines) peak about 3 dB below full scale; at -22 dB they reached it.
inline constexpr float kTargetLoudness = 0.056f;
inline constexpr float kPeakCeiling = 0.89f;  // about -1 dB below full scale
// The fades that keep a clip's start and end from clicking.
inline constexpr float kFadeInSeconds = 0.002f;
inline constexpr float kFadeOutSeconds = 0.008f;
// The longest clips that synthesis makes, so that a slip in content cannot take the memory.
inline constexpr float kMaxSoundSeconds = 30;
inline constexpr float kMaxMusicSeconds = 600;

// Makes raw samples a finished clip: levels them as above and, unless they loop, fades their edges.
void FinishClip(std::vector<float>& samples, float level, bool looping);

// How loud some samples sound: their root-mean-square level over the part of them that sounds, the 10 ms windows no
// more than 30 dB below the loudest, so that neither the silence around a sound nor its last fading counts. The
// highest peak.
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

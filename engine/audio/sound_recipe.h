#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;
struct AudioClip;

// The shape of an oscillator's wave, or noise.
enum class Waveform { Sine, Square, Saw, Triangle, Noise };
void Describe(TypeBuilder<Waveform>& type);

enum class FilterKind { None, LowPass, HighPass };
void Describe(TypeBuilder<FilterKind>& type);

// How a layer's loudness rises, falls to its held level and dies away, in seconds (sustain is a level, 0 to 1).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;

    static void Describe(TypeBuilder<Envelope>& type);
};

// A two-pole filter over a layer; the cutoff may sweep to cutoffEnd over the layer's length (0 keeps it still).
struct Filter {
    FilterKind kind = FilterKind::None;
    float cutoff = 2000;
    float cutoffEnd = 0;
    float resonance = 0.707f;

    static void Describe(TypeBuilder<Filter>& type);
};

// One voice of a sound: an oscillator or noise, its pitch sweeping from frequency to frequencyEnd (0 holds it), shaped
// by its envelope and filter, starting `start` seconds into the sound and lasting `duration` (0: to the sound's end).
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    float frequency = 440;
    float frequencyEnd = 0;
    float start = 0;
    float duration = 0;
    float gain = 1;
    Envelope envelope;
    Filter filter;

    static void Describe(TypeBuilder<SoundLayer>& type);
};

// What synthesis is asked for beyond the recipe: music plays an instrument at a note's pitch for the note's length.
struct SynthesisRequest {
    float frequencyScale = 1;  // oscillators' frequencies are multiplied by this
    float holdSeconds = 0;     // when above 0, each layer sounds this long and then releases
    bool finished = true;      // normalised and given soft edges; music mixes raw notes and finishes the whole
};

// Content under Audio/ that becomes a clip when first played: a sound recipe or a piece of music. Synthesis is pure
// and deterministic, so it may run on a worker and always gives the same samples.
class AudioRecipe {
public:
    virtual ~AudioRecipe() = default;
    virtual std::shared_ptr<const AudioClip> Synthesize() const = 0;
    // The number of samples that Synthesize gives, worked out without making them.
    virtual std::size_t ClipLength() const = 0;
    virtual bool looping() const { return false; }
    // The clip as Synthesize makes it but without its samples, for voices that nobody hears.
    std::shared_ptr<const AudioClip> Measure() const;

    static void Describe(TypeBuilder<AudioRecipe>& type);
};

// A short sound written as layers of oscillators and noise. Its `level` (0 to 1) places it against the others once
// all are made equally loud; a recipe never clips whatever its layers add up to.
class SoundRecipe final : public AudioRecipe {
public:
    float duration = 0;  // 0: until the last layer has released
    float level = 1;
    unsigned seed = 1;  // the noise's, so that a recipe always sounds the same
    std::vector<SoundLayer> layers;

    std::shared_ptr<const AudioClip> Synthesize() const override;
    std::size_t ClipLength() const override { return SampleCount({}); }
    // The raw samples, without normalising, for an instrument playing a note.
    std::vector<float> Render(const SynthesisRequest& request) const;
    // The number of samples that Render gives for a request.
    std::size_t SampleCount(const SynthesisRequest& request) const;

    static void Describe(TypeBuilder<SoundRecipe>& type);
};

// One line of a piece of music: an instrument and its notes, one token a step. A token is a note ("C4", "F#3",
// "Bb2"), several sounding together ("C4+E4+G4"), or "-" for a rest; ":N" makes a note last N steps ("E4:4").
struct MusicTrack {
    const SoundRecipe* instrument = nullptr;
    float gain = 1;
    std::string notes;

    static void Describe(TypeBuilder<MusicTrack>& type);
};

// Music as note patterns: tracks of notes on a grid of steps at a tempo, synthesised whole into one clip. A looping
// piece wraps the tails of its last notes over its start, so that it repeats without a seam.
class MusicRecipe final : public AudioRecipe {
public:
    float tempo = 120;     // beats a minute
    int stepsPerBeat = 4;  // a step is a sixteenth note by default
    int steps = 0;         // the length in steps; 0: the longest track's
    bool loop = true;
    float level = 0.8f;
    std::vector<MusicTrack> tracks;

    std::shared_ptr<const AudioClip> Synthesize() const override;
    std::size_t ClipLength() const override;
    bool looping() const override { return loop; }

    static void Describe(TypeBuilder<MusicRecipe>& type);
};

}  // namespace engine

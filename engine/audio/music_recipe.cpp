/*
 * Turns a piece written as tracks of notes into one clip of samples. Arrange parses the tracks and
 * lays their notes on a grid of equal steps; Synthesize renders those notes through their
 * instruments and adds them into one mix, while ClipLength works out the length from the same
 * arrangement without rendering. A looping piece keeps the length of its grid and wraps the tails
 * of its notes round to the start; any other grows until its last note has rung out.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_recipe.h"
#include "engine/audio/synthesis.h"
#include "engine/types/type_builder.h"

namespace engine {

namespace {

// Instruments are written at A4: a note plays them transposed by its frequency over this.
constexpr float kInstrumentPitch = 440;

float StepSeconds(const MusicRecipe& music) {
    // Tempo 120 with 4 steps to a beat gives 60 / 480 = 0.125 s. The floors of 1 keep the division
    // finite for values that the rule in Describe rejects.
    return 60.0f / (std::max(music.tempo, 1.0f) * float(std::max(music.stepsPerBeat, 1)));
}

int StepCount(const std::vector<NoteStep>& steps) {
    int count = 0;
    for (const NoteStep& step : steps) count += step.length;
    return count;
}

// One note of a piece as it is played: its instrument, where it starts in samples and what is asked of synthesis.
struct PlayedNote {
    // Points into the recipe's own tracks, so an arrangement must not outlive the recipe or a
    // change to its tracks.
    const MusicTrack* track;
    std::size_t start;
    float frequency;
    int steps;
    SynthesisRequest request;
};

// A piece laid out on its grid of steps: the length of its clip before any note rings past the end, and every note
// that sounds in it.
struct Arrangement {
    std::size_t length = 0;
    std::vector<PlayedNote> notes;
};

// Goes over the tracks twice, because the total number of steps has to be known before any note
// can be cut off at the end.
Arrangement Arrange(const MusicRecipe& music) {
    const float stepSeconds = StepSeconds(music);
    std::vector<std::vector<NoteStep>> parsed;
    int totalSteps = music.steps;
    for (const MusicTrack& track : music.tracks) {
        // Notes that do not parse become an empty track, which keeps parsed[t] in line with
        // tracks[t] for the second pass.
        parsed.push_back(ParseNotes(track.notes).value_or(std::vector<NoteStep>{}));
        // With no step count written, the longest track sets it: tracks of 16 and 12 steps give
        // 16.
        if (music.steps <= 0) totalSteps = std::max(totalSteps, StepCount(parsed.back()));
    }
    // Caps the piece at kMaxMusicSeconds, rounded down to whole steps.
    totalSteps = std::min(totalSteps, static_cast<int>(kMaxMusicSeconds / stepSeconds));
    Arrangement arrangement;
    arrangement.length = static_cast<std::size_t>(std::max(totalSteps, 0) * stepSeconds * kSynthesisRate);
    for (std::size_t t = 0; t < music.tracks.size(); ++t) {
        const MusicTrack& track = music.tracks[t];
        if (!track.instrument) continue;
        int step = 0;
        for (const NoteStep& note : parsed[t]) {
            // A note that would start at or past the end is dropped; one that starts before it
            // keeps its full length.
            if (step >= totalSteps) break;
            // Worked out from the step number, not by adding up rounded lengths, so rounding does
            // not build up along the piece.
            const auto start = static_cast<std::size_t>(float(step) * stepSeconds * kSynthesisRate);
            // A chord gives one played note for each frequency, all with the same start. An entry
            // without frequencies adds none but still moves the step on below.
            for (const float frequency : note.frequencies) {
                // A note at 880 Hz gets a frequencyScale of 2, one at 220 Hz gets 0.5.
                arrangement.notes.push_back({&track,
                                             start,
                                             frequency,
                                             note.length,
                                             {.frequencyScale = frequency / kInstrumentPitch,
                                              .holdSeconds = float(note.length) * stepSeconds,
                                              .finished = false}});
            }
            step += note.length;
        }
    }
    return arrangement;
}

}  // namespace

void MusicTrack::Describe(TypeBuilder<MusicTrack>& type) {
    type.Name("MusicTrack")
        .Field("instrument", &MusicTrack::instrument)
        .Required()
        .Field("gain", &MusicTrack::gain)
        .Field("notes", &MusicTrack::notes);
}

std::shared_ptr<const AudioClip> MusicRecipe::Synthesize() const {
    const Arrangement arrangement = Arrange(*this);
    auto clip = std::make_shared<AudioClip>();
    clip->looping = loop;
    std::vector<float>& mix = clip->samples;
    mix.assign(arrangement.length, 0.0f);

    // A pattern repeats the same few notes: each is synthesised once.
    std::map<std::tuple<const SoundRecipe*, float, int>, std::vector<float>> notes;
    for (const PlayedNote& note : arrangement.notes) {
        const SoundRecipe* instrument = note.track->instrument;
        // Gain is left out of the key because it is applied while mixing, so tracks that share an
        // instrument share its rendered notes even at different gains.
        auto [found, fresh] = notes.try_emplace({instrument, note.frequency, note.steps});
        if (fresh) found->second = instrument->Render(note.request);
        const std::vector<float>& sound = found->second;
        // Makes room for the whole note, so that the wrapping index below does not wrap in a piece
        // that does not loop.
        if (!loop && note.start + sound.size() > mix.size()) mix.resize(note.start + sound.size(), 0.0f);
        // In a loop of 1000 samples, a note of 300 starting at 900 puts its last 200 at samples 0
        // to 199. An empty mix is skipped, as the remainder by its size would divide by zero.
        for (std::size_t i = 0; i < sound.size() && !mix.empty(); ++i)
            mix[(note.start + i) % mix.size()] += sound[i] * note.track->gain;
    }
    FinishClip(mix, level, loop);
    // Read last, since ringing notes may have lengthened the mix.
    clip->length = mix.size();
    return clip;
}

// Has to agree with Synthesize, which it does as long as an instrument's SampleCount equals the
// size of what its Render returns. Arrange leaves out tracks without an instrument, so the pointer
// used here is set.
std::size_t MusicRecipe::ClipLength() const {
    const Arrangement arrangement = Arrange(*this);
    std::size_t length = arrangement.length;
    // A piece that does not loop lets its last notes ring out past its steps.
    if (!loop) {
        for (const PlayedNote& note : arrangement.notes)
            length = std::max(length, note.start + note.track->instrument->SampleCount(note.request));
    }
    return length;
}

void MusicRecipe::Describe(TypeBuilder<MusicRecipe>& type) {
    type.Name("MusicRecipe")
        .Base<AudioRecipe>()
        .Field("tempo", &MusicRecipe::tempo)
        .Field("stepsPerBeat", &MusicRecipe::stepsPerBeat)
        .Field("steps", &MusicRecipe::steps)
        .Field("loop", &MusicRecipe::loop)
        .Field("level", &MusicRecipe::level)
        .Field("tracks", &MusicRecipe::tracks);
    type.Rule([](const MusicRecipe& music, RuleSink& sink) {
        if (music.tempo <= 0) sink.Fail("tempo", "must be above 0");
        if (music.stepsPerBeat <= 0) sink.Fail("stepsPerBeat", "must be above 0");
        // 0 is allowed: it lets the longest track decide the length.
        if (music.steps < 0) sink.Fail("steps", "cannot be negative");
        if (music.level < 0 || music.level > 1) sink.Fail("level", "must be from 0 to 1");
        if (music.tracks.empty()) sink.Fail("tracks", "music needs at least one track");
        for (const MusicTrack& track : music.tracks) {
            std::string bad;
            if (!ParseNotes(track.notes, &bad)) sink.Fail("tracks", "\"" + bad + "\" is not a note, a chord or a rest");
        }
    });
}

}  // namespace engine

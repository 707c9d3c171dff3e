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

constexpr float kRate = AudioClip::kSampleRate;
// Instruments are written at A4: a note plays them transposed by its frequency over this.
constexpr float kInstrumentPitch = 440;

float StepSeconds(const MusicRecipe& music) {
    return 60.0f / (std::max(music.tempo, 1.0f) * float(std::max(music.stepsPerBeat, 1)));
}

int StepCount(const std::vector<NoteStep>& steps) {
    int count = 0;
    for (const NoteStep& step : steps) count += step.length;
    return count;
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
    const float stepSeconds = StepSeconds(*this);
    std::vector<std::vector<NoteStep>> parsed;
    int totalSteps = steps;
    for (const MusicTrack& track : tracks) {
        parsed.push_back(ParseNotes(track.notes).value_or(std::vector<NoteStep>{}));
        if (steps <= 0) totalSteps = std::max(totalSteps, StepCount(parsed.back()));
    }
    totalSteps = std::min(totalSteps, static_cast<int>(kMaxMusicSeconds / stepSeconds));
    const auto length = static_cast<std::size_t>(std::max(totalSteps, 0) * stepSeconds * kRate);
    auto clip = std::make_shared<AudioClip>();
    clip->looping = loop;
    std::vector<float>& mix = clip->samples;
    mix.assign(length, 0.0f);

    // A pattern repeats the same few notes: each is synthesised once.
    std::map<std::tuple<const SoundRecipe*, float, int>, std::vector<float>> notes;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        const MusicTrack& track = tracks[t];
        if (!track.instrument) continue;
        int step = 0;
        for (const NoteStep& note : parsed[t]) {
            if (step >= totalSteps) break;
            const auto start = static_cast<std::size_t>(float(step) * stepSeconds * kRate);
            for (const float frequency : note.frequencies) {
                auto [found, fresh] = notes.try_emplace({track.instrument, frequency, note.length});
                if (fresh) {
                    found->second = track.instrument->Render({.frequencyScale = frequency / kInstrumentPitch,
                                                              .holdSeconds = float(note.length) * stepSeconds,
                                                              .finished = false});
                }
                const std::vector<float>& sound = found->second;
                if (!loop && start + sound.size() > mix.size()) mix.resize(start + sound.size(), 0.0f);
                for (std::size_t i = 0; i < sound.size() && !mix.empty(); ++i)
                    mix[(start + i) % mix.size()] += sound[i] * track.gain;
            }
            step += note.length;
        }
    }
    FinishClip(mix, level, loop);
    return clip;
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

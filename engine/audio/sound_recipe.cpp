/*
 * Turns a sound recipe's layers into one buffer of float samples. SampleCount sizes the buffer for
 * a request, then Render gives each layer its length and noise seed, and RenderLayer adds it onto
 * what earlier layers left there. Within a layer a sample goes from oscillator or noise through
 * the filter, then takes its gain and envelope. The Describe functions give the type builder the
 * names, fields and limits of the recipe types.
 */
#include "engine/audio/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/audio_clip.h"
#include "engine/audio/synthesis.h"
#include "engine/types/type_builder.h"

namespace engine {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr int kFilterUpdate = 16;  // samples between recomputed coefficients of a sweeping filter
// The shortest rise and fall of a layer, so that one starting or stopping inside a sound does not click.
constexpr float kMinEdge = 0.002f;

// Takes the corner off a wave's jump, so that square and saw waves do not alias into whistles at high pitches.
float PolyBlep(float phase, float step) {
    // Step is how far phase moves in a sample. The correction climbs from 0 to 1 in the sample
    // before the wrap and from -1 to 0 in the one after, so a saw falling from 1 to -1 passes
    // through the middle. A step of 0 fails both tests, so it never divides.
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const float t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// A small generator of our own, so that noise is the same on every machine.
class NoiseSource {
public:
    // A state of 0 would stay 0 through every shift and xor in Next, so a seed of 0 is replaced.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The upper 24 bits divided by 2^23 run from 0 to just under 2, hence from -1 to just
        // under 1.
        return float(state_ >> 8) / float(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

// A two-pole low- or high-pass filter, retuned as its cutoff sweeps.
class Biquad {
public:
    Biquad(FilterKind kind, float resonance) : kind_(kind), q_(std::max(resonance, 0.1f)) {}
    // Replaces the coefficients but keeps the past samples, so that retuning in the middle of a
    // layer does not restart the signal. Every kind but LowPass is tuned as high-pass, so
    // RenderLayer does not call this for None.
    void Tune(float cutoff) {
        const float w = kTwoPi * std::clamp(cutoff, 20.0f, 0.45f * kSynthesisRate) / kSynthesisRate;
        const float c = std::cos(w);
        const float alpha = std::sin(w) / (2 * q_);
        const float a0 = 1 + alpha;
        if (kind_ == FilterKind::LowPass) {
            b0_ = (1 - c) / 2 / a0;
            b1_ = (1 - c) / a0;
        } else {
            b0_ = (1 + c) / 2 / a0;
            b1_ = -(1 + c) / a0;
        }
        b2_ = b0_;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }
    float Process(float x) {
        const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    FilterKind kind_;
    float q_;
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// From `from` to `to` as u goes from 0 to 1, evenly in pitch rather than in Hz.
float Sweep(float from, float to, float u) {
    // An end of 0 holds the start. Otherwise equal steps of u give equal ratios: from 400 to 100,
    // u = 0.5 gives 400 * 0.25^0.5 = 200.
    if (to <= 0 || from <= 0) return from;
    return from * std::pow(to / from, u);
}

// With a decay of 0 the second test cannot pass once the first has failed, so nothing is divided
// by 0. The default envelope at t = 0.03 gives 1 - 0.3 * 0.025 / 0.05 = 0.85.
float EnvelopeBeforeRelease(const Envelope& envelope, float t) {
    const float attack = std::max(envelope.attack, kMinEdge);
    const float decay = std::max(envelope.decay, 0.0f);
    const float sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1 - (1 - sustain) * (t - attack) / decay;
    return sustain;
}

// The layer's loudness t seconds into a layer that sounds `length` seconds, release included.
float EnvelopeAt(const Envelope& envelope, float t, float length) {
    const float release = std::max(envelope.release, kMinEdge);
    const float releaseStart = std::max(length - release, 0.0f);
    if (t < releaseStart) return EnvelopeBeforeRelease(envelope, t);
    // The release falls from the level reached when it starts, so there is no jump. A length of
    // 0.5 and a release of 0.1 start it at 0.4; at t = 0.45 left is 0.5 and the level a quarter of
    // held.
    const float held = EnvelopeBeforeRelease(envelope, releaseStart);
    const float left = std::max(0.0f, 1 - (t - releaseStart) / release);
    return held * left * left;
}

// How long a layer sounds, release included.
float LayerLength(const SoundLayer& layer, const SoundRecipe& recipe, const SynthesisRequest& request) {
    const Envelope& envelope = layer.envelope;
    // The first length that is set wins: the request's hold, the layer's own, what the recipe's
    // duration leaves after the layer's start, and last the envelope's stages, 0.105 seconds with
    // the defaults.
    if (request.holdSeconds > 0) return request.holdSeconds + std::max(envelope.release, 0.0f);
    if (layer.duration > 0) return layer.duration;
    if (recipe.duration > 0) return std::max(recipe.duration - layer.start, 0.0f);
    return std::max(envelope.attack, 0.0f) + std::max(envelope.decay, 0.0f) + std::max(envelope.release, 0.0f);
}

void RenderLayer(const SoundLayer& layer, float length, const SynthesisRequest& request, std::uint32_t seed,
                 std::vector<float>& out) {
    const std::size_t first = static_cast<std::size_t>(std::max(layer.start, 0.0f) * kSynthesisRate);
    const std::size_t count = static_cast<std::size_t>(length * kSynthesisRate);
    NoiseSource noise(seed);
    const bool filtered = layer.filter.kind != FilterKind::None;
    const bool filterSweeps = layer.filter.cutoffEnd > 0;
    Biquad filter(layer.filter.kind, layer.filter.resonance);
    // Needed for a still cutoff too, since an untuned filter passes its input through unchanged.
    if (filtered) filter.Tune(layer.filter.cutoff);
    const float scale = std::max(request.frequencyScale, 0.0f);
    float phase = 0;
    // A layer that runs past the end of the buffer is cut there, while its sweeps stay spread over
    // its full count.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = float(i) / kSynthesisRate;
        const float u = count > 1 ? float(i) / float(count - 1) : 0.0f;
        const float frequency = Sweep(layer.frequency, layer.frequencyEnd, u) * scale;
        // At most half a cycle a sample, so the single subtraction below is enough to bring phase
        // back under 1.
        const float step = std::clamp(frequency / kSynthesisRate, 0.0f, 0.5f);
        float value = 0;
        switch (layer.wave) {
            case Waveform::Sine: value = std::sin(kTwoPi * phase); break;
            case Waveform::Square:
                // A square jumps up at phase 0 and down at 0.5, so the second correction is taken
                // half a cycle on and subtracted.
                value = (phase < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase, step) -
                        PolyBlep(std::fmod(phase + 0.5f, 1.0f), step);
                break;
            case Waveform::Saw: value = 2 * phase - 1 - PolyBlep(phase, step); break;
            case Waveform::Triangle: value = 1 - 4 * std::abs(phase - 0.5f); break;
            case Waveform::Noise: value = noise.Next(); break;
        }
        phase += step;
        if (phase >= 1) phase -= 1;
        if (filtered) {
            if (filterSweeps && i % kFilterUpdate == 0)
                filter.Tune(Sweep(layer.filter.cutoff, layer.filter.cutoffEnd, u));
            value = filter.Process(value);
        }
        out[first + i] += value * layer.gain * EnvelopeAt(layer.envelope, t, length);
    }
}

}  // namespace

void Describe(TypeBuilder<Waveform>& type) {
    type.Name("Waveform")
        .Value("Sine", Waveform::Sine)
        .Value("Square", Waveform::Square)
        .Value("Saw", Waveform::Saw)
        .Value("Triangle", Waveform::Triangle)
        .Value("Noise", Waveform::Noise);
}

void Describe(TypeBuilder<FilterKind>& type) {
    type.Name("FilterKind")
        .Value("None", FilterKind::None)
        .Value("LowPass", FilterKind::LowPass)
        .Value("HighPass", FilterKind::HighPass);
}

void Envelope::Describe(TypeBuilder<Envelope>& type) {
    type.Name("Envelope")
        .Field("attack", &Envelope::attack)
        .Field("decay", &Envelope::decay)
        .Field("sustain", &Envelope::sustain)
        .Field("release", &Envelope::release);
}

void Filter::Describe(TypeBuilder<Filter>& type) {
    type.Name("Filter")
        .Field("kind", &Filter::kind)
        .Field("cutoff", &Filter::cutoff)
        .Field("cutoffEnd", &Filter::cutoffEnd)
        .Field("resonance", &Filter::resonance);
}

void SoundLayer::Describe(TypeBuilder<SoundLayer>& type) {
    type.Name("SoundLayer")
        .Field("wave", &SoundLayer::wave)
        .Field("frequency", &SoundLayer::frequency)
        .Field("frequencyEnd", &SoundLayer::frequencyEnd)
        .Field("start", &SoundLayer::start)
        .Field("duration", &SoundLayer::duration)
        .Field("gain", &SoundLayer::gain)
        .Field("envelope", &SoundLayer::envelope)
        .Field("filter", &SoundLayer::filter);
}

void AudioRecipe::Describe(TypeBuilder<AudioRecipe>& type) { type.Name("AudioRecipe"); }

// ClipLength and looping are virtual, so each kind of recipe supplies its own; samples stays
// empty.
std::shared_ptr<const AudioClip> AudioRecipe::Measure() const {
    auto clip = std::make_shared<AudioClip>();
    clip->length = ClipLength();
    clip->looping = looping();
    return clip;
}

// Without a hold, the recipe's duration overrides the layers' ends: a layer starting at 0.2 and
// lasting 0.5 gives 0.7 seconds, but only 0.4 if the recipe says 0.4. With a hold it is ignored,
// so releases are not cut.
std::size_t SoundRecipe::SampleCount(const SynthesisRequest& request) const {
    float length = 0;
    for (const SoundLayer& layer : layers)
        length = std::max(length, std::max(layer.start, 0.0f) + LayerLength(layer, *this, request));
    if (request.holdSeconds <= 0 && duration > 0) length = duration;
    return static_cast<std::size_t>(std::min(length, kMaxSoundSeconds) * kSynthesisRate);
}

std::vector<float> SoundRecipe::Render(const SynthesisRequest& request) const {
    std::vector<float> samples(SampleCount(request), 0.0f);
    std::uint32_t layerSeed = seed;
    for (const SoundLayer& layer : layers) {
        // Gives each layer its own noise, so that two noise layers do not repeat each other; the
        // overflow wraps. Inserting a layer changes the noise of those after it, not before.
        layerSeed = layerSeed * 747796405u + 2891336453u;
        RenderLayer(layer, LayerLength(layer, *this, request), request, layerSeed, samples);
    }
    if (request.finished) FinishClip(samples, level, false);
    return samples;
}

std::shared_ptr<const AudioClip> SoundRecipe::Synthesize() const {
    auto clip = std::make_shared<AudioClip>();
    clip->samples = Render({});
    // The default request is also what ClipLength counts with, so the two lengths agree.
    clip->length = clip->samples.size();
    return clip;
}

void SoundRecipe::Describe(TypeBuilder<SoundRecipe>& type) {
    type.Name("SoundRecipe")
        .Base<AudioRecipe>()
        .Field("duration", &SoundRecipe::duration)
        .Field("level", &SoundRecipe::level)
        .Field("seed", &SoundRecipe::seed)
        .Field("layers", &SoundRecipe::layers);
    type.Rule([](const SoundRecipe& recipe, RuleSink& sink) {
        if (recipe.layers.empty()) sink.Fail("layers", "a sound needs at least one layer");
        // The 30 in the message repeats kMaxSoundSeconds and has to change with it.
        if (recipe.duration < 0 || recipe.duration > kMaxSoundSeconds)
            sink.Fail("duration", "must be from 0 to 30 seconds");
        if (recipe.level < 0 || recipe.level > 1) sink.Fail("level", "must be from 0 to 1");
        for (const SoundLayer& layer : recipe.layers) {
            if (layer.wave != Waveform::Noise && layer.frequency <= 0)
                sink.Fail("layers", "an oscillator's frequency must be above 0");
            if (layer.start < 0 || layer.duration < 0) sink.Fail("layers", "start and duration cannot be negative");
            if (layer.filter.kind != FilterKind::None && layer.filter.cutoff <= 0)
                sink.Fail("layers", "a filter's cutoff must be above 0");
        }
    });
}

}  // namespace engine

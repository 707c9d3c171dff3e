#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct AudioClip;

// What the game played while it was recorded, as a sound card would have heard it: OpenAL's mix, mono at the clips'
// rate and never clipped, so that a sum past full scale shows. With it, each sound's start with its clip and the
// volume it began at, and the stretches in which no voice could be heard, so that tools can tell what they hear.
struct SoundRecording {
    struct Start {
        std::size_t sample = 0;  // where in `samples` the sound began
        std::string key;         // as in the record of sounds started
        std::shared_ptr<const AudioClip> clip;
        float gain = 0;  // its own, its group's and the listener's volume, 0 when silenced
    };

    std::vector<float> samples;
    std::vector<Start> starts;
    // From the first sample to the end of each stretch with nothing to hear, in order.
    std::vector<std::pair<std::size_t, std::size_t>> silences;
};

}  // namespace engine

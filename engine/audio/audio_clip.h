#pragma once

#include <vector>

namespace engine {

// A synthesised sound ready to play: mono samples between -1 and 1 at 44.1 kHz, and whether it is made to repeat
// (music whose end runs into its start).
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::vector<float> samples;
    bool looping = false;

    double duration() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

}  // namespace engine

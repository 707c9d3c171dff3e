#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A sound ready to play: its length, its mono samples between -1 and 1 at 44.1 kHz, and whether it is made to repeat
// (music whose end runs into its start). Where no device will hear it, the clip is made without its samples: voices
// only need its length to keep time.
struct AudioClip {
    static constexpr int kSampleRate = 44100;

    std::size_t length = 0;      // in samples
    std::vector<float> samples;  // `length` of them, or none when nothing hears the clip
    bool looping = false;

    double duration() const { return static_cast<double>(length) / kSampleRate; }
};

}  // namespace engine

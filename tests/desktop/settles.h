#pragma once

#include <chrono>
#include <thread>

#include "desktop/host.h"

namespace desktop {

// Frames of a game in a window until `frames` in a row have shown nothing new. Its art is rasterised on workers in
// real time, so each frame leaves them a moment; false when the picture never holds still.
inline bool SettlesWithin(Host& host, int frames) {
    int quiet = 0;
    for (int frame = 0; frame < 8000 && quiet < frames; ++frame) {
        const int shown = host.presents();
        host.StepFrame();
        quiet = host.presents() == shown ? quiet + 1 : 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return quiet >= frames;
}

}  // namespace desktop

#pragma once

#include <string>
#include <vector>

#include "tools/listen/listening.h"

namespace listen {

// The listener's verdict on what it heard, in Markdown tables: each scene's loudest sample and its silences; each
// clip's loudness as played against its category's level (the middle of its clips') and against the music; each card
// kind's sound against the nearest other kind's, by octave band. The faults are what breaks the rules of the game's
// sound: a sample at or over full scale, a sound where nothing plays, a clip more than 3 dB from its category's level
// or not above the music, a card kind without a sound of its own or less than 3 dB from another in every band.
struct Verdict {
    std::string tables;
    std::vector<std::string> faults;
};

Verdict Judge(const std::vector<HeardScene>& scenes);

}  // namespace listen

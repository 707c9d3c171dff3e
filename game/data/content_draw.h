#pragma once

namespace engine {
class Random;
}

namespace game {

class PrefsService;

// What drawing new content for the player needs of them: the league they race in, their cards and cars as the
// settings keep them, and the dice. Chests, daily gifts and the shop's offers are drawn over one of these.
struct ContentDraw {
    int league = 1;
    PrefsService& prefs;
    engine::Random& random;
};

}  // namespace game

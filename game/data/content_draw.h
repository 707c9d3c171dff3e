#pragma once

namespace engine {
class Random;
}

namespace game {

class IPlayerCollection;

// What drawing new content for the player needs of them: the league they race in, the cards and cars they hold,
// and the dice. Chests, daily gifts and the shop's offers are drawn over one of these.
struct ContentDraw {
    int league = 1;
    const IPlayerCollection& collection;
    engine::Random& random;
};

}  // namespace game

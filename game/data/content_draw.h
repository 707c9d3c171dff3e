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
    // Drawn for an offer bought for money, which gives every card that it names: a card place whose rarity holds no
    // card open to the player draws among the rarity's locked cards, and the copies given open the card.
    bool opensLockedCards = false;
};

}  // namespace game

#pragma once

#include <set>

#include "game/types/card_type.h"

namespace game {

// The spare cards that the player has had in sight in the garage's list since it opened: each card's view puts its
// card in while the list shows it where it can be read, and as the list closes only these lose "New". Cards further
// down that the player never scrolled to, and those of a list faded out, are never put in.
class SpareCardsInSight {
public:
    void Add(CardType card) { cards_.insert(card); }
    bool Holds(CardType card) const { return cards_.contains(card); }
    void Clear() { cards_.clear(); }

private:
    std::set<CardType> cards_;
};

}  // namespace game

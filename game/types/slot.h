#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "game/types/card_type.h"
#include "game/types/shell.h"

namespace game {

// One of the player's garage slots: the shell in it and the cards the player placed into it. Holders share one slot
// record, so a card placed through one of them shows in all.
struct Slot {
    Shell shell;                      // an empty slot holds a shell without an id
    std::vector<CardType> abilities;  // the placed cards, in order
    // The level of each placed card, in the order the levels were stored. It is filled while a race is set up and is
    // never saved, so a slot read from the save has none.
    std::optional<std::vector<std::pair<CardType, int>>> abilitiesLevel;
};

}  // namespace game

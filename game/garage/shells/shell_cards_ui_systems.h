#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The cards shown with a car, kept in step in every state, as the warning of free card places opens from the map.
// A car's popup and that warning get the car's built-in cards at the levels its level gives them, then its card
// places: the cards put into them (the popup's from the car's own slot, the warning's from the active slot) and
// after them the empty ones, each with the car level that opens it; a car that loses its record takes its cards
// with it at once.
class ShellCardsUiSystems final : public Feature {
public:
    ShellCardsUiSystems(Contexts& contexts, Services& services);
};

}  // namespace game

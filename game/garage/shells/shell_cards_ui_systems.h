#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class Services;

// The cards shown with a car, kept in step in every state, as the warning of free card places opens from the map.
// A car's popup and that warning get the car's built-in cards at the levels its level gives them, then its card
// places, each with the car level that opens it, or, in the warning, the active slot's cards in the places they
// fill; a car that loses its record takes its cards with it at once.
class ShellCardsUiSystems final : public Feature {
public:
    ShellCardsUiSystems(Contexts& contexts, Services& services);
};

}  // namespace game

#pragma once

#include "game/model/feature.h"

namespace game {

class ChestsService;
class Contexts;
class ITimeService;
class PrefsService;
class Services;

// Keeps the hangar's chests alive and in step with their saved records in every game state: it rebuilds them at
// start, runs their countdowns, takes a watched video's hour off a chest, writes every change of state back, and
// saves which chests the race places give next whenever that changes.
class ChestSystems final : public Feature {
public:
    ChestSystems(Contexts& contexts, Services& services);
    ChestSystems(Contexts& contexts, PrefsService& prefs, ChestsService& chests, ITimeService& time);
};

// Gives the chests their views in slot order when the hangar opens, with a shine on those ready to open, and
// returns the views to their pool when it closes.
class OpeningChestsViewSystems final : public Feature {
public:
    OpeningChestsViewSystems(Contexts& contexts, Services& services);
};

}  // namespace game

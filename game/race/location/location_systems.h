#pragma once

#include "game/model/feature.h"

namespace game {

class Contexts;
class ITimeService;
class IViewPreloader;
class LocationService;
class Services;
class SoundService;

// Keeps every layer of the location covered around the cars: chunks are laid from 80 m behind the rearmost car to
// 80 m ahead of the leading one and get their pictures once within reach, the layers move with the world by their
// own ratios while the player drives, the layers that sink with the player's death sink, and chunks that fall far
// behind are dropped.
class ChunkSystems final : public Feature {
public:
    ChunkSystems(Contexts& contexts, LocationService& locationService, ITimeService& timeService,
                 IViewPreloader& preloader);
};

// The race's location, from its building when the race begins to its teardown: the chunks; the finish that the end of
// the session lays a straight run ahead of the leading car (or 120 m ahead once the player is destroyed), with its
// energy boost and its row of flags; the cars that cross it; and the race's one slow motion.
class GameLocationSystems final : public Feature {
public:
    GameLocationSystems(Contexts& contexts, Services& services);
    GameLocationSystems(Contexts& contexts, LocationService& locationService, ITimeService& timeService,
                        IViewPreloader& preloader, SoundService& soundService);
};

// The garage's scenery: one location that holds only its start pieces, each given its picture once, and that goes
// when the garage is left.
class HangarLocationSystems final : public Feature {
public:
    HangarLocationSystems(Contexts& contexts, Services& services);
    HangarLocationSystems(Contexts& contexts, LocationService& locationService);
};

}  // namespace game

#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class IViewService;
class MapService;
class PrefsService;
class Services;
class TutorialService;

// The race map while its screen is open: the map's area, its chapters and the reveal of a newly opened one, the race
// markers of the chosen chapter, the side panel of the chosen race with the garage's slots, and the moves of the map
// that follow each choice. All of it but the launched mark goes when the screen closes.
class MapSystems final : public Feature {
public:
    MapSystems(Contexts& contexts, Services& services);
    MapSystems(Contexts& contexts, MapService& map, IViewService& views, PrefsService& prefs,
               TutorialService& tutorial);
};

// Sets the map's current chapter from the saved progress when the game starts.
std::unique_ptr<engine::ecs::System> MakeChapterNumberInitializeSystem(Contexts& contexts, MapService& map);

}  // namespace game

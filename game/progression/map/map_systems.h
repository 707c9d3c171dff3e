#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class MapService;
class Services;

// Sets the map's current chapter from the saved progress when the game starts.
std::unique_ptr<engine::ecs::System> MakeChapterNumberInitializeSystem(Contexts& contexts, MapService& map);

}  // namespace game

#pragma once

#include <string_view>

#include "engine/scene/world.h"

namespace engine {

class Resources;

// The folder of the scenes' templates.
inline constexpr std::string_view kScenesFolder = "Scenes/";

// Scenes are templates under "Scenes/": a scene named "LoadingScene" is built from the template at
// "Scenes/LoadingScene", whose root becomes the scene's top node. A name with no such template is reported and loads
// nothing. Install it with world.SetSceneSource(TemplateScenes(resources)); the resources must outlive the world's use.
SceneSource TemplateScenes(Resources& resources);

}  // namespace engine

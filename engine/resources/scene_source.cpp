/*
 * Looks up a scene's template only when its name is asked for, and returns a builder that keeps a
 * pointer to that template and instantiates it under the root it is given.
 */
#include "engine/resources/scene_source.h"

#include <string>

#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"

namespace engine {

SceneSource TemplateScenes(Resources& resources) {
    return [&resources](std::string_view name) -> std::optional<SceneBuilder> {
        const auto* scene = resources.Load<Template>(std::string(kScenesFolder) + std::string(name));
        if (!scene) return std::nullopt;
        return SceneBuilder([scene](Node& root) {
            scene->Instantiate(root.world(), &root);
            return true;
        });
    };
}

}  // namespace engine

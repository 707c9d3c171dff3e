#pragma once

#include <optional>
#include <string_view>

#include "engine/render/raster_cache.h"

namespace engine {
class Material;
}

namespace modules::general {

// The baked light of a material: its lightmap picture, or else its ambient-occlusion picture, read and replaced by
// whichever of the two it has.
class MaterialExtension {
public:
    static constexpr std::string_view LIGHTMAP_KEY = "_Lightmap";
    static constexpr std::string_view AO_KEY = "_AO";

    static bool IsAOMaterial(const engine::Material& material);
    // The picture of the lightmap parameter when the material has one, else of the ambient-occlusion parameter.
    static std::optional<engine::ImageId> GetLightmapTexture(const engine::Material& material);
    // Sets it with the same precedence; a material with neither parameter is left alone.
    static void SetLightmapTexture(engine::Material& material, engine::ImageId texture);
};

}  // namespace modules::general

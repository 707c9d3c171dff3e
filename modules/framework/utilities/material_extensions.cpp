/*
 * Chooses one texture parameter for baked light, the lightmap before ambient occlusion, and sends
 * both reading and writing through that choice so that they act on the same slot.
 */
#include "modules/framework/utilities/material_extensions.h"

#include "engine/render/material.h"

namespace modules::general {

namespace {

// The parameter that holds the material's baked light, if it has one.
std::optional<std::string_view> LightParameter(const engine::Material& material) {
    if (material.Has(MaterialExtension::LIGHTMAP_KEY)) return MaterialExtension::LIGHTMAP_KEY;
    if (material.Has(MaterialExtension::AO_KEY)) return MaterialExtension::AO_KEY;
    return std::nullopt;
}

}  // namespace

// Also true for a material with both parameters, although its light is then read from the
// lightmap.
bool MaterialExtension::IsAOMaterial(const engine::Material& material) { return material.Has(AO_KEY); }

std::optional<engine::ImageId> MaterialExtension::GetLightmapTexture(const engine::Material& material) {
    const auto parameter = LightParameter(material);
    // Empty both when neither parameter exists and when the chosen one yields no texture.
    return parameter ? material.texture(*parameter) : std::nullopt;
}

void MaterialExtension::SetLightmapTexture(engine::Material& material, engine::ImageId texture) {
    if (const auto parameter = LightParameter(material)) material.SetTexture(*parameter, texture);
}

}  // namespace modules::general

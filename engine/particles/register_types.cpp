/*
 * Adds the particle value types and scripts to the type registry, and gives each of the three
 * scripts a factory that passes its constructor the service it needs. A preload hook then has
 * images named by the two drawing scripts rasterised ahead of use.
 */
#include "engine/particles/register_types.h"

#include "engine/particles/particle_graphic.h"
#include "engine/particles/particle_renderer.h"
#include "engine/particles/particle_runner.h"
#include "engine/particles/particle_system.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/resources/template.h"
#include "engine/scene/node.h"
#include "engine/types/type_registry.h"
#include "engine/ui/ui_system.h"

namespace engine {

void RegisterParticleTypes(TypeRegistry& types, ParticleRunner& runner, ui::UiSystem& ui) {
    types.Add<KeyBlend>();
    types.Add<FloatKey>();
    types.Add<ColorKey>();
    types.Add<ParticleRange>();
    types.Add<ParticleBurst>();
    types.Add<ParticleEmission>();
    types.Add<ParticleShapeKind>();
    types.Add<ParticleShape>();
    types.Add<ParticleSpace>();
    types.Add<ParticleMain>();
    types.Add<ParticleLifetime>();
    const TypeInfo& system = types.Add<ParticleSystem>();
    // The factories run after this function returns, so they capture handles to the services by
    // value instead of its reference parameters.
    Handle<ParticleRunner> runnerOwner(&runner);
    SetScriptFactory(system,
                     [runnerOwner](Node& node) -> Script& { return node.AddScript<ParticleSystem>(*runnerOwner); });
    const TypeInfo& renderer = types.Add<ParticleRenderer>();
    Handle<Graphics> graphicsOwner(&ui.graphics());
    SetScriptFactory(
        renderer, [graphicsOwner](Node& node) -> Script& { return node.AddScript<ParticleRenderer>(*graphicsOwner); });
    const TypeInfo& graphic = types.Add<ParticleGraphic>();
    Handle<ui::UiSystem> uiOwner(&ui);
    SetScriptFactory(graphic, [uiOwner](Node& node) -> Script& { return node.AddScript<ParticleGraphic>(*uiOwner); });
    // The hook compares types by address, so it captures pointers to the registered TypeInfo
    // objects; a copy would never match. It does nothing once the Graphics is gone, for other
    // fields, or for an empty image address.
    Template::AddPreloadHook([graphicsOwner, renderer = &renderer, graphic = &graphic](
                                 const TypeInfo& script, std::string_view field, std::string_view value) {
        Graphics* graphics = graphicsOwner.get();
        const bool drawsParticles = &script == renderer || &script == graphic;
        if (graphics && drawsParticles && field == "image" && !value.empty()) graphics->rasters().PreloadNative(value);
    });
}

}  // namespace engine

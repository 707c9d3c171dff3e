/*
 * Registers BlurPostEffect with a factory of its own, because the script's constructor needs the
 * graphics, which the factory supplies when it adds the script to a node.
 */
#include "game/core/blur/blur_types.h"

#include "engine/render/graphics.h"
#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "game/core/blur/blur_post_effect.h"

namespace game {

void RegisterBlurScripts(engine::TypeRegistry& types, engine::Graphics& graphics) {
    const engine::TypeInfo& blur = types.Add<BlurPostEffect>();
    engine::Handle<engine::Graphics> owner(&graphics);
    engine::SetScriptFactory(
        blur, [owner](engine::Node& node) -> engine::Script& { return node.AddScript<BlurPostEffect>(*owner); });
}

}  // namespace game

/*
 * Adds the shared utility scripts to the type registry.
 */
#include "game/core/utilities/utilities_types.h"

#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "game/core/utilities/gradient_mesh_effect.h"
#include "game/core/utilities/pooled_rect_transform_size_delta_saver.h"
#include "game/core/utilities/tint_target.h"

namespace game {

// A new utility script that templates are to use needs its own line here, besides the static
// Describe that the scripts declare to name their type and fields.
void RegisterCoreUtilitiesTypes(engine::TypeRegistry& types) {
    engine::AddScriptType<GradientMeshEffect>(types);
    engine::AddScriptType<ImageTintTarget>(types);
    engine::AddScriptType<PerRendererTint>(types);
    engine::AddScriptType<PooledRectTransformSizeDeltaSaver>(types);
}

}  // namespace game

#include "game/core/utilities/utilities_types.h"

#include "engine/types/type_registry.h"
#include "game/core/utilities/gradient_mesh_effect.h"
#include "game/core/utilities/pooled_rect_transform_size_delta_saver.h"
#include "game/core/utilities/tint_target.h"

namespace game {

void RegisterCoreUtilitiesTypes(engine::TypeRegistry& types) {
    types.Add<GradientMeshEffect>();
    types.Add<ImageTintTarget>();
    types.Add<PerRendererTint>();
    types.Add<PooledRectTransformSizeDeltaSaver>();
}

}  // namespace game

/*
 * Registers the view scripts, the model enumerations and the types that hold template paths, and
 * requests the path asset as the "assets" part of Data.
 */
#include "game/core/views/view_types.h"

#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/camera_entity_behaviour.h"
#include "game/core/views/engine_view.h"
#include "game/data/data.h"
#include "game/data/league/league_link.h"
#include "game/model/enumerations.h"

namespace game {

void RegisterViewTypes(engine::TypeRegistry& types) {
    engine::AddScriptType<EngineView>(types);
    engine::AddScriptType<CameraEntityBehaviour>(types);
    engine::AddScriptType<UiCameraEntityBehaviour>(types);
    engine::AddScriptType<RulesCameraEntityBehaviour>(types);
    RegisterModelEnumerations(types);
    types.Add<LeagueRewardType>();
    types.Add<AssetPaths>();
    // AssetPaths is added just above, so its description is registered before the asset is
    // requested.
    Data::RequestSubAsset<AssetPaths>("assets", &Data::assets);
    types.Add<VfxPathWithRoot>();
}

}  // namespace game

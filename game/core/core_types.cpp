#include "game/core/core_types.h"

#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "game/core/advertising_ab_test_data.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& types) {
    engine::AddScriptType<GameController>(types);
    types.Add<InGameAbTestData>();
    types.Add<AdvertisingAbTestData>();
}

}  // namespace game

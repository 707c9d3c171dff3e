/*
 * Registers the game's entry script and its A/B test data: the script gets a factory, as it has to
 * be handed the graphics when it is added to a node, while the data types are added by their
 * description alone.
 */
#include "game/core/core_types.h"

#include "engine/render/graphics.h"
#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "game/core/advertising_ab_test_data.h"
#include "game/core/game_controller.h"
#include "game/core/in_game_ab_test_data.h"

namespace game {

void RegisterCoreTypes(engine::TypeRegistry& types, engine::Graphics& graphics) {
    const engine::TypeInfo& controller = types.Add<GameController>();
    engine::Handle<engine::Graphics> owner(&graphics);
    engine::SetScriptFactory(
        controller, [owner](engine::Node& node) -> engine::Script& { return node.AddScript<GameController>(*owner); });
    types.Add<InGameAbTestData>();
    types.Add<AdvertisingAbTestData>();
}

}  // namespace game

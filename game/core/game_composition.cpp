/*
 * Gives compositions without developer tools a default that returns no bridge.
 */
#include "game/core/game_composition.h"

#include "modules/devmenu/widgets/v1_bridge.h"

namespace game {

std::unique_ptr<modules::devmenu::V1Bridge> GameComposition::CreateDevContent(Contexts&, Services&) const {
    return nullptr;
}

}  // namespace game

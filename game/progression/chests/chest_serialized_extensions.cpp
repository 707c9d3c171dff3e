/*
 * Builds a saved chest's log text from its id, type, slot and seconds; its state, giver and flags
 * are left out.
 */
#include "game/progression/chests/chest_serialized_extensions.h"

#include "game/model/enumerations.h"

namespace game {

std::string ToString(const ChestSerialized& chest) {
    return "[ChestSerialized] id = " + chest.idString + "; chestType = " + std::string(ToString(chest.chestType)) +
           "; slotIdx = " + std::to_string(chest.slotIdx) + ", seconds = " + std::to_string(chest.seconds);
}

}  // namespace game

#pragma once

#include <string>

#include "game/types/chest_serialized.h"

namespace game {

// Orders saved chests by their hangar slot.
struct ChestSerializedSlotComparer {
    bool operator()(const ChestSerialized& a, const ChestSerialized& b) const { return a.slotIdx < b.slotIdx; }
};

// A saved chest as the logs show it.
std::string ToString(const ChestSerialized& chest);

}  // namespace game

#pragma once

#include <vector>

#include "engine/types/type_builder.h"
#include "game/types/shell.h"
#include "game/types/slot.h"

namespace game {

// Where the player's cars live: the loadout a new player starts with, how many slots the hangar shows, the shell
// levels that open extra card places, and the garage's starting capacity.
class ShellsStorageData {
public:
    static constexpr const char* SavedShellsKey = "saved_shells";
    static constexpr const char* SavedSlotsKey = "saved_slots";
    static constexpr const char* ActiveSlotIndexKey = "active_slot_index";
    static constexpr const char* ShellsStorageCapacity = "shells_capacity";

    // The extra card places that a shell of this level has: the number of borders at or below the level.
    int GetAdditionalAbilitiesCount(int level) const;

    static void Describe(engine::TypeBuilder<ShellsStorageData>& type);

    Slot defaultSlot;
    int maxSlotsCount = 3;
    std::vector<int> additionalAbilitiesBorders;
    int shellsCapacityOnStart = 10;
};

void Describe(engine::TypeBuilder<Shell>& type);
void Describe(engine::TypeBuilder<Slot>& type);

}  // namespace game

#pragma once

#include <memory>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/types/shell.h"
#include "game/types/slot.h"

namespace game {

// Where the player's cars live, as the designer sets it: the loadout a new player starts with, how many slots the
// hangar shows, the shell levels that open extra card places and the garage's starting capacity. The player's own
// shells and slots are the garage's.
class ShellsStorageData {
public:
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

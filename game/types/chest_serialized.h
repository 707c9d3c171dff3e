#pragma once

#include <cstdint>
#include <string>

#include "game/types/chest_type.h"

namespace game {

// The saved form of a chest lying in a hangar slot: what it is, where it lies and when it opens.
struct ChestSerialized {
    // How far a hangar chest has come on its way to opening.
    enum class State : int {
        None = 0,
        ValidationRequired = 1,
        TimeRemaining = 2,
        Open = 3,
    };

    std::string idString;
    ChestType chestType = ChestType::Advertisement;
    int slotIdx = 0;
    // Whole seconds left before the timer runs; the Unix time of opening once it runs or the chest is open.
    std::int64_t seconds = 0;
    std::string idChestGiver;
    bool isChestBoostPopupForced = false;
    State state = State::None;
    // False for tutorial chests, whose end time is measured against the device clock.
    bool isTimeValidationRequired = false;
};

}  // namespace game

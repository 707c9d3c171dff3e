#pragma once

namespace game {

// The mini events of online races.
enum class MiniEventType : int {
    None = 0,
    EnergyRush = 1,
    MysteryRace = 2,
    RoadGiants = 3,
    Doppelgangers = 4,
    DangerSpace = 5,
    Sorrelwind = 6,
    HyperCharge = 7,
};

}  // namespace game

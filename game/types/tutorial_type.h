/*
 * Numbers the tutorials from 1 to 15 without a gap, with zero for none, so a value-initialised
 * TutorialType names no tutorial.
 */
#pragma once

namespace game {

// The tutorials.
enum class TutorialType : int {
    None = 0,
    AbilityTake = 1,
    AbilityUpgrade = 2,
    CarChangeSlot = 3,
    CarDusting = 4,
    CarUpgrade = 5,
    CarRedundant = 6,
    ChestOpenFirst = 7,
    ChestOpenSecond = 8,
    Map = 9,
    RaceFirst = 10,
    RaceSecond = 11,
    RaceBossMode = 12,
    RaceDuelMode = 13,
    RacePursuitMode = 14,
    TutorialMainChainEnded = 15,
};

}  // namespace game

#pragma once

namespace game {

// The states of the game; each selects the features that run. 11 and 13 are not used.
enum class GameState : int {
    None = 0,
    HangarMain = 1,
    HangarCards = 2,
    HangarCars = 3,
    Game = 4,
    Result = 5,
    Start = 6,
    Reward = 7,
    League = 8,
    Shop = 9,
    Collection = 10,
    HangarCarsDusting = 12,
    Map = 14,
    SubscriptionWeek = 15,
};

}  // namespace game

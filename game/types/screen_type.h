#pragma once

namespace game {

// The screens, one per screen-showing game state.
enum class ScreenType : int {
    Game = 0,
    Hangar = 1,
    Result = 2,
    Start = 3,
    Reward = 4,
    Pursuit = 5,
    League = 6,
    Shop = 7,
    Collection = 8,
    Map = 11,
};

}  // namespace game

#pragma once

namespace game {

// How the player came to the league screen, which decides where leaving it goes.
enum class LeagueScreenEnterContext : int {
    None = 0,
    FromHangar = 1,
    FromReward = 2,
};

}  // namespace game

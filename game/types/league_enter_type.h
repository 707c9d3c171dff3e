#pragma once

namespace game {

// How the league screen was entered.
enum class LeagueEnterType : int {
    ButtonLeague = 1,
    SelectMode = 2,
};

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include "engine/math/math.h"
#include "game/data/league/league_link.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// One league of the rank ladder: its look on the league screen and its steps, in rising rank order.
class LeagueData {
public:
    // The rank of the league's last step.
    int LeagueRank() const;

    static void Describe(engine::TypeBuilder<LeagueData>& type);

    engine::Color leagueLabelColor;
    // Resource paths of the league's animated emblem and of its outlined icon.
    std::string iconAnimation;
    std::string strokeIcon;
    std::vector<LeagueLink> links;
};

}  // namespace game

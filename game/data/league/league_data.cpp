/*
 * Finds a league's highest rank from its steps and describes the league's fields to the type
 * system. The rule in Describe backs that lookup: it asks for at least one step and for rising
 * ranks, which makes the last step the highest.
 */
#include "game/data/league/league_data.h"

#include <stdexcept>

#include "engine/resources/holds_content_path.h"
#include "engine/types/type_builder.h"

namespace game {

int LeagueData::LeagueRank() const {
    // Calling back() on an empty vector is undefined, so a league without steps throws instead.
    if (links.empty()) throw std::out_of_range("LeagueData: links: the league has no steps");
    return links.back().actualValue;
}

void LeagueData::Describe(engine::TypeBuilder<LeagueData>& type) {
    type.Name("LeagueData")
        .Constructor<>()
        .Field("leagueLabelColor", &LeagueData::leagueLabelColor)
        .Field("iconAnimation", &LeagueData::iconAnimation)
        .Attribute(engine::HoldsContentPath{})
        .Field("strokeIcon", &LeagueData::strokeIcon)
        .Attribute(engine::HoldsContentPath{})
        .Field("links", &LeagueData::links);
    type.Rule([](const LeagueData& league, engine::RuleSink& sink) {
        if (league.links.empty()) sink.Fail("links", "a league needs at least one step");
        for (std::size_t i = 1; i < league.links.size(); ++i) {
            // Equal ranks fail as well: steps 10, 20, 20 report step 2, counted from 0.
            if (league.links[i].actualValue <= league.links[i - 1].actualValue) {
                sink.Fail("links", "step " + std::to_string(i) + " must be above the step before it");
            }
        }
    });
}

}  // namespace game

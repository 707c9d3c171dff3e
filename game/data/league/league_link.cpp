/*
 * Works out where a step stands on the ladder and which reward settings make sense. A step holds
 * only its own rank, so GetRange and IsBorder take its league number, counted from 1, and its
 * index, counted from 0, and look up the neighbouring steps through LeaguesData, which may load a
 * league on the way.
 */
#include "game/data/league/league_link.h"

#include <stdexcept>
#include <string>

#include "engine/types/type_builder.h"
#include "game/data/league/league_data.h"
#include "game/data/league/leagues_data.h"
#include "game/model/enumerations.h"

namespace game {

int LeagueLink::GetRange(const LeaguesData& leagues, int selfLeagueNumber, int selfIndexInLeague) const {
    // Inside a league the step below is the previous entry: with steps 100 and 150, index 1 gives
    // 150 - 100 = 50.
    if (selfIndexInLeague > 0) {
        const LeagueData* own = leagues.GetNonMasterLeague(selfLeagueNumber);
        return actualValue - own->links.at(static_cast<std::size_t>(selfIndexInLeague - 1)).actualValue;
    }
    // Nothing lies below league 1, so its first step is measured from rank 0 and its width is its
    // own rank.
    if (selfLeagueNumber == 1) return actualValue;
    const LeagueData* below = leagues.GetNonMasterLeague(selfLeagueNumber - 1);
    if (below == nullptr || below->links.empty()) {
        throw std::out_of_range("LeagueLink: league " + std::to_string(selfLeagueNumber - 1) + " has no steps");
    }
    // A first step at 120 above a league that ends at 100 has a width of 20.
    return actualValue - below->links.back().actualValue;
}

bool LeagueLink::IsBorder(const LeaguesData& leagues, int selfLeagueNumber, int selfIndexInLeague) const {
    const LeagueData* own = leagues.GetNonMasterLeague(selfLeagueNumber);
    // The index counts from 0, so in a league of three steps index 2 is the border; a league that
    // did not load has none.
    return own != nullptr && static_cast<std::size_t>(selfIndexInLeague) + 1 == own->links.size();
}

void LeagueLink::Describe(engine::TypeBuilder<LeagueLink>& type) {
    type.Name("LeagueLink")
        .Constructor<>()
        .Field("actualValue", &LeagueLink::actualValue)
        .Field("reward", &LeagueLink::reward)
        .Field("currencyType", &LeagueLink::currencyType)
        .Field("currencyAmount", &LeagueLink::currencyAmount)
        .Field("chestType", &LeagueLink::chestType)
        .Field("chestGiverID", &LeagueLink::chestGiverID);
    // Only the fields that the chosen reward uses are checked, so a step with no reward may leave
    // the currency and chest fields at their defaults.
    type.Rule([](const LeagueLink& link, engine::RuleSink& sink) {
        if (link.reward == LeagueRewardType::Currency &&
            (link.currencyType == CurrencyType::None || link.currencyAmount <= 0)) {
            sink.Fail("currencyAmount", "a currency reward needs a currency and a positive amount");
        }
        if (link.reward == LeagueRewardType::Chest && link.chestGiverID.empty()) {
            sink.Fail("chestGiverID", "a chest reward needs a chest giver");
        }
    });
}

void Describe(engine::TypeBuilder<LeagueRewardType>& type) {
    type.Name("LeagueRewardType")
        .Value("None", LeagueRewardType::None)
        .Value("Currency", LeagueRewardType::Currency)
        .Value("Chest", LeagueRewardType::Chest);
}

}  // namespace game

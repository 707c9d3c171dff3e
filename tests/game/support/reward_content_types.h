#pragma once

#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chests_data.h"
#include "game/data/garage/garage_looks_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/shells/shell_generation_data.h"

namespace testsupport {

// Every asset family that what a chest or an offer gives reads: the cars, their cards and shells, the chests, and
// the league that picks among them.
inline void RegisterRewardContentTypes() {
    engine::TypeRegistry& types = engine::Types();
    game::RegisterGarageDataTypes(types);
    game::RegisterCardsDataTypes(types);
    game::RegisterShellsDataTypes(types);
    game::RegisterChestsDataTypes(types);
    game::RegisterLeagueDataTypes(types);
}

}  // namespace testsupport

#pragma once

#include "engine/types/type_registry.h"
#include "game/core/views/view_types.h"
#include "game/data/map/map_data.h"
#include "game/data/races/races_data_types.h"
#include "game/model/enumerations.h"
#include "game/progression/chests/chests_types.h"
#include "tests/game/support/reward_content_types.h"

namespace testsupport {

// Every asset family that setting up a race and paying out its rewards reads: the bots' cars, cards and shells, the
// chests they may win, the league, the map and the races themselves.
inline void RegisterRaceContentTypes() {
    engine::TypeRegistry& types = engine::Types();
    game::RegisterModelEnumerations(types);
    game::RegisterViewTypes(types);
    game::RegisterChestsTypes(types);
    RegisterRewardContentTypes();
    game::RegisterMapDataTypes(types);
    game::RegisterRacesDataTypes(types);
}

}  // namespace testsupport

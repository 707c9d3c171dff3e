/*
 * Registers the daily-missions reward field by field, along with the chest type; the names are
 * strings apart from the members, so renaming a C++ member alone leaves the registered name as it
 * was.
 */
#include "game/progression/missions/missions_types.h"

#include "engine/types/type_registry.h"
#include "game/model/enumerations.h"
#include "game/types/daily_mission_reward.h"

namespace game {

void RegisterMissionsTypes(engine::TypeRegistry& types) {
    types.Add<ChestType>();
    types.Add<DailyMissionReward>([](engine::TypeBuilder<DailyMissionReward>& type) {
        type.Name("DailyMissionReward");
        type.Field("missionsCount", &DailyMissionReward::missionsCount);
        type.Field("fullfilledMissions", &DailyMissionReward::fullfilledMissions);
        type.Field("chestType", &DailyMissionReward::chestType);
        type.Field("chestGiverID", &DailyMissionReward::chestGiverID);
    });
}

}  // namespace game

/*
 * Recomputes the cooldowns of inactive mission slots from a server time, measured against the
 * reload times MissionsService has saved rather than the running countdown. A cooldown still going
 * gets a corrected timer and drops its validation request. One that is over loses its timer and
 * gains the replaced mark.
 */
#include "game/progression/missions/mission_cooldown_time_hack_adjuster.h"

#include <algorithm>

#include "game/model/contexts.h"
#include "game/model/mission.h"
#include "game/progression/missions/missions_service.h"
#include "game/types/mission_state.h"

namespace game {

using engine::ecs::Matcher;

MissionCooldownTimeHackAdjuster::MissionCooldownTimeHackAdjuster(Contexts& contexts, MissionsService& missionsService)
    : timedMissions_(contexts.mission->GetGroup(Matcher::AllOf({MissionMatcher::MissionState()}))),
      missionsService_(missionsService) {}

// A slot is found among the saved missions by its index; one that was never saved is left to its own countdown.
void MissionCooldownTimeHackAdjuster::Adjust(std::int64_t serverTimestamp) {
    const std::vector<BaseMission> saved = missionsService_.GetSavedMissions().value_or(std::vector<BaseMission>{});
    for (const auto& mission : timedMissions_.GetEntities(buffer_)) {
        if (mission->missionState().value != MissionState::Inactive) continue;
        const int index = mission->integer().value;
        const auto record =
            std::ranges::find_if(saved, [index](const BaseMission& candidate) { return candidate.index == index; });
        if (record == saved.end()) continue;
        // With a reload time of 5000, a server time of 4400 leaves 600; at 5000 or later the
        // cooldown is over.
        const std::int64_t left = record->reloadTime - serverTimestamp;
        if (left >= 1) {
            mission->ReplaceTimeRemaining(static_cast<float>(left));
            mission->isTimeValidationRequested(false);
        } else if (mission->hasTimeRemaining()) {
            // The timer is also the guard: once it is removed, a later call does not mark the slot
            // again.
            mission->RemoveTimeRemaining();
            mission->isReplaced(true);
        }
    }
    buffer_.clear();
}

}  // namespace game

#include "game/progression/mini_events/mini_events_service.h"

#include <string>

#include "game/core/prefs/prefs_service.h"
#include "game/model/enumerations.h"

namespace game {

MiniEventsService::MiniEventsService(Contexts& contexts, RankService& rankService, PrefsService& prefsService)
    : Service(contexts), rankService_(rankService), prefsService_(prefsService) {}

void MiniEventsService::ClaimEvent(MiniEventType type) {
    if (IsEventClaimed(type)) return;
    prefsService_.SetString(CurrentClaimedMiniEvent, ToString(type));
}

bool MiniEventsService::IsEventClaimed(MiniEventType type) const {
    const auto claimed = prefsService_.GetString(CurrentClaimedMiniEvent, std::nullopt);
    return claimed && *claimed == ToString(type);
}

}  // namespace game

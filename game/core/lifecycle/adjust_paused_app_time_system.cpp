/*
 * Reacts to the pause mark being taken off the game context by shifting the running timers. The
 * moment of leaving comes from the saved settings, under the key that ApplicationStateBehaviour
 * writes when the application pauses.
 */
#include "game/core/lifecycle/adjust_paused_app_time_system.h"

#include <limits>

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/time/time_remaining_entities_adjuster.h"
#include "game/core/time/time_service.h"
#include "game/model/contexts.h"
#include "game/model/game.h"

namespace game {

AdjustPausedAppTimeSystem::AdjustPausedAppTimeSystem(Contexts& contexts, ITimeService& timeService,
                                                     PrefsService& prefsService,
                                                     std::unique_ptr<TimeRemainingEntitiesAdjuster> adjuster)
    : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GamePause().Removed()})),
      contexts_(contexts),
      timeService_(timeService),
      prefsService_(prefsService),
      adjuster_(std::move(adjuster)) {}

AdjustPausedAppTimeSystem::~AdjustPausedAppTimeSystem() = default;

// The mark may be set again between its removal and this run; the game is then paused once more,
// and the entities are dropped.
bool AdjustPausedAppTimeSystem::Filter(GameEntity&) { return !contexts_.game->isGamePause(); }

// Without a noted pause time the offset is 0.
void AdjustPausedAppTimeSystem::Execute(std::span<const engine::ecs::Ref<GameEntity>>) {
    const std::int64_t now = timeService_.Timestamp();
    const std::int64_t paused = ReadSavedMoment(prefsService_, kAppPauseTimestamp, now, "Game");
    // Time away gives a negative offset: paused at 1000 and back at 1060 makes -60.
    adjuster_->Adjust(paused - now);
    timeService_.ResetDeltaTime();
}

}  // namespace game

/*
 * Keeps one streak counter and its remaining time together on a single entity of the game context.
 * Each counted destruction raises the value and restarts the time, while the timed system runs
 * that time down. Removing the component is the reset: the next destruction finds no streak and
 * begins again at 1.
 */
#include "game/race/flow/killstreak_systems.h"

#include "game/core/time/countdown.h"
#include "game/core/time/time_service.h"
#include "game/data/data.h"
#include "game/data/other/announcers_data.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/pursuit.h"

namespace game {

KillstreakSystem::KillstreakSystem(Contexts& contexts)
    : ReactiveSystem(contexts.car->CreateCollector({{&CarMatcher::Destroyed(), engine::ecs::GroupEvent::Added}})),
      pursuitContext_(*contexts.pursuit),
      gameContext_(*contexts.game) {}

bool KillstreakSystem::Filter(CarEntity& entity) {
    if (!entity.hasCar() || entity.isPlayer() || !entity.isDestroyed()) return false;
    return !pursuitContext_.isWave() || entity.hasWaveNumber();
}

void KillstreakSystem::Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) {
    const AnnouncersData& announcers = *Data::Announcers();
    for (std::size_t i = 0; i < entities.size(); ++i) {
        // Cars destroyed in the same batch count one by one: with a streak of 2, two wrecks give 3
        // and then 4, and the duration for 4 is the one that stays.
        const int streak = gameContext_.hasKillstreak() ? gameContext_.killstreak().value + 1 : 1;
        gameContext_.ReplaceKillstreak(streak);
        // The streak entity is used unchecked here, so the value has to be set first.
        gameContext_.killstreakEntity()->ReplaceTimeRemaining(announcers.GetKillstreakDuration(streak));
    }
}

void KillstreakSystem::TearDown() {
    if (gameContext_.hasKillstreak()) gameContext_.RemoveKillstreak();
}

KillstreakTimeSystem::KillstreakTimeSystem(Contexts& contexts, ITimeService& timeService)
    : gameContext_(*contexts.game), timeService_(timeService) {}

void KillstreakTimeSystem::Execute() {
    GameEntity* streak = gameContext_.killstreakEntity();
    // A streak without a remaining time does not lapse here.
    if (streak == nullptr || !streak->hasTimeRemaining()) return;
    // The streak lapses in the race's time whatever the streak's own scale.
    if (const auto left = CountDown(streak->timeRemaining().value, timeService_.DeltaTime())) {
        streak->ReplaceTimeRemaining(*left);
    } else {
        gameContext_.RemoveKillstreak();
    }
}

}  // namespace game

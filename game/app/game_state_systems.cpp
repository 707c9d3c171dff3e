/*
 * Enters a game state that was asked for with a delay once its time is up, after testing that the
 * two services which the countdown refers to are there.
 */
#include "game/app/game_state_systems.h"

#include <stdexcept>

#include "engine/ecs/systems.h"
#include "game/core/game/game_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/garage/slots/hangar_slot_systems.h"
#include "game/model/contexts.h"
#include "game/model/game.h"

namespace game {

namespace {

// Counts down the delayed state by the game's frame time and, once it has run out, starts the curtain to it.
class DelayedStateSystem final : public engine::ecs::System {
public:
    DelayedStateSystem(Contexts& contexts, ITimeService& timeService, GameService& gameService)
        : game_(*contexts.game), timeService_(timeService), gameService_(gameService) {}

    void Execute() override {
        GameEntity* delayed = game_.delayedStateEntity();
        if (!delayed) return;
        // An entity without a time remaining counts from 0, so it switches on the first frame that
        // sees it. With 0.03 s left and frames of 0.02 s, the first leaves 0.01 and waits, the
        // second gives -0.01 and switches.
        const float left =
            (delayed->hasTimeRemaining() ? delayed->timeRemaining().value : 0) - timeService_.DeltaTime();
        delayed->ReplaceTimeRemaining(left);
        if (left > 0) return;
        gameService_.SetGameStateWithSwitchPlane(delayed->delayedState().value);
        // Removed only after its value has been read above; left in place, it would ask for the
        // switch again on the next frame.
        game_.RemoveDelayedState();
    }

private:
    GameContext& game_;
    ITimeService& timeService_;
    GameService& gameService_;
};

}  // namespace

GameStateSystems::GameStateSystems(Contexts& contexts, Services& services) : Feature("GameStateSystems") {
    if (!services.timeService() || !services.gameService()) {
        throw std::logic_error("GameStateSystems needs the time and game services");
    }
    Add<CarLaunchedControlSystem>(contexts);
    Add<DelayedStateSystem>(contexts, *services.timeService(), *services.gameService());
}

}  // namespace game

#pragma once

#include <memory>

#include "game/model/feature.h"

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class Services;

// Plays the script of a tutorial race: it reads the tutorial's scenario as the race controller starts, starts the
// timeline when the session starts and runs its actions one after the other, each until it is finished. While any
// of it is left, the bots take no decisions of their own.
class ScenarioSystems final : public Feature {
public:
    ScenarioSystems(Contexts& contexts, Services& services);
};

// Gives the running script up, as a lesson skipped in its race does: its waits go with it, and so does the scale at
// which it holds the race, so that the race runs on at its own pace and its bots decide for themselves. A stand that
// the script did not make stays: the cars' on the grid before the start, a rival's that the world stopped, the whole
// race's frozen for a lost connection. Nothing happens where no script runs.
void GiveUpScenario(Contexts& contexts, Services& services);

// Finishes the script's waits for a car's turbo once that turbo's trail goes; the abilities' feature runs it.
std::unique_ptr<engine::ecs::System> CreateTurboFinishAwaitSystem(Contexts& contexts);

}  // namespace game

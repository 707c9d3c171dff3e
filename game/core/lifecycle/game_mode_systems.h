#pragma once

#include "game/model/feature.h"

namespace engine {
class ScreenSleep;
}

namespace game {

class Contexts;
class Services;

// What the game asks of the device as it moves between its modes: during a race the screen stays lit.
class GameModeSystems final : public Feature {
public:
    GameModeSystems(Contexts& contexts, Services& services);

    // The screen whose sleep the game decides on, handed in by the host at start; without one nothing is asked.
    static void UseScreen(engine::ScreenSleep* screen);
};

}  // namespace game

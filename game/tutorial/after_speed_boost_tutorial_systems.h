#pragma once

#include <memory>

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class Services;

// The first boss race, once every car's start boost is over, and the first duel, at the go, stop while the mechanic
// explains the mode, and go on when he is done. The race's game feature runs them right after the race starts. While he
// speaks, what comes into the race stands as well (a rival's next card, a missile), so that nothing moves against a
// player whose cards the mechanic holds.
std::unique_ptr<engine::ecs::System> CreateAfterSpeedBoostTutorialCreateSystem(Contexts& contexts, Services& services);
std::unique_ptr<engine::ecs::System> CreateAfterSpeedBoostTutorialHoldSystem(Contexts& contexts, Services& services);
std::unique_ptr<engine::ecs::System> CreateAfterSpeedBoostTutorialRemoveSystem(Contexts& contexts, Services& services);

}  // namespace game

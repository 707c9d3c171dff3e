#pragma once

#include <memory>

namespace game {

class Contexts;
class TimeRemainingEntitiesAdjuster;

// Every kind of meta-game timer that a feature keeps and that the time spent in the background moves on: the
// counting chests, bank-cell offers, game-mode and mission cooldowns, the fuel refill, the proposals and the mini
// events. A feature that brings a new kind adds it here.
std::unique_ptr<TimeRemainingEntitiesAdjuster> BackgroundTimersAdjuster(Contexts& contexts);

}  // namespace game

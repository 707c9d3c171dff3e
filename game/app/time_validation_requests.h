#pragma once

#include "game/core/time/time_validation_systems.h"

namespace game {

class Contexts;

// Every kind of entity that asks for the server's time, as the features keep them, with the screens that take their
// requests back: the opening chests, the offer proposals, the meta timers and the mini events of the hangar, the
// shop's cells, the daily missions and the daily gifts. A feature that brings a new kind adds it here.
TimeValidationRequestKinds TimeValidationRequesters(Contexts& contexts);

}  // namespace game

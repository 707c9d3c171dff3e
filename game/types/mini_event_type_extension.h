#pragma once

#include "game/types/mini_event_type.h"

namespace game {

// What an online race asks of the mini event it belongs to.
class MiniEventTypeExtension {
public:
    // Whether the bots drive copies of the player's shell.
    static constexpr bool AreCarsMirrored(MiniEventType type) { return type == MiniEventType::Doppelgangers; }
};

}  // namespace game

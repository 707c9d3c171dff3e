#pragma once

#include <memory>

namespace engine::ecs {
class System;
}

namespace game {

class Contexts;
class PrefsService;
class SlotEntity;

// Whether a slot tile may become the one the next race is driven with: only a slot that holds a car. A tap on an
// empty tile, in the hangar or on the map's side panel, leaves the slot raced with as it is.
bool CanBeRacedWith(const SlotEntity& slot);

// Stores the slot the player picks in the hangar, or makes active on the map's side panel, as the one the next race
// is driven with; the hangar's and the map's features both run it.
std::unique_ptr<engine::ecs::System> MakeSelectedOrActiveSlotSavingSystem(Contexts& contexts, PrefsService& prefs);

}  // namespace game

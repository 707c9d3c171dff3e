#pragma once

namespace game {

// Where a slot row is shown: in the hangar or on the map side panel.
enum class SlotType : int {
    Hangar = 0,
    Map = 1,
};

}  // namespace game

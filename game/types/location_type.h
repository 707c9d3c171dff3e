#pragma once

namespace game {

// The locations.
enum class LocationType : int {
    Suburb = 0,
    Hangar = 1,
    Canyon = 2,
    China = 3,
    Graveyard = 4,
    Island = 5,
};

}  // namespace game

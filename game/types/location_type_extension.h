#pragma once

#include <array>

#include "game/types/location_type.h"

namespace game {

// What the game asks of a location beyond its number: the garage is a location too, but no race is held there.
class LocationTypeExtension {
public:
    // The locations a race can take place in, in the order an online race picks from.
    static constexpr std::array<LocationType, 5> InGameLocations = {
        LocationType::Suburb, LocationType::Canyon, LocationType::China, LocationType::Graveyard, LocationType::Island};
};

}  // namespace game

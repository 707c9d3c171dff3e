/*
 * Takes the group's name and drops it, adding no systems.
 */
#include "game/model/feature.h"

namespace game {

Feature::Feature(std::string_view name) {}

}  // namespace game

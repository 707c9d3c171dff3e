#pragma once

#include <string_view>

#include "engine/ecs/systems.h"

namespace game {

// A named group of the game's systems: its subclasses add their systems in the order they run. The name documents
// the group and is not kept.
class Feature : public engine::ecs::Systems {
public:
    Feature() = default;
    explicit Feature(std::string_view name);
};

}  // namespace game

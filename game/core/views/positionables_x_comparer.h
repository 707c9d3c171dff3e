#pragma once

#include "engine/ecs/ref.h"
#include "game/model/entity_interfaces.h"

namespace game {

// Orders entities that stand somewhere along the track from the leftmost on: the cars for their places in a race,
// the finish records of destroyed cars, a location's chunks.
struct PositionablesXComparer {
    template <IPositionEntity E>
    bool operator()(const engine::ecs::Ref<E>& a, const engine::ecs::Ref<E>& b) const {
        return a->position().value.x < b->position().value.x;
    }
};

}  // namespace game

#pragma once

#include "engine/ecs/ref.h"
#include "game/model/entity_interfaces.h"

namespace game {

// Orders entities that hold a place, such as finish records, from the first place down.
struct PlaceComparer {
    template <IPlaceEntity E>
    bool operator()(const engine::ecs::Ref<E>& a, const engine::ecs::Ref<E>& b) const {
        return a->place().value < b->place().value;
    }
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/ecs/ref.h"

namespace game {

class CarEntity;

// How an ability picks the cars it may aim at. The list belongs to the selector and is rewritten by its next call.
class ICarSelector {
public:
    virtual ~ICarSelector() = default;
    virtual std::vector<engine::ecs::Ref<CarEntity>>& GetCars() = 0;
};

}  // namespace game

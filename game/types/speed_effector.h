#pragma once

namespace game {

// A push, brake or throw that an ability puts on a car: while it lives it adds its share to the car's speed along the
// row each step, and the car's speed is the sum of the shares of its live effects.
class ISpeedEffector {
public:
    virtual ~ISpeedEffector() = default;

    // Adds this step's share to the speed and answers whether the effect is still alive; a dead one adds nothing.
    virtual bool UpdateEffect(float& speedAccumulator, float deltaTime) = 0;
};

}  // namespace game

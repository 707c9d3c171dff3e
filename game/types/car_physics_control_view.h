#pragma once

namespace game {

// A script of a car's physics rig that the race steps itself, once a step, with the step's length: the body's set-up,
// its lean while it moves in the row, the righting of a tipped car. Scripts implement it, so handles to it come
// from handles to the scripts.
class ICarPhysicsControlView {
public:
    virtual ~ICarPhysicsControlView() = default;

    virtual void CustomFixedUpdate(float fixedDeltaTime) = 0;
};

}  // namespace game

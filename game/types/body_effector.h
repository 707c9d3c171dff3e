#pragma once

namespace engine {
class RigidBody;
}

namespace game {

class MotionEntity;

// A throw or roll that an ability plays on a car's body, over the cell-row motion: once started it animates the body
// on the physics step, says when it is over, and can be stopped at any moment.
class IBodyEffector {
public:
    virtual ~IBodyEffector() = default;

    // Begins the effect on the body; an effector starts once.
    virtual void Start(MotionEntity& effectorEntity, engine::RigidBody& body) = 0;
    // Whether the effect has ended.
    virtual bool FixedUpdate(float fixedDeltaTime) = 0;
    // Ends the effect where it is and lets go of everything; again does nothing.
    virtual void Stop() = 0;
};

}  // namespace game

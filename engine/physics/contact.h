#pragma once

#include <span>

#include "engine/math/math.h"

namespace engine {

class Collider;
class RigidBody;

// Where two colliders touch, in the world; the normal points from the other collider towards this one.
struct ContactPoint {
    Vec2 point{0, 0};
    Vec2 normal{0, 0};
    float separation = 0;
};

// Two solid colliders touching, as one of them sees it.
struct Collision {
    Collider& collider;                      // this side's
    Collider& otherCollider;                 // the one it touches
    RigidBody* otherBody;                    // the body that carries the other collider, if any
    Vec2 relativeVelocity;                   // the other's velocity less this side's
    std::span<const ContactPoint> contacts;  // at most 16
};

// What a script hears of the contacts of its node's colliders (and of the colliders its node's body carries): touching
// begins, goes on for each physics step and ends, for solid colliders and for triggers. The physics calls these after
// its step, each inside the engine's error boundary, so a listener may change or destroy bodies and colliders.
class ContactListener {
public:
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}

protected:
    ~ContactListener() = default;
};

}  // namespace engine

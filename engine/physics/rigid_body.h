#pragma once

#include <cstdint>

#include "engine/math/math.h"
#include "engine/scene/script.h"

class b2Body;

namespace engine {

class PhysicsWorld;
template <class T>
class TypeBuilder;

// How a body moves: pushed by forces and contacts, moved only by its velocity, or not at all.
enum class BodyKind { Dynamic, Kinematic, Static };
void Describe(TypeBuilder<BodyKind>& type);

// A node that the physics moves: the node follows the body after every physics step, and a node moved by code (or
// carried by a moved parent) takes its body along without giving it speed. The body's shape is the colliders of
// its node and of the nodes below it that have no body of their own. Angles are in degrees, anticlockwise.
class RigidBody final : public Script {
public:
    static void Describe(TypeBuilder<RigidBody>& type);

    BodyKind kind() const { return kind_; }
    void SetKind(BodyKind kind);
    // The mass of the whole body, however large its colliders are.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float linearDamping() const { return linearDamping_; }
    void SetLinearDamping(float damping);
    float angularDamping() const { return angularDamping_; }
    void SetAngularDamping(float damping);
    // A body that is not simulated keeps still, touches nothing and is seen by no query.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // Where the body is: where its node is, when code has moved the node since the last step.
    Vec2 position() const;
    float rotation() const;
    // Moves the body and its node at once, keeping its velocity.
    void SetPosition(Vec2 position);
    void SetRotation(float degrees);
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees a second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // A force for the next physics step; an impulse changes the velocity at once.
    void AddForce(Vec2 force);
    void AddImpulse(Vec2 impulse);
    void AddTorque(float torque);
    void AddAngularImpulse(float impulse);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;

    // Whether the body stands where its node is: false once code has moved the node, or a node above it, since.
    bool FollowsNode() const;
    // Puts the body where its node is, with no speed from the move.
    void FollowNode();

    BodyKind kind_ = BodyKind::Dynamic;
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    bool simulated_ = true;
    Vec2 velocity_{0, 0};  // until the body exists
    float angularVelocity_ = 0;

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    std::uint64_t syncedVersion_ = 0;  // the node's transform version when the body last matched it
};

}  // namespace engine

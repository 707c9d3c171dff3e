#pragma once

#include "engine/base/handle.h"
#include "engine/math/math.h"
#include "engine/scene/script.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class PhysicsWorld;
class RigidBody;
template <class T>
class TypeBuilder;

// Ties the body of its node (or of the nearest node above that has one) to another body, or to a point of the world
// when it names none. The anchors are points in each body's own space, scaled by its node; the joint exists in the
// physics while both bodies do.
class Joint : public Script {
public:
    static void Describe(TypeBuilder<Joint>& type);

    Handle<RigidBody> connectedBody() const { return connectedBody_; }
    void SetConnectedBody(Handle<RigidBody> body);
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);

protected:
    Joint() = default;
    void OnEnabled() override;
    void OnDisabled() override;
    // Made again with the current settings, as after a change that the physics cannot apply in place.
    void Rebuild();

    b2Joint* joint_ = nullptr;

private:
    friend class PhysicsWorld;

    // Makes the joint between the bodies, the anchors already in their spaces and scaled.
    virtual b2Joint* Create(b2World& world, b2Body& body, b2Body& connected, Vec2 anchor, Vec2 connectedAnchor) = 0;
    // Brings the joint in line with its bodies before each step (a spring's stiffness follows their masses).
    virtual void Refresh() {}

    Handle<RigidBody> connectedBody_;
    Vec2 anchor_{0, 0};
    Vec2 connectedAnchor_{0, 0};
    PhysicsWorld* physics_ = nullptr;
};

// A wheel on a sprung axle: the connected body slides along the axis (an angle in degrees in this body's space,
// 90 = up) against a spring of the given frequency and damping ratio, and turns freely.
class WheelJoint final : public Joint {
public:
    static void Describe(TypeBuilder<WheelJoint>& type);

    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);
    float suspensionAngle() const { return suspensionAngle_; }

private:
    b2Joint* Create(b2World& world, b2Body& body, b2Body& connected, Vec2 anchor, Vec2 connectedAnchor) override;
    void Refresh() override;

    float frequency_ = 2;
    float dampingRatio_ = 0.7f;
    float suspensionAngle_ = 90;
};

// A spring between the anchors that pulls them towards its distance, which may change from one step to the next. A
// frequency of 0 holds the distance rigidly.
class SpringJoint final : public Joint {
public:
    static void Describe(TypeBuilder<SpringJoint>& type);

    float distance() const { return distance_; }
    void SetDistance(float distance);
    float frequency() const { return frequency_; }
    void SetFrequency(float hertz);
    float dampingRatio() const { return dampingRatio_; }
    void SetDampingRatio(float ratio);

private:
    b2Joint* Create(b2World& world, b2Body& body, b2Body& connected, Vec2 anchor, Vec2 connectedAnchor) override;
    void Refresh() override;

    float distance_ = 1;
    float frequency_ = 1;
    float dampingRatio_ = 0;
};

// Holds the anchors at its distance, rigidly; as a rope (maxDistanceOnly) it only keeps them from going further apart.
class DistanceJoint final : public Joint {
public:
    static void Describe(TypeBuilder<DistanceJoint>& type);

    float distance() const { return distance_; }
    void SetDistance(float distance);
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool rope);

private:
    b2Joint* Create(b2World& world, b2Body& body, b2Body& connected, Vec2 anchor, Vec2 connectedAnchor) override;
    void Apply();

    float distance_ = 1;
    bool maxDistanceOnly_ = false;
};

}  // namespace engine

/*
 * Turns joint components into Box2D joints and keeps their settings applied. PhysicsWorld calls
 * Create once the bodies it needs are simulated; each kind fills a definition with Between, stores
 * the result in joint_ and applies its settings through the same routine its setters use. Setters
 * store the value first, so a change made while joint_ is null takes effect at the next Create.
 * Anchors and the connected body go through Rebuild instead, which destroys the joint and makes it
 * anew.
 */
#include "engine/physics/joint.h"

#include <cfloat>

#include "engine/physics/box2d_math.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/types/type_builder.h"

namespace engine {

using physics::ToB2;

namespace {

// Sets a distance joint's rest length and limits; Box2D clamps each limit against the other, so the order matters.
void SetLengths(b2DistanceJoint& joint, float length, float minLength, float maxLength) {
    // Dropping the minimum first lets the range shrink: from 5..5 to 2..2, a maximum of 2 would
    // otherwise be held at 5 by the old minimum. Setting the minimum last lets it grow: from 2..2
    // to 5..5, a minimum of 5 set first would be cut to 2.
    joint.SetMinLength(0);
    joint.SetMaxLength(maxLength);
    joint.SetMinLength(minLength);
    joint.SetLength(length);
}

// Applies a setting that the physics takes in place, once the joint exists. A joint that changes wakes what it holds,
// which may have gone to sleep while it was still.
template <class Apply>
void ApplyInPlace(b2Joint* joint, Apply apply) {
    if (!joint) return;
    apply();
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

// A joint definition between the two bodies at their anchors, the rest left to the kind of joint.
template <class Definition>
Definition Between(b2Body& body, b2Body& connected, Vec2 anchor, Vec2 connectedAnchor) {
    Definition def;
    def.bodyA = &body;
    def.bodyB = &connected;
    def.localAnchorA = ToB2(anchor);
    def.localAnchorB = ToB2(connectedAnchor);
    return def;
}

// A spring's stiffness and damping from its frequency and damping ratio, for the masses it joins now.
void SetSpring(b2Joint& joint, float frequency, float dampingRatio, void (*apply)(b2Joint&, float, float)) {
    float stiffness = 0, damping = 0;
    // Box2D uses the reduced mass of the pair, so the result goes stale when a mass changes.
    // Masses 2 and 2 reduce to 1; at 1 Hz and ratio 0.5 that gives a stiffness of about 39.5 and a
    // damping of about 6.28.
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, joint.GetBodyA(), joint.GetBodyB());
    apply(joint, stiffness, damping);
}

}  // namespace

void Joint::Describe(TypeBuilder<Joint>& type) {
    type.Name("Joint").Base<Script>();
    type.Field("connectedBody", &Joint::connectedBody_)
        .Field("anchor", &Joint::anchor_)
        .Field("connectedAnchor", &Joint::connectedAnchor_);
}

void Joint::OnEnabled() {
    physics_ = &PhysicsWorld::Of(world());
    physics_->Add(*this);
}

void Joint::OnDisabled() {
    // The pointer is null if the physics world was destroyed first, since its destructor clears it
    // in the joints it still lists.
    if (physics_) physics_->Remove(*this);
    physics_ = nullptr;
}

void Joint::Rebuild() {
    // If a body is not simulated yet, this leaves joint_ null and PhysicsWorld::Step tries again.
    if (physics_) physics_->Rebuild(*this);
}

void Joint::SetConnectedBody(Handle<RigidBody> body) {
    connectedBody_ = body;
    Rebuild();
}

void Joint::SetAnchor(Vec2 anchor) {
    anchor_ = anchor;
    Rebuild();
}

void Joint::SetConnectedAnchor(Vec2 anchor) {
    connectedAnchor_ = anchor;
    Rebuild();
}

// --- wheel

void WheelJoint::Describe(TypeBuilder<WheelJoint>& type) {
    type.Name("WheelJoint").Base<Joint>();
    type.Field("frequency", &WheelJoint::frequency_)
        .Field("dampingRatio", &WheelJoint::dampingRatio_)
        .Field("suspensionAngle", &WheelJoint::suspensionAngle_);
}

b2Joint* WheelJoint::Create(b2World& world, b2Body& body, b2Body& connected, Vec2 anchor, Vec2 connectedAnchor) {
    // The angle is read only here. 90 degrees becomes the axis (0, 1) in the body's own space, so
    // the suspension turns with the body.
    const float angle = suspensionAngle_ / physics::kDegrees;
    auto def = Between<b2WheelJointDef>(body, connected, anchor, connectedAnchor);
    def.localAxisA = b2Vec2(std::cos(angle), std::sin(angle));
    b2Joint* joint = world.CreateJoint(&def);
    // Refresh dereferences joint_, so it has to be set before that call; the caller stores the
    // returned pointer only afterwards.
    joint_ = joint;
    Refresh();
    return joint;
}

void WheelJoint::Refresh() {
    SetSpring(*joint_, frequency_, dampingRatio_, [](b2Joint& joint, float stiffness, float damping) {
        auto& wheel = static_cast<b2WheelJoint&>(joint);
        wheel.SetStiffness(stiffness);
        wheel.SetDamping(damping);
    });
}

void WheelJoint::SetFrequency(float hertz) {
    frequency_ = hertz;
    ApplyInPlace(joint_, [this] { Refresh(); });
}

void WheelJoint::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    ApplyInPlace(joint_, [this] { Refresh(); });
}

// --- spring

void SpringJoint::Describe(TypeBuilder<SpringJoint>& type) {
    type.Name("SpringJoint").Base<Joint>();
    type.Field("distance", &SpringJoint::distance_)
        .Field("frequency", &SpringJoint::frequency_)
        .Field("dampingRatio", &SpringJoint::dampingRatio_);
}

b2Joint* SpringJoint::Create(b2World& world, b2Body& body, b2Body& connected, Vec2 anchor, Vec2 connectedAnchor) {
    auto def = Between<b2DistanceJointDef>(body, connected, anchor, connectedAnchor);
    def.length = distance_;
    joint_ = world.CreateJoint(&def);
    Refresh();
    return joint_;
}

void SpringJoint::Refresh() {
    auto& joint = static_cast<b2DistanceJoint&>(*joint_);
    if (frequency_ > 0) {
        // The spring needs room between its limits: with equal ones Box2D solves a hard length
        // constraint and the stiffness has no effect.
        SetLengths(joint, distance_, 0, FLT_MAX);
        SetSpring(joint, frequency_, dampingRatio_, [](b2Joint& spring, float stiffness, float damping) {
            static_cast<b2DistanceJoint&>(spring).SetStiffness(stiffness);
            static_cast<b2DistanceJoint&>(spring).SetDamping(damping);
        });
    } else {
        // Equal limits make the length rigid. Stiffness and damping are zeroed because the joint
        // may have been a spring until now.
        SetLengths(joint, distance_, distance_, distance_);
        joint.SetStiffness(0);
        joint.SetDamping(0);
    }
}

void SpringJoint::SetDistance(float distance) {
    distance_ = distance;
    ApplyInPlace(joint_, [this] { Refresh(); });
}

void SpringJoint::SetFrequency(float hertz) {
    frequency_ = hertz;
    ApplyInPlace(joint_, [this] { Refresh(); });
}

void SpringJoint::SetDampingRatio(float ratio) {
    dampingRatio_ = ratio;
    ApplyInPlace(joint_, [this] { Refresh(); });
}

// --- distance and rope

void DistanceJoint::Describe(TypeBuilder<DistanceJoint>& type) {
    type.Name("DistanceJoint").Base<Joint>();
    type.Field("distance", &DistanceJoint::distance_).Field("maxDistanceOnly", &DistanceJoint::maxDistanceOnly_);
}

b2Joint* DistanceJoint::Create(b2World& world, b2Body& body, b2Body& connected, Vec2 anchor, Vec2 connectedAnchor) {
    auto def = Between<b2DistanceJointDef>(body, connected, anchor, connectedAnchor);
    def.length = distance_;
    joint_ = world.CreateJoint(&def);
    Apply();
    return joint_;
}

void DistanceJoint::Apply() {
    auto& joint = static_cast<b2DistanceJoint&>(*joint_);
    // With a distance of 3, a rope gets the limits 0..3 and hangs slack below 3, while a rod gets
    // 3..3. No masses enter into this, so unlike the springs it needs no Refresh before each step.
    SetLengths(joint, distance_, maxDistanceOnly_ ? 0 : distance_, distance_);
    joint.SetStiffness(0);
    joint.SetDamping(0);
}

void DistanceJoint::SetDistance(float distance) {
    distance_ = distance;
    ApplyInPlace(joint_, [this] { Apply(); });
}

void DistanceJoint::SetMaxDistanceOnly(bool rope) {
    maxDistanceOnly_ = rope;
    ApplyInPlace(joint_, [this] { Apply(); });
}

}  // namespace engine

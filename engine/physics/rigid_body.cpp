/*
 * Keeps a node's script and its Box2D body in agreement. Setters for mass, damping and the like
 * store the value and pass it on only when a body exists, so they also work without one. The pose
 * is shared with the node: syncedVersion_ holds the node's transform version at the last match,
 * and a different version means that the node's pose wins. Angles are degrees for callers and
 * radians in Box2D.
 */
#include "engine/physics/rigid_body.h"

#include "engine/physics/box2d_math.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "engine/types/type_builder.h"

namespace engine {

using physics::FromB2;
using physics::kDegrees;
using physics::ToB2;

void Describe(TypeBuilder<BodyKind>& type) {
    type.Name("BodyKind")
        .Value("Dynamic", BodyKind::Dynamic)
        .Value("Kinematic", BodyKind::Kinematic)
        .Value("Static", BodyKind::Static);
}

void RigidBody::Describe(TypeBuilder<RigidBody>& type) {
    type.Name("RigidBody").Base<Script>();
    type.Field("kind", &RigidBody::kind_)
        .Field("mass", &RigidBody::mass_)
        .Field("gravityScale", &RigidBody::gravityScale_)
        .Field("linearDamping", &RigidBody::linearDamping_)
        .Field("angularDamping", &RigidBody::angularDamping_)
        .Field("simulated", &RigidBody::simulated_);
    type.Rule([](const RigidBody& body, RuleSink& sink) {
        // Written as a negation so that NaN, which fails the comparison, is refused along with 0
        // and negative masses.
        if (!(body.mass_ > 0)) sink.Fail("mass", "a body's mass is above 0");
    });
}

void RigidBody::OnEnabled() {
    physics_ = &PhysicsWorld::Of(world());
    physics_->Add(*this);
}

void RigidBody::OnDisabled() {
    if (physics_) physics_->Remove(*this);
    physics_ = nullptr;
}

void RigidBody::SetKind(BodyKind kind) {
    kind_ = kind;
    if (!body_) return;
    body_->SetType(kind == BodyKind::Dynamic     ? b2_dynamicBody
                   : kind == BodyKind::Kinematic ? b2_kinematicBody
                                                 : b2_staticBody);
    // SetType makes Box2D recompute the mass from the fixtures, so this has to come after it.
    physics_->UpdateMass(*this);
}

void RigidBody::SetMass(float mass) {
    mass_ = mass;
    if (body_) physics_->UpdateMass(*this);
}

void RigidBody::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void RigidBody::SetLinearDamping(float damping) {
    linearDamping_ = damping;
    if (body_) body_->SetLinearDamping(damping);
}

void RigidBody::SetAngularDamping(float damping) {
    angularDamping_ = damping;
    if (body_) body_->SetAngularDamping(damping);
}

void RigidBody::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

// True while the body's pose is current; false without a body or once the node's version differs,
// for example 8 against a synced 7.
bool RigidBody::FollowsNode() const { return body_ && node().transformVersion() == syncedVersion_; }

void RigidBody::FollowNode() {
    if (!body_ || FollowsNode()) return;
    const b2Transform pose = physics::PoseOf(node());
    body_->SetTransform(pose.p, pose.q.GetAngle());
    // SetTransform does not wake a sleeping body, which would then stay asleep at its new place.
    body_->SetAwake(true);
    syncedVersion_ = node().transformVersion();
}

Vec2 RigidBody::position() const { return FollowsNode() ? FromB2(body_->GetPosition()) : Vec2(node().position()); }

// Both branches give radians, so one factor serves them: about 1.571 comes back as 90.
float RigidBody::rotation() const { return (FollowsNode() ? body_->GetAngle() : physics::AngleOf(node())) * kDegrees; }

void RigidBody::SetPosition(Vec2 position) {
    // The other half of the pose comes from where the node is now, which a node above may have moved since the step.
    FollowNode();
    // The node's z is kept, since a body has only x and y.
    node().SetPosition({position.x, position.y, node().position().z});
    if (!body_) return;
    body_->SetTransform(ToB2(position), body_->GetAngle());
    body_->SetAwake(true);
    // Read after the node was written, so that this write does not count as a move for FollowNode
    // to copy into the body.
    syncedVersion_ = node().transformVersion();
}

void RigidBody::SetRotation(float degrees) {
    FollowNode();
    node().SetRotation(glm::angleAxis(degrees / kDegrees, Vec3(0, 0, 1)));
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees / kDegrees);
    body_->SetAwake(true);
    syncedVersion_ = node().transformVersion();
}

Vec2 RigidBody::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void RigidBody::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float RigidBody::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kDegrees : angularVelocity_; }

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond / kDegrees);
}

// Forces and impulses, unlike velocities, are not stored: without a body the call does nothing.
// Passing true wakes a sleeping body, which would otherwise ignore the force.
void RigidBody::AddForce(Vec2 force) {
    if (body_) body_->ApplyForceToCenter(ToB2(force), true);
}

void RigidBody::AddImpulse(Vec2 impulse) {
    if (body_) body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
}

void RigidBody::AddTorque(float torque) {
    if (body_) body_->ApplyTorque(torque, true);
}

void RigidBody::AddAngularImpulse(float impulse) {
    if (body_) body_->ApplyAngularImpulse(impulse, true);
}

}  // namespace engine

/*
 * Keeps the component in its world's list of forces while it is enabled; PhysicsWorld::Step reads
 * the force and torque from that list before it advances the simulation.
 */
#include "engine/physics/constant_force.h"

#include "engine/physics/physics_world.h"
#include "engine/types/type_builder.h"

namespace engine {

void ConstantForce::Describe(TypeBuilder<ConstantForce>& type) {
    type.Name("ConstantForce").Base<Script>();
    type.Field("force", &ConstantForce::force_).Field("torque", &ConstantForce::torque_);
}

void ConstantForce::OnEnabled() {
    physics_ = &PhysicsWorld::Of(world());
    physics_->Add(*this);
}

void ConstantForce::OnDisabled() {
    if (physics_) physics_->Remove(*this);
    physics_ = nullptr;
}

}  // namespace engine

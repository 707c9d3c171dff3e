#pragma once

#include "engine/math/math.h"
#include "engine/scene/script.h"

namespace engine {

class PhysicsWorld;
template <class T>
class TypeBuilder;

// Pushes the body of its node with the same force and torque every physics step (a car pressed to the road).
class ConstantForce final : public Script {
public:
    static void Describe(TypeBuilder<ConstantForce>& type);

    Vec2 force() const { return force_; }
    void SetForce(Vec2 force) { force_ = force; }
    float torque() const { return torque_; }
    void SetTorque(float torque) { torque_ = torque; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    Vec2 force_{0, 0};
    float torque_ = 0;
    PhysicsWorld* physics_ = nullptr;
};

}  // namespace engine

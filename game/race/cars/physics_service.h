#pragma once

#include <array>
#include <vector>

#include "engine/ecs/ref.h"
#include "engine/math/math.h"
#include "game/core/service.h"

namespace engine {
class Collider;
class PhysicsWorld;
}  // namespace engine

namespace game {

class CarEntity;

// What the race's views and abilities ask of 2-D physics.
class IPhysicsService {
public:
    virtual ~IPhysicsService() = default;

    // The ground straight below a point, within the ray's length: where it was hit, if it was.
    virtual bool CheckGround(engine::Vec2 position, float distanceRay, engine::Vec2& hitPoint) const = 0;
    // The cars whose colliders overlap the circle, each once, in the order their colliders were made.
    virtual std::vector<engine::ecs::Ref<CarEntity>> GetCarsInRadius(engine::Vec2 position, float radius) const = 0;
};

// The race's physics queries over the game world's physics: the ground under a car's shadow, and the cars that an
// area blast reaches. Only the first 20 colliders a circle meets count.
class PhysicsService final : public Service, public IPhysicsService {
public:
    static constexpr std::size_t CollidedCarsSize = 20;

    // Over the physics of the running game's world.
    explicit PhysicsService(Contexts& contexts);
    PhysicsService(Contexts& contexts, const engine::PhysicsWorld& physics);
    ~PhysicsService() override;

    bool CheckGround(engine::Vec2 position, float distanceRay, engine::Vec2& hitPoint) const override;
    std::vector<engine::ecs::Ref<CarEntity>> GetCarsInRadius(engine::Vec2 position, float radius) const override;

private:
    const engine::PhysicsWorld& Physics() const;

    const engine::PhysicsWorld* physics_ = nullptr;
    mutable std::array<engine::Collider*, CollidedCarsSize> colliders_{};
};

}  // namespace game

/*
 * Answers two questions about the 2-D physics world, one with a ray cast straight down and one
 * with a circle overlap, each limited to a single named layer. Both go through Physics(), which
 * picks the world at the time of the call. The circle query fills one member buffer that its calls
 * share, so cars are copied out before it returns.
 */
#include "game/race/cars/physics_service.h"

#include <algorithm>
#include <stdexcept>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/node.h"
#include "game/model/car.h"
#include "game/race/views/car_effect_views.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace game {

PhysicsService::PhysicsService(Contexts& contexts) : Service(contexts) {}

PhysicsService::PhysicsService(Contexts& contexts, const engine::PhysicsWorld& physics)
    : Service(contexts), physics_(&physics) {}

PhysicsService::~PhysicsService() = default;

const engine::PhysicsWorld& PhysicsService::Physics() const {
    // A world given at construction wins; otherwise the singleton world is looked up on each call,
    // so the service may be built before a world runs.
    if (physics_ != nullptr) return *physics_;
    const engine::World* world = modules::general::SingletonWorld::Get();
    if (world == nullptr) throw std::logic_error("physics is asked of while no game world runs");
    return engine::PhysicsWorld::Of(*world);
}

bool PhysicsService::CheckGround(engine::Vec2 position, float distanceRay, engine::Vec2& hitPoint) const {
    const engine::PhysicsWorld& physics = Physics();
    const auto hit = physics.Raycast(position, {0, -1}, distanceRay, physics.layers().MaskOf({"Ground"}));
    // A miss writes (0, 0), which could also be a real hit, so callers must go by the returned
    // bool.
    hitPoint = hit ? hit->point : engine::Vec2{0, 0};
    return hit.has_value();
}

std::vector<engine::ecs::Ref<CarEntity>> PhysicsService::GetCarsInRadius(engine::Vec2 position, float radius) const {
    const engine::PhysicsWorld& physics = Physics();
    const std::size_t count = physics.OverlapCircle(position, radius, colliders_, physics.layers().MaskOf({"Car"}));
    std::vector<engine::ecs::Ref<CarEntity>> cars;
    for (std::size_t i = 0; i < count; ++i) {
        const auto* provider = colliders_[i]->node().GetScript<CarTriggerProvider>();
        CarEntity* car = provider != nullptr ? provider->Entity() : nullptr;
        if (car == nullptr) continue;
        // Colliders of cars A, B, A give A, B; the repeat still takes one of the buffer's slots.
        if (std::ranges::none_of(cars, [car](const auto& listed) { return listed.get() == car; }))
            cars.emplace_back(*car);
    }
    return cars;
}

}  // namespace game

#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/model/feature.h"

namespace game {

class CameraEntity;
class CarContext;
class CarEntity;
class Contexts;
class Services;

// The race camera: it frames the cars, adds the shakes, and shows the speed lines while the world moves. Run after
// the cars and the world have moved in the same step.
class CameraSystems final : public Feature {
public:
    CameraSystems(Contexts& contexts, Services& services);
};

// The race's shakes: started by hits on the player and by cars destroyed on screen, summed onto the framed position,
// ended with their tweens or when the game goes back to the garage.
class ShakeSystems final : public Feature {
public:
    ShakeSystems(Contexts& contexts, Services& services);
};

// Once the player's car is destroyed or finishes, the camera drops every other car and follows the player alone
// (the wreck in the world, a finisher in the row), framed more closely.
class CameraTargetOnPlayerSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit CameraTargetOnPlayerSystem(Contexts& contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    CarContext& cars_;
    engine::ecs::Group<CameraEntity>& framed_;  // the cameras that frame the race's cars
    engine::ecs::Group<CarEntity>& targets_;
    // The targets, copied before their components go, since that changes the group.
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
    std::vector<engine::ecs::Ref<CameraEntity>> cameraBuffer_;
};

}  // namespace game

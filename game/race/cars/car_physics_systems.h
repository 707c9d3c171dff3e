#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/model/feature.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityEntity;
class CarEntity;
class Contexts;
class EmitterEntity;
class ITimeService;
class Services;

// Each race step drives the physics control of every car's body: its suspension, lean and righting.
class CarPhysicsSystems final : public Feature {
public:
    CarPhysicsSystems(Contexts& contexts, Services& services);
};

class CarPhysicsUpdateSystem final : public engine::ecs::System {
public:
    CarPhysicsUpdateSystem(Contexts& contexts, const ITimeService& time);
    void Execute() override;

private:
    const ITimeService& time_;
    engine::ecs::Group<CarEntity>& cars_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// The mount that fires an ability shakes for its card's while; the healing and overdrive cards fire from no mount.
class CarEmitterShakeSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CarEmitterShakeSystem(Contexts& contexts);
    void Cleanup() override;

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> entities) override;

private:
    engine::ecs::Group<EmitterEntity>& shaking_;
    std::vector<engine::ecs::Ref<EmitterEntity>> buffer_;
};

// The mounts end with the race, and with the garage.
class TearDownEmitterSystem final : public engine::ecs::System {
public:
    explicit TearDownEmitterSystem(Contexts& contexts);
    void TearDown() override;

private:
    engine::ecs::Group<EmitterEntity>& emitters_;
    std::vector<engine::ecs::Ref<EmitterEntity>> buffer_;
};

// What outlives a destroyed car lets go of it: the abilities and car-context entities that it handled.
class HandlerRemoveOnDestroySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit HandlerRemoveOnDestroySystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    engine::ecs::Group<AbilityEntity>& handledAbilities_;
    engine::ecs::Group<CarEntity>& handledCarEntities_;
    std::vector<engine::ecs::Ref<AbilityEntity>> abilities_;
    std::vector<engine::ecs::Ref<CarEntity>> carEntities_;
};

// A bump of the road is felt for one step.
class OnBumpCleanupSystem final : public engine::ecs::System {
public:
    explicit OnBumpCleanupSystem(Contexts& contexts);
    void Cleanup() override;

private:
    engine::ecs::Group<CarEntity>& bumped_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

}  // namespace game

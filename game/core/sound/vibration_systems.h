#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "engine/ecs/ref.h"
#include "game/model/feature.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityEntity;
class Contexts;
class ITimeService;
class Services;
class VibrationEntity;
class VibrationService;

// A light or medium buzz when an ability's result lands on the player's car while the race is still on.
class VibrationOnAbilityResultSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    VibrationOnAbilityResultSystem(Contexts& contexts, VibrationService& vibrationService);
    using ReactiveSystem::Execute;

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> entities) override;

private:
    VibrationService& vibrationService_;
};

// Plays a new vibration request only while no other is running; a request made meanwhile is dropped.
class VibrationCallSystem final : public engine::ecs::ReactiveSystem<VibrationEntity> {
public:
    VibrationCallSystem(Contexts& contexts, VibrationService& vibrationService);
    using ReactiveSystem::Execute;

protected:
    bool Filter(VibrationEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<VibrationEntity>> entities) override;

private:
    VibrationService& vibrationService_;
    engine::ecs::Group<VibrationEntity>& requests_;
};

// Lets each played vibration live for its preset's length, so that it holds back new requests until then.
class VibrationReduceTimeSystem final : public engine::ecs::System {
public:
    VibrationReduceTimeSystem(Contexts& contexts, ITimeService& timeService);
    void Execute() override;

private:
    ITimeService& timeService_;
    engine::ecs::Group<VibrationEntity>& running_;
    std::vector<engine::ecs::Ref<VibrationEntity>> buffer_;
};

// The haptics systems of the common controller.
class VibrationSystems final : public Feature {
public:
    VibrationSystems(Contexts& contexts, Services& services);
    VibrationSystems(Contexts& contexts, VibrationService& vibrationService, ITimeService& timeService);
};

}  // namespace game

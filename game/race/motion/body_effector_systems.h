#pragma once

#include <span>
#include <unordered_set>
#include <vector>

#include "engine/ecs/reactive_system.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityQueries;
class CarEntity;
class Contexts;
class ITimeService;
class MotionEntity;

// A car plays only the body effects that reached it last: the ones of an older batch are stopped when a new one
// comes, while several that come together all play.
class BodyEffectorsLimitSystem final : public engine::ecs::ReactiveSystem<MotionEntity> {
public:
    using ReactiveSystem::Execute;
    explicit BodyEffectorsLimitSystem(Contexts& contexts);

protected:
    bool Filter(MotionEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<MotionEntity>> entities) override;

private:
    engine::ecs::Group<MotionEntity>& liveEffectors_;
    std::unordered_set<const CarEntity*> cars_;
    std::vector<engine::ecs::Ref<MotionEntity>> buffer_;
};

// Starts each new body effect on the physics body of its car, which the car's view tells through its body position.
class BodyEffectorsStartSystem final : public engine::ecs::ReactiveSystem<MotionEntity> {
public:
    using ReactiveSystem::Execute;
    explicit BodyEffectorsStartSystem(Contexts& contexts);

protected:
    bool Filter(MotionEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<MotionEntity>> entities) override;
};

// Ends the body effects that are over, and at the race's end every one still playing.
class BodyEffectorsUpdateSystem final : public engine::ecs::System {
public:
    BodyEffectorsUpdateSystem(Contexts& contexts, const ITimeService& time);
    void Execute() override;
    void TearDown() override;

private:
    const ITimeService& time_;
    engine::ecs::Group<MotionEntity>& liveEffectors_;
    std::vector<engine::ecs::Ref<MotionEntity>> buffer_;
};

// Stops the effect of a body effector as soon as it is marked for destruction, so that its car is let go at once.
class BodyEffectorStopSystem final : public engine::ecs::ReactiveSystem<MotionEntity> {
public:
    using ReactiveSystem::Execute;
    explicit BodyEffectorStopSystem(Contexts& contexts);

protected:
    bool Filter(MotionEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<MotionEntity>> entities) override;
};

// A car held at an end of the row cuts its slam's and flash's trails short: they fade out soon after instead of
// streaming on while the car stands still.
class RemoveAbilityTrailsByMotionEdgeSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    // How long a cut trail takes to go.
    static constexpr float TrailFadeSeconds = 0.3f;

    RemoveAbilityTrailsByMotionEdgeSystem(Contexts& contexts, AbilityQueries& abilities);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    AbilityQueries& abilities_;
};

}  // namespace game

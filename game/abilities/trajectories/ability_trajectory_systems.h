#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "engine/math/math.h"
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

// Flies every element that has a path: once a frame each is moved and turned along its trajectory toward its point,
// its car or the ability it chases, and told when it has arrived. What arrival means is its own kind's business.
class AbilityTrajectorySystems final : public Feature {
public:
    AbilityTrajectorySystems(Contexts& contexts, Services& services);
    AbilityTrajectorySystems(Contexts& contexts, ITimeService& time);
};

// A new path reports its own arrival, not the last one's.
class AbilityTrajectoryStartMoveSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit AbilityTrajectoryStartMoveSystem(Contexts& contexts);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> elements) override;
};

// Moves the flying elements, those that chase others last so that they aim at where those are now.
class AbilityTrajectoryMoveSystem final : public engine::ecs::System {
public:
    AbilityTrajectoryMoveSystem(Contexts& contexts, ITimeService& time);
    void Execute() override;
    void Cleanup() override;

    void MoveAbilityCalculate(AbilityEntity& moveAbility, float dt);
    static engine::Vec3 GetTargetPosition(const AbilityEntity& moveAbility);

private:
    void MoveAll(engine::ecs::Group<AbilityEntity>& group, float dt);

    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& moveAbilities_;
    engine::ecs::Group<AbilityEntity>& moveAbilitiesLastCalc_;
    std::vector<engine::ecs::Ref<AbilityEntity>> moveAbilitiesBuffer_;
};

}  // namespace game

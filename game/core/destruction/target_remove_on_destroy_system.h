#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/core/views/multi_context_group.h"

namespace game {

class CarEntity;
class Contexts;

// A destroyed car is no longer anything to aim at: every living ability and car that aims at it lets go of it, and
// the race's systems that hear the target go react (a rocket flies on, a harpoon is reeled in).
class TargetRemoveOnDestroySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit TargetRemoveOnDestroySystem(Contexts& contexts);
    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    MultiContextGroup targetingEntities_;
    std::vector<engine::ecs::Ref<engine::ecs::Entity>> targetingBuffer_;
};

}  // namespace game

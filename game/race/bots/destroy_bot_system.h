#pragma once

#include <vector>

#include "engine/ecs/reactive_system.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class BotContext;
class BotEntity;
class CarEntity;
class Contexts;

// The bots' decisions still to be carried out.
class BotContextExtension {
public:
    static engine::ecs::Group<BotEntity>& GetActionsWithHandler(BotContext& botContext);
};

// A bot that finishes, is destroyed or leaves the race stops deciding, and its pending decisions go; a police car
// that leaves between waves keeps its bot. Leaving the race drops every decision.
class DestroyBotSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit DestroyBotSystem(Contexts& contexts);
    void TearDown() override;

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    engine::ecs::Group<BotEntity>& actions_;
    std::vector<engine::ecs::Ref<BotEntity>> buffer_;
};

}  // namespace game

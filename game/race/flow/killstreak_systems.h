#pragma once

#include "engine/ecs/reactive_system.h"

namespace game {

class CarEntity;
class Contexts;
class GameContext;
class ITimeService;
class PursuitContext;

// Counts the opponents destroyed in a row, whoever destroyed them, for the streak call-outs: each one raises the
// streak and gives it the time of the step it has reached. In a police wave only the wave's own cars count.
class KillstreakSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit KillstreakSystem(Contexts& contexts);

    using ReactiveSystem::Execute;
    void TearDown() override;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    PursuitContext& pursuitContext_;
    GameContext& gameContext_;
};

// Lets a streak lapse once its time has run out; the streak's own time scale does not slow it.
class KillstreakTimeSystem final : public engine::ecs::System {
public:
    KillstreakTimeSystem(Contexts& contexts, ITimeService& timeService);

    void Execute() override;

private:
    GameContext& gameContext_;
    ITimeService& timeService_;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/ecs/reactive_system.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AnalyticsService;
class CarContext;
class CarEntity;
class Contexts;
class GameContext;
class PursuitContext;
class PursuitEntity;

// The pursuit's rules that follow its cars: a cop driving in from behind as it arrives and going once it has left the
// view, the player's energy by its place (these three run with the motion model); the next cops as earlier ones
// arrive or fall, a wave cleared early, and the end of the waves when the player's car is destroyed or the last wave
// is survived (these with the race's cars).

// A cop that arrives drives in from behind the view.
class PursuitCopAppearingSetSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit PursuitCopAppearingSetSystem(Contexts& contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;
};

// A cop of a wave that is over goes once it has driven out of the camera's sight.
class PursuitCopDisappearingDestroySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit PursuitCopDisappearingDestroySystem(Contexts& contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;
};

// The player's car makes energy the faster the more cops are ahead of it: its factor follows its place.
class PursuitEnergyBoostSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit PursuitEnergyBoostSystem(Contexts& contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    GameContext& gameContext_;
};

// Queues the wave's next cop, after the wave's interval, as a cop arrives or one of the running wave's falls, while
// fewer than four named cars are about.
class PursuitNextCopCreateSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    static constexpr int MaxCarsCount = 4;

    explicit PursuitNextCopCreateSystem(Contexts& contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    GameContext& gameContext_;
    PursuitContext& pursuitContext_;
    CarContext& carContext_;
    engine::ecs::Group<CarEntity>& named_;
};

// A wave whose cops are all gone and none left to send gives way to the next at once, or wins the last.
class PursuitWaveCarsRemainingSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    explicit PursuitWaveCarsRemainingSystem(Contexts& contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    GameContext& gameContext_;
    PursuitContext& pursuitContext_;
    engine::ecs::Group<CarEntity>& livingPlayers_;
    engine::ecs::Group<CarEntity>& cops_;
};

// The player's car destroyed fails the running wave, which is reported.
class PursuitWaveStopOnPlayerDestroySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    PursuitWaveStopOnPlayerDestroySystem(Contexts& contexts, AnalyticsService& analyticsService);

    using ReactiveSystem::Execute;

protected:
    bool Filter(CarEntity& car) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    Contexts& contexts_;
    AnalyticsService& analyticsService_;
};

// Once the waves end, won or lost, every car on the road stops racing and the cops still to come are called off.
class PursuitWaveStopSystem final : public engine::ecs::ReactiveSystem<PursuitEntity> {
public:
    explicit PursuitWaveStopSystem(Contexts& contexts);

    using ReactiveSystem::Execute;

protected:
    bool Filter(PursuitEntity& wave) override;
    void Execute(std::span<const engine::ecs::Ref<PursuitEntity>> waves) override;

private:
    engine::ecs::Group<CarEntity>& cars_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

}  // namespace game

#pragma once

#include <memory>

#include "engine/ecs/reactive_system.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CarEntity;
class CarsMotionService;
class Contexts;
class GameContext;
class GameEntity;
class GameTimeScaler;
class InternetService;
class MetaEntity;
class Services;
class UiEntity;

// An online race cannot go on without the network: when reachability is lost during one (outside its result), the
// race freezes and the "Connection lost" popup comes up, once. A race entered while offline freezes at its set-up.
class GameStopOnInternetMissingSystem final : public engine::ecs::ReactiveSystem<MetaEntity> {
public:
    GameStopOnInternetMissingSystem(Contexts& contexts, Services& services);
    GameStopOnInternetMissingSystem(Contexts& contexts, InternetService& internetService);
    ~GameStopOnInternetMissingSystem() override;

    using ReactiveSystem::Execute;
    void Initialize() override;

protected:
    bool Filter(MetaEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) override;

private:
    Contexts& contexts_;
    InternetService& internetService_;
    std::unique_ptr<GameTimeScaler> scaler_;
};

// Coming back from the background during an online race counts as a lost connection: the opponents went on.
class GameStopOnApplicationPauseSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    GameStopOnApplicationPauseSystem(Contexts& contexts, Services& services);
    GameStopOnApplicationPauseSystem(Contexts& contexts, InternetService& internetService);
    ~GameStopOnApplicationPauseSystem() override;

    using ReactiveSystem::Execute;
    void Initialize() override;

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    Contexts& contexts_;
    InternetService& internetService_;
    std::unique_ptr<GameTimeScaler> scaler_;
};

// Closing the "Connection lost" popup ends the race for the player as if the car were destroyed: it gets the worst
// place still free, and the race's finish rules take the record from there.
class ConnectionLostFinishGameSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    ConnectionLostFinishGameSystem(Contexts& contexts, Services& services);
    ConnectionLostFinishGameSystem(Contexts& contexts, CarsMotionService& carsMotionService);

    using ReactiveSystem::Execute;

protected:
    bool Filter(UiEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<UiEntity>> entities) override;

private:
    GameContext& gameContext_;
    engine::ecs::Group<CarEntity>& playerCars_;
    CarsMotionService& carsMotionService_;
};

}  // namespace game

#pragma once

#include <memory>

#include "engine/ecs/reactive_system.h"

namespace game {

class Contexts;
class GameEntity;
class GameTimeScaler;
class InternetService;
class MetaEntity;
class Services;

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

}  // namespace game

#pragma once

#include <vector>

#include "engine/ecs/reactive_system.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CarEntity;
class CardContext;
class CardEntity;
class Contexts;
class GameContext;
class GameEntity;
class ITimeService;
class UiEntity;

// Runs every used card's cooldown down by the race's time, faster on a car with a cooldown boost and at the card's
// own time scale, and frees the card once it is over.
class ReduceCooldownTimeSystem final : public engine::ecs::System {
public:
    ReduceCooldownTimeSystem(Contexts& contexts, ITimeService& time);
    void Execute() override;
    void Cleanup() override;

private:
    ITimeService& time_;
    engine::ecs::Group<CardEntity>& coolingCards_;
    std::vector<engine::ecs::Ref<CardEntity>> buffer_;
};

// A race started from a mini event boosts every car's cooldowns as the countdown ends: twice as fast in a HyperCharge
// race, unchanged in the others. Cars that join later are not boosted.
class CreateMiniEventCardCooldownSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CreateMiniEventCardCooldownSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    GameContext& game_;
    engine::ecs::Group<CardEntity>& cardsWithHandler_;
    std::vector<engine::ecs::Ref<CardEntity>> buffer_;
    std::vector<engine::ecs::Ref<CarEntity>> cars_;
};

// A card's information popup lists the card's features, one row each, for as long as it is open.
class InitCardFeaturesSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    using ReactiveSystem::Execute;
    explicit InitCardFeaturesSystem(Contexts& contexts);

protected:
    bool Filter(UiEntity& popup) override;
    void Execute(std::span<const engine::ecs::Ref<UiEntity>> popups) override;

private:
    CardContext& cards_;
};

class CleanupCardFeaturesSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CleanupCardFeaturesSystem(Contexts& contexts);

protected:
    bool Filter(UiEntity& popup) override;
    void Execute(std::span<const engine::ecs::Ref<UiEntity>> popups) override;

private:
    engine::ecs::Group<CardEntity>& features_;
    std::vector<engine::ecs::Ref<CardEntity>> buffer_;
};

}  // namespace game

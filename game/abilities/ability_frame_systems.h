#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityContext;
class AbilityEntity;
class AnalyticsService;
class Contexts;
class ITimeService;

// The clock of the abilities: a preparation's delay, an element's and an effect's life, each at its own time scale.
// What runs out loses its time, and what lives only so long is destroyed with it.
class ReduceElementTimeSystem final : public engine::ecs::System {
public:
    ReduceElementTimeSystem(Contexts& contexts, ITimeService& time);
    void Execute() override;

private:
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& timed_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// A mine's or spikes' arming blink runs down at the trap's time scale; its end arms the trap.
class ReduceBlinkTimeSystem final : public engine::ecs::System {
public:
    ReduceBlinkTimeSystem(Contexts& contexts, ITimeService& time);
    void Execute() override;

private:
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& blinking_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// An effect emits particles for its emission time, on the plain frame time.
class EmitDurationSystem final : public engine::ecs::System {
public:
    EmitDurationSystem(Contexts& contexts, ITimeService& time);
    void Execute() override;

private:
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& emitting_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// The countdown of an EMP's or self-destruction's warning explosion, on the plain frame time.
class ReducePreparationExplosionTimeSystem final : public engine::ecs::System {
public:
    ReducePreparationExplosionTimeSystem(Contexts& contexts, ITimeService& time);
    void Execute() override;

private:
    ITimeService& time_;
    engine::ecs::Group<AbilityEntity>& counting_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// When the warning's countdown ends, its explosion shows on the car's body for its time.
class CreatePreparationExplosionSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CreatePreparationExplosionSystem(Contexts& contexts);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> companions) override;

private:
    AbilityContext& abilities_;
};

// Counts the cards the player plays in the match; what a perk prepares by itself is no card played.
class IncreaseCardsInMatchUsedSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit IncreaseCardsInMatchUsedSystem(Contexts& contexts);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> preparations) override;

private:
    Contexts& contexts_;
};

// Tells analytics which card the player reached for once the first race's cards have been tried.
class CreateTutorialAbilitiesSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    CreateTutorialAbilitiesSystem(Contexts& contexts, AnalyticsService& analytics);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> preparations) override;

private:
    Contexts& contexts_;
    AnalyticsService& analytics_;
};

}  // namespace game

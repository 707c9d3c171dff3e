#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "engine/ecs/ref.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityEntity;
class CarEntity;
class Contexts;
class SoundEntity;
class SoundService;

// The charge-up sound of the cards that build up before they strike.
class AbilityPreparationSoundSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    AbilityPreparationSoundSystem(Contexts& contexts, SoundService& soundService);
    using ReactiveSystem::Execute;

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> entities) override;

private:
    SoundService& soundService_;
};

// The sounds of an ability end with it.
class CheckDestroyAbilityHandlerSoundsSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    CheckDestroyAbilityHandlerSoundsSystem(Contexts& contexts, SoundService& soundService);
    using ReactiveSystem::Execute;

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> entities) override;

private:
    SoundService& soundService_;
};

// The sounds of a car end with it, and with the race those of every car already destroyed.
class DestroySoundsHandledByCarSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    DestroySoundsHandledByCarSystem(Contexts& contexts, SoundService& soundService);
    using ReactiveSystem::Execute;
    void TearDown() override;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    SoundService& soundService_;
    engine::ecs::Group<CarEntity>& destroyedCars_;
};

// The race's sounds stop with its features; the music plays on.
class TearDownGameSoundsSystem final : public engine::ecs::System {
public:
    explicit TearDownGameSoundsSystem(SoundService& soundService);
    void TearDown() override;

private:
    SoundService& soundService_;
};

}  // namespace game

#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/model/feature.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityEntity;
class CarEntity;
class CardEntity;
class Contexts;
class EmitterEntity;
class SoundEntity;
class SoundService;
class UiEntity;

// Shots, shocks, bullets, volleys, beacons, slam marks and chain strikes aimed at a car end with it. Rockets do not:
// they go off where they are once they lose their target.
class DestroyAbilityByTargetSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit DestroyAbilityByTargetSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    engine::ecs::Group<AbilityEntity>& aimed_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// What a destroyed car was doing ends with it: its preparations, its traps still arming, its drones, flames and
// effects, and its numbers, cards and emitters. A trap already armed stays on the road, and what flies flies on.
class DestroyHandledByCarEntitiesSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit DestroyHandledByCarEntitiesSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    engine::ecs::Group<AbilityEntity>& owned_;
    engine::ecs::Group<UiEntity>& ui_;
    engine::ecs::Group<CardEntity>& cards_;
    engine::ecs::Group<EmitterEntity>& emitters_;
    engine::ecs::Group<CarEntity>& gatheredDamage_;
    std::vector<engine::ecs::Ref<AbilityEntity>> abilities_;
    std::vector<engine::ecs::Ref<UiEntity>> uiBuffer_;
    std::vector<engine::ecs::Ref<CardEntity>> cardsBuffer_;
    std::vector<engine::ecs::Ref<EmitterEntity>> emittersBuffer_;
    std::vector<engine::ecs::Ref<CarEntity>> gatheredBuffer_;
};

// What belongs to an ability ends with it, one level a frame: a preparation's warning, a rocket's aim, a drone's
// bullets, a shield's effects.
class DestroyHandledByAbilityEntitiesSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit DestroyHandledByAbilityEntitiesSystem(Contexts& contexts);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> destroyed) override;

private:
    engine::ecs::Group<AbilityEntity>& handled_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// A rocket whose target car is gone goes off where it is; an atomic rocket that aims at an ability flies on.
class TriggerAbilityByTargetRemovedSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    explicit TriggerAbilityByTargetRemovedSystem(Contexts& contexts);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> rockets) override;
};

// A result lives one frame: the cleanup after the frame's features ends it, and so does the race's end.
class DestroyAbilityResultSystem final : public engine::ecs::System {
public:
    explicit DestroyAbilityResultSystem(Contexts& contexts);
    void Cleanup() override;
    void TearDown() override;

private:
    engine::ecs::Group<AbilityEntity>& results_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// Leaving the race ends every ability, effect and result that is still there.
class TearDownAbilitySystem final : public engine::ecs::System {
public:
    explicit TearDownAbilitySystem(Contexts& contexts);
    void TearDown() override;

private:
    engine::ecs::Group<AbilityEntity>& abilities_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// The sounds that mark an ability's end: a shield, turbo or flame going out, a harpoon's flight ending, an atomic
// rocket starting its descent.
class AbilityRemoveSoundsSystems final : public Feature {
public:
    AbilityRemoveSoundsSystems(Contexts& contexts, SoundService& sound);
};

}  // namespace game

#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/model/feature.h"

namespace engine {
class Random;
}

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityEntity;
class CarEntity;
class Contexts;
class GameContext;
class GameEntity;
class IViewPreloader;
class Services;
class SoundService;
class UiEntity;
class VibrationService;

// Every hit and heal of a race passes through one chain: hits are summed into the step's damage, shrunk by the
// car's resistance and its shields, gathered into the numbers shown over the car, and taken from its health; heals
// the same way the other direction; a car whose health runs out is destroyed. The shields' own stages slot in
// between resistance and absorption.
class CarHealthSystems final : public Feature {
public:
    // Calls out a rival that died of damage outside a pursuit when the player's hit brought it down: the abilities
    // know whose hit that was and the announcers make the call, and both stand on this folder.
    using KillCallout = std::function<void(const CarEntity& destroyedCar)>;

    // The shields' stages and the kill call-out come from the features above this folder.
    CarHealthSystems(Contexts& contexts, Services& services, std::unique_ptr<engine::ecs::System> shieldStages = {},
                     KillCallout killCallout = {});
};

// Whether a car's shields stand between it and a hit, as the abilities ask before they push or slow it.
class DamageBlockers {
public:
    explicit DamageBlockers(Contexts& contexts);

    bool HasFullBlock(const CarEntity& carEntity) const;
    // A hit that pushes, slows or burns is stopped by the full block and by the shields that soak damage; the
    // other shields let it through.
    bool StopsHit(const CarEntity& carEntity) const;
    // A strike's knock-back is stopped by the full block and by every shield but the overcharged one, which takes the
    // strike's damage and lets the car be thrown.
    bool StopsKnockBack(const CarEntity& carEntity) const;
    bool HasShield(const CarEntity& carEntity) const;
    bool HasAbsorbingShield(const CarEntity& carEntity) const;
    bool HasHealingShield(const CarEntity& carEntity) const;
    bool HasAbsorbingTurboElement(const CarEntity& carEntity) const;
    bool HasOverchargedShield(const CarEntity& carEntity) const;

private:
    template <class Pick>
    bool AnyShieldOf(const CarEntity& carEntity, Pick pick) const;

    engine::ecs::Group<AbilityEntity>& fullBlockers_;
    engine::ecs::Group<AbilityEntity>& anyShields_;
};

// The step's hits on a car add up to its damage, at most its whole health. A danger space race's rockets and mines
// hit harder.
class CarDamageInstanceSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CarDamageInstanceSystem(Contexts& contexts);
    void Cleanup() override;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    GameContext& game_;
    engine::ecs::Group<CarEntity>& hits_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// A car's resistance scales the damage it takes; a resistance of 0 makes it immune.
class CarDamageReduceSystem final : public engine::ecs::System {
public:
    explicit CarDamageReduceSystem(Contexts& contexts);
    void Execute() override;

private:
    engine::ecs::Group<CarEntity>& resistant_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// What the shields took is taken off the damage.
class CarDamageAbsorbSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CarDamageAbsorbSystem(Contexts& contexts);
    void Cleanup() override;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    engine::ecs::Group<CarEntity>& absorbing_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// The damage of a burst of hits is gathered into one number over the car: the first hit's number shows at once, the
// next ones while the car keeps being hit collect for a while first. A number names the cards of the hits it sums.
class CarDamageGatherSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CarDamageGatherSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    Contexts& contexts_;
    engine::ecs::Group<CarEntity>& gathering_;
    engine::ecs::Group<CarEntity>& hits_;  // the step's hits, whose cards the numbers name
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
    std::vector<engine::ecs::Ref<CarEntity>> hitsBuffer_;
};

// A step without damage ends the car's burst of hits.
class IncomingDamageRemovedSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit IncomingDamageRemovedSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;
};

// A gathered damage number is shown over its car once it has collected long enough.
class CarGatheredDamageShowAndDestroySystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    CarGatheredDamageShowAndDestroySystem(Contexts& contexts, IViewPreloader& preloader);
    void Initialize() override;
    void TearDown() override;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    Contexts& contexts_;
    IViewPreloader& preloader_;
    engine::ecs::Group<CarEntity>& pending_;
    engine::ecs::Group<UiEntity>& shown_;  // numbers made and not yet played out by their views
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
    std::vector<engine::ecs::Ref<UiEntity>> shownBuffer_;
};

// Heals gather into one number over the car as hits do, never more than the car had room for.
class CarHealingGatherSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CarHealingGatherSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    Contexts& contexts_;
    engine::ecs::Group<CarEntity>& gathering_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// A step without healing ends the car's healing burst.
class HealingRemovedSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit HealingRemovedSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;
};

// A gathered healing number of at least one point is shown over its car. Numbers whose car is gone die unseen, and
// those still gathering when the race ends go with it.
class CarGatheredHealingShowSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    CarGatheredHealingShowSystem(Contexts& contexts, IViewPreloader& preloader);
    void Initialize() override;
    void TearDown() override;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    Contexts& contexts_;
    IViewPreloader& preloader_;
    engine::ecs::Group<CarEntity>& pending_;
    engine::ecs::Group<UiEntity>& shown_;  // numbers made and not yet played out by their views
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
    std::vector<engine::ecs::Ref<UiEntity>> shownBuffer_;
};

// Healing fills the car's health up to its maximum.
class CarHealedSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CarHealedSystem(Contexts& contexts);
    void Cleanup() override;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    engine::ecs::Group<CarEntity>& healed_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// Damage comes off the car's health; a car left with none loses its health altogether.
class CarHealthReduceByDamageSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CarHealthReduceByDamageSystem(Contexts& contexts);
    void Cleanup() override;

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    engine::ecs::Group<CarEntity>& damaged_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

// A car without health is destroyed, with one explosion and one jolt for all the cars of a step; outside a pursuit
// the player's kill is called out first.
class DestroyCarByDamageSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    DestroyCarByDamageSystem(Contexts& contexts, SoundService& sound, VibrationService& vibration,
                             engine::Random& random, CarHealthSystems::KillCallout killCallout);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> entities) override;

private:
    GameContext& game_;
    SoundService& sound_;
    VibrationService& vibration_;
    engine::Random& random_;
    CarHealthSystems::KillCallout killCallout_;
};

// In a road giants race every car starts with twice its health once the countdown ends.
class CreateMiniEventHealthSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CreateMiniEventHealthSystem(Contexts& contexts);

protected:
    bool Filter(GameEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override;

private:
    Contexts& contexts_;
    engine::ecs::Group<CarEntity>& cars_;
    std::vector<engine::ecs::Ref<CarEntity>> buffer_;
};

}  // namespace game

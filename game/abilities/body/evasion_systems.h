#pragma once

#include <span>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/abilities/boosts/boost_systems.h"
#include "game/abilities/create_ability_system.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class FlashAbilityInfo;
class GhostAbilityInfo;

// A ghost turns its car translucent for a while: cars that aim past ghosts skip it, the incoming abilities its level
// names are dropped, and the car rides a speed curve. A second ghost on a ghost car renews the car's ghost, which
// then lasts until the last of its ghosts ends.
class CreateGhostSystem final : public CreateAbilitySystemOf<GhostAbilityInfo> {
public:
    CreateGhostSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const GhostAbilityInfo& info) override;

private:
    BoostTools tools_;
};

// A ghost whose time ran out gives its car back its body, unless another ghost of the car still lasts.
class GhostTimeRemovedSystem final : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;
    GhostTimeRemovedSystem(Contexts& contexts, Services& services);

protected:
    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> ghosts) override;

private:
    SoundService& sound_;
    engine::ecs::Group<AbilityEntity>& ghosts_;
};

// A flash bursts its car forward, shakes off the negative effects its perks name for it, and takes every hit on the
// car while it lasts.
class CreateFlashSystem final : public CreateAbilitySystemOf<FlashAbilityInfo> {
public:
    CreateFlashSystem(Contexts& contexts, Services& services);

    // Ends or turns away what the car's NegativeEffects perks name for the card: slowdowns (with every other push of
    // the car), ice, shocks and aims.
    void DisableNegativeEffects(CarEntity& handler, CardType card);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const FlashAbilityInfo& info) override;

private:
    BoostTools tools_;
    engine::ecs::Group<AbilityEntity>& frozenRocketEffects_;
    engine::ecs::Group<AbilityEntity>& shockHitEffects_;
    engine::ecs::Group<AbilityEntity>& rockets_;
    engine::ecs::Group<AbilityEntity>& shockPreparations_;
    engine::ecs::Group<AbilityEntity>& shockBullets_;
    std::vector<engine::ecs::Ref<AbilityEntity>> buffer_;
};

// While a flash of the car lives, the whole of each hit on it is absorbed: the first stage of the shields' chain.
class FlashDamageBlockSystem final : public engine::ecs::ReactiveSystem<CarEntity> {
public:
    using ReactiveSystem::Execute;
    explicit FlashDamageBlockSystem(Contexts& contexts);

protected:
    bool Filter(CarEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<CarEntity>> cars) override;

private:
    engine::ecs::Group<AbilityEntity>& flashesWithHandler_;
};

}  // namespace game

#pragma once

#include <span>

#include "engine/ecs/reactive_system.h"
#include "game/abilities/create_ability_system.h"
#include "game/model/feature.h"
#include "game/types/ability_vfx_type.h"
#include "game/types/emitter_type.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class AbilityContext;
class AbsorbingShieldAbilityInfo;
class CarsAbilityService;
class HealingShieldAbilityInfo;
class OverchargedShieldAbilityInfo;
class PerkEntity;
class Services;
class ShieldAbilityInfo;
class SoundService;

// What the shield kinds share: the car's perks, its emitters and the sounds of its abilities.
struct ShieldTools {
    ShieldTools(Contexts& contexts, Services& services);

    AbilityContext& abilities;
    CarsAbilityService& carsAbility;
    SoundService& sound;
    engine::ecs::Group<PerkEntity>& perks;

    // The seconds the owner's duration perk adds to the card's shield.
    float ExtraDuration(const CarEntity& owner, CardType card) const;
    // A shield element of the card on the owner's emitter, living for its time.
    AbilityEntity& CreateShield(CarEntity& owner, CardType card, EmitterType emitter, AbilityVfxType look,
                                float seconds);
    // A full shield on the owner's generator for its time, sounding as it rises: the Shield card's, or a perk's.
    AbilityEntity& CreateFullShield(CarEntity& owner, float seconds);
};

// A shield takes every point of damage that reaches its car while it lives.
class CreateShieldSystem final : public CreateAbilitySystemOf<ShieldAbilityInfo> {
public:
    CreateShieldSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const ShieldAbilityInfo& info) override;

private:
    ShieldTools tools_;
};

// An absorbing shield takes damage out of its pool until the pool is empty or its time runs out.
class CreateAbsorbingShieldSystem final : public CreateAbilitySystemOf<AbsorbingShieldAbilityInfo> {
public:
    CreateAbsorbingShieldSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const AbsorbingShieldAbilityInfo& info) override;

private:
    ShieldTools tools_;
};

// A healing shield takes damage out of its pool and heals its car by a share of every hit.
class CreateHealingShieldSystem final : public CreateAbilitySystemOf<HealingShieldAbilityInfo> {
public:
    CreateHealingShieldSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const HealingShieldAbilityInfo& info) override;

private:
    ShieldTools tools_;
};

// An overcharged shield takes damage out of its pool and bursts when its time runs out.
class CreateOverchargedShieldSystem final : public CreateAbilitySystemOf<OverchargedShieldAbilityInfo> {
public:
    CreateOverchargedShieldSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const OverchargedShieldAbilityInfo& info) override;

private:
    ShieldTools tools_;
};

// The shields' share of a car's damage of the frame, in their order: a flash's block of the whole hit, the absorbing
// turbo's part, the healing shields, the full shield, the absorbing shields for what is still uncovered, and the
// overcharged shields.
class ShieldAbsorbSystems final : public Feature {
public:
    ShieldAbsorbSystems(Contexts& contexts, Services& services);
    ShieldAbsorbSystems(Contexts& contexts, SoundService& sound);
};

// The shields' part of the abilities' frame: the flash on a shield that a hit lands on, the end of a shield whose
// pool is empty, and the effect of a shield that ends.
class ShieldSystems final : public Feature {
public:
    ShieldSystems(Contexts& contexts, Services& services);
};

// An overcharged shield whose time runs out bursts around its car; one whose car is silenced goes quietly.
class OverchargedShieldSystems final : public Feature {
public:
    OverchargedShieldSystems(Contexts& contexts, Services& services);
};

}  // namespace game

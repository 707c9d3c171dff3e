#pragma once

#include "game/abilities/create_ability_system.h"

namespace game {

class AbilityContext;
class MineAbilityInfo;
class Services;
class SoundService;
class SpikesAbilityInfo;

// A mine drops behind its car, blinks while it follows the car and then lies armed on the road for the first other
// car that touches it.
class CreateMineSystem final : public CreateAbilitySystemOf<MineAbilityInfo> {
public:
    CreateMineSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const MineAbilityInfo& info) override;

private:
    AbilityContext& abilities_;
    SoundService& sound_;
};

// Spikes drop behind their car the same way, and kick up and slow the first other car that drives over them.
class CreateSpikesSystem final : public CreateAbilitySystemOf<SpikesAbilityInfo> {
public:
    CreateSpikesSystem(Contexts& contexts, Services& services);

protected:
    void Create(AbilityEntity& preparation, CarEntity& owner, const SpikesAbilityInfo& info) override;

private:
    AbilityContext& abilities_;
    SoundService& sound_;
};

}  // namespace game

#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/ecs/reactive_system.h"
#include "game/data/cards/card_ability_data.h"
#include "game/types/ability_vfx_type.h"
#include "game/types/card_type.h"

namespace game {

class AbilityContext;
class AbilityEntity;
class CarEntity;
class Contexts;

// A card's ability data, or none while no content is loaded.
const CardAbilityData* AbilityDataOf(CardType card);

// The tuning of one of a card's levels as the kind's own info class; none for a level the card's data lacks.
template <class Info>
const Info* LoadAbilityInfo(CardType card, int level) {
    const CardAbilityData* data = AbilityDataOf(card);
    return data != nullptr ? data->LoadInfo<Info>(level) : nullptr;
}

// The shape of every kind's create system: it takes the preparations of its card whose delay is over, reads the
// card's tuning at the preparation's level, makes the kind's elements and consumes the preparation. A level that the
// card's data lacks is named, and that use does nothing more.
class CreateAbilitySystem : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;

protected:
    CreateAbilitySystem(Contexts& contexts, CardType card);

    bool Filter(AbilityEntity& entity) override;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> preparations) final;
    // Makes the kind's elements for one preparation of a live car; info is the level's tuning of the card's data.
    virtual void Create(AbilityEntity& preparation, CarEntity& owner, const AbilityInfo& info) = 0;
    // Runs once the run's preparations are all made, for what a kind does once however many it made.
    virtual void AfterPreparations() {}

    CardType card_;
};

// A create system whose kind reads Info; Create gets the level's info in that class.
template <class Info>
class CreateAbilitySystemOf : public CreateAbilitySystem {
protected:
    using CreateAbilitySystem::CreateAbilitySystem;

    virtual void Create(AbilityEntity& preparation, CarEntity& owner, const Info& info) = 0;

private:
    void Create(AbilityEntity& preparation, CarEntity& owner, const AbilityInfo& info) final {
        Create(preparation, owner, dynamic_cast<const Info&>(info));
    }
};

// While an EMP or a self-destruction charges, its car shows the charge: each new preparation of the card gets its
// companion, which shows the kind's warning explosion for the last stretch of the delay that the level's tuning names.
class PreparationCompanionSystem : public engine::ecs::ReactiveSystem<AbilityEntity> {
public:
    using ReactiveSystem::Execute;

protected:
    // `charge` is what the companion itself shows for the whole delay, when the kind shows anything.
    PreparationCompanionSystem(Contexts& contexts, CardType card, AbilityVfxType warning,
                               std::optional<AbilityVfxType> charge);

    bool Filter(AbilityEntity& entity) final;
    void Execute(std::span<const engine::ecs::Ref<AbilityEntity>> preparations) final;
    // How long the warning shows at the level; none for a level the card's data lacks.
    virtual std::optional<float> WarningSeconds(int level) const = 0;

    CardType card_;

private:
    AbilityContext& abilities_;
    AbilityVfxType warning_;
    std::optional<AbilityVfxType> charge_;
};

}  // namespace game

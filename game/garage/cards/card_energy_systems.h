#pragma once

#include <vector>

#include "engine/ecs/reactive_system.h"

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class CardContext;
class CardEntity;
class Contexts;
class PerkEntity;
class ShellEntity;
class SlotContext;
class SlotEntity;

// A card costs its base energy, one less when its class is its car's, less again by the energy perks of that car,
// and never below nothing. In a race the car is the card's own; in the hangar it is the selected slot's, so every
// card there shows what it would cost in that car.

// The energy a card costs less in a car of its own class.
inline constexpr float kClassEnergyDecrease = 1;

// Selecting a slot gives every card the class discount of the slot's car and drops the perk discounts, which the new
// slot's perks bring back.
class ClassEnergyDecreaseSystem final : public engine::ecs::ReactiveSystem<SlotEntity> {
public:
    using ReactiveSystem::Execute;
    explicit ClassEnergyDecreaseSystem(Contexts& contexts);

protected:
    bool Filter(SlotEntity& slot) override;
    void Execute(std::span<const engine::ecs::Ref<SlotEntity>> slots) override;

private:
    engine::ecs::Group<CardEntity>& cards_;
    std::vector<engine::ecs::Ref<CardEntity>> buffer_;
};

// A card made in the hangar takes the class discount of the selected slot's car. In a race no slot is selected, and
// card creation gives the discount.
class ClassEnergyDecreaseByCardSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    explicit ClassEnergyDecreaseByCardSystem(Contexts& contexts);

protected:
    bool Filter(CardEntity& card) override;
    void Execute(std::span<const engine::ecs::Ref<CardEntity>> cards) override;

private:
    SlotContext& slots_;
};

// Works a card's cost out again whenever one of its discounts changes.
class CardEnergyReduceSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    explicit CardEnergyReduceSystem(Contexts& contexts);

protected:
    bool Filter(CardEntity& card) override;
    void Execute(std::span<const engine::ecs::Ref<CardEntity>> cards) override;
};

// The perk discount of a card: the energy perks of the selected slot that its shell's level has unlocked, each
// counting its first entry for the card's kind.
float PerkEnergyDecreaseOf(const CardEntity& card, std::span<const engine::ecs::Ref<PerkEntity>> perks,
                           SlotContext& slots);

// The selected slot's perks, as they are made, set the perk discount of every card.
class PerkEnergyDecreaseSystem final : public engine::ecs::ReactiveSystem<PerkEntity> {
public:
    using ReactiveSystem::Execute;
    explicit PerkEnergyDecreaseSystem(Contexts& contexts);

protected:
    bool Filter(PerkEntity& perk) override;
    void Execute(std::span<const engine::ecs::Ref<PerkEntity>> perks) override;

private:
    engine::ecs::Group<CardEntity>& cards_;
    SlotContext& slots_;
    std::vector<engine::ecs::Ref<CardEntity>> buffer_;
};

// A card made while a slot is selected takes the discount of all that slot's perks.
class PerkEnergyDecreaseByCardSystem final : public engine::ecs::ReactiveSystem<CardEntity> {
public:
    using ReactiveSystem::Execute;
    explicit PerkEnergyDecreaseByCardSystem(Contexts& contexts);

protected:
    bool Filter(CardEntity& card) override;
    void Execute(std::span<const engine::ecs::Ref<CardEntity>> cards) override;

private:
    engine::ecs::Group<PerkEntity>& slotPerks_;
    SlotContext& slots_;
    std::vector<engine::ecs::Ref<PerkEntity>> perksBuffer_;
};

// The selected slot's shell changing, or its level, unlocks other perks: every card's perk discount is worked out
// again.
class PerkEnergyDecreaseByShellSystem final : public engine::ecs::ReactiveSystem<ShellEntity> {
public:
    using ReactiveSystem::Execute;
    explicit PerkEnergyDecreaseByShellSystem(Contexts& contexts);

protected:
    bool Filter(ShellEntity& shell) override;
    void Execute(std::span<const engine::ecs::Ref<ShellEntity>> shells) override;

private:
    engine::ecs::Group<CardEntity>& cards_;
    engine::ecs::Group<PerkEntity>& slotPerks_;
    SlotContext& slots_;
    std::vector<engine::ecs::Ref<CardEntity>> buffer_;
    std::vector<engine::ecs::Ref<PerkEntity>> perksBuffer_;
};

}  // namespace game

/*
 * Works out what each card costs in energy for the car in the selected slot: the card's base
 * energy less a class discount and a perk discount. The discounts are separate components on the
 * card, written by systems that react to a selected slot, a new card, a new perk or a placed
 * shell. CardEnergyReduceSystem reacts to changes in either one and writes the energy, so the
 * other systems never touch the energy itself. The sweeps after a perk or shell change take only
 * cards that already have an energy.
 */
#include "game/garage/cards/card_energy_systems.h"

#include <algorithm>

#include "engine/ecs/group.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/perks/perks.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/perk.h"
#include "game/model/shell.h"
#include "game/model/slot.h"
#include "game/types/slot.h"

namespace game {

namespace {

using engine::ecs::GroupEvent;
using engine::ecs::Matcher;
using engine::ecs::Ref;

const Matcher& SelectedSlots() {
    static const Matcher matcher = Matcher::AllOf({SlotMatcher::Slot(), SlotMatcher::Selected()});
    return matcher;
}

// Within these systems a card gets its energy only after a discount has been written to it, so a
// card with none yet is left out of the perk sweeps and is served by the systems that react to new
// cards.
const Matcher& CardsWithEnergy() {
    static const Matcher matcher = Matcher::AllOf({CardMatcher::Card(), CardMatcher::Energy()});
    return matcher;
}

// A perk marked destroyed leaves the group, so a later recount from the group no longer includes
// its discount.
const Matcher& SlotPerks() {
    static const Matcher matcher =
        Matcher::AllOf({PerkMatcher::Perk(), PerkMatcher::SlotHandler()}).NoneOf({PerkMatcher::Destroyed()});
    return matcher;
}

const Matcher& PlacedShells() {
    static const Matcher matcher =
        Matcher::AllOf({ShellMatcher::Shell(), ShellMatcher::Level(), ShellMatcher::SlotHandler()});
    return matcher;
}

bool IsRealCard(const CardEntity& card) { return card.hasCard() && card.card().type != CardType::None; }

// The class discount when the card's class is that of the car, else 0.
float ClassDecrease(CardType card, CarType car) {
    // The order of the tests matters: the class of a card is not asked for when its type is None,
    // and the car's class is not read when the car has no data.
    const CarData* carData = Data::Cars()->GetCarData(car);
    return carData && card != CardType::None && Data::Cards()->GetCardClass(card) == carData->classType
               ? kClassEnergyDecrease
               : 0.0f;
}

// The selected slot's record, or null when no slot is selected or it holds none.
const Slot* SelectedSlot(SlotContext& slots) {
    SlotEntity* selected = slots.selectedEntity();
    if (!selected || !selected->hasSlot() || !selected->slot().slot) return nullptr;
    return selected->slot().slot.get();
}

}  // namespace

// Adds up the discounts for this card's type from the given perks, counting those that sit in the
// selected slot and are unlocked at its shell's level. With a shell of level 3 and perks unlocking
// at 2, 3 and 5 that give 0.5, 0.25 and 1, the result is 0.75. Without a selected slot record it
// is 0.
float PerkEnergyDecreaseOf(const CardEntity& card, std::span<const Ref<PerkEntity>> perks, SlotContext& slots) {
    SlotEntity* selected = slots.selectedEntity();
    const Slot* slot = SelectedSlot(slots);
    if (!slot) return 0;
    float decrease = 0;
    for (const Ref<PerkEntity>& perk : perks) {
        if (perk->slotHandler().handler.get() != selected) continue;
        // Another kind of perk yields null here and is passed over, so callers may hand in a mixed
        // list.
        const auto* energyPerk = dynamic_cast<const EnergyDecreasePerk*>(perk->perk().perk);
        if (!energyPerk || energyPerk->unlockLevel() > slot->shell.level) continue;
        // Takes the first entry for the card's type, so a type listed twice in one perk counts
        // once; different perks do add up.
        const auto entry = std::ranges::find(energyPerk->abilities, card.card().type, &EnergyDecreaseInfo::type);
        if (entry != energyPerk->abilities.end()) decrease += entry->decreaseValue;
    }
    return decrease;
}

ClassEnergyDecreaseSystem::ClassEnergyDecreaseSystem(Contexts& contexts)
    : ReactiveSystem(contexts.slot->CreateCollector({{&SelectedSlots(), GroupEvent::Added}})),
      cards_(contexts.card->GetGroup(Matcher::AllOf({CardMatcher::Card()}))) {}

bool ClassEnergyDecreaseSystem::Filter(SlotEntity& slot) {
    return slot.hasSlot() && slot.slot().slot && slot.isSelected();
}

void ClassEnergyDecreaseSystem::Execute(std::span<const Ref<SlotEntity>> slots) {
    for (const Ref<SlotEntity>& slot : slots) {
        const CarType car = slot->slot().slot->shell.carType;
        for (const Ref<CardEntity>& card : cards_.GetEntities(buffer_)) {
            card->ReplaceClassEnergyDecrease(ClassDecrease(card->card().type, car));
            // The perk discount was reckoned for the slot selected before, so it must not carry
            // over to the new car. Removing it also makes CardEnergyReduceSystem work the energy
            // out again.
            if (card->hasPerkEnergyDecrease()) card->RemovePerkEnergyDecrease();
        }
    }
}

ClassEnergyDecreaseByCardSystem::ClassEnergyDecreaseByCardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.card->CreateCollector({{&CardMatcher::Card(), GroupEvent::Added}})),
      slots_(*contexts.slot) {}

bool ClassEnergyDecreaseByCardSystem::Filter(CardEntity& card) { return IsRealCard(card); }

void ClassEnergyDecreaseByCardSystem::Execute(std::span<const Ref<CardEntity>> cards) {
    const Slot* slot = SelectedSlot(slots_);
    // With no slot there is no car to compare with. The card is not forgotten:
    // ClassEnergyDecreaseSystem goes through all cards once a slot is selected.
    if (!slot) return;
    for (const Ref<CardEntity>& card : cards) {
        // A discount of 0 is written too; it is the arrival of the component that gets a card of
        // another class its energy.
        card->ReplaceClassEnergyDecrease(ClassDecrease(card->card().type, slot->shell.carType));
    }
}

// Removal counts as well as arrival, so a card whose perk discount is dropped goes back to its
// higher cost.
CardEnergyReduceSystem::CardEnergyReduceSystem(Contexts& contexts)
    : ReactiveSystem(
          contexts.card->CreateCollector({{&CardMatcher::ClassEnergyDecrease(), GroupEvent::AddedOrRemoved},
                                          {&CardMatcher::PerkEnergyDecrease(), GroupEvent::AddedOrRemoved}})) {}

bool CardEnergyReduceSystem::Filter(CardEntity& card) { return IsRealCard(card); }

void CardEnergyReduceSystem::Execute(std::span<const Ref<CardEntity>> cards) {
    for (const Ref<CardEntity>& card : cards) {
        // Starts from the card's data each time rather than from its current energy, so repeated
        // events do not stack discounts. Every real card type needs a data record, as the result
        // is used without a check.
        float energy = Data::Cards()->GetCardData(card->card().type)->energy;
        if (card->hasClassEnergyDecrease()) energy -= card->classEnergyDecrease().value;
        if (card->hasPerkEnergyDecrease()) energy -= card->perkEnergyDecrease().value;
        // A base of 4 with discounts of 0.5 and 0.75 gives 2.75; a base of 1 with the same
        // discounts would give -0.25 and is held at 0.
        card->ReplaceEnergy(std::max(energy, 0.0f));
    }
}

PerkEnergyDecreaseSystem::PerkEnergyDecreaseSystem(Contexts& contexts)
    : ReactiveSystem(contexts.perk->CreateCollector({{&SlotPerks(), GroupEvent::Added}})),
      cards_(contexts.card->GetGroup(CardsWithEnergy())),
      slots_(*contexts.slot) {}

// Other perk types start no sweep, as they hold no energy discount. Nor does a perk that comes
// while no slot is selected, for which the sum would be 0.
bool PerkEnergyDecreaseSystem::Filter(PerkEntity& perk) {
    return perk.hasPerk() && perk.perk().type == PerkType::EnergyDecrease && slots_.selectedEntity() != nullptr;
}

void PerkEnergyDecreaseSystem::Execute(std::span<const Ref<PerkEntity>> perks) {
    for (const Ref<CardEntity>& card : cards_.GetEntities(buffer_)) {
        card->ReplacePerkEnergyDecrease(PerkEnergyDecreaseOf(*card, perks, slots_));
    }
}

PerkEnergyDecreaseByCardSystem::PerkEnergyDecreaseByCardSystem(Contexts& contexts)
    : ReactiveSystem(contexts.card->CreateCollector({{&CardMatcher::Card(), GroupEvent::Added}})),
      slotPerks_(contexts.perk->GetGroup(SlotPerks())),
      slots_(*contexts.slot) {}

bool PerkEnergyDecreaseByCardSystem::Filter(CardEntity& card) {
    return IsRealCard(card) && slots_.selectedEntity() != nullptr;
}

void PerkEnergyDecreaseByCardSystem::Execute(std::span<const Ref<CardEntity>> cards) {
    // A new card has no discount from earlier perks, so the whole group is counted and not just
    // recent arrivals. One list serves every card of the batch.
    const auto perks = slotPerks_.GetEntities(perksBuffer_);
    for (const Ref<CardEntity>& card : cards)
        card->ReplacePerkEnergyDecrease(PerkEnergyDecreaseOf(*card, perks, slots_));
}

PerkEnergyDecreaseByShellSystem::PerkEnergyDecreaseByShellSystem(Contexts& contexts)
    : ReactiveSystem(contexts.shell->CreateCollector({{&PlacedShells(), GroupEvent::Added}})),
      cards_(contexts.card->GetGroup(CardsWithEnergy())),
      slotPerks_(contexts.perk->GetGroup(SlotPerks())),
      slots_(*contexts.slot) {}

// Cards are priced for the selected slot alone, so a shell placed in another slot changes nothing.
// The slot is matched by entity address.
bool PerkEnergyDecreaseByShellSystem::Filter(ShellEntity& shell) {
    SlotEntity* selected = slots_.selectedEntity();
    return shell.hasShell() && shell.hasLevel() && shell.hasSlotHandler() && selected != nullptr &&
           shell.slotHandler().handler.get() == selected;
}

// Each collected shell would give the same discounts again, so one pass serves them all.
void PerkEnergyDecreaseByShellSystem::Execute(std::span<const Ref<ShellEntity>>) {
    // Perks are counted afresh because a new shell level can unlock some: one that unlocks at 5
    // counts from level 5 on. The level is read from the slot's record, not from the shell entity,
    // so the record must be up to date before this runs.
    const auto perks = slotPerks_.GetEntities(perksBuffer_);
    for (const Ref<CardEntity>& card : cards_.GetEntities(buffer_)) {
        card->ReplacePerkEnergyDecrease(PerkEnergyDecreaseOf(*card, perks, slots_));
    }
}

}  // namespace game

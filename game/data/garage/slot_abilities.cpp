/*
 * Keeps a list of card levels on a slot, reads it back, and answers which cards and how many extra
 * places a slot may have. SetAbilitiesLevel must run before the levels are read; until then
 * lookups give 0 and enumeration does nothing.
 */
#include "game/data/garage/slot_abilities.h"

#include <algorithm>

#include "game/data/data.h"
#include "game/data/garage/shells_storage_data.h"

namespace game {

void SlotAbilities::SetAbilitiesLevel(Slot& slot, const AbilityLevelDelegate& levelsDelegate) {
    // Built aside and moved in at the end, so the slot keeps its former levels if the delegate
    // throws. A slot with no cards ends up with an empty list, not an unset one.
    std::vector<std::pair<CardType, int>> levels;
    for (CardType card : slot.abilities) {
        if (card == CardType::None) continue;
        const int level = levelsDelegate(card);
        const auto known = std::ranges::find(levels, card, &std::pair<CardType, int>::first);
        if (known != levels.end()) {
            known->second = level;
        } else {
            levels.emplace_back(card, level);
        }
    }
    slot.abilitiesLevel = std::move(levels);
}

int SlotAbilities::GetAbilityLevel(const Slot& slot, CardType cardType) {
    if (!slot.abilitiesLevel) return 0;
    const auto found = std::ranges::find(*slot.abilitiesLevel, cardType, &std::pair<CardType, int>::first);
    return found == slot.abilitiesLevel->end() ? 0 : found->second;
}

void SlotAbilities::EnumerateAbilities(const Slot& slot, const std::function<void(CardType, int)>& action) {
    if (!slot.abilitiesLevel) return;
    // The action runs while the slot's own list is being walked, so it must not set the levels of
    // that slot again.
    for (const auto& [card, level] : *slot.abilitiesLevel) action(card, level);
}

int SlotAbilities::AdditionalAbilitiesCount(const Shell& shell) {
    const ShellsStorageData* storage = Data::ShellsStorage();
    return storage ? storage->GetAdditionalAbilitiesCount(shell.level) : 0;
}

bool SlotAbilities::CanTake(const Slot& slot, CardType card) {
    // Compares cards only; whether a place is free is for the caller to find out.
    return std::ranges::find(slot.abilities, card) == slot.abilities.end() &&
           std::ranges::find(slot.shell.abilities, card) == slot.shell.abilities.end();
}

}  // namespace game

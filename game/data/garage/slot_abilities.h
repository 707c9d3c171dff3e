#pragma once

#include <functional>

#include "game/types/card_type.h"
#include "game/types/shell.h"
#include "game/types/slot.h"

namespace game {

// The levels of the cards in a slot, filled while a race is set up, and the card places a shell's level opens.
class SlotAbilities {
public:
    using AbilityLevelDelegate = std::function<int(CardType)>;

    // Asks the level of each placed card in order; a card placed twice keeps the last answer.
    static void SetAbilitiesLevel(Slot& slot, const AbilityLevelDelegate& levelsDelegate);
    // 0 for a card that has no level in the slot.
    static int GetAbilityLevel(const Slot& slot, CardType cardType);
    static void EnumerateAbilities(const Slot& slot, const std::function<void(CardType, int)>& action);
    // The extra card places of a shell, by the borders of the shipped storage asset.
    static int AdditionalAbilitiesCount(const Shell& shell);
    // Whether a card could go into one of the slot's free card places: it is neither in its deck nor built into its
    // car.
    static bool CanTake(const Slot& slot, CardType card);
};

}  // namespace game

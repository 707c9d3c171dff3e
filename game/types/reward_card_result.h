#pragma once

#include "game/types/card_type.h"
#include "game/types/currency_type.h"
#include "game/types/shell.h"

namespace game {

// What one reward card gives the player: chests and race rewards produce these, and the rewards screen shows them.
// The kind of reward is the derived type.
struct BaseRewardCardResult {
    virtual ~BaseRewardCardResult() = default;

    int quantity = 0;
};

// An amount of one currency.
struct MoneyRewardCardResult final : BaseRewardCardResult {
    CurrencyType currencyType = CurrencyType::None;
};

// A number of copies of one ability card.
struct AbilityRewardCardResult final : BaseRewardCardResult {
    CardType abilityType = CardType::None;
};

// A shell for the garage.
struct ShellRewardCardResult final : BaseRewardCardResult {
    Shell shell;
};

}  // namespace game

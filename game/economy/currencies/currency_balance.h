#pragma once

#include <cstdint>
#include <string>

#include "game/model/currency_type_extension.h"

namespace game {

enum class CurrencyEarnActivityType : int;
enum class CurrencySpendActivityType : int;
enum class CurrencyType : int;
class MetaContext;
class MetaEntity;

// The one door to the player's coins, gems and gears. Earning and spending change the balance in memory, on the
// currency's Meta entity, and leave a report for analytics; the currency persist system stores the balance at the
// frame's end. Working on the value in memory is what keeps every amount: an earning not yet stored, followed by a
// purchase in the same frame, adds to it rather than starting again from the stored value.
//
// A currency other than coins, gems and gears is an argument error; balances not yet loaded are a logic error.

// Adds the amount to the balance and to the earning that this frame reports: several earnings within one frame share
// the report, each adding its amount and naming its own activity.
void EarnCurrency(MetaContext& meta, CurrencyType currency, CurrencyEarnActivityType activity, std::int64_t amount);

// Takes the price from the balance and reports the spending, and answers true. A balance lower than the price spends
// nothing and answers false, so that the caller offers the mini-bank for the shortfall. Several spendings within one
// frame share the report as earnings do, so that the totals counted from it miss nothing.
bool SpendCurrency(MetaContext& meta, CurrencyType currency, CurrencySpendActivityType activity, std::int64_t price,
                   std::string itemId);

}  // namespace game

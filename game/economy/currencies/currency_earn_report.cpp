/*
 * Adds the amount to the earn record on the entity, or makes one, and leaves the balance value
 * untouched, so the caller changes that separately.
 */
#include "game/economy/currencies/currency_earn_report.h"

#include "game/model/meta.h"
#include "game/types/currency_earn_activity_type.h"

namespace game {

void ReportCurrencyEarn(MetaEntity& balance, CurrencyEarnActivityType activity, std::int64_t amount) {
    if (balance.hasAnalyticsCurrencyEarn()) {
        balance.ReplaceAnalyticsCurrencyEarn(activity, balance.analyticsCurrencyEarn().earnAmountValue + amount);
    } else {
        balance.AddAnalyticsCurrencyEarn(activity, amount);
    }
}

}  // namespace game

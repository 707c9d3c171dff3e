/*
 * Both calls fetch the currency's entity through Balance, change its long value and then merge the
 * amount into the analytics component kept on that same entity. Neither writes the settings store:
 * ReplaceLong is the change that CurrencyPersistSystem collects.
 */
#include "game/economy/currencies/currency_balance.h"

#include <stdexcept>
#include <utility>

#include "game/model/currency_type_extension.h"
#include "game/model/meta.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/currency_spend_activity_type.h"

namespace game {

namespace {

MetaEntity& Balance(MetaContext& meta, CurrencyType currency) {
    MetaEntity* balance = CurrencyTypeExtension::GetEntity(currency, meta);
    if (balance == nullptr || !balance->hasLong()) {
        throw std::logic_error(std::string(CurrencyTypeExtension::GetName(currency)) +
                               " are changed before the balances are loaded");
    }
    return *balance;
}

}  // namespace

void EarnCurrency(MetaContext& meta, CurrencyType currency, CurrencyEarnActivityType activity, std::int64_t amount) {
    MetaEntity& balance = Balance(meta, currency);
    balance.ReplaceLong(balance.longValue().value + amount);
    // With an earning of 50 still waiting, a further 30 leaves one record of 80 under the second
    // activity.
    if (balance.hasAnalyticsCurrencyEarn()) {
        balance.ReplaceAnalyticsCurrencyEarn(activity, balance.analyticsCurrencyEarn().earnAmountValue + amount);
    } else {
        balance.AddAnalyticsCurrencyEarn(activity, amount);
    }
}

bool SpendCurrency(MetaContext& meta, CurrencyType currency, CurrencySpendActivityType activity, std::int64_t price,
                   std::string itemId) {
    MetaEntity& balance = Balance(meta, currency);
    // Checked before anything is changed, so a refusal leaves balance and report as they were. A
    // price equal to the balance passes: 100 less 100 leaves 0.
    if (balance.longValue().value < price) return false;
    balance.ReplaceLong(balance.longValue().value - price);
    if (balance.hasAnalyticsCurrencySpend()) {
        // Only the amounts add up; the activity and item id of the latest spending replace the
        // earlier ones.
        balance.ReplaceAnalyticsCurrencySpend(activity, balance.analyticsCurrencySpend().spentAmountValue + price,
                                              std::move(itemId));
    } else {
        balance.AddAnalyticsCurrencySpend(activity, price, std::move(itemId));
    }
    return true;
}

}  // namespace game

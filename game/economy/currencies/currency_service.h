#pragma once

#include <cstdint>
#include <string>

#include "game/core/service.h"

namespace game {

enum class CurrencyType : int;
class PrefsService;

// Keeps the three balances (coins, gems, gears) in the settings store: each currency has a key of its own, and a
// balance is written from the currency's Meta entity, never negative. The currency persist system writes them, and a
// delivery of the store, which must be on the disk before the store hears of it; the rest of the game changes a
// balance through the door of currency_balance.h.
class CurrencyService : public Service {
public:
    CurrencyService(Contexts& contexts, PrefsService& prefsService);
    ~CurrencyService() override;

    // "currency_coins", "currency_gems" or "currency_gears"; any other value is an argument error.
    static std::string GetPrefsKey(CurrencyType currencyType);

    // The stored balance, 0 when none is stored or the stored one is not a sound balance.
    std::int64_t GetPersistedCurrency(CurrencyType currencyType) const;
    // Stores the balance of the currency's entity; a negative balance is refused with an error and nothing is
    // written. For the currency persist system and the store's deliveries.
    void PersistCurrency(CurrencyType currencyType);
    // Adds to the stored balance, for what is given before the balances are loaded from it.
    void AddToPersistedCurrency(CurrencyType currencyType, std::int64_t amount);
    // The coins an online race pays for a finishing place (1 is the first); 0 when the table has no such place.
    int GetOnlineCoinsForPlace(int place) const;

private:
    PrefsService& prefsService_;
};

}  // namespace game

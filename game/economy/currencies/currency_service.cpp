/*
 * Moves balances between the settings store and the long value on each currency's Meta entity.
 * Reading and adding work on the stored number alone, while PersistCurrency copies the entity's
 * value over it. An amount added to the store after the entity was loaded is therefore overwritten
 * by the next persist.
 */
#include "game/economy/currencies/currency_service.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/base/log.h"

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/data/data.h"
#include "game/data/other/currency_data.h"
#include "game/model/contexts.h"
#include "game/model/currency_type_extension.h"
#include "game/model/meta.h"
#include "game/types/currency_type.h"

namespace game {

CurrencyService::CurrencyService(Contexts& contexts, PrefsService& prefsService)
    : Service(contexts), prefsService_(prefsService) {}

CurrencyService::~CurrencyService() = default;

std::string CurrencyService::GetPrefsKey(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::Coin: return "currency_coins";
        case CurrencyType::Gem: return "currency_gems";
        case CurrencyType::Gear: return "currency_gears";
        default: throw std::out_of_range("currencyType");
    }
}

// A damaged or hand-edited balance, negative or no number, reads as none.
std::int64_t CurrencyService::GetPersistedCurrency(CurrencyType currencyType) const {
    return ReadSavedLong(prefsService_, GetPrefsKey(currencyType), 0, 0, std::numeric_limits<std::int64_t>::max(),
                         "CurrencyService");
}

void CurrencyService::PersistCurrency(CurrencyType currencyType) {
    // Taking the key first makes an unsupported currency throw std::out_of_range before its entity
    // is looked up.
    const std::string key = GetPrefsKey(currencyType);
    MetaEntity* entity = CurrencyTypeExtension::GetEntity(currencyType, *contexts_.meta);
    if (entity == nullptr || !entity->hasLong()) {
        throw std::logic_error(key + " has no balance to store");
    }
    const std::int64_t value = entity->longValue().value;
    if (value < 0) {
        // Indexed by the enum's numeric value, so the order here must follow CurrencyType.
        static constexpr const char* names[] = {"", "Coins", "Gems", "Gears"};
        throw std::logic_error(std::string(names[static_cast<int>(currencyType)]) + " value can't be negative");
    }
    prefsService_.SetLong(key, value);
}

void CurrencyService::AddToPersistedCurrency(CurrencyType currencyType, std::int64_t amount) {
    // The sum starts from the checked reading: adding 50 to an unreadable balance stores 50.
    prefsService_.SetLong(GetPrefsKey(currencyType), GetPersistedCurrency(currencyType) + amount);
}

int CurrencyService::GetOnlineCoinsForPlace(int place) const {
    const CurrencyData* data = Data::Currency();
    // Places count from 1 and the table from 0, so place 1 reads index 0. With three entries,
    // place 4 pays 0, and so does place 0, which would otherwise wrap to a huge index.
    if (data == nullptr || place < 1 || place > static_cast<int>(data->defaultCoinsForPlace.size())) return 0;
    return data->defaultCoinsForPlace[static_cast<std::size_t>(place - 1)];
}

}  // namespace game

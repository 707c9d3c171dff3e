/*
 * Maps a currency to its Meta entity and its report name, and reads the amount from such an
 * entity.
 */
#include "game/model/currency_type_extension.h"

#include <stdexcept>

#include "game/model/meta.h"
#include "game/types/currency_type.h"

namespace game {

MetaEntity* CurrencyTypeExtension::GetEntity(CurrencyType type, MetaContext& metaContext) {
    switch (type) {
        case CurrencyType::Coin: return metaContext.coinsEntity();
        case CurrencyType::Gem: return metaContext.gemsEntity();
        case CurrencyType::Gear: return metaContext.gearsEntity();
        default: break;
    }
    // Reached by a value outside the three cases, so a null result means a missing entity and not
    // a bad argument.
    throw std::out_of_range("CurrencyTypeExtension.GetEntity: the argument 'type' is out of range");
}

std::string_view CurrencyTypeExtension::GetName(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::Coin: return "coins";
        case CurrencyType::Gem: return "gems";
        case CurrencyType::Gear: return "gears";
        default: return {};
    }
}

std::int64_t Balance(const MetaEntity* currency) {
    // The null test comes first, so GetEntity's result can be passed straight in.
    return currency != nullptr && currency->hasLong() ? currency->longValue().value : 0;
}

}  // namespace game

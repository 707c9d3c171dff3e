/*
 * The first flag found decides, and an entity without one throws std::logic_error, which
 * CurrencyPersistSystem catches per entity so that the others are still stored.
 */
#include "game/economy/currencies/meta_entity_extension.h"

#include <stdexcept>

#include "game/model/meta.h"
#include "game/types/currency_type.h"

namespace game {

CurrencyType MetaEntityExtension::GetCurrencyType(const MetaEntity& metaEntity) {
    if (metaEntity.isCoins()) return CurrencyType::Coin;
    if (metaEntity.isGems()) return CurrencyType::Gem;
    if (metaEntity.isGears()) return CurrencyType::Gear;
    throw std::logic_error("Can't extract currency type from " + metaEntity.ToString());
}

}  // namespace game

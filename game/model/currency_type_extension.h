#pragma once

#include <cstdint>
#include <string_view>

namespace game {

enum class CurrencyType : int;
class MetaContext;
class MetaEntity;

// Reaches a currency's balance and names it: each currency is one unique entity of the Meta context, and reports
// write it in lower-case plural.
class CurrencyTypeExtension {
public:
    // The Meta entity that holds the balance of a currency (null while the context has none); a value that is no
    // currency is an argument error.
    static MetaEntity* GetEntity(CurrencyType type, MetaContext& metaContext);
    // "coins", "gems" or "gears"; empty for any other value.
    static std::string_view GetName(CurrencyType currencyType);
};

// The amount a currency's Meta entity holds: 0 without the entity or before its balance is read.
std::int64_t Balance(const MetaEntity* currency);

}  // namespace game

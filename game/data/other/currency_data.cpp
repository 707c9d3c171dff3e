/*
 * Looks up a currency's icons, name and description in the cached currency asset. The getters
 * share one helper that throws on a missing entry, and the rule reports gaps in the main icon map
 * and the name map.
 */
#include "game/data/other/currency_data.h"

#include <stdexcept>

#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"

namespace game {

namespace {

Data::CacheSlot currencyData;

// The field argument only feeds the error text, so it must name the map that is passed with it.
// The result refers to the string inside that map, so it lasts no longer than the CurrencyData
// that holds it.
const std::string& Entry(const std::map<CurrencyType, std::string>& map, CurrencyType type, const char* field) {
    const auto found = map.find(type);
    if (found == map.end()) {
        // EnumName takes the raw number, hence the cast; the error then shows the currency by the
        // name in its type description.
        throw std::out_of_range(std::string("CurrencyData: ") + field + ": no entry for " +
                                engine::TypeOf<CurrencyType>().EnumName(static_cast<std::int64_t>(type)));
    }
    return found->second;
}

}  // namespace

const CurrencyData* Data::Currency() { return Cached<CurrencyData>(&Data::currency, currencyData); }

const std::string& CurrencyData::GetCurrencyIcon(CurrencyType type) const {
    return Entry(currencyIcons, type, "currencyIcons");
}
const std::string& CurrencyData::GetCurrencyLittleIcon(CurrencyType type) const {
    return Entry(currencyLittleIcons, type, "currencyLittleIcons");
}
const std::string& CurrencyData::GetCurrencyShadowedIcon(CurrencyType type) const {
    return Entry(currencyShadowedIcons, type, "currencyShadowedIcons");
}
const std::string& CurrencyData::GetNameCurrencyType(CurrencyType type) const { return Entry(names, type, "names"); }
const std::string& CurrencyData::GetDescriptionCurrencyType(CurrencyType type) const {
    return Entry(descriptions, type, "descriptions");
}

void CurrencyData::Describe(engine::TypeBuilder<CurrencyData>& type) {
    type.Name("CurrencyData")
        .Constructor<>()
        .Field("currencyIcons", &CurrencyData::currencyIcons)
        .Field("currencyLittleIcons", &CurrencyData::currencyLittleIcons)
        .Field("currencyShadowedIcons", &CurrencyData::currencyShadowedIcons)
        .Field("names", &CurrencyData::names)
        .Field("descriptions", &CurrencyData::descriptions)
        .Field("defaultCoinsForPlace", &CurrencyData::defaultCoinsForPlace);
    type.Rule([](const CurrencyData& data, engine::RuleSink& sink) {
        // Coin, gem and gear each need an icon and a name. Gaps in the little icons, shadowed
        // icons and descriptions are not reported, and their getters throw for a currency that is
        // missing there.
        for (const CurrencyType currency : {CurrencyType::Coin, CurrencyType::Gem, CurrencyType::Gear}) {
            const std::string name = engine::TypeOf<CurrencyType>().EnumName(static_cast<std::int64_t>(currency));
            if (!data.currencyIcons.contains(currency)) sink.Fail("currencyIcons", "no icon for " + name);
            if (!data.names.contains(currency)) sink.Fail("names", "no name for " + name);
        }
    });
}

}  // namespace game

#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/types/currency_type.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// How each currency looks and reads in the interface, and the coins an online race pays by finishing place.
// Icons are image addresses, as an Image's sprite names them.
class CurrencyData {
public:
    // Each throws std::out_of_range naming the map when the currency has no entry in it.
    const std::string& GetCurrencyIcon(CurrencyType type) const;
    const std::string& GetCurrencyLittleIcon(CurrencyType type) const;
    const std::string& GetCurrencyShadowedIcon(CurrencyType type) const;
    const std::string& GetNameCurrencyType(CurrencyType type) const;
    const std::string& GetDescriptionCurrencyType(CurrencyType type) const;

    static void Describe(engine::TypeBuilder<CurrencyData>& type);

    std::map<CurrencyType, std::string> currencyIcons;
    std::map<CurrencyType, std::string> currencyLittleIcons;
    std::map<CurrencyType, std::string> currencyShadowedIcons;
    std::map<CurrencyType, std::string> names;
    std::map<CurrencyType, std::string> descriptions;
    // Entry p - 1: the coins of place p in an online race.
    std::vector<int> defaultCoinsForPlace;
};

}  // namespace game

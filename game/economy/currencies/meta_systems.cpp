/*
 * Registers the two persist systems after checking the services they take by reference. The
 * getters give pointers, and dereferencing a null one would be undefined behaviour, so the
 * constructor throws before either system is added.
 */
#include "game/economy/currencies/meta_systems.h"

#include <stdexcept>

#include "game/core/services.h"
#include "game/economy/currencies/currency_persist_system.h"
#include "game/economy/currencies/settings_persist_system.h"
#include "game/model/meta.h"

namespace game {

MetaSystems::MetaSystems(Contexts& contexts, Services& services) : Feature("MetaSystems") {
    if (services.currencyService() == nullptr || services.prefsService() == nullptr ||
        services.vibrationService() == nullptr) {
        throw std::logic_error("MetaSystems needs the currency, preferences and vibration services");
    }
    Add<CurrencyPersistSystem>(contexts, *services.currencyService());
    Add<SettingsPersistSystem>(contexts, *services.prefsService(), *services.vibrationService());
}

}  // namespace game

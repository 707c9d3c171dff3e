/*
 * Reads the player's level from the stored race count, and passes on the store's and the race
 * count's signals as its own. UseSettings has to come before InitListeners, which connects the
 * race count only if settings are present by then.
 */
#include "game/core/advertising_necessary_game_data.h"

#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"

namespace game {

std::int32_t AdvertisingNecessaryGameData::currentPlayerLevel() const {
    return prefs_ ? ReadSavedCount(*prefs_, PrefsService::RaceCount, "Ads") : 0;
}

void AdvertisingNecessaryGameData::UseSettings(PrefsService* prefs) {
    prefs_ = prefs;
    // The connection belongs to the former settings: dropping it keeps their changes from being
    // reported as this game's until InitListeners connects again.
    raceCount_.Disconnect();
}

void AdvertisingNecessaryGameData::InitListeners() {
    if (const auto store = modules::general::Services::StoreManager()) {
        restored_ = store->restorePurchasesComplete().Connect([this](const auto&) { onPurchasesListUpdate_.Emit(); });
        // Only listens: the purchase is left for its buyer to claim.
        purchased_ = store->purchaseComplete().Connect([this](const auto&) {
            onPurchasesListUpdate_.Emit();
            return false;
        });
    }
    if (prefs_) {
        raceCount_ =
            prefs_->OnRaceCountChange().Connect([this](std::int32_t count) { onPlayerLevelUpdate_.Emit(count); });
    }
}

}  // namespace game

#include "game/core/advertising_necessary_game_data.h"

#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"

namespace game {

std::int32_t AdvertisingNecessaryGameData::currentPlayerLevel() const {
    const PrefsService* prefs = Services::sharedInstance().prefsService();
    return prefs ? prefs->GetInt(PrefsService::RaceCount, 0) : 0;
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
    if (PrefsService* prefs = Services::sharedInstance().prefsService()) {
        raceCount_ =
            prefs->OnRaceCountChange().Connect([this](std::int32_t count) { onPlayerLevelUpdate_.Emit(count); });
    }
}

}  // namespace game

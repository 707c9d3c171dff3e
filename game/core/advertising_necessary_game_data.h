#pragma once

#include <cstdint>

#include "engine/base/signal.h"
#include "modules/framework/abstraction/contracts_advertising.h"

namespace game {

class PrefsService;

// What the advertising module asks the game about the player: whether a subscription or the no-ads purchase keeps
// ads away, and the player's level, which is the number of races run. It tells the module when purchases or the
// race count change, once the module services are up and its listeners are started.
class AdvertisingNecessaryGameData final : public modules::general::abstraction::IAdvertisingNecessaryInfo {
public:
    // The game has no subscription or no-ads service yet, so neither keeps ads away.
    bool isSubscriptionActive() const override { return false; }
    bool isNoAdsActive() const override { return false; }
    engine::Signal<>& onPurchasesListUpdate() override { return onPurchasesListUpdate_; }
    bool isPersonalDataDeleted() const override { return false; }
    // Never raised: the game offers no way to delete the player's data.
    engine::Signal<>& onPersonalDataDeletingDetect() override { return onPersonalDataDeletingDetect_; }
    // The stored race count, 0 before the first race or while no game's settings serve it.
    std::int32_t currentPlayerLevel() const override;
    engine::Signal<std::int32_t>& onPlayerLevelUpdate() override { return onPlayerLevelUpdate_; }

    // The settings of the game that runs now, or none between games: the module keeps this object for the process,
    // and a new game in the same process hands over its own.
    void UseSettings(PrefsService* prefs);
    // Hears the store's finished purchases and restores and the race count's changes from now on. Called when the
    // module services are up; a later call (a new game in the same process) listens to that game's instead.
    void InitListeners();

private:
    PrefsService* prefs_ = nullptr;
    engine::Signal<> onPurchasesListUpdate_;
    engine::Signal<> onPersonalDataDeletingDetect_;
    engine::Signal<std::int32_t> onPlayerLevelUpdate_;
    engine::Connection restored_;
    engine::Connection purchased_;
    engine::Connection raceCount_;
};

}  // namespace game

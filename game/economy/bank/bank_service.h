#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ecs/ref.h"
#include "game/core/service.h"

namespace game {

class AnalyticsService;
class PrefsService;
class RankService;
class ShopChestData;
class ShopChestForAdsData;
class ShopCurrencyData;
class ShopCurrencyForAdsData;
class ShopEntity;
class ShopService;
class UiEntity;
enum class CurrencyType : int;
enum class ShopType : int;

// The maker of the shop's bank cells and of the mini bank. The mini bank is the small popup of two currency packs
// that opens wherever the player tries to pay more coins or gems than they have; the cells are the shop's packs,
// chests and free items. It also counts the free items of the shop that wait for the player, for the shop's badges,
// and lists their running timers, for the notifications. A free item's times are told against the "now" that the
// caller gives: the server's clock once it is known, so that a moved device clock reopens nothing.
class BankService final : public Service {
public:
    BankService(Contexts& contexts, ShopService& shopService, PrefsService& prefsService, RankService& rankService,
                AnalyticsService& analyticsService);

    // Opens the mini bank for the amount that is missing; a placement names, for analytics, where it opened.
    void CreateMiniBank(CurrencyType currencyType, std::int64_t diff, const std::string& placement);
    // The two packs the mini bank offers: the smallest pack that covers the shortfall and the one two packs larger
    // (or the largest). A currency needs at least two packs.
    std::array<const ShopCurrencyData*, 2> GetShopCurrencyDataForMiniBank(CurrencyType currencyType,
                                                                          std::int64_t diffValue) const;

    ShopEntity& CreateShopCurrencyCell(const ShopCurrencyData& data, UiEntity& handler);
    ShopEntity& CreateShopCurrencyForAdsCell(const ShopCurrencyForAdsData& data, UiEntity& handler, std::int64_t now);
    ShopEntity& CreateShopChestCell(const ShopChestData& data, UiEntity& handler);
    ShopEntity& CreateShopChestForFreeCell(const ShopChestForAdsData& data, UiEntity& handler, std::int64_t now);

    // The free items waiting unseen, over the chest, coin, gem and card tabs.
    int GetGameNotificationsCount(std::int64_t now) const;
    // 1 when that tab's free item is open again and its badge not yet seen, else 0.
    int GetGameNotificationsCount(ShopType shopType, std::int64_t now) const;
    // The free-item cells whose timers run.
    std::vector<engine::ecs::Ref<ShopEntity>> ItemsForAdsForNotifications() const;

private:
    ShopEntity& CreateCell(UiEntity& handler);
    // Sets the cell's timer to the seconds until the stored open time, when that is still to come.
    void StartTimerUntil(ShopEntity& cell, const char* openTimeKey, std::int64_t now) const;

    ShopService& shopService_;
    PrefsService& prefsService_;
    RankService& rankService_;
    AnalyticsService& analyticsService_;
};

}  // namespace game

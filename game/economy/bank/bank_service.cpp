/*
 * Builds the cells of the shop's bank and the mini bank popup, picks the two packs the popup
 * offers, and counts free items that are ready. The cell builders start from one common cell and
 * add their own asset, item data and marks. A saved opening time links the free items' two sides:
 * it sets the countdown on a cell and decides whether the tab's badge counts. The caller passes
 * the current time, in the same seconds since 1970 as the saved moments.
 */
#include "game/economy/bank/bank_service.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "game/analytics/analytics_service.h"
#include "game/core/game_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/views/asset_paths.h"
#include "game/data/data.h"
#include "game/data/shop/shop_data.h"
#include "game/economy/shop/shop_service.h"
#include "game/model/contexts.h"
#include "game/model/currency_type_extension.h"
#include "game/model/shop.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/storage/rank_service.h"
#include "game/types/popup_type.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"
#include "game/types/shop_type.h"

namespace game {

namespace {

// The keys of a shop tab's free item: whether its badge was seen, and when it opens again (seconds since 1970).
struct FreeItemKeys {
    const char* badgeSeen;
    const char* openTime;
};

// The key sets are static, so the returned pointer stays valid. Tabs without a free item give
// null; the cell builders skip that test because they ask just for chest, coin and gem, which have
// keys.
const FreeItemKeys* KeysOf(ShopType shopType) {
    static constexpr FreeItemKeys chest{"game_notification_showed_timed_chest", "ads_chest_open_time"};
    static constexpr FreeItemKeys card{"game_notification_showed_timed_card", "ads_card_open_time"};
    static constexpr FreeItemKeys coins{"game_notification_showed_timed_coins", "ads_coins_open_time"};
    static constexpr FreeItemKeys gems{"game_notification_showed_timed_gems", "ads_gems_open_time"};
    switch (shopType) {
        case ShopType::Chest: return &chest;
        case ShopType::Card: return &card;
        case ShopType::Coin: return &coins;
        case ShopType::Gem: return &gems;
        default: return nullptr;
    }
}

const std::string& CellPath(ScreenElementType element) {
    return AssetsPathScreens::Screens().at(ScreenType::Shop).elements.at(element);
}

// Any other ribbon value leaves the cell without a ribbon component.
void AddRibbonIfShown(ShopEntity& cell, BankCellRibbonType ribbon) {
    if (ribbon == BankCellRibbonType::MostPopular || ribbon == BankCellRibbonType::BestValue) cell.AddRibbon(ribbon);
}

const ShopItemsData& ShopItems() {
    const ShopData* shop = Data::ShopData();
    if (!shop) throw std::logic_error("The bank needs the shop's data");
    return shop->shopItems;
}

}  // namespace

BankService::BankService(Contexts& contexts, ShopService& shopService, PrefsService& prefsService,
                         RankService& rankService, AnalyticsService& analyticsService)
    : Service(contexts),
      shopService_(shopService),
      prefsService_(prefsService),
      rankService_(rankService),
      analyticsService_(analyticsService) {}

void BankService::CreateMiniBank(CurrencyType currencyType, std::int64_t diff, const std::string& placement) {
    // Any currency other than coins opens the gems popup.
    const PopupType type = currencyType == CurrencyType::Coin ? PopupType::MiniBankCoins : PopupType::MiniBankGems;
    UiEntity& popup = contexts_.ui->CreateEntity();
    popup.AddPopup(type);
    popup.AddAsset(AssetsPathPopups::Popups().at(type).popup);
    popup.AddParent(GameController::UiRootNode(), false);
    popup.AddBankType(currencyType);
    popup.AddMiniBankDifference(diff);
    popup.isBlur(true);
    popup.isPoolView(true);
    // An empty placement opens the popup without reporting it.
    if (!placement.empty()) {
        analyticsService_.CreateFirebaseEvent(
            "minibank_enter",
            {{"currency_type", std::string(CurrencyTypeExtension::GetName(currencyType))}, {"placement", placement}});
    }
}

std::array<const ShopCurrencyData*, 2> BankService::GetShopCurrencyDataForMiniBank(CurrencyType currencyType,
                                                                                   std::int64_t diffValue) const {
    // The choice below relies on the packs standing in rising order of amount.
    const auto packs = currencyType == CurrencyType::Coin ? ShopItems().CoinsData() : ShopItems().GemsData();
    const std::size_t count = packs.size();
    if (count < 2) throw std::logic_error("The mini bank needs at least two packs of each currency");
    // A need above the last pack but one gets the two largest packs. With packs of 100, 500, 1200,
    // 2500 and 6000, a need of 3000 gives 2500 and 6000, even though the first does not cover it.
    // This also ensures that the search below finds a pack.
    if (diffValue > packs[count - 2]->currencyAmount) return {packs[count - 2], packs[count - 1]};
    const auto covers = std::ranges::find_if(
        packs, [diffValue](const ShopCurrencyData* pack) { return pack->currencyAmount >= diffValue; });
    const std::size_t first = static_cast<std::size_t>(covers - packs.begin());
    // The second offer is two places above the first that covers the need, or the largest pack.
    // With the same packs, 300 gives 500 and 2500, and 2000 gives 2500 and 6000. The first index
    // is at most count - 2, so the two offers are never the same pack.
    return {packs[first], packs[std::min(first + 2, count - 1)]};
}

ShopEntity& BankService::CreateCell(UiEntity& handler) {
    ShopEntity& cell = contexts_.shop->CreateEntity();
    cell.isBankCell(true);
    cell.isPoolView(true);
    cell.AddUiHandler(engine::ecs::Ref<UiEntity>(&handler));
    return cell;
}

ShopEntity& BankService::CreateShopCurrencyCell(const ShopCurrencyData& data, UiEntity& handler) {
    ShopEntity& cell = CreateCell(handler);
    cell.AddAsset(CellPath(ScreenElementType::ShopCurrencyCell));
    // The cell is given the address of the item data, not a copy, so the data has to outlive the
    // cell.
    cell.AddShopItemData(&data);
    cell.AddCurrencyType(data.currencyType);
    cell.AddLong(data.currencyAmount);
    AddRibbonIfShown(cell, data.ribbonType);
    const std::string productId = ShopItemsRepository::GetProductId(data.shopItemId);
    cell.AddProductId(productId);
    std::string price;
    // A product that is not available keeps its product id but gets no price text.
    if (shopService_.itemsRepository().TryGetProductPrice(productId, price) ==
        ShopItemsRepository::ProductState::Available) {
        cell.AddPriceString(price);
    }
    return cell;
}

ShopEntity& BankService::CreateShopCurrencyForAdsCell(const ShopCurrencyForAdsData& data, UiEntity& handler,
                                                      std::int64_t now) {
    ShopEntity& cell = CreateCell(handler);
    cell.AddAsset(CellPath(ScreenElementType::ShopCurrencyForAdsCell));
    cell.AddShopItemData(&data);
    // The mark and the timer go together by currency; a currency other than gems or coins gets
    // neither.
    if (data.currencyType == CurrencyType::Gem) {
        cell.isGemsForAds(true);
        StartTimerUntil(cell, KeysOf(ShopType::Gem)->openTime, now);
    } else if (data.currencyType == CurrencyType::Coin) {
        cell.isCoinsForAds(true);
        StartTimerUntil(cell, KeysOf(ShopType::Coin)->openTime, now);
    }
    return cell;
}

ShopEntity& BankService::CreateShopChestCell(const ShopChestData& data, UiEntity& handler) {
    ShopEntity& cell = CreateCell(handler);
    cell.AddAsset(CellPath(ScreenElementType::ShopChestCell));
    cell.AddShopItemData(&data);
    AddRibbonIfShown(cell, data.ribbonType);
    return cell;
}

ShopEntity& BankService::CreateShopChestForFreeCell(const ShopChestForAdsData& data, UiEntity& handler,
                                                    std::int64_t now) {
    ShopEntity& cell = CreateCell(handler);
    cell.AddAsset(CellPath(ScreenElementType::ShopChestForFreeCell));
    cell.AddShopItemData(&data);
    cell.isChestForFree(true);
    StartTimerUntil(cell, KeysOf(ShopType::Chest)->openTime, now);
    return cell;
}

void BankService::StartTimerUntil(ShopEntity& cell, const char* openTimeKey, std::int64_t now) const {
    // A moment that was never saved reads as 0, which leaves a negative rest and so no timer. With
    // 1000 saved, a call at 940 starts a timer of 60 seconds, and a call at 1000 starts none: the
    // item is open.
    const std::int64_t left = ReadSavedMoment(prefsService_, openTimeKey, 0, "Bank") - now;
    if (left > 0) cell.AddTimeRemaining(static_cast<float>(left));
}

int BankService::GetGameNotificationsCount(std::int64_t now) const {
    // Each tab gives 0 or 1, so the sum runs from 0 to 4.
    return GetGameNotificationsCount(ShopType::Chest, now) + GetGameNotificationsCount(ShopType::Coin, now) +
           GetGameNotificationsCount(ShopType::Gem, now) + GetGameNotificationsCount(ShopType::Card, now);
}

int BankService::GetGameNotificationsCount(ShopType shopType, std::int64_t now) const {
    const FreeItemKeys* keys = KeysOf(shopType);
    if (!keys) return 0;
    if (shopType == ShopType::Chest) {
        const ShopChestForAdsData* chest = ShopItems().ChestForAdsData();
        // The free chest counts from the rank at which it is shown, that rank included.
        if (!chest || rankService_.GetMaxAchievedRank() < chest->rankForShow) return 0;
    }
    if (contexts_.subscription->isActiveSubscription()) return 0;
    // The presence of the key is what marks the badge as seen; its value is not read.
    if (prefsService_.HasKey(keys->badgeSeen)) return 0;
    // In whole seconds, less than 1 means 0 or below, the exact opposite of the test in
    // StartTimerUntil. A badge therefore counts at the same moment from which a new cell would get
    // no timer.
    const bool open = ReadSavedMoment(prefsService_, keys->openTime, 0, "Bank") - now < 1;
    return open ? 1 : 0;
}

std::vector<engine::ecs::Ref<ShopEntity>> BankService::ItemsForAdsForNotifications() const {
    std::vector<engine::ecs::Ref<ShopEntity>> items;
    // Cells built when their item was already open have no remaining time and are left out, so the
    // list holds free items that were given a countdown. Their marks come from the cell builders
    // above.
    contexts_.shop->GetGroup(ShopMatcher::AllOf({ShopMatcher::TimeRemaining(), ShopMatcher::UiHandler()}))
        .ForEach([&items](ShopEntity& cell) {
            if (cell.isCoinsForAds() || cell.isGemsForAds() || cell.isChestForFree()) items.emplace_back(cell);
        });
    return items;
}

}  // namespace game

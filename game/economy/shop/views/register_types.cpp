/*
 * Makes the scripts of the shop's views known to the engine by adding each type to one registry.
 * Nothing is created or bound here: the function just hands the types over, and the behaviours do
 * their work later, when they are bound to entities. A script newly written for these views needs
 * a line of its own here as well.
 */
#include "game/economy/shop/views/register_types.h"

#include "game/economy/shop/views/bank_cell_behaviours.h"
#include "game/economy/shop/views/shop_cell_behaviours.h"
#include "game/economy/shop/views/shop_free_item_behaviours.h"
#include "game/economy/shop/views/shop_offer_cell_behaviours.h"
#include "game/economy/shop/views/shop_screen_behaviours.h"
#include "game/economy/shop/views/starter_pack_popup_behaviours.h"
#include "game/ui/ui_script_types.h"

namespace game {

// Both arguments are borrowed for the length of the call and nothing is kept from them. The UI
// system is passed on for the tweening scripts alone; the other registrations need just the
// registry.
void RegisterShopViewScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<BankPopupCellsBehaviour>(types);
    engine::AddScriptType<BuyButtonBehaviour>(types);
    engine::AddScriptType<PriceLabelBehaviour>(types);
    engine::AddScriptType<CurrencyPurchaseResultBehaviour>(types);
    engine::AddScriptType<CurrencyShopCellVisualBehaviour>(types);
    engine::AddScriptType<ShopScreenFillBehaviour>(types);
    engine::AddScriptType<ShopScreenFillButtonsBehaviour>(types);
    // This script and ShopActiveInScrollBehaviour go through AddTweening, which takes the UI
    // system besides the registry.
    AddTweening<ShopButtonBehaviour>(types, ui);
    engine::AddScriptType<ShopScreenCurrencyCountersBehaviour>(types);
    AddTweening<ShopActiveInScrollBehaviour>(types, ui);
    engine::AddScriptType<ShopAbilityCardsHeaderBehaviour>(types);
    engine::AddScriptType<ShopRefreshButtonBehaviour>(types);
    engine::AddScriptType<TimeRemainingBehaviour>(types);
    engine::AddScriptType<ChestShopCellVisualBehaviour>(types);
    engine::AddScriptType<ChestShopCellBuyBehaviour>(types);
    engine::AddScriptType<ShopAbilityCardBehaviour>(types);
    engine::AddScriptType<ShopShellCardBehaviour>(types);
    engine::AddScriptType<ShellShirtBehaviour>(types);
    engine::AddScriptType<ShopAbilityCardQuantityBehaviour>(types);
    // Added plainly, not as a script type: it is the shared base of the card and car buy buttons,
    // which name it in their Describe and supply the CreateListeners it leaves out.
    types.Add<ShopOfferPriceBehaviour>();
    engine::AddScriptType<ShopAbilityCardBuyButtonBehaviour>(types);
    engine::AddScriptType<ShopAbilityCarBuyButtonBehaviour>(types);
    engine::AddScriptType<AdsAndFreeItemShopCellButtonBehaviour>(types);
    engine::AddScriptType<AdsItemGetForFreeButtonBehaviour>(types);
    engine::AddScriptType<CurrencyForAdsShopCellVisualBehaviour>(types);
    engine::AddScriptType<ChestForAdsShopCellVisualBehaviour>(types);
    engine::AddScriptType<ItemForAdsNotificationBehaviour>(types);
    engine::AddScriptType<OfferPurchaseOnceMessageBehaviour>(types);
    engine::AddScriptType<OfferRemoveFromShopBehaviour>(types);
    engine::AddScriptType<OfferStarterPackProfitBehaviour>(types);
    engine::AddScriptType<SubscriptionFullShowPopupBehaviour>(types);
    engine::AddScriptType<ShowStarterPackPopupBehaviour>(types);
    engine::AddScriptType<StarterPackContentBehaviour>(types);
    engine::AddScriptType<StarterPackOldPriceBehaviour>(types);
}

}  // namespace game

/*
 * Reacts when a shop entity gets a purchase state and shows the player the outcome; it only reads
 * what the player owns and gives nothing itself. Filter keeps the entities that carry an offer,
 * and Execute looks each one up in the offers data, shows a restored starter pack, marks the cells
 * that must leave the shop, then asks for the buzz and the sound. Cells and popups are only marked
 * as destroyed here. A restored car is shown from the player's storage, so it has to be stored
 * before this system runs.
 */
#include "game/economy/offers/offer_purchase_feedback_system.h"

#include <vector>

#include "game/chance/game_random.h"
#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/sound/sound_service.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/shop/badge_recounts.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/shell.h"
#include "game/model/ui.h"
#include "game/storage/player_collection.h"
#include "game/storage/rank_service.h"
#include "game/storage/shells_storage.h"
#include "game/types/game_notification_type.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"
#include "modules/framework/abstraction/module_records.h"
#include "modules/platform/vibration_type.h"

namespace game {

using engine::ecs::Ref;
using modules::general::abstraction::PurchaseTransactionState;

namespace {

// The shop is not among these states: ShowRestoredStarterPack tests for it apart, because there it
// shows the message without adding a car to a list.
bool IsHangar(GameState state) {
    return state == GameState::HangarMain || state == GameState::HangarCards || state == GameState::HangarCars ||
           state == GameState::HangarCarsDusting;
}

// The player's own shell of a car type: the first slot's that holds one, else the first stored one.
const Shell* PlayersShellOf(ShellsStorage& storage, CarType car) {
    for (const auto& slot : storage.SavedSlots()) {
        if (slot && slot->shell.carType == car) return &slot->shell;
    }
    for (const Shell& shell : storage.SavedShells()) {
        if (shell.carType == car) return &shell;
    }
    // Null is an ordinary answer, and the caller then skips the reward.
    return nullptr;
}

}  // namespace

OfferPurchaseFeedbackSystem::OfferPurchaseFeedbackSystem(Contexts& contexts, Services& services)
    : ReactiveSystem(contexts.shop->CreateCollector({ShopMatcher::PurchaseTransactionState().Added()})),
      contexts_(contexts),
      services_(services),
      offerCells_(contexts.shop->GetGroup(ShopMatcher::Offer())) {}

bool OfferPurchaseFeedbackSystem::Filter(ShopEntity& entity) {
    // Execute reads the offer and the purchase state without testing for them, so both must be
    // asked for here.
    return entity.hasOffer() && entity.hasProductId() && entity.hasPurchaseTransactionState();
}

void OfferPurchaseFeedbackSystem::Execute(std::span<const Ref<ShopEntity>> entities) {
    const OffersData* offers = Data::Offers();
    if (!offers) return;
    for (const auto& cell : entities) {
        const PurchaseTransactionState state = cell->purchaseTransactionState().value;
        const std::string id = cell->offer().offerId;
        const OfferInfo* offer = OffersDataExtension::TryGetOfferInfoByShopItemId(*offers, id);
        // Only a failed purchase is turned away by its state; any other goes on to the buzz and
        // the sound. An id that the offers data does not know is skipped too, which keeps the
        // pointer valid below.
        if (state == PurchaseTransactionState::Failed || !offer) continue;
        const bool isStarterPack =
            OffersDataExtension::TryGetOfferTypeByShopItemId(*offers, id) == OfferType::StarterPack;
        // Only the restore gives an offer back; a payment that the store delivers again, its run having ended before
        // the game gave it, is a purchase like any other and says nothing of a restore.
        const bool restored = state == PurchaseTransactionState::Restored;
        if (isStarterPack && restored) ShowRestoredStarterPack(*offer);
        // Bought for good, or given back by a restore, the offer leaves the shop.
        if ((offer->isOncePurchased && (restored || offer->isRemoveOfferAfterPurchase)) ||
            (!offer->isOncePurchased && restored)) {
            // In short, a restore always removes the offer, and a fresh purchase removes it only
            // if it is both once-purchased and marked for removal. A repeatable offer that was
            // just bought therefore keeps its cell.
            DestroyCells(*cell, isStarterPack);
        }
        if (VibrationService* vibration = services_.vibrationService()) {
            vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
        }
        if (SoundService* sound = services_.soundService()) sound->PlaySound("ui_shop_button_buy");
    }
}

// The first chest giver's content is generated only to learn which car types the pack holds. The
// car shown is the player's own stored one, with its own level and new mark, and a type that the
// player does not own brings neither an entry nor a message.
void OfferPurchaseFeedbackSystem::ShowRestoredStarterPack(const OfferInfo& offer) {
    const GameEntity* game = contexts_.game->gameStateEntity();
    // The test for an empty list must come before front() below, which is undefined on an empty
    // vector.
    if (!game || offer.rewardChestGivers.empty() || !Data::Chests()) return;
    const GameState state = game->gameState().state;
    if (!IsHangar(state) && state != GameState::Shop) return;
    PrefsService& prefs = *services_.prefsService();
    const PlayerCollection collection(prefs);
    const int league = services_.rankService() ? services_.rankService()->GetCurrentLeague() : 1;
    const ChestGiverResult content = Data::Chests()
                                         ->GetChestGiverData(offer.rewardChestGivers.front())
                                         .GenerateResult({league, collection, GameRandom::Get()});
    ShellsStorage& storage = ShellsStorage::Player(prefs);
    for (const auto& reward : content.rewardCards()) {
        const auto* car = dynamic_cast<const ShellRewardCardResult*>(reward.get());
        const Shell* owned = car ? PlayersShellOf(storage, car->shell.carType) : nullptr;
        if (!owned) continue;
        if (IsHangar(state)) {
            // The restored car joins the garage's list of cars at its end.
            const auto scrolled = contexts_.shell->GetGroup(ShellMatcher::ScrollIndex()).count();
            ShellEntity& shell = contexts_.shell->CreateEntity();
            shell.AddShell(*owned);
            shell.AddLevel(owned->level);
            shell.isNew(storage.IsNew(*owned));
            shell.AddAsset(AssetsPathScreens::Screens().at(ScreenType::Hangar).elements.at(ScreenElementType::Shell));
            shell.isPoolView(true);
            // The count was taken before this entity got its index, so it does not include itself:
            // with three indexed shells in the list the new one gets 3.
            shell.AddScrollIndex(static_cast<std::int32_t>(scrolled));
            if (BadgeRecounts* badges = services_.badgeRecounts()) {
                for (const GameNotificationType badge :
                     {GameNotificationType::UpgradeCars, GameNotificationType::UpgradeCardsAndCars,
                      GameNotificationType::NewCars, GameNotificationType::NewInHangar}) {
                    badges->CreateGameNotificationUpdate(badge);
                }
            }
        }
        CreateMessagePopup(contexts_, PopupType::Message, RestoredMessage);
    }
}

void OfferPurchaseFeedbackSystem::DestroyCells(ShopEntity& cell, bool isStarterPack) {
    if (!isStarterPack) {
        cell.isDestroyed(true);
        return;
    }
    // The starter pack goes from the shop and from its popup, which closes.
    const std::string& id = cell.offer().offerId;
    std::vector<Ref<ShopEntity>> cells;
    for (const auto& offer : offerCells_.GetEntities(cells)) {
        // CreateContentOnStarterPackPopupSystem makes the popup the handler of its pack, and that
        // link is how the popup is found here. Marking the popup also wakes
        // CreateStarterPackValidation, which waits for a popup that is destroyed.
        if (offer->hasUiHandler() && offer->uiHandler().handler && offer->uiHandler().handler->hasPopup()) {
            offer->uiHandler().handler->isDestroyed(true);
        }
        if (offer->offer().offerId == id) offer->isDestroyed(true);
    }
}

}  // namespace game

/*
 * Drives the shop cells that are free or paid for by watching a video, from the tap to the
 * reopening. A tap asks for a server time check on the cell entity; the answer leads either
 * straight to the reward or to a video request, and the video's result comes back as another
 * component on the same cell. Giving the reward starts a timer on the cell, and the listeners here
 * switch between button and countdown by the presence of that timer. The reopening moment goes to
 * the prefs. The one-time free take shares the reward step but starts no timer, and the visual
 * scripts only copy item data into the scene.
 */
#include "game/economy/shop/views/shop_free_item_behaviours.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_service.h"
#include "game/chance/game_random.h"
#include "game/core/internet/internet_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/services.h"
#include "game/core/sound/vibration_service.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/utilities/int64_extension.h"
#include "game/core/utilities/time_left_text.h"
#include "game/core/views/optional_node.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/shop/shop_cards_generation_data.h"
#include "game/data/shop/shop_data.h"
#include "game/data/shop/shop_items_data.h"
#include "game/economy/bank/shop_state_systems.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/economy/shop/badge_recounts.h"
#include "game/economy/shop/reminder_updates.h"
#include "game/economy/shop/reward_giver.h"
#include "game/economy/shop/shop_offers_storage.h"
#include "game/economy/shop/views/shop_amounts.h"
#include "game/economy/shop/views/shop_cell_behaviours.h"
#include "game/economy/shop/views/shop_screen_behaviours.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/storage/player_collection.h"
#include "game/storage/rank_service.h"
#include "game/types/chest_placement_type.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/local_notification_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/time_validation_status.h"
#include "modules/platform/vibration_type.h"

namespace game {

using engine::ecs::Ref;

namespace {

// What each kind of free cell is called in the reports, where it keeps its reopening time, and which key lets its
// badge show again.
struct FreeCellKind {
    const char* placement;
    const char* openTimeKey;
    const char* badgeKey;
};

// The flags are tried in a fixed order, so a cell carrying two of them counts as the first match.
// A cell with no such flag gives null, which callers have to handle. The returned pointers refer
// to static constants and stay valid for the whole run.
const FreeCellKind* KindOf(const ShopEntity& cell) {
    static constexpr FreeCellKind coins{"shop_coins", "ads_coins_open_time", "game_notification_showed_timed_coins"};
    static constexpr FreeCellKind gems{"shop_gems", "ads_gems_open_time", "game_notification_showed_timed_gems"};
    static constexpr FreeCellKind chest{"shop_chest", "ads_chest_open_time", "game_notification_showed_timed_chest"};
    static constexpr FreeCellKind card{"shop_cards", "ads_card_open_time", "game_notification_showed_timed_card"};
    if (cell.isCoinsForAds()) return &coins;
    if (cell.isGemsForAds()) return &gems;
    if (cell.isChestForFree()) return &chest;
    if (cell.isCardForAds()) return &card;
    return nullptr;
}

// Used for the error text only: a cell whose asset is named "X" gives "a shop cell of X", one
// without an asset just "a shop cell".
std::string CellText(const ShopEntity& cell) {
    return "a shop cell" + std::string(cell.hasAsset() ? " of " + cell.asset().name : std::string());
}

// Null when the shop data is not there; both callers then skip their work on the stored card
// offers.
const ShopCardsGenerationData* CardOffersTuning() {
    const ShopData* shop = Data::ShopData();
    return shop ? shop->Cards() : nullptr;
}

}  // namespace

// Picks the reward by the cell's flag together with the data it holds, and throws std::logic_error
// if no pair fits. It neither starts the timer nor records the take; that is left to the two
// buttons that call it.
void ShopAdsAndFreeItemsGetHelper::Get(ShopEntity& cell, CurrencyEarnActivityType earnActivityType) {
    const FreeCellKind* kind = KindOf(cell);
    const auto* data = cell.hasShopItemData() ? cell.shopItemData().value : nullptr;
    // Flag and data type must agree: a coins cell holding chest data, for example, fails this
    // branch and the next ones and ends in the throw. The dynamic_cast of a null pointer gives
    // null, so a cell without item data passes on to the card branch.
    if (const auto* currency = dynamic_cast<const ShopCurrencyForAdsData*>(data);
        currency && (cell.isCoinsForAds() || cell.isGemsForAds())) {
        EarnCurrency(*contexts_.meta, currency->currencyType, earnActivityType, currency->currencyAmount);
    } else if (const auto* chest = dynamic_cast<const ShopChestForAdsData*>(data); chest && cell.isChestForFree()) {
        if (RewardGiver* rewards = services_.rewardGiver()) {
            rewards->AddRewardsFromChest(ChestPlacementType::Shop, true, std::string(), {chest->chestGiverId});
        }
    } else if (cell.isCardForAds() && cell.hasShopCardData() && cell.shopCardData().value) {
        // Card offers live in the cell's card data rather than in its item data, so this branch
        // tests that component instead of a cast.
        const SavedShopCard& offer = *cell.shopCardData().value;
        auto cards = std::make_shared<AbilityRewardCardResult>();
        cards->abilityType = offer.type;
        cards->quantity = offer.quantity;
        RewardGiver::RewardInfo info;
        info.rewardType = RewardGiver::RewardType::Advertisement;
        if (RewardGiver* rewards = services_.rewardGiver()) rewards->AddRewards({cards}, info);
        // Follows the handing over of the copies, because the refresh concerns the shop cards of
        // the very type just given.
        RefreshShopCardsOfType(*contexts_.card, *services_.prefsService(), offer.type);
    } else {
        throw std::logic_error("Can't get reward from this ShopEntity " + CellText(cell));
    }
    // The pointer cannot be null here: each branch above needs one of the four flags that KindOf
    // knows, and the remaining case has thrown. A throw also leaves the badge key as it was.
    services_.prefsService()->DeleteKey(kind->badgeKey);
}

void AdsAndFreeItemShopCellButtonBehaviour::Describe(engine::TypeBuilder<AdsAndFreeItemShopCellButtonBehaviour>& type) {
    type.Name("AdsAndFreeItemShopCellButtonBehaviour").Base<engine::Script>();
    type.Field("getButtonRoot", &AdsAndFreeItemShopCellButtonBehaviour::getButtonRoot)
        .Required()
        .Field("timerRoot", &AdsAndFreeItemShopCellButtonBehaviour::timerRoot)
        .Required()
        .Field("getButton", &AdsAndFreeItemShopCellButtonBehaviour::getButton)
        .Required()
        .Field("remainingTimeText", &AdsAndFreeItemShopCellButtonBehaviour::remainingTimeText)
        .Required();
    type.Handler("GetButton_OnClick", &AdsAndFreeItemShopCellButtonBehaviour::GetButton_OnClick);
}

// Binds the script to its cell. The cast throws std::bad_cast when the entity is not a ShopEntity.
// The two time check listeners are not added here but on a tap, and last only while an answer is
// awaited.
void AdsAndFreeItemShopCellButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    cell_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
    cell_->AddShopTimeRemainingListener(engine::Handle(this));
    cell_->AddShopTimeRemainingRemovedListener(engine::Handle(this));
    cell_->AddShopAdsResultListener(engine::Handle(this));
    UpdateButtons();
    // The listener reports later changes, so a cell that is already counting down when it is bound
    // gets its text filled in here.
    if (cell_->hasTimeRemaining()) OnTimeRemaining(*cell_, cell_->timeRemaining().value);
}

// Each listener is removed only if the cell still has that component, since the entity may have
// lost it before the view goes.
void AdsAndFreeItemShopCellButtonBehaviour::DestroyListeners() {
    if (cell_) {
        if (cell_->hasShopTimeRemainingListener()) cell_->RemoveShopTimeRemainingListener(engine::Handle(this));
        if (cell_->hasShopTimeRemainingRemovedListener())
            cell_->RemoveShopTimeRemainingRemovedListener(engine::Handle(this));
        if (cell_->hasShopAdsResultListener()) cell_->RemoveShopAdsResultListener(engine::Handle(this));
        // Has to come before the reset of cell_, which StopWaitingForServerTime dereferences.
        StopWaitingForServerTime();
    }
    cell_.Reset();
    contexts_ = nullptr;
    services_ = nullptr;
}

// The presence of the timer component alone decides: with it the countdown shows, without it the
// button. Exactly one of the two roots is active after the call.
void AdsAndFreeItemShopCellButtonBehaviour::UpdateButtons() {
    const bool closed = cell_ && cell_->hasTimeRemaining();
    SetActive(getButtonRoot, !closed);
    SetActive(timerRoot, closed);
}

void AdsAndFreeItemShopCellButtonBehaviour::GetButton_OnClick() {
    // The waiting flag also keeps the two listeners below from being added twice when the player
    // taps again before the answer.
    if (!cell_ || !services_ || waitingForServerTime_) return;
    if (AnalyticsService* analytics = services_->analyticsService()) {
        analytics->CreateFirebaseEvent("video_time", {{"placement", GetAnalyticPlacementEventParameter()}});
    }
    waitingForServerTime_ = true;
    // Both listeners are in place before the request is raised, so neither an answer nor a dropped
    // request can be missed.
    cell_->AddShopTimeValidationStatusListener(engine::Handle(this));
    cell_->AddShopTimeValidationRequestedRemovedListener(engine::Handle(this));
    cell_->isTimeValidationRequested(true);
}

// Ends the wait and may be called repeatedly: the flag makes a second call do nothing. The flag is
// set only while a cell is bound, which is why cell_ is used without a check.
void AdsAndFreeItemShopCellButtonBehaviour::StopWaitingForServerTime() {
    if (!waitingForServerTime_) return;
    waitingForServerTime_ = false;
    if (cell_->hasShopTimeValidationStatusListener())
        cell_->RemoveShopTimeValidationStatusListener(engine::Handle(this));
    if (cell_->hasShopTimeValidationRequestedRemovedListener()) {
        cell_->RemoveShopTimeValidationRequestedRemovedListener(engine::Handle(this));
    }
}

// A request can be removed with or without an answer. If a status is present, the wait is left for
// OnTimeValidationStatus to end, so the answer is not lost.
void AdsAndFreeItemShopCellButtonBehaviour::OnTimeValidationRequestedRemoved(ShopEntity& cell) {
    // Dropped without an answer: a later tap starts again.
    if (!cell.hasTimeValidationStatus()) StopWaitingForServerTime();
}

// Second step after a tap. The status arrives by value, so its component can be removed before the
// value is tested; removing it and the request leaves the cell ready for the next check.
void AdsAndFreeItemShopCellButtonBehaviour::OnTimeValidationStatus(ShopEntity& cell, TimeValidationStatus status) {
    // The listeners go before the request is lowered, so that this script's own lowering does not
    // come back to it as a dropped request.
    StopWaitingForServerTime();
    cell.isTimeValidationRequested(false);
    if (cell.hasTimeValidationStatus()) cell.RemoveTimeValidationStatus();
    if (status != TimeValidationStatus::Success) {
        if (InternetService* internet = services_->internetService()) internet->ShowNoInternetPopup();
        return;
    }
    // The server's clock says the cell is still closed: its timer has been put right.
    if (cell.hasTimeRemaining()) return;
    // These two readings form a pair: the server's time and the running time at the same moment.
    // SavePlayerPrefsOpenTime needs both to work out the server's time later, when a video may
    // have taken a while.
    saveServerTimestamp_ = services_->timeValidationService()->ServerTimestamp();
    saveRealtimeSinceStartup_ = static_cast<std::int64_t>(services_->timeService()->RealtimeSinceStartup());
    // The chest needs no video, so its reward follows at once; for the other kinds GiveReward
    // waits for OnAdsResult.
    if (cell.isChestForFree()) {
        GiveReward(cell);
        return;
    }
    cell.ReplaceAdsRewardedVideoRequested(GetAnalyticPlacementEventParameter(),
                                          AnalyticsService::GetChestFirebaseParameter(std::nullopt),
                                          GetAnalyticComplexParameter());
}

// The result component is removed first, whatever it says, so the next video can report afresh.
// Any result but Watched gives nothing and leaves the cell open for another tap.
void AdsAndFreeItemShopCellButtonBehaviour::OnAdsResult(ShopEntity& cell, AdsResultComponent::Type result) {
    if (cell.hasAdsResult()) cell.RemoveAdsResult();
    if (result == AdsResultComponent::Type::Watched) GiveReward(cell);
}

// The order matters: the reward is taken from the cell while it still holds the offer, then the
// offer is marked, the timer started and the reopening time saved. If the reward step throws, none
// of the later steps happen and the cell stays open.
void AdsAndFreeItemShopCellButtonBehaviour::GiveReward(ShopEntity& cell) {
    ShopAdsAndFreeItemsGetHelper(*contexts_, *services_).Get(cell, CurrencyEarnActivityType::ShopAds);
    // Stays 0 when the cell has neither timed item data nor a card offer of the Ads type.
    float closing = 0;
    if (const auto* item =
            cell.hasShopItemData() ? dynamic_cast<const ShopForAdsItemData*>(cell.shopItemData().value) : nullptr) {
        closing = item->closeTime;
    } else if (cell.hasShopCardData() && cell.shopCardData().value &&
               cell.shopCardData().value->shopCardType == ShopCardType::Ads) {
        // The change is made on a copy which then replaces the cell's data, so whoever shares the
        // old card object does not see it altered. The isBought mark is what
        // OnTimeRemainingRemoved looks for later to draw a new card.
        auto bought = std::make_shared<SavedShopCard>(*cell.shopCardData().value);
        bought->isBought = true;
        closing = bought->openingTime;
        if (const ShopCardsGenerationData* tuning = CardOffersTuning()) {
            // Marks the stored offer too, by its id, so that the take is recorded outside this
            // cell's own data.
            ShopCardsOffers(*tuning, *services_->prefsService()).MarkBought(bought->id);
        }
        cell.ReplaceShopCardData(bought);
    }
    // Replace rather than add, so it works whether or not a timer component is present. The badge
    // update below comes after it and so finds the cell closed.
    cell.ReplaceTimeRemaining(closing);
    if (BadgeRecounts* badges = services_->badgeRecounts()) {
        badges->CreateShopItemNotificationUpdate(cell);
    }
    SavePlayerPrefsOpenTime(cell, closing);
    UpdateButtons();
    if (VibrationService* vibration = services_->vibrationService()) {
        vibration->CreateVibrationEntity(modules::platform::VibrationType::ImpactLight);
    }
}

// Relies on the pair of readings stored by OnTimeValidationStatus, so it belongs after a
// successful check. A cell of no known kind saves nothing.
void AdsAndFreeItemShopCellButtonBehaviour::SavePlayerPrefsOpenTime(ShopEntity& cell, float closing) {
    const FreeCellKind* kind = KindOf(cell);
    if (!kind) return;
    // The server's time of the check, moved on by the true time that passed until the reward.
    const auto now = static_cast<std::int64_t>(services_->timeService()->RealtimeSinceStartup());
    // With server time 1000000 at a running time of 50, a reward at 80 and a closing time of 3600,
    // this gives 1000000 + 80 + 3600 - 50 = 1003630: thirty seconds for the video plus the hour. A
    // fraction in closing is cut off. The device's calendar clock plays no part in the sum.
    const std::int64_t opens =
        saveServerTimestamp_ + now + static_cast<std::int64_t>(closing) - saveRealtimeSinceStartup_;
    services_->prefsService()->SetLong(kind->openTimeKey, opens);
    // Asked for only after the new time is in the prefs.
    if (ReminderUpdates* reminders = services_->reminderUpdates()) {
        reminders->UpdateNotification(LocalNotificationType::Shop);
    }
}

// Runs on each change of the timer. TimeFormat pads every part to two digits, so 3725 seconds
// reads 01:02:05.
void AdsAndFreeItemShopCellButtonBehaviour::OnTimeRemaining(ShopEntity&, float seconds) {
    if (auto* text = remainingTimeText.get()) text->SetText(FormatHoursMinutesSeconds(TimeFormat, seconds));
    UpdateButtons();
}

// The cell has reopened: the button returns, and a card offer that was taken gives way to a new
// one before the badge is recounted.
void AdsAndFreeItemShopCellButtonBehaviour::OnTimeRemainingRemoved(ShopEntity& cell) {
    UpdateButtons();
    // An offer that was not taken keeps its card, even though its timer has gone.
    if (cell.hasShopCardData() && cell.shopCardData().value && cell.shopCardData().value->isBought) {
        // The card taken is replaced by another kind, with its own picture.
        const ShopCardsGenerationData* tuning = CardOffersTuning();
        PrefsService& prefs = *services_->prefsService();
        if (tuning) {
            const PlayerCollection collection(prefs);
            // Without a rank service the draw is made as for league 1.
            const int league = services_->rankService() ? services_->rankService()->GetCurrentLeague() : 1;
            // The type just taken is passed in so the draw can avoid it; league, collection and
            // the random source shape the rest.
            const SavedShopCard next = ShopCardsOffers(*tuning, prefs)
                                           .RegenerateAdsCard(cell.shopCardData().value->type,
                                                              ContentDraw{league, collection, GameRandom::Get()});
            cell.ReplaceShopCardData(std::make_shared<SavedShopCard>(next));
            // The entities are copied into a list first, so marking some as destroyed does not
            // disturb the group while it is being walked.
            std::vector<Ref<CardEntity>> pictures;
            contexts_->card->GetGroup(CardMatcher::ShopCardHandler()).GetEntities(pictures);
            for (const auto& picture : pictures) {
                // Pictures of all shop cards are in the group; only those whose handler is this
                // cell are dropped, before the new picture is made for it.
                if (picture->shopCardHandler().handler.get() == &cell) picture->isDestroyed(true);
            }
            CreateShopCardPicture(*contexts_->card, prefs, cell, next.type);
        }
    }
    if (BadgeRecounts* badges = services_->badgeRecounts()) {
        badges->CreateShopItemNotificationUpdate(cell);
    }
}

// Also serves as the placement name in the video request. It is empty when no cell is bound or its
// kind is unknown.
std::string AdsAndFreeItemShopCellButtonBehaviour::GetAnalyticPlacementEventParameter() const {
    const FreeCellKind* kind = cell_ ? KindOf(*cell_) : nullptr;
    return kind ? kind->placement : "";
}

// Builds a small JSON object by hand from what the cell offers: 50 coins give {"coins":50}, and a
// card offer uses its type's name as the key with the quantity as the value. A cell with neither
// gives {}.
std::string AdsAndFreeItemShopCellButtonBehaviour::GetAnalyticComplexParameter() const {
    if (!cell_) return "{}";
    if (const auto* currency = cell_->hasShopItemData()
                                   ? dynamic_cast<const ShopCurrencyForAdsData*>(cell_->shopItemData().value)
                                   : nullptr) {
        // Two names only: a currency other than Coin is reported as gems.
        const char* key = currency->currencyType == CurrencyType::Coin ? "coins" : "gems";
        return "{\"" + std::string(key) + "\":" + std::to_string(currency->currencyAmount) + "}";
    }
    if (cell_->hasShopCardData() && cell_->shopCardData().value) {
        const SavedShopCard& offer = *cell_->shopCardData().value;
        return "{\"" + std::string(ToString(offer.type)) + "\":" + std::to_string(offer.quantity) + "}";
    }
    return "{}";
}

void AdsItemGetForFreeButtonBehaviour::Describe(engine::TypeBuilder<AdsItemGetForFreeButtonBehaviour>& type) {
    type.Name("AdsItemGetForFreeButtonBehaviour").Base<engine::Script>();
    type.Field("forAdsRoot", &AdsItemGetForFreeButtonBehaviour::forAdsRoot)
        .Required()
        .Field("getFreeRoot", &AdsItemGetForFreeButtonBehaviour::getFreeRoot)
        .Required()
        .Field("getFreeButton", &AdsItemGetForFreeButtonBehaviour::getFreeButton)
        .Required();
    type.Handler("GetFreeButton_OnClick", &AdsItemGetForFreeButtonBehaviour::GetFreeButton_OnClick);
}

// There is no key for the chest, so a chest cell throws. CreateListeners calls this too, which
// means the error already shows when the script is put on such a cell.
const char* AdsItemGetForFreeButtonBehaviour::GetPrefsKey(const ShopEntity& cell) {
    if (cell.isCardForAds()) return "free_shop_item_taken_card";
    if (cell.isCoinsForAds()) return "free_shop_item_taken_coins";
    if (cell.isGemsForAds()) return "free_shop_item_taken_gems";
    throw std::logic_error("Can't get the type of the item for ads");
}

void AdsItemGetForFreeButtonBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    cell_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    contexts_ = &game.contexts;
    services_ = &game.services;
    // The saved flag is false by default, so a player who has never taken the item sees the free
    // button.
    Show(ReadSavedFlag(*game.services.prefsService(), GetPrefsKey(*cell_), false, "Shop"));
}

void AdsItemGetForFreeButtonBehaviour::DestroyListeners() {
    cell_.Reset();
    contexts_ = nullptr;
    services_ = nullptr;
}

// Gives the item with no time check, video or timer. Show(true) then swaps the free button for the
// video one, which makes the cell usable again straight away.
void AdsItemGetForFreeButtonBehaviour::GetFreeButton_OnClick() {
    if (!cell_ || !services_) return;
    ShopAdsAndFreeItemsGetHelper(*contexts_, *services_).Get(*cell_, CurrencyEarnActivityType::ShopFree);
    // Written after the reward, so a reward that throws does not use up the free take.
    services_->prefsService()->SetBool(GetPrefsKey(*cell_), true);
    Show(true);
}

void AdsItemGetForFreeButtonBehaviour::Show(bool taken) {
    SetActive(getFreeRoot, !taken);
    SetActive(forAdsRoot, taken);
}

void CurrencyForAdsShopCellVisualBehaviour::Describe(engine::TypeBuilder<CurrencyForAdsShopCellVisualBehaviour>& type) {
    type.Name("CurrencyForAdsShopCellVisualBehaviour").Base<engine::Script>();
    type.Field("mainImage", &CurrencyForAdsShopCellVisualBehaviour::mainImage)
        .Required()
        .Field("currencyIcon", &CurrencyForAdsShopCellVisualBehaviour::currencyIcon)
        .Required()
        .Field("nameText", &CurrencyForAdsShopCellVisualBehaviour::nameText)
        .Required()
        .Field("currencyAmountText", &CurrencyForAdsShopCellVisualBehaviour::currencyAmountText)
        .Required();
}

// The listener sits on a helper entity made for this view, since it is told of item data on any
// shop entity and not on this cell alone.
void CurrencyForAdsShopCellVisualBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    ShopEntity& cell = dynamic_cast<ShopEntity&>(entity);
    cell_ = Ref<ShopEntity>(&cell);
    ShopEntity& holder = holder_.Create(*game.contexts.shop);
    holder.AddAnyShopItemDataListener(engine::Handle(this));
    // Data set before the listener existed would not be reported, so it is shown here. cell_ is
    // already set by now, which the comparison in the handler needs.
    if (cell.hasShopItemData()) OnAnyShopItemData(cell, cell.shopItemData().value);
}

void CurrencyForAdsShopCellVisualBehaviour::DestroyListeners() {
    // The listener goes with its holder, so nothing has to be removed from the cell itself.
    holder_.Destroy();
    cell_.Reset();
}

// Reports arrive for every shop entity, hence the comparison with this cell. Data of another type,
// or null, fails the cast and leaves the current look untouched.
void CurrencyForAdsShopCellVisualBehaviour::OnAnyShopItemData(ShopEntity& entity, const BaseShopItemData* value) {
    if (&entity != cell_.get()) return;
    const auto* pack = dynamic_cast<const ShopCurrencyForAdsData*>(value);
    if (!pack) return;
    if (auto* image = mainImage.get()) {
        // The sprite is set before SetNativeSize, which takes the size from the sprite now shown.
        image->SetSprite(pack->mainSprite);
        image->SetNativeSize();
    }
    if (auto* icon = currencyIcon.get()) icon->SetSprite(pack->currencyIcon);
    if (auto* name = nameText.get()) name->SetText(pack->name);
    if (auto* amount = currencyAmountText.get()) {
        amount->SetText(Int64Extension::ToAbbreviatedString(pack->currencyAmount, kAbbreviateFromDigits));
    }
}

void ChestForAdsShopCellVisualBehaviour::Describe(engine::TypeBuilder<ChestForAdsShopCellVisualBehaviour>& type) {
    type.Name("ChestForAdsShopCellVisualBehaviour").Base<engine::Script>();
    type.Field("mainImage", &ChestForAdsShopCellVisualBehaviour::mainImage)
        .Required()
        .Field("nameText", &ChestForAdsShopCellVisualBehaviour::nameText)
        .Required();
}

void ChestForAdsShopCellVisualBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices& game) {
    ShopEntity& cell = dynamic_cast<ShopEntity&>(entity);
    cell_ = Ref<ShopEntity>(&cell);
    ShopEntity& holder = holder_.Create(*game.contexts.shop);
    holder.AddAnyShopItemDataListener(engine::Handle(this));
    if (cell.hasShopItemData()) OnAnyShopItemData(cell, cell.shopItemData().value);
}

void ChestForAdsShopCellVisualBehaviour::DestroyListeners() {
    holder_.Destroy();
    cell_.Reset();
}

// Filters by cell and data type as the currency view does. Name comes from the item data, but the
// picture is looked up by chest type in the chests data; if that is absent, the name is still set.
void ChestForAdsShopCellVisualBehaviour::OnAnyShopItemData(ShopEntity& entity, const BaseShopItemData* value) {
    if (&entity != cell_.get()) return;
    const auto* chest = dynamic_cast<const ShopChestForAdsData*>(value);
    if (!chest) return;
    if (auto* image = mainImage.get(); image && Data::Chests())
        image->SetSprite(Data::Chests()->GetChestIcon(chest->type));
    if (auto* name = nameText.get()) name->SetText(chest->name);
}

void ItemForAdsNotificationBehaviour::Describe(engine::TypeBuilder<ItemForAdsNotificationBehaviour>& type) {
    type.Name("ItemForAdsNotificationBehaviour").Base<engine::Script>();
    type.Field("newAlert", &ItemForAdsNotificationBehaviour::newAlert).Required();
}

// The mark is the opposite of the timer: shown while the cell has none. The starting state is read
// here because the listeners report only later changes.
void ItemForAdsNotificationBehaviour::CreateListeners(engine::ecs::Entity& entity, const ViewServices&) {
    cell_ = Ref<ShopEntity>(&dynamic_cast<ShopEntity&>(entity));
    cell_->AddShopTimeRemainingListener(engine::Handle(this));
    cell_->AddShopTimeRemainingRemovedListener(engine::Handle(this));
    SetActive(newAlert, !cell_->hasTimeRemaining());
}

void ItemForAdsNotificationBehaviour::DestroyListeners() {
    if (cell_) {
        if (cell_->hasShopTimeRemainingListener()) cell_->RemoveShopTimeRemainingListener(engine::Handle(this));
        if (cell_->hasShopTimeRemainingRemovedListener())
            cell_->RemoveShopTimeRemainingRemovedListener(engine::Handle(this));
    }
    cell_.Reset();
}

// Called on every timer change, so the mark is simply hidden again while the countdown runs.
void ItemForAdsNotificationBehaviour::OnTimeRemaining(ShopEntity&, float) { SetActive(newAlert, false); }

void ItemForAdsNotificationBehaviour::OnTimeRemainingRemoved(ShopEntity&) { SetActive(newAlert, true); }

}  // namespace game

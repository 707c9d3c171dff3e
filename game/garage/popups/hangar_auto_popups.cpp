/*
 * Offers the player at most one popup by itself when the garage opens. Initialize decides from the
 * game state whether an offer is due, Cleanup waits frame by frame until the garage is clear, and
 * the resolver then shows the first item whose CanShow agrees. Two flags in HangarAutoPopupLock
 * carry this between systems: isOffering means an offer is still waiting for its moment, isLocked
 * means no further popup may come. Both are static, so they outlive the system, and Initialize and
 * TearDown have to set them for the next visit.
 */
#include "game/garage/popups/hangar_auto_popups.h"

#include <algorithm>
#include <string>

#include "engine/ecs/matcher.h"
#include "game/core/game/game_service.h"
#include "game/core/internet/internet_service.h"
#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/data/daily_gifts/daily_gifts_data.h"
#include "game/data/data.h"
#include "game/data/offers/offers_data.h"
#include "game/data/other/notifications_data.h"
#include "game/data/other/rate_data.h"
#include "game/economy/ads/ads_interstitial_systems.h"
#include "game/economy/offers/offers_service.h"
#include "game/economy/offers/saved_offer.h"
#include "game/economy/rate/rate_service.h"
#include "game/economy/subscription/subscription_service.h"
#include "game/economy/subscription/subscription_systems.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/stats.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/model/ui_context_extension.h"
#include "game/progression/daily_gifts/reward_day_info_storage.h"
#include "game/progression/local_notifications/notification_local_service.h"
#include "game/storage/tutorial_prefs_storage.h"
#include "game/types/game_state.h"
#include "game/types/offer_type.h"
#include "game/types/popup_type.h"
#include "game/types/screen_type.h"
#include "game/ui/hangar_auto_popup_lock.h"
#include "modules/framework/utilities/date_time.h"

namespace game {

namespace {

// A counter that does not exist yet reads as zero, so a threshold of 0 is met before anything was
// counted.
int StatOf(StatsEntity* entity) { return entity && entity->hasInteger() ? entity->integer().value : 0; }

// The subscriber's reward of the day, once the main tutorials are done: given as it shows.
class HangarAutoPopupSubscriptionReward final : public IHangarAutoPopupItem {
public:
    HangarAutoPopupSubscriptionReward(Contexts& contexts, Services& services)
        : contexts_(contexts),
          subscriptions_(
              RequiredService(services.subscriptionService(), "the garage's auto-popups", "subscription service")),
          prefs_(RequiredService(services.prefsService(), "the garage's auto-popups", "preferences service")) {}

    bool CanShow() override {
        // A reward is built here only to learn whether there is one, and is dropped at once; Show
        // builds its own.
        return MainTutorialChainPrefs::IsCompleteMainChainsTutorial(prefs_) &&
               subscriptions_.RewardFactory().TryCreate() != nullptr;
    }
    void Show() override {
        // Asked anew, as the reward made in CanShow was not kept; with none to give, no entity and
        // no popup are made.
        const auto reward = subscriptions_.RewardFactory().TryCreate();
        if (!reward) return;
        // The reward's entity is made before the popup, so it is already in the context when the
        // popup is created.
        contexts_.subscription->CreateEntity().AddSubscriptionReward(reward);
        reward->Give();
        CreatePopup(contexts_, PopupType::SubscriptionReward);
    }

private:
    Contexts& contexts_;
    ISubscriptionService& subscriptions_;
    PrefsService& prefs_;
};

// Today's gift, or the choice after a missed day, once enough races were run; only with the network, since what
// the player chooses waits for the server's date. The device's date decides only whether it offers itself.
class HangarAutoPopupDailyGift final : public IHangarAutoPopupItem {
public:
    HangarAutoPopupDailyGift(Contexts& contexts, Services& services)
        : contexts_(contexts),
          internet_(RequiredService(services.internetService(), "the garage's auto-popups", "internet service")),
          prefs_(RequiredService(services.prefsService(), "the garage's auto-popups", "preferences service")),
          time_(RequiredService(services.timeService(), "the garage's auto-popups", "time service")) {}

    bool CanShow() override {
        const DailyGiftsData* gifts = Data::DailyGifts();
        if (!gifts || !internet_.IsInternetAvailable()) return false;
        // With showAfterRaces at 5, four races hold the gift back and the fifth lets it through.
        if (StatOf(contexts_.stats->raceCountEntity()) < gifts->showAfterRaces) return false;
        // Built from the preferences and the current time on each call, so the answer follows the
        // clock while the garage stays alive.
        RewardDayInfoStorage storage(prefs_, time_.Timestamp());
        return storage.HasMoreDayPassed() || storage.IsNowDay();
    }
    void Show() override {
        RewardDayInfoStorage storage(prefs_, time_.Timestamp());
        // A missed day is tested first and decides the popup even if today's gift is due as well.
        CreatePopup(contexts_, storage.HasMoreDayPassed() ? PopupType::DailyGiftsContinue : PopupType::DailyGifts);
    }

private:
    Contexts& contexts_;
    InternetService& internet_;
    PrefsService& prefs_;
    ITimeService& time_;
};

// The question whether the game may send reminders, once, after some wins, while they are off: a yes or a no that
// the player answers at a glance. The list of kinds stays in the settings, for those who want to choose.
class HangarAutoPopupAllowNotifications final : public IHangarAutoPopupItem {
public:
    HangarAutoPopupAllowNotifications(Contexts& contexts, Services& services)
        : contexts_(contexts),
          notifications_(RequiredService(services.notificationLocalService(), "the garage's auto-popups",
                                         "local notification service")),
          prefs_(RequiredService(services.prefsService(), "the garage's auto-popups", "preferences service")) {}

    bool CanShow() override {
        const NotificationMessagesData* data = Data::NotificationsData();
        // Show sets this flag, so the question is not put again whatever the player answered.
        if (!data || ReadSavedFlag(prefs_, NotificationLocalService::AllowNotificationsPopupShowedKey, false, "Garage"))
            return false;
        if (ReadSavedCount(prefs_, GameService::WinPlayerCountKey, "Garage") < data->winCountForShow) return false;
        // A missing notification component counts as not selected. Both the player's choice and
        // the service must be off for the question to make sense.
        const bool selected = contexts_.meta->hasNotification() && contexts_.meta->notification().isSelected;
        return !selected && !notifications_.IsEnabled();
    }
    void Show() override {
        notifications_.CreateAllowNotificationsPopup();
        prefs_.SetBool(NotificationLocalService::AllowNotificationsPopupShowedKey, true);
    }

private:
    Contexts& contexts_;
    NotificationLocalService& notifications_;
    PrefsService& prefs_;
};

// The rate-us prompt: first after enough first places, later at most once a day after enough first places that
// day, and never once the player rated.
class HangarAutoPopupRateUs final : public IHangarAutoPopupItem {
public:
    HangarAutoPopupRateUs(Contexts& contexts, Services& services)
        : contexts_(contexts),
          rate_(RequiredService(services.rateService(), "the garage's auto-popups", "rate service")),
          prefs_(RequiredService(services.prefsService(), "the garage's auto-popups", "preferences service")),
          time_(RequiredService(services.timeService(), "the garage's auto-popups", "time service")) {}

    bool CanShow() override {
        const RateData* data = Data::RateData();
        if (!data || ReadSavedFlag(prefs_, RateService::RateUsWasRatedKey, false, "Garage")) return false;
        // The first prompt goes by the overall count of first places. Once its key is saved, that
        // count is no longer consulted and the day's count below takes over.
        if (!prefs_.HasKey(RateService::RateUsFirstTimeShowedKey)) {
            return StatOf(contexts_.stats->firstPlaceRaceCountEntity()) >= data->firstPlaceRaceCountForFirstShow;
        }
        StatsEntity* today = contexts_.stats->firstPlaceRaceCountInDayEntity();
        // The day's counter must exist, and not merely read as zero: without it there is no
        // prompt, even with a threshold of 0.
        return today && StatOf(today) >= data->firstPlaceRaceCountForShow &&
               !prefs_.HasKey(RateService::RateUsLatestShowDateKey);
    }
    void Show() override {
        // The same key that chose the count in CanShow chooses what is recorded here. The counter
        // that earned the prompt is marked destroyed, so its wins are not used for another one.
        if (prefs_.HasKey(RateService::RateUsFirstTimeShowedKey)) {
            prefs_.SetDate(RateService::RateUsLatestShowDateKey, Today());
            if (StatsEntity* today = contexts_.stats->firstPlaceRaceCountInDayEntity()) today->isDestroyed(true);
        } else {
            prefs_.SetBool(RateService::RateUsFirstTimeShowedKey, true);
            if (StatsEntity* count = contexts_.stats->firstPlaceRaceCountEntity()) count->isDestroyed(true);
        }
        rate_.CreateRateUsPopup();
    }

private:
    // The device's local date, at midnight.
    modules::general::DateTime Today() const {
        using modules::general::DateTime;
        // The timestamp is in seconds and is multiplied by 1000 for the millisecond conversion.
        // The change to local time comes before the cut to midnight, or the day would turn at
        // midnight UTC.
        const DateTime now = DateTime::FromUnixMilliseconds(time_.Timestamp() * 1000).ToLocalTime();
        // Taking off the remainder of a day leaves its start: 15:30 becomes 00:00 of the same
        // date. The kind is passed on so that the result still counts as local.
        return DateTime(now.ticks() - now.ticks() % DateTime::kTicksPerDay, now.kind());
    }

    Contexts& contexts_;
    RateService& rate_;
    PrefsService& prefs_;
    ITimeService& time_;
};

// The starter pack, once in the game's life, while its offer runs with a time to leave.
class HangarAutoPopupStarterPack final : public IHangarAutoPopupItem {
public:
    explicit HangarAutoPopupStarterPack(Services& services)
        : offers_(RequiredService(services.offersService(), "the garage's auto-popups", "offers service")),
          prefs_(RequiredService(services.prefsService(), "the garage's auto-popups", "preferences service")) {}

    bool CanShow() override {
        const OffersData* data = Data::Offers();
        if (!data || ReadSavedFlag(prefs_, OffersService::StarterPackAutoPopupShowedKey, false, "Garage")) return false;
        // The offer is matched by its shop item's id, so both the running check and the timestamp
        // check speak of the same offer.
        const std::string& id = data->GetShopOfferItemId(OfferType::StarterPack);
        const auto& active = offers_.activeOffers();
        const bool running = std::ranges::any_of(active, [&id](const auto& offer) { return offer->id == id; });
        return running && offers_.HasActiveOfferRemoveTimestamp(id);
    }
    void Show() override {
        // Saved before the popup is created; from here on CanShow refuses for good as long as the
        // preference is kept.
        prefs_.SetBool(OffersService::StarterPackAutoPopupShowedKey, true);
        offers_.CreateStarterPackPopup();
    }

private:
    OffersService& offers_;
    PrefsService& prefs_;
};

}  // namespace

// The order of this list is the priority, since the resolver stops at the first item that can
// show. If the daily gift and the rate prompt are both ready, the gift is shown and the prompt has
// to wait for a later offer.
HangarAutoPopupResolver::HangarAutoPopupResolver(Contexts& contexts, Services& services) {
    popupItems_.push_back(std::make_unique<HangarAutoPopupSubscriptionReward>(contexts, services));
    popupItems_.push_back(std::make_unique<HangarAutoPopupDailyGift>(contexts, services));
    popupItems_.push_back(std::make_unique<HangarAutoPopupAllowNotifications>(contexts, services));
    popupItems_.push_back(std::make_unique<HangarAutoPopupRateUs>(contexts, services));
    popupItems_.push_back(std::make_unique<HangarAutoPopupStarterPack>(services));
}

HangarAutoPopupResolver::~HangarAutoPopupResolver() = default;

void HangarAutoPopupResolver::ShowAutoPopupIfNeeded() {
    // An earlier popup, or a visit to a state that locks, ends the offer here before any item is
    // asked.
    if (HangarAutoPopupLock::isLocked) return;
    for (const auto& item : popupItems_) {
        if (!item->CanShow()) continue;
        // The lock is taken only when an item is about to show. If all of them decline, it stays
        // open and the next visit to the garage may try again.
        HangarAutoPopupLock::isLocked = true;
        item->Show();
        return;
    }
}

HangarAutoPopupSystem::HangarAutoPopupSystem(Contexts& contexts, Services& services)
    : contexts_(contexts),
      resolver_(contexts, services),
      openPanels_(UiContextExtension::GetOpenAchievementsPanels(*contexts.ui)) {}

// A launched rank or an unfinished tutorial keeps the garage busy; having no rank or tutorial
// entity at all counts as free.
bool HangarAutoPopupSystem::GarageIsFree() const {
    const MetaEntity* rank = contexts_.meta->rankEntity();
    if (rank && rank->isLaunched()) return false;
    const GameEntity* tutorial = contexts_.game->tutorialEntity();
    return !tutorial || tutorial->isFinished();
}

// Only prepares the offer and shows nothing. A start of the game opens the lock, the garage begins
// an offer, and other states close the lock. So Start followed by HangarMain can bring a popup,
// while a race in between leaves the lock closed and the garage's offer ends at the resolver. When
// the garage is not free, the lock keeps its former value.
void HangarAutoPopupSystem::Initialize() {
    HangarAutoPopupLock::isOffering = false;
    if (!GarageIsFree() || !contexts_.game->hasGameState()) return;
    switch (contexts_.game->gameState().state) {
        case GameState::Start: HangarAutoPopupLock::isLocked = false; return;
        case GameState::HangarMain: HangarAutoPopupLock::isOffering = true; return;
        default: HangarAutoPopupLock::isLocked = true; return;
    }
}

// At the frame's end, as at the controller's start, so that the garage's systems that complete a popup (the daily
// gifts' calendar and cells), which run before this one, do so before its view is bound in the next frame.
void HangarAutoPopupSystem::Cleanup() {
    if (!HangarAutoPopupLock::isOffering) return;
    // Leaving the garage's main state drops the waiting offer, so it cannot appear over another
    // screen.
    if (!contexts_.game->hasGameState() || contexts_.game->gameState().state != GameState::HangarMain) {
        HangarAutoPopupLock::isOffering = false;
        return;
    }
    const UiEntity* screen = contexts_.ui->screenEntity();
    // These hindrances only postpone: isOffering stays set and the same checks run again next
    // frame, until the hangar screen stands with no popup or achievements panel open.
    if (!screen || screen->screen().type != ScreenType::Hangar || PopupStands(*contexts_.ui) ||
        openPanels_.count() > 0 || !GarageIsFree()) {
        return;
    }
    // Cleared before the resolver is asked, so each opening of the garage gets one attempt,
    // whether or not an item shows.
    HangarAutoPopupLock::isOffering = false;
    resolver_.ShowAutoPopupIfNeeded();
}

// The state read here decides what the next visit may do. With one of the four listed states the
// lock closes, so coming back from the shop or the map brings no popup; for others it stays as it
// was.
void HangarAutoPopupSystem::TearDown() {
    HangarAutoPopupLock::isOffering = false;
    if (!contexts_.game->hasGameState()) return;
    switch (contexts_.game->gameState().state) {
        case GameState::League:
        case GameState::Shop:
        case GameState::Collection:
        case GameState::Map: HangarAutoPopupLock::isLocked = true; return;
        default: return;
    }
}

HangarAutoPopupSystems::HangarAutoPopupSystems(Contexts& contexts, Services& services)
    : Feature("HangarAutoPopupSystems") {
    Add<HangarAutoPopupSystem>(contexts, services);
    Add<SubscriptionRewardDestroySystem>(contexts);
    // The common copy asks only at the game's start; this one asks each time the garage opens after a result.
    Add<InterstitialAfterClaimPresentSystem>(contexts);
}

}  // namespace game

/*
 * Runs the daily-gift calendar from an opened popup to a given gift. The popup gets a handler
 * entity and one cell per day; the player's choice is then put on the handler as an action, and a
 * time validation is requested for it. When the validation status arrives, the reward system
 * checks the choice against the server's date, moves the saved run, gives the gift and destroys
 * the handler. The saved group, day and start date are the shared state, reached through
 * RewardDayInfoStorage. A claim must move the date first, then give, then advance the day, because
 * the first two depend on the day number.
 */
#include "game/progression/daily_gifts/daily_gifts_systems.h"

#include <string>
#include <vector>

#include "engine/ecs/reactive_system.h"
#include "game/analytics/analytics_service.h"
#include "game/chance/game_random.h"
#include "game/core/internet/internet_service.h"
#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/required_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/time/time_validation_service.h"
#include "game/core/views/asset_paths.h"
#include "game/data/daily_gifts/daily_gifts_data.h"
#include "game/economy/bank/bank_service.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/contexts.h"
#include "game/model/daily_gift.h"
#include "game/model/meta.h"
#include "game/model/ui.h"
#include "game/progression/daily_gifts/reward_day_info_storage.h"
#include "game/progression/rewards/daily_gift_rewards.h"
#include "game/storage/player_collection.h"
#include "game/storage/rank_service.h"
#include "game/types/currency_spend_activity_type.h"
#include "game/types/currency_type.h"
#include "game/types/popup_type.h"
#include "game/types/screen_element_type.h"
#include "game/types/time_validation_status.h"

namespace game {

using engine::ecs::Ref;
using Action = DailyRewardActionComponent::Type;

namespace {

// Names this feature both when gems are spent and when the mini bank opens for missing ones.
constexpr const char* kPlacement = "daily_gifts";
// Told when the server's date is not the one on which the chosen gift was offered.
constexpr const char* kOtherDateText =
    "The date has changed since the gifts were shown: your gift waits in the calendar";

// Whether the popup is one of the daily gifts': today's, or the choice after a missed day.
bool IsDailyGiftsPopup(const UiEntity& popup) {
    // The close system passes in destroyed UI entities of any sort, so the popup component is
    // checked before it is read.
    return popup.hasPopup() &&
           (popup.popup().type == PopupType::DailyGifts || popup.popup().type == PopupType::DailyGiftsContinue);
}

// What the days' cells show and how a day's gift reaches the player; gifts are drawn once per day asset.
struct DailyGiftServices {
    // These are references, so copying the struct copies no service, and the services must outlive
    // the systems that hold it.
    PrefsService& prefs;
    ITimeService& time;
    ITimeValidationService& timeValidation;
    InternetService& internet;
    BankService& bank;
    AnalyticsService& analytics;
    RankService& rank;
    RewardService& rewards;

    const IDailyGiftReward* RewardOf(const RewardDayInfo& day, MetaContext& meta) const {
        return DrawnReward(day, meta, prefs, rank, rewards);
    }

    // Static so that DailyGiftRewardOf can share this draw with just the services it needs,
    // without filling the whole struct. League and collection are taken at the time of the call.
    // The result can be null, and the systems test for that.
    static const IDailyGiftReward* DrawnReward(const RewardDayInfo& day, MetaContext& meta, PrefsService& prefs,
                                               RankService& rank, RewardService& rewards) {
        const PlayerCollection collection(prefs);
        const ContentDraw draw{rank.GetCurrentLeague(), collection, GameRandom::Get()};
        return day.dailyGiftGenerator.DailyGiftReward(DailyGiftRewards(draw, meta, rewards));
    }
};

// An opened daily-gifts popup gets the handler of the calendar as it stands on the device's date, and one cell per
// day of the current group: earlier days claimed, today's marked (or broken, on the continue form), later days plain.
class DailyGiftsCreateRewardDaysSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    // The cells of the continue popup come from this same DailyGifts entry too; the three variants
    // below only add a suffix to its path.
    static std::string AssetCell() {
        return AssetsPathPopups::Popups().at(PopupType::DailyGifts).elements.at(ScreenElementType::DailyGiftCell);
    }
    static std::string AssetCellNow() { return AssetCell() + "_Now"; }
    static std::string AssetCellClaimed() { return AssetCell() + "_Claimed"; }
    static std::string AssetCellCrashed() { return AssetCell() + "_Crashed"; }

    DailyGiftsCreateRewardDaysSystem(Contexts& contexts, const DailyGiftServices& services)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Popup().Added()})),
          contexts_(contexts),
          services_(services) {}

protected:
    bool Filter(UiEntity& entity) override { return IsDailyGiftsPopup(entity); }

    void Execute(std::span<const Ref<UiEntity>> popups) override {
        UiEntity& popup = *popups.front();
        const bool isContinue = popup.popup().type == PopupType::DailyGiftsContinue;
        DailyGiftEntity& handler = contexts_.dailyGift->CreateEntity();
        // The device's clock is enough here, because the calls below read only the saved group and
        // day numbers and compare no dates.
        RewardDayInfoStorage storage(services_.prefs, services_.time.Timestamp());
        const int dayNumber = storage.DayNumber();
        handler.AddGroupInfo(storage.GroupNumber(), dayNumber);
        const Ref<DailyGiftEntity> handlerRef(&handler);
        int number = 0;
        for (const RewardDayInfo* day : storage.GetNowRewardGroup()) {
            ++number;
            DailyGiftEntity& cell = contexts_.dailyGift->CreateEntity();
            cell.AddDailyGiftHandler(handlerRef);
            cell.AddRewardDayInfo(number, day);
            // A day without a gift still gets its cell, only without an icon and info.
            if (const IDailyGiftReward* reward = services_.RewardOf(*day, *contexts_.meta)) {
                cell.AddAssetIcon(reward->AssetIcon());
                cell.AddInfo(reward->Info());
            }
            // On day 3 of a seven-day group, cells 1 and 2 are claimed, cell 3 is today's and
            // cells 4 to 7 are plain. On the continue form cell 3 is the crashed one and does not
            // get the isNow flag.
            if (number == dayNumber) {
                cell.AddAsset(isContinue ? AssetCellCrashed() : AssetCellNow());
                if (!isContinue) cell.isNow(true);
            } else {
                cell.AddAsset(number < dayNumber ? AssetCellClaimed() : AssetCell());
            }
        }
        // Linked last, once the cells exist. The ads system reaches the handler through this link
        // and skips popups without it.
        popup.ReplaceDailyGiftHandler(handlerRef);
    }

private:
    Contexts& contexts_;
    // Kept by value, since the struct passed in is a local of the DailyGiftsSystem constructor and
    // a reference to it would dangle.
    const DailyGiftServices services_;
};

// A video watched on the popup makes the missed day good, as the gem button does, once the server's date agrees.
class DailyGiftPopupAdsContinueSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit DailyGiftPopupAdsContinueSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector(
              {UiMatcher::AllOf({UiMatcher::Popup(), UiMatcher::DailyGiftHandler(), UiMatcher::AdsResult()})
                   .Added()})) {}

protected:
    bool Filter(UiEntity& entity) override {
        return IsDailyGiftsPopup(entity) && entity.hasDailyGiftHandler() && entity.hasAdsResult();
    }

    void Execute(std::span<const Ref<UiEntity>> popups) override {
        for (const auto& popup : popups) {
            // Any other result leaves the popup open and the handler untouched, so the player can
            // still choose.
            if (popup->adsResult().value != AdsResultComponent::Type::Watched) continue;
            DailyGiftEntity& handler = *popup->dailyGiftHandler().handler;
            // The price of 0 lets Pay accept without touching the gems. The action is set before
            // the validation is requested, because DailyGiftsRewardSystem ignores a status on a
            // handler that has no action.
            handler.ReplaceDailyRewardAction(Action::Continue, 0);
            handler.isTimeValidationRequested(true);
            popup->isDestroyed(true);
        }
    }
};

// A closed popup takes the days' cells along; its handler stays until its choice has been carried out.
class DailyGiftPopupCheckCloseSystem final : public engine::ecs::ReactiveSystem<UiEntity> {
public:
    explicit DailyGiftPopupCheckCloseSystem(Contexts& contexts)
        : ReactiveSystem(contexts.ui->CreateCollector({UiMatcher::Destroyed().Added()})),
          cells_(contexts.dailyGift->GetGroup(
              DailyGiftMatcher::AllOf({DailyGiftMatcher::DailyGiftHandler(), DailyGiftMatcher::RewardDayInfo()}))) {}

protected:
    bool Filter(UiEntity& entity) override { return entity.isDestroyed() && IsDailyGiftsPopup(entity); }

    void Execute(std::span<const Ref<UiEntity>>) override {
        for (const auto& cell : cells_.GetEntities(buffer_)) cell->isDestroyed(true);
        // Emptied so that no references to the removed cells are held until the next closing.
        buffer_.clear();
    }

private:
    // Cells carry a handler link and a day's info, while the handler is created with neither, so
    // closing leaves it alone. The group is not narrowed to one popup: closing one marks every
    // cell in it.
    engine::ecs::Group<DailyGiftEntity>& cells_;
    std::vector<Ref<DailyGiftEntity>> buffer_;
};

// Carries out the player's choice on the server's date: a claim only on the day its gift is due, a continue or a
// start over only when the server agrees that a day was missed. Whatever the server refuses changes nothing, and
// the player is told; the gems of a paid continue are taken only once it has been accepted.
class DailyGiftsRewardSystem final : public engine::ecs::ReactiveSystem<DailyGiftEntity> {
public:
    static constexpr const char* GivenCountProperty = "daily_rewards_count";

    DailyGiftsRewardSystem(Contexts& contexts, const DailyGiftServices& services)
        : ReactiveSystem(contexts.dailyGift->CreateCollector({DailyGiftMatcher::TimeValidationStatus().Added()})),
          contexts_(contexts),
          services_(services) {}

protected:
    bool Filter(DailyGiftEntity& entity) override {
        return entity.hasDailyRewardAction() && entity.hasTimeValidationStatus();
    }

    void Execute(std::span<const Ref<DailyGiftEntity>> handlers) override {
        DailyGiftEntity& handler = *handlers.front();
        // Any other status ends in the no-internet popup, with the saved run unchanged.
        if (handler.timeValidationStatus().value == TimeValidationStatus::Success) {
            Carry(handler.dailyRewardAction());
        } else {
            services_.internet.ShowNoInternetPopup();
        }
        // A handler serves one choice. It goes after success, refusal and failure alike, so
        // another attempt needs the new handler that a newly opened popup brings.
        handler.isDestroyed(true);
    }

private:
    void Carry(const DailyRewardActionComponent& action) {
        // Built on the server's timestamp, so the date checks below do not depend on the device
        // clock with which the popup was opened.
        RewardDayInfoStorage storage(services_.prefs, services_.timeValidation.ServerTimestamp());
        switch (action.type) {
            case Action::Claimed:
                if (!storage.IsNowDay()) return Refuse();
                // Reported before any saved value changes, so that the event names the day being
                // claimed and not the next one.
                Report("dailygift_reward", storage);
                // Must come before Give, which advances the day number this call looks at.
                // Claiming day 1 sets the start to today; Give then moves to day 2, which falls
                // due tomorrow.
                storage.SetDateStartRewards();
                Give(storage);
                return;
            case Action::Continue:
                // A gift due today or later has not been missed, so a continue offered by a device
                // clock that runs ahead stops here, before any gems are taken.
                if (!storage.HasMoreDayPassed()) return Refuse();
                // An unpaid continue returns before the reports and the date change, so the day
                // still counts as missed and can be continued later.
                if (!Pay(action.gemPrice)) return;
                Report("dailygift_progress_fail", storage);
                Report("dailygift_progress_restored", storage);
                // Both branches make the next gift due tomorrow once Give has advanced the day. On
                // day 3 of 7 the start becomes two days ago, so day 4 falls tomorrow. On day 7 of
                // 7 Give wraps to day 1, whose date is the start itself, so the start must be
                // tomorrow.
                if (storage.DayNumber() == static_cast<int>(storage.GetNowRewardGroup().size())) {
                    storage.SetNextDateStartRewards();
                } else {
                    storage.SetContinueDateStartRewards();
                }
                Give(storage);
                return;
            case Action::StartOver:
                if (!storage.HasMoreDayPassed()) return Refuse();
                Report("dailygift_progress_fail", storage);
                // No gift is given here. The run moves to day 1 of the following group, due
                // tomorrow, so both the date and the day number have to change.
                storage.SetNextDateStartRewards();
                storage.StartOverGroup();
                return;
            case Action::None: return;
        }
    }

    // The gems of a paid continue; short of them (spent since the tap), the gem mini bank opens and nothing goes on.
    bool Pay(int gemPrice) {
        // A continue earned by a video arrives with price 0 and passes here without a spend.
        if (gemPrice <= 0) return true;
        MetaContext& meta = *contexts_.meta;
        if (SpendCurrency(meta, CurrencyType::Gem, CurrencySpendActivityType::None, gemPrice, kPlacement)) return true;
        const std::int64_t gems = meta.gemsEntity()->longValue().value;
        // Only the shortfall is asked for: with a price of 50 and 30 gems left, the mini bank
        // opens for 20.
        services_.bank.CreateMiniBank(CurrencyType::Gem, gemPrice - gems, kPlacement);
        return false;
    }

    void Give(RewardDayInfoStorage& storage) {
        // The day is looked up before SetNextDay, which would otherwise make this the following
        // day's gift. A missing day or gift gives nothing, yet the calendar still advances and the
        // count still grows.
        if (const RewardDayInfo* day = storage.GetNowRewardDay()) {
            if (const IDailyGiftReward* reward = services_.RewardOf(*day, *contexts_.meta)) reward->Give();
        }
        storage.SetNextDay();
        const int given = IncrementSavedCount(services_.prefs, RewardDayInfoStorage::GivenCountKey, "DailyGifts");
        services_.analytics.CreateFirebaseUserProperty(GivenCountProperty, std::to_string(given));
    }

    // The description is read from the storage at the moment of the call, so callers report before
    // they move the day or group.
    void Report(const char* name, RewardDayInfoStorage& storage) {
        services_.analytics.CreateFirebaseEvent(name, {{"type", storage.GetFirebaseComplexDescription()}});
    }

    void Refuse() { CreateMessagePopup(contexts_, PopupType::Message, kOtherDateText); }

    Contexts& contexts_;
    const DailyGiftServices services_;
};

}  // namespace

// Uses the same draw as the cells and the reward system, so a caller elsewhere sees the gift that
// those two work with.
const IDailyGiftReward* DailyGiftRewardOf(const RewardDayInfo& day, Contexts& contexts, Services& services) {
    return DailyGiftServices::DrawnReward(
        day, *contexts.meta, RequiredService(services.prefsService(), "the daily gifts", "preferences service"),
        RequiredService(services.rankService(), "the daily gifts", "rank service"),
        RequiredService(services.rewardService(), "the daily gifts", "reward service"));
}

DailyGiftsSystem::DailyGiftsSystem(Contexts& contexts, Services& services) : Feature("DailyGiftsSystem") {
    // Gathers the services once; the two systems that need them each keep a copy of this struct of
    // references.
    const DailyGiftServices held{
        RequiredService(services.prefsService(), "the daily gifts", "preferences service"),
        RequiredService(services.timeService(), "the daily gifts", "time service"),
        RequiredService(services.timeValidationService(), "the daily gifts", "time validation service"),
        RequiredService(services.internetService(), "the daily gifts", "internet service"),
        RequiredService(services.bankService(), "the daily gifts", "bank service"),
        RequiredService(services.analyticsService(), "the daily gifts", "analytics service"),
        RequiredService(services.rankService(), "the daily gifts", "rank service"),
        RequiredService(services.rewardService(), "the daily gifts", "reward service")};
    // The system that creates the handler is added ahead of those that depend on it: the video
    // continue needs the popup's link, and the reward system needs the handler's action.
    Add<DailyGiftsCreateRewardDaysSystem>(contexts, held);
    Add<DailyGiftPopupAdsContinueSystem>(contexts);
    Add<DailyGiftPopupCheckCloseSystem>(contexts);
    Add<DailyGiftsRewardSystem>(contexts, held);
}

}  // namespace game

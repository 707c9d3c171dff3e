/*
 * Builds the reward of a race from its tuning and pays it out. Each reward made here is a main
 * prize (currency, a fixed chest or a chest by finishing place) wrapped in a decorator that deals
 * with extra coins before passing Give on to the prize. Whether a prize was earned is read from
 * the finish record, the pursuit wave and the chest slots. Giving a chest records in the chest
 * context whether it was claimed, opened or offered for a video, and the chest rewards' Asset
 * reads that record to choose the panel, so Asset reflects this race only after Give.
 */
#include "game/progression/rewards/race_rewards.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "game/analytics/analytics_service.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/time/time_service.h"
#include "game/core/views/asset_paths_data.h"
#include "game/data/chests/chest_givers.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/league/leagues_data.h"
#include "game/data/league/rank_data.h"
#include "game/data/rewards/race_reward_generator.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/currency_type_extension.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/game_context_extension.h"
#include "game/model/meta.h"
#include "game/model/pursuit.h"
#include "game/model/subscription.h"
#include "game/progression/chests/chests_service.h"
#include "game/storage/rank_service.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/game_mode.h"

namespace game {

namespace {

// Divides a timestamp in seconds into whole days for the daily win.
constexpr std::int64_t SecondsPerDay = 86'400;

// The player's place in the finished race: the place of the player's finish record, 0 while there is none.
int PlayerPlace(Contexts& contexts) {
    // The 0 for a missing record matches no winning place, so a player who has not finished is not
    // taken for the winner.
    const GameEntity* record = GameContextExtension::PlayerFinishRecord(*contexts.game);
    return record ? record->place().value : 0;
}

// A map race is won in first place; a pursuit by outlasting its last wave, whatever the place.
bool IsRaceWon(Contexts& contexts) {
    // The presence of a wave entity is what marks a pursuit. While one exists, only its finished
    // flag counts, and the finish record is not consulted.
    const PursuitEntity* wave = contexts.pursuit->waveEntity();
    if (wave) return wave->isFinished();
    return PlayerPlace(contexts) == 1;
}

// Without an active race, or with one that has no game mode yet, the answer is false, so the
// reward is treated as an ordinary one.
bool IsBossRace(Contexts& contexts) {
    const GameEntity* race = contexts.game->activeRaceEntity();
    return race && race->hasGameMode() && race->gameMode().value == GameMode::Boss;
}

bool HasActiveSubscription(Contexts& contexts) { return contexts.subscription->isActiveSubscription(); }

// The result panel of a chest: opened at once (a boss has its own), offered for a video, or put into a slot.
std::string ChestPanel(Contexts& contexts, bool isBossPanel) {
    const AssetPaths& paths = *Data::Assets();
    // The order matters if several results are present: opened wins over video, and claimed is the
    // answer when neither is set. The boss flag changes only the opened panel.
    if (contexts.chest->hasResultOpenedChest()) return isBossPanel ? paths.bossChestPanel : paths.openChestPanel;
    if (contexts.chest->hasResultVideoChest()) return paths.adsChestPanel;
    return paths.claimChestPanel;
}

bool IsAdvertisementPlace(int place) {
    const std::vector<int>& places = Data::Chests()->advertisementChestGivePlaces;
    return std::find(places.begin(), places.end(), place) != places.end();
}

}  // namespace

// Currency and fixed chests are wrapped so that the regular coins are paid too, while a
// league-based chest gets the online daily-win coins instead. Mode None yields null, which the
// caller must handle.
std::shared_ptr<IRaceReward> RaceRewards::CreateRaceReward(const RaceRewardGenerator& generator) const {
    using Mode = RaceRewardGenerator::Mode;
    switch (generator.mode) {
        case Mode::Currency: {
            // A subscriber may always double a currency reward.
            const bool canDouble =
                services_.contexts.subscription->isActiveSubscription() || generator.isDoubleRewardAvailable;
            return std::make_shared<RaceRewardRegularCoins>(
                services_, generator.regularReward,
                std::make_shared<RaceCurrencyReward>(services_, generator.currencyType, generator.currencyQuantity,
                                                     canDouble));
        }
        case Mode::FixedChest:
            return std::make_shared<RaceRewardRegularCoins>(
                services_, generator.regularReward,
                std::make_shared<RaceChestReward>(services_, Data::WithoutExtension(generator.chestGiverPath),
                                                  generator.isChestAlwaysAvailable));
        case Mode::LeagueBasedChest:
            return std::make_shared<RaceRewardOnlineDailyWin>(services_,
                                                              std::make_shared<RaceLeagueBasedReward>(services_));
        case Mode::None: break;
    }
    return nullptr;
}

RaceCurrencyReward::RaceCurrencyReward(const RaceRewardServices& services, CurrencyType currencyType,
                                       std::int64_t quantity, bool isDoubleRewardAvailable)
    : contexts_(services.contexts),
      currencyType_(currencyType),
      quantity_(quantity),
      isDoubleRewardAvailable_(isDoubleRewardAvailable) {}

std::string RaceCurrencyReward::Asset() const {
    const auto& panels = Data::Assets()->currencyPanels;
    const auto found = panels.find(currencyType_);
    // A currency with no panel in the asset data gives an empty path instead of an error.
    return found == panels.end() ? std::string() : found->second;
}

std::string RaceCurrencyReward::MapSidePanelAsset() const {
    const std::string_view name = CurrencyTypeExtension::GetName(currencyType_);
    // Without this check a currency that has no name would yield a path ending in "currency_",
    // which looks valid but names nothing.
    if (name.empty()) return {};
    return std::string(RaceRewardGenerator::MapRewardAssetPrefix) + "currency_" + std::string(name);
}

bool RaceCurrencyReward::IsRewardAvailable() const { return IsRaceWon(contexts_); }

std::string RaceCurrencyReward::AnalyticInfoDoubleRewardJson() const {
    switch (currencyType_) {
        case CurrencyType::Coin: return "coins";
        case CurrencyType::Gem: return "gems";
        case CurrencyType::Gear: return "gear";
        default: return {};
    }
}

// Credits the quantity once. The doubling flag is not read here and does not change the amount.
void RaceCurrencyReward::Give() {
    EarnCurrency(*contexts_.meta, currencyType_, CurrencyEarnActivityType::MatchResult, quantity_);
}

RaceChestReward::RaceChestReward(const RaceRewardServices& services, std::string chestGiverId, bool isAlwaysAvailable)
    : services_(services), chestGiverId_(std::move(chestGiverId)), isAlwaysAvailable_(isAlwaysAvailable) {}

std::string RaceChestReward::Asset() const { return ChestPanel(services_.contexts, IsBossRace(services_.contexts)); }

// The chest type is generated anew on each call from the league of that moment; nothing is stored,
// so the result can differ after a change of league.
std::string RaceChestReward::MapSidePanelAsset() const {
    const ChestType chest =
        Data::Chests()->GetChestGiverData(chestGiverId_).GenerateChestType(services_.rankService.GetCurrentLeague());
    return std::string(RaceRewardGenerator::MapRewardAssetPrefix) + "chest_" +
           AnalyticsService::GetChestFirebaseParameter(chest);
}

// Even a chest that any finish earns is not earned by a race that the player left: it counts as a loss.
bool RaceChestReward::IsRewardAvailable() const {
    Contexts& contexts = services_.contexts;
    if (GameContextExtension::HasPlayerLeftRace(*contexts.game)) return false;
    return isAlwaysAvailable_ || IsRaceWon(contexts);
}

// Chooses among three outcomes. An ordinary race with a free slot puts the chest into it; with the
// slots full, a player without a subscription is offered the chest for a video, and a subscriber
// has it opened at once. A boss chest is opened at once whatever the slots or subscription.
// Exactly one result is written here, and ChestPanel later reads it.
void RaceChestReward::Give() {
    Contexts& contexts = services_.contexts;
    const bool isBoss = IsBossRace(contexts);
    if (!isBoss && !services_.chestsService.isNotEmptySlots()) {
        // This branch needs an active race with a game mode, because the mode is handed on with
        // the chest.
        contexts.chest->ReplaceResultClaimedChest(chestGiverId_);
        services_.chestsService.AddChestToPlayer(chestGiverId_, false,
                                                 contexts.game->activeRaceEntity()->gameMode().value);
    } else if (!isBoss && !HasActiveSubscription(contexts)) {
        contexts.chest->ReplaceResultVideoChest(chestGiverId_);
    } else {
        contexts.chest->ReplaceResultOpenedChest(chestGiverId_);
    }
}

// False is passed because this reward does not use the boss panel, even for an opened chest.
std::string RaceLeagueBasedReward::Asset() const { return ChestPanel(services_.contexts, false); }

// The chest depends on the finishing place, so the side panel shows a neutral image rather than a
// particular chest.
std::string RaceLeagueBasedReward::MapSidePanelAsset() const {
    return std::string(RaceRewardGenerator::MapRewardAssetPrefix) + "unknown";
}

// With every slot taken only a place that earns the advertisement chest earns anything: any other place's chest has
// nowhere to go, and the result must not promise it. A race that the player left earns nothing, though its record
// holds a place that would.
bool RaceLeagueBasedReward::IsRewardAvailable() const {
    if (GameContextExtension::HasPlayerLeftRace(*services_.contexts.game)) return false;
    const int place = PlayerPlace(services_.contexts);
    // If the advertisement places hold 3 and the slots are full, third place earns the
    // advertisement chest and first place, unless listed too, earns nothing. With a free slot the
    // list is not looked at, and the place must have a non-empty chest giver.
    if (services_.chestsService.isNotEmptySlots()) return IsAdvertisementPlace(place);
    const std::optional<std::string> giver = services_.chestsService.GetChestGiverForOnlineResult(place, false);
    return giver && !giver->empty();
}

// Follows the same split on slots as IsRewardAvailable, and the two must change together, or the
// result would promise a chest that is not given. It does not test whether the player left the
// race; that check is made only in IsRewardAvailable.
void RaceLeagueBasedReward::Give() {
    Contexts& contexts = services_.contexts;
    const int place = PlayerPlace(contexts);
    if (!services_.chestsService.isNotEmptySlots()) {
        const std::optional<std::string> giver = services_.chestsService.GetChestGiverForOnlineResult(place, true);
        // A place without a giver ends the call before a slot or a result is touched.
        if (!giver || giver->empty()) return;
        services_.chestsService.AddChestToPlayer(*giver, false, GameMode::Online);
        // A claimed result that is already present after the chest was added is kept, so this
        // fills the record only when it is empty.
        if (!contexts.chest->hasResultClaimedChest()) contexts.chest->ReplaceResultClaimedChest(*giver);
    } else if (IsAdvertisementPlace(place)) {
        const std::string& advertisement = Data::Chests()->baseChestGivers.at(ChestType::Advertisement).value;
        // A subscriber skips the video and has the advertisement chest opened directly.
        if (HasActiveSubscription(contexts)) {
            contexts.chest->ReplaceResultOpenedChest(advertisement);
        } else {
            contexts.chest->ReplaceResultVideoChest(advertisement);
        }
    }
}

RaceRewardRegularCoins::RaceRewardRegularCoins(const RaceRewardServices& services, std::int64_t rewardCoins,
                                               std::shared_ptr<IRaceReward> mainReward)
    : RaceRewardDecorator(std::move(mainReward)), contexts_(services.contexts), rewardCoins_(rewardCoins) {}

// The cast gives null for a chest prize, and a prize in gems or gears fails the second test; both
// count as 0 coins.
std::int64_t RaceRewardRegularCoins::PrizeCoins() const {
    const auto* currency = dynamic_cast<const RaceCurrencyReward*>(mainReward_.get());
    return currency != nullptr && currency->currencyType() == CurrencyType::Coin ? currency->Quantity() : 0;
}

// With 100 regular coins and a prize of 250 coins this is 350; with a prize of 250 gems it stays
// 100.
std::int64_t RaceRewardRegularCoins::CoinsInAll() const { return rewardCoins_ + PrizeCoins(); }

// The regular coins are credited first and without conditions. The main prize is then given
// without asking whether it is available, so that question is left to the caller.
void RaceRewardRegularCoins::Give() {
    EarnCurrency(*contexts_.meta, CurrencyType::Coin, CurrencyEarnActivityType::MatchResult, rewardCoins_);
    mainReward_->Give();
}

// The league is fixed when the reward is made, so a rank change that follows does not alter the
// extra coins. The place, by contrast, is read afresh each time they are computed.
RaceRewardOnlineDailyWin::RaceRewardOnlineDailyWin(const RaceRewardServices& services,
                                                   std::shared_ptr<IRaceReward> mainReward)
    : RaceRewardDecorator(std::move(mainReward)),
      services_(services),
      league_(services.rankService.GetCurrentLeague()) {}

// Compares calendar days counted from timestamp zero, not a span of 24 hours. A claim at 86,399 is
// on day 0, so the win is available again one second later, at 86,400; a claim at 86,400 blocks it
// until 172,800. A saved value below 1 means no claim so far. A clock set back to an earlier day
// gives false.
bool RaceRewardOnlineDailyWin::IsDailyWinAvailable(PrefsService& prefs, const ITimeService& time) {
    const std::int64_t claimed = ReadSavedMoment(prefs, OnlineDailyWinClaimTimestamp, 0, "Rewards");
    if (claimed < 1) return true;
    return time.Timestamp() / SecondsPerDay > claimed / SecondsPerDay;
}

std::int64_t RaceRewardOnlineDailyWin::GetExtraCoins() const {
    // Either the rank data or its leagues may be missing; the extra is then 0, and Give leaves the
    // day's win unclaimed.
    const LeaguesData* leagues = Data::Rank() ? Data::Rank()->Leagues() : nullptr;
    return leagues ? leagues->GetOnlineDailyWinCoins(PlayerPlace(services_.contexts), league_) : 0;
}

void RaceRewardOnlineDailyWin::Give() {
    const std::int64_t coins = GetExtraCoins();
    // The timestamp is written only when coins are really paid, so a place worth 0 coins does not
    // use up the day's win.
    if (IsDailyWinAvailable() && coins > 0) {
        EarnCurrency(*services_.contexts.meta, CurrencyType::Coin, CurrencyEarnActivityType::MatchResult, coins);
        services_.prefsService.SetLong(OnlineDailyWinClaimTimestamp, services_.timeService.Timestamp());
        wasGiven_ = true;
    }
    // The chest is given whether or not the daily coins were.
    mainReward_->Give();
}

}  // namespace game

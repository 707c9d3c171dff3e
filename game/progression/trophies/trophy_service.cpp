/*
 * Makes the trophy entities and pays their stages, from the index of lines and the saved claims.
 * Claiming saves the claim, earns the currency, and then either closes the line or refills the
 * same entity from its current stage. The claim must be saved before the refill, since the search
 * for the current stage skips what is claimed.
 */
#include "game/progression/trophies/trophy_service.h"

#include "game/analytics/analytics_service.h"
#include "game/economy/currencies/currency_balance.h"
#include "game/model/contexts.h"
#include "game/model/trophy.h"
#include "game/progression/notifications/game_notification_service.h"
#include "game/types/currency_earn_activity_type.h"
#include "game/types/game_notification_type.h"

namespace game {

TrophyService::TrophyService(Contexts& contexts, PrefsService& prefsService, AnalyticsService& analyticsService,
                             const RankService& rankService, GameNotificationService& gameNotificationService)
    : Service(contexts),
      analyticsService_(analyticsService),
      gameNotificationService_(gameNotificationService),
      trophyData_(TrophyDataLoader::LoadTrophyData()),
      storage_(prefsService, rankService),
      replacer_(*this) {}

TrophyService::~TrophyService() = default;

const std::vector<TrophyData::SubGroupTrophy>& TrophyService::Lines(const std::string& group) const {
    // Outlives the call, so that a missing index or an unknown group can still be answered by
    // reference.
    static const std::vector<TrophyData::SubGroupTrophy> none;
    if (trophyData_ == nullptr) return none;
    const auto found = trophyData_->listSubGroup.find(group);
    return found == trophyData_->listSubGroup.end() ? none : found->second;
}

TrophyEntity& TrophyService::NewTrophy() { return contexts_.trophy->CreateEntity(); }

void TrophyService::ReplaceWithCurrentStage(TrophyEntity& trophy) {
    // Copies, because Replace writes the trophyGroup component anew while these strings are still
    // in use.
    const std::string group = trophy.trophyGroup().typeTrophy;
    const std::string line = trophy.trophyGroup().groupName;
    VisitTrophyDataType(group, [&]<class T>() {
        for (const T* stage : GetTrophyData<T>(group)) {
            if (stage->subGroupName == line) replacer_.Replace(group, trophy, *stage);
        }
    });
}

void TrophyService::ClaimTrophy(TrophyEntity& trophy) {
    const auto [group, line] = trophy.trophyGroup();
    const auto [lastStage, stage] = trophy.trophyNumber();
    storage_.claimStorage().Claim(group, line, stage);
    // Read before the refill below puts the next stage's reward on the entity.
    const auto [currency, quantity] = trophy.currencyReward();
    EarnCurrency(*contexts_.meta, currency, CurrencyEarnActivityType::Trophies, quantity);
    if (stage == lastStage) {
        trophy.isClaimed(true);
    } else {
        // Cleared before the refill: TrophyQuantityFinishSystem skips finished trophies, so with
        // the flag left on, a next stage whose target is already met would not be picked up.
        trophy.isFinished(false);
        ReplaceWithCurrentStage(trophy);
    }
    analyticsService_.CreateFirebaseEvent("challenge_reward", {{"trophy_name", trophy.heading().value}});
    gameNotificationService_.CreateGameNotificationUpdate(GameNotificationType::NotClaimedFinishedTrophies);
}

}  // namespace game

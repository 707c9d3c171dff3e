/*
 * Compares the league of the current rank with the highest league on record, once at start and
 * again after each change of the rank's number, and sets or clears Launched on the rank entity to
 * match.
 */
#include "game/progression/rank/league_animation_launched_check_system.h"

#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/storage/rank_service.h"

namespace game {

LeagueAnimationLaunchedCheckSystem::LeagueAnimationLaunchedCheckSystem(Contexts& contexts, RankService& rankService)
    : ReactiveSystem(contexts.meta->CreateCollector({MetaMatcher::Long().Added()})),
      meta_(*contexts.meta),
      rankService_(rankService) {}

void LeagueAnimationLaunchedCheckSystem::Initialize() {
    if (MetaEntity* rank = meta_.rankEntity()) Evaluate(*rank);
}

bool LeagueAnimationLaunchedCheckSystem::Filter(MetaEntity& entity) { return &entity == meta_.rankEntity(); }

void LeagueAnimationLaunchedCheckSystem::Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) {
    if (!entities.empty()) Evaluate(*entities.front());
}

void LeagueAnimationLaunchedCheckSystem::Evaluate(MetaEntity& rank) {
    if (!rank.hasLong()) return;
    // With league 1 on record, a rank in league 2 sets the flag; once 2 is on record, the next
    // evaluation clears it.
    rank.isLaunched(rankService_.MaxAchievedLeague() < RankService::GetLeagueForRank(rank.longValue().value));
}

}  // namespace game

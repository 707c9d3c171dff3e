#include "game/progression/rank/rank_persist_system.h"

#include "game/model/contexts.h"
#include "game/model/meta.h"
#include "game/storage/rank_service.h"

namespace game {

using engine::ecs::Matcher;

RankPersistSystem::RankPersistSystem(Contexts& contexts, RankService& rankService)
    : ReactiveSystem(
          contexts.meta->CreateCollector({Matcher::AnyOf({MetaMatcher::Rank(), MetaMatcher::Long()}).Added()})),
      meta_(*contexts.meta),
      rankService_(rankService) {}

// A game started again in the same process finds the rank entity already there and takes the stored rank anew.
void RankPersistSystem::Initialize() {
    meta_.isRank(true);
    MetaEntity& rank = *meta_.rankEntity();
    const std::int64_t value = rankService_.GetPersistedRank();
    rank.ReplaceLong(value);
    rank.ReplaceActualLong(value);
}

bool RankPersistSystem::Filter(MetaEntity& entity) { return entity.isRank() && entity.hasLong(); }

void RankPersistSystem::Execute(std::span<const engine::ecs::Ref<MetaEntity>> entities) {
    for (const auto& entity : entities) rankService_.PersistRank(entity->longValue().value);
}

}  // namespace game

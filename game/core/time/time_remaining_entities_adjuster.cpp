/*
 * Adds one offset in seconds to the running timers of seven entity groups, taken from the chest,
 * shop, game, mission, meta, proposal and ui contexts. The constructor looks the groups up once
 * and keeps each with a buffer of its own, and Adjust then walks them one after another. A walk
 * copies the group's entities into the buffer, replaces their timers and empties the buffer.
 * Chests are filtered by state, and of the fuel group only the first entity is moved.
 */
#include "game/core/time/time_remaining_entities_adjuster.h"

#include <vector>

#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/meta.h"
#include "game/model/mission.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/types/chest_serialized.h"

namespace game {

using engine::ecs::Group;
using engine::ecs::Matcher;

namespace {

// Adds the offset to the timers of the entities that pass; each addition is a replacement, so its listeners hear it.
template <class E, class Pass>
void Shift(Group<E>& group, std::vector<Ref<E>>& buffer, float offset, Pass pass) {
    // The loop runs over the buffer rather than the group, so a listener that adds or removes
    // entities during a replacement doesn't disturb it. Nothing is clamped: with an offset of -90
    // a timer of 60 becomes -30.
    for (const auto& entity : group.GetEntities(buffer)) {
        if (pass(*entity)) entity->ReplaceTimeRemaining(entity->timeRemaining().value + offset);
    }
    // Lets go of the entity references between calls, while the vector keeps its capacity for the
    // next walk.
    buffer.clear();
}

constexpr auto kEvery = [](const auto&) { return true; };

}  // namespace

struct TimeRemainingEntitiesAdjuster::Groups {
    explicit Groups(Contexts& contexts)
        : chestTimes(contexts.chest->GetGroup(Matcher::AllOf(
              {ChestMatcher::TimeRemaining(), ChestMatcher::OpeningChest(), ChestMatcher::ChestHangarState()}))),
          bankCells(contexts.shop->GetGroup(Matcher::AllOf({ShopMatcher::TimeRemaining(), ShopMatcher::BankCell()}))),
          gameModeCooldowns(
              contexts.game->GetGroup(Matcher::AllOf({GameMatcher::TimeRemaining(), GameMatcher::GameMode()}))),
          inactiveMissions(contexts.mission->GetGroup(
              Matcher::AllOf({MissionMatcher::TimeRemaining(), MissionMatcher::MissionState()}))),
          fuelGroup(contexts.meta->GetGroup(Matcher::AllOf({MetaMatcher::TimeRemaining(), MetaMatcher::FuelWhole()}))),
          proposals(contexts.proposal->GetGroup(ProposalMatcher::TimeRemaining())),
          miniEvents(contexts.ui->GetGroup(Matcher::AllOf({UiMatcher::TimeRemaining(), UiMatcher::MiniEventType()}))) {}

    Group<ChestEntity>& chestTimes;
    Group<ShopEntity>& bankCells;
    Group<GameEntity>& gameModeCooldowns;
    Group<MissionEntity>& inactiveMissions;
    Group<MetaEntity>& fuelGroup;
    Group<ProposalEntity>& proposals;
    Group<UiEntity>& miniEvents;
    std::vector<Ref<ChestEntity>> chestBuffer;
    std::vector<Ref<ShopEntity>> shopBuffer;
    std::vector<Ref<GameEntity>> gameBuffer;
    std::vector<Ref<MissionEntity>> missionBuffer;
    std::vector<Ref<MetaEntity>> metaBuffer;
    std::vector<Ref<ProposalEntity>> proposalBuffer;
    std::vector<Ref<UiEntity>> uiBuffer;
};

TimeRemainingEntitiesAdjuster::TimeRemainingEntitiesAdjuster(Contexts& contexts)
    : groups_(std::make_unique<Groups>(contexts)) {}

TimeRemainingEntitiesAdjuster::~TimeRemainingEntitiesAdjuster() = default;

void TimeRemainingEntitiesAdjuster::Adjust(std::int64_t offset) {
    // A float holds whole seconds exactly up to 16,777,216, about 194 days; a longer offset may be
    // rounded.
    const auto seconds = static_cast<float>(offset);
    auto& g = *groups_;
    // Only a chest that is counting has a timer to shift; an open one keeps what it shows.
    Shift(g.chestTimes, g.chestBuffer, seconds, [](const ChestEntity& chest) {
        // The group asks only that the state component is there, not what it holds, so the value
        // is tested here.
        return chest.chestHangarState().state == ChestSerialized::State::TimeRemaining;
    });
    Shift(g.bankCells, g.shopBuffer, seconds, kEvery);
    Shift(g.gameModeCooldowns, g.gameBuffer, seconds, kEvery);
    Shift(g.inactiveMissions, g.missionBuffer, seconds, kEvery);
    // There is one fuel refill at most.
    for (const auto& fuel : g.fuelGroup.GetEntities(g.metaBuffer)) {
        fuel->ReplaceTimeRemaining(fuel->timeRemaining().value + seconds);
        break;
    }
    g.metaBuffer.clear();
    Shift(g.proposals, g.proposalBuffer, seconds, kEvery);
    Shift(g.miniEvents, g.uiBuffer, seconds, kEvery);
}

}  // namespace game

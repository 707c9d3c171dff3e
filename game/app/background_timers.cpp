/*
 * Builds the adjuster that moves timers on, from one shift per kind of entity. Each kind is a
 * group picked by its components from one context; Add wraps it with an optional test of the
 * single entity, and the finished list is handed over to the adjuster.
 */
#include "game/app/background_timers.h"

#include <vector>

#include "game/core/time/time_remaining_entities_adjuster.h"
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

// E is deduced from the group when no test is given. A lambda cannot be matched to the
// std::function parameter during deduction, so a call that passes one must name E, as the chests
// do.
template <class E>
void Add(std::vector<std::unique_ptr<ITimeRemainingShift>>& kinds, Group<E>& timers,
         std::function<bool(const E&)> counting = {}) {
    kinds.push_back(std::make_unique<TimeRemainingShift<E>>(timers, std::move(counting)));
}

}  // namespace

std::unique_ptr<TimeRemainingEntitiesAdjuster> BackgroundTimersAdjuster(Contexts& contexts) {
    std::vector<std::unique_ptr<ITimeRemainingShift>> kinds;
    // Only a chest that is counting has a timer to shift; an open one keeps what it shows.
    Add<ChestEntity>(
        kinds,
        contexts.chest->GetGroup(Matcher::AllOf(
            {ChestMatcher::TimeRemaining(), ChestMatcher::OpeningChest(), ChestMatcher::ChestHangarState()})),
        [](const ChestEntity& chest) {
            return chest.chestHangarState().state == ChestSerialized::State::TimeRemaining;
        });
    Add(kinds, contexts.shop->GetGroup(Matcher::AllOf({ShopMatcher::TimeRemaining(), ShopMatcher::BankCell()})));
    Add(kinds, contexts.game->GetGroup(Matcher::AllOf({GameMatcher::TimeRemaining(), GameMatcher::GameMode()})));
    Add(kinds,
        contexts.mission->GetGroup(Matcher::AllOf({MissionMatcher::TimeRemaining(), MissionMatcher::MissionState()})));
    Add(kinds, contexts.meta->GetGroup(Matcher::AllOf({MetaMatcher::TimeRemaining(), MetaMatcher::FuelWhole()})));
    // Without a second component to narrow it, this takes in any proposal entity that has a timer.
    Add(kinds, contexts.proposal->GetGroup(ProposalMatcher::TimeRemaining()));
    Add(kinds, contexts.ui->GetGroup(Matcher::AllOf({UiMatcher::TimeRemaining(), UiMatcher::MiniEventType()})));
    return std::make_unique<TimeRemainingEntitiesAdjuster>(std::move(kinds));
}

}  // namespace game

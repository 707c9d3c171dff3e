/*
 * Checks that one offset reaches exactly the timers a list of kinds selects. Each kind pairs an
 * entity group with an optional filter, and the adjuster takes ownership of the list and applies
 * the offset through it. All four entities start at 300, so a timer left out by the group or by
 * the filter shows up unchanged.
 */
#include "game/core/time/time_remaining_entities_adjuster.h"

#include <gtest/gtest.h>

#include "game/model/contexts.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"

namespace game {
namespace {

using engine::ecs::Matcher;

// Each kind moves its own timers, all of them or only those that count; an entity of no kind keeps its timer.
TEST(TimeRemainingEntitiesAdjusterTest, EachKindMovesTheTimersThatCount) {
    Contexts contexts;
    auto& proposal = contexts.proposal->CreateEntity();
    proposal.ReplaceTimeRemaining(300);
    auto& counting = contexts.shop->CreateEntity();
    counting.isBankCell(true);
    counting.ReplaceTimeRemaining(300);
    auto& held = contexts.shop->CreateEntity();
    held.isBankCell(true);
    held.isUnavailable(true);
    held.ReplaceTimeRemaining(300);
    auto& unlisted = contexts.shop->CreateEntity();
    unlisted.ReplaceTimeRemaining(300);

    std::vector<std::unique_ptr<ITimeRemainingShift>> kinds;
    // Without a filter the whole group moves: 300 - 90 = 210.
    kinds.push_back(std::make_unique<TimeRemainingShift<ProposalEntity>>(
        contexts.proposal->GetGroup(ProposalMatcher::TimeRemaining())));
    // The group already leaves out `unlisted`, which is no bank cell; the filter is what leaves
    // out `held`, a bank cell that is unavailable.
    kinds.push_back(std::make_unique<TimeRemainingShift<ShopEntity>>(
        contexts.shop->GetGroup(Matcher::AllOf({ShopMatcher::TimeRemaining(), ShopMatcher::BankCell()})),
        [](const ShopEntity& cell) { return !cell.isUnavailable(); }));
    TimeRemainingEntitiesAdjuster(std::move(kinds)).Adjust(-90);

    EXPECT_FLOAT_EQ(proposal.timeRemaining().value, 210.0f);
    EXPECT_FLOAT_EQ(counting.timeRemaining().value, 210.0f);
    EXPECT_FLOAT_EQ(held.timeRemaining().value, 300.0f);
    EXPECT_FLOAT_EQ(unlisted.timeRemaining().value, 300.0f);
}

}  // namespace
}  // namespace game

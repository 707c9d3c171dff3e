// The league ladder's entities on the shipped leagues: a link for each step in order with its medal and reward, the
// one marker of the rank, and nothing left once the screen goes.
#include "game/progression/rank/league_systems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "game/app/view_paths.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/view_types.h"
#include "game/data/league/league_link.h"
#include "game/data/league/rank_data.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/league.h"
#include "game/model/meta.h"
#include "game/types/league_screen_enter_context.h"
#include "game/types/screen_element_type.h"
#include "game/types/screen_type.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

using engine::ecs::Ref;

class LeagueSystemsTest : public testsupport::ShippedContentTest {
protected:
    // The systems are already constructed when these registrations run, but they are not started
    // until Open, which is where the content is first needed.
    LeagueSystemsTest() {
        RegisterModelEnumerations(engine::Types());
        RegisterLeagueDataTypes(engine::Types());
        RegisterViewTypes(engine::Types());
        RegisterViewPaths();
    }

    // The league screen opens with the player at this rank.
    void Open(std::int64_t rank) {
        // The flag creates the rank entity that the next line writes to. The rank is set before
        // the systems start, so the ladder is built for it from the outset.
        contexts_.meta->isRank(true);
        contexts_.meta->rankEntity()->ReplaceLong(rank);
        systems_.ActivateReactiveSystems();
        systems_.Initialize();
        systems_.Execute();
        systems_.Cleanup();
    }
    // Returns Refs in the group's order, which lets the tests match a link, its medal and its
    // reward by position. The Refs also keep entities readable after the systems have torn them
    // down.
    std::vector<Ref<LeagueEntity>> All(const engine::ecs::Matcher& kind) {
        std::vector<Ref<LeagueEntity>> found;
        contexts_.league->GetGroup(kind).GetEntities(found);
        return found;
    }
    static std::string Element(ScreenElementType element) {
        // Expected asset names come from the same table as the screens' own; at() throws if an
        // element is missing instead of adding an empty entry.
        return AssetsPathScreens::Screens().at(ScreenType::League).elements.at(element);
    }

    LeagueSystems systems_{contexts_};
};

// The first league's steps at 25, 60, 100, 150 and 200, each paying something, the last one its border.
TEST_F(LeagueSystemsTest, EachStepIsALinkWithItsMedalAndItsRewardInOrder) {
    Open(150);
    const auto links = All(LeagueMatcher::LeagueLink());
    // Index 5, the first link of the next league, is read below, so at least six links are
    // required.
    ASSERT_GE(links.size(), 6u);
    // Each pair is a step's rank and its distance from the step before: 60 - 25 = 35 and 100 - 60
    // = 40, with the first step measured from 0.
    const std::vector<std::pair<int, int>> firstLeague{{25, 25}, {60, 35}, {100, 40}, {150, 50}, {200, 50}};
    for (std::size_t i = 0; i < firstLeague.size(); ++i) {
        EXPECT_EQ(links[i]->leagueValue().actual, firstLeague[i].first) << i;
        EXPECT_EQ(links[i]->leagueValue().range, firstLeague[i].second) << i;
    }
    EXPECT_EQ(links[0]->asset().name, Element(ScreenElementType::LeagueLinkInitial));
    EXPECT_EQ(links[1]->asset().name, Element(ScreenElementType::LeagueLink));
    EXPECT_EQ(links[5]->leagueValue().range, links[5]->leagueValue().actual - 200) << "the next league starts at 200";

    const auto medals = All(LeagueMatcher::LeagueBorderMedal());
    // One medal entity per link, so medals[i] belongs to links[i]; a step that is not a border
    // gets the empty medal.
    ASSERT_EQ(medals.size(), links.size());
    EXPECT_EQ(medals[0]->asset().name, Element(ScreenElementType::LeagueMedalEmpty));
    EXPECT_EQ(medals[4]->asset().name, Element(ScreenElementType::LeagueMedal)) << "the border at 200, not reached";
    EXPECT_EQ(medals[4]->borderLevel().level, 2);
    // Comparing addresses shows that the medal hangs on this very link, not on another with equal
    // values.
    EXPECT_EQ(medals[4]->leagueBorderMedal().handler.get(), links[4].get());

    const auto rewards = All(LeagueMatcher::LeagueReward());
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards[0]->leagueReward().handler.get(), links[0].get());
    EXPECT_EQ(rewards[0]->leagueReward().link->actualValue, 25);
    ASSERT_EQ(All(LeagueMatcher::LeagueLinkRank()).size(), 1u) << "one marker however many links came";
    EXPECT_EQ(contexts_.league->leagueLinkRankEntity()->asset().name, Element(ScreenElementType::LeagueRank));
}

TEST_F(LeagueSystemsTest, AReachedBorderShinesAndTheMasterLeagueHasNoMarker) {
    // A rank of 4000 is far beyond the border at 200, so the medal that was plain at rank 150 is
    // now the active one.
    Open(4000);
    const auto medals = All(LeagueMatcher::LeagueBorderMedal());
    EXPECT_EQ(medals[4]->asset().name, Element(ScreenElementType::LeagueMedalActive));
    EXPECT_TRUE(All(LeagueMatcher::LeagueLinkRank()).empty());
}

TEST_F(LeagueSystemsTest, LeavingTheScreenTakesTheLadderAndHowItWasEntered) {
    // Set before the screen opens, as the way in would be, so that its absence at the end is the
    // work of TearDown.
    contexts_.league->ReplaceLeagueScreenEnterContext(LeagueScreenEnterContext::FromHangar);
    Open(100);
    systems_.TearDown();
    for (const auto* kind : {&LeagueMatcher::LeagueLink(), &LeagueMatcher::LeagueBorderMedal(),
                             &LeagueMatcher::LeagueReward(), &LeagueMatcher::LeagueLinkRank()}) {
        // TearDown only has to flag the entities, since no Cleanup follows it here. A kind with no
        // entities left passes as well.
        for (const auto& entity : All(*kind)) EXPECT_TRUE(entity->isDestroyed());
    }
    EXPECT_FALSE(contexts_.league->hasLeagueScreenEnterContext());

    // Even a null link counts as present, so the check below shows that the component itself was
    // removed by the hangar systems' Initialize.
    contexts_.league->ReplaceLatestClaimedLeagueLink(nullptr);
    LeagueEntitiesDestroyHangarSystems hangar(contexts_);
    hangar.Initialize();
    EXPECT_FALSE(contexts_.league->hasLatestClaimedLeagueLink());
}

}  // namespace
}  // namespace game

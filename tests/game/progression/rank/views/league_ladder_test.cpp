// The league ladder in the running game: of its long scroll of links, only those in the ladder's window show their
// bars, rewards, medals and pin; the others switch them off until they are scrolled in.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "game/core/views/view.h"
#include "game/model/contexts.h"
#include "game/model/league.h"
#include "game/ui/scroll_items.h"
#include "tests/tools/drive/driven_game.h"

namespace drive {
namespace {

// The ladder's links from the lowest rank up, each by the culling script of its view.
std::vector<const game::ScrollItem*> LinksByRank() {
    std::vector<game::LeagueEntity*> links;
    game::Contexts::sharedInstance()
        .league
        ->GetGroup(engine::ecs::Matcher::AllOf({game::LeagueMatcher::LeagueValue(), game::LeagueMatcher::View()}))
        .ForEach([&](game::LeagueEntity& link) { links.push_back(&link); });
    std::ranges::sort(links, {}, [](const game::LeagueEntity* link) { return link->leagueValue().actual; });
    std::vector<const game::ScrollItem*> items;
    for (const game::LeagueEntity* link : links) {
        const game::ScrollItem* item = link->view().value->gameObject().GetScript<game::ScrollItem>();
        EXPECT_NE(item, nullptr);
        if (item != nullptr) items.push_back(item);
    }
    return items;
}

bool Shows(const game::ScrollItem* link) {
    return std::ranges::all_of(link->disableRoots, [](const auto& part) { return part->activeSelf(); });
}

TEST(LeagueLadderTest, LinksOutsideTheWindowSwitchTheirPartsOffUntilScrolledIn) {
    DrivenGame game;
    PlayCases(game, {{"pref subscription_buy_popup_closed 1 int"},
                     {"pref is_complete_main_chain_tutorial 1 int"},
                     {"pref rank 70 text"},
                     {"until state HangarMain 3"},
                     {"run 1"},
                     {"press HangarButtonsBehaviour.SetLeaguesState"},
                     {"until state League 3"},
                     {"run 1.5"}});
    std::vector<const game::ScrollItem*> links = LinksByRank();
    ASSERT_GT(links.size(), 20u);
    EXPECT_TRUE(Shows(links.front()));
    EXPECT_FALSE(Shows(links.back()));
    EXPECT_GT(std::ranges::count_if(links, Shows), 3);
    EXPECT_LT(std::ranges::count_if(links, Shows), 10);

    // Three swipes to the left carry the ladder a dozen links on.
    PlayCases(game, {{"drag 1100 600 200 600"},
                     {"run 1"},
                     {"drag 1100 600 200 600"},
                     {"run 1"},
                     {"drag 1100 600 200 600"},
                     {"run 1"}});
    EXPECT_FALSE(Shows(links.front()));
    EXPECT_TRUE(std::ranges::any_of(links.begin() + 10, links.end(), Shows));
    EXPECT_LT(std::ranges::count_if(links, Shows), 10);
}

}  // namespace
}  // namespace drive

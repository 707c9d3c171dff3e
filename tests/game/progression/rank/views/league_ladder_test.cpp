// The league ladder in the running game: of its long scroll of links, only those in the ladder's window show their
// bars, rewards, medals and pin; the others switch them off until they are scrolled in. The pin with the player's
// rank points at where its link's fill ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ecs/group.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/core/views/view.h"
#include "game/model/contexts.h"
#include "game/model/league.h"
#include "game/progression/rank/views/league_views.h"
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

const engine::ui::RectTransform& RectOfView(const game::LeagueEntity& entity) {
    const engine::ui::RectTransform* rect = entity.view().value->gameObject().GetScript<engine::ui::RectTransform>();
    EXPECT_NE(rect, nullptr);
    return *rect;
}

// Where a link's fill ends and where the pin's tip stands, in canvas units, for a player at the rank given.
struct PinAndFill {
    float tip = 0, fillEnd = 0, barLeft = 0, barRight = 0;
};

PinAndFill PinAndFillAt(std::int64_t rank) {
    PinAndFill found;
    auto& league = *game::Contexts::sharedInstance().league;
    league.GetGroup(engine::ecs::Matcher::AllOf({game::LeagueMatcher::LeagueLinkRank(), game::LeagueMatcher::View()}))
        .ForEach([&](game::LeagueEntity& marker) { found.tip = RectOfView(marker).canvasRect().center().x; });
    league.GetGroup(engine::ecs::Matcher::AllOf({game::LeagueMatcher::LeagueValue(), game::LeagueMatcher::View()}))
        .ForEach([&](game::LeagueEntity& link) {
            const auto& value = link.leagueValue();
            if (rank < value.actual - value.range || rank >= value.actual) return;
            const auto* bar = link.view().value->gameObject().GetScript<game::LeagueLinkValueBehaviour>();
            EXPECT_NE(bar, nullptr);
            if (bar == nullptr) return;
            const engine::Rect track = bar->leagueSlider->node().GetScript<engine::ui::RectTransform>()->canvasRect();
            found.fillEnd = bar->leagueSlider->fillRect()->canvasRect().max().x;
            found.barLeft = track.x;
            found.barRight = track.max().x;
        });
    return found;
}

// At a stretch's start, middle and end, the first stretch's and one past a league's border, with the reward before
// it waiting to be claimed or not: the pin stood at one fixed point of each stretch, far from the fill's end.
TEST(LeagueLadderTest, ThePinPointsWhereTheFillOfItsStretchEnds) {
    struct Case {
        std::int64_t rank;
        // The second league's arrival already seen, and the rewards below the rank already taken, so that the
        // ladder opens on it.
        std::vector<CommandCase> before;
    };
    const std::vector<CommandCase> upTo150 = {{"pref max_achieved_league 2 int"},
                                              {"pref league_reward_25 1 int"},
                                              {"pref league_reward_60 1 int"},
                                              {"pref league_reward_100 1 int"},
                                              {"pref league_reward_150 1 int"}};
    std::vector<CommandCase> upTo200 = upTo150;
    upTo200.push_back({"pref league_reward_200 1 int"});
    const Case cases[] = {{10, {}}, {25, {}},       {30, {}},       {42, {}},
                          {59, {}}, {200, upTo150}, {230, upTo200}, {259, upTo200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        DrivenGame game;
        PlayCases(game, {{"pref subscription_buy_popup_closed 1 int"},
                         {"pref is_complete_main_chain_tutorial 1 int"},
                         {"pref daily_gift_date_start 4102444800 text"},
                         {"pref rank " + std::to_string(c.rank) + " text"},
                         {"pref max_achieved_rank " + std::to_string(c.rank) + " int"}});
        PlayCases(game, c.before);
        PlayCases(game, {{"until state HangarMain 3"},
                         {"run 1"},
                         {"press HangarButtonsBehaviour.SetLeaguesState"},
                         {"until state League 3"},
                         {"run 1.5"}});
        const PinAndFill at = PinAndFillAt(c.rank);
        EXPECT_LT(at.barLeft, at.barRight);
        EXPECT_NEAR(at.tip, at.fillEnd, 1.0f);
        EXPECT_GE(at.tip, at.barLeft - 1.0f);
        EXPECT_LE(at.tip, at.barRight + 1.0f);
    }
}

}  // namespace
}  // namespace drive

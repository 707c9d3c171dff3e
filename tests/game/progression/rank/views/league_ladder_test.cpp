// The league ladder in the running game: of its long scroll of links, only those in the ladder's window show their
// bars, rewards, medals and pin; the others switch them off until they are scrolled in. The pin with the player's
// rank points at where its link's fill ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/ecs/group.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/types/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "game/core/services.h"
#include "game/core/views/view.h"
#include "game/core/views/view_decorator.h"
#include "game/data/data_types.h"
#include "game/data/league/rank_data.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/league.h"
#include "game/model/meta.h"
#include "game/progression/rank/views/league_views.h"
#include "game/ui/scroll_items.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/source_folder.h"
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
            // The fill lies over the whole bar and shows the slider's share of it.
            found.fillEnd = track.x + track.width * bar->leagueSlider->normalizedValue();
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

namespace game {
namespace {

// The ladder brings the link of the player's rank to the middle of the scroll view, as its links are laid out: the
// content is placed in its window, and the window in the scroll view, by their local positions. With a window that the
// scroll view holds off its middle (wider margin on the left), the link ends at the scroll view's middle, not the
// window's.
class LeagueLadderSnapTest : public engine::ui::UiTest {
protected:
    LeagueLadderSnapTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterModelEnumerations(engine::Types());
        RegisterLeagueDataTypes(engine::Types());
    }

    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    Contexts contexts_;
    Services services_;
};

TEST_F(LeagueLadderSnapTest, TheRanksLinkComesToTheMiddleOfTheScrollView) {
    engine::ui::RectTransform& ladder =
        Box(root, "Ladder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1600, 700});
    engine::ui::RectTransform& window =
        Box(ladder.node(), "Viewport", {0, 0}, {1, 1}, {0.5f, 0.5f}, {100, 0}, {-200, 0});
    engine::ui::RectTransform& links =
        Box(window.node(), "Links", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {3000, 640});
    engine::ui::RectTransform& link =
        Box(links.node(), "Link", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {1350, 0}, {300, 640});
    auto& scroll = ladder.node().AddScript<engine::ui::ScrollRect>(ui);
    scroll.SetContent(&links);
    scroll.SetViewport(&window);
    scroll.SetMovementType(engine::ui::MovementType::Unrestricted);
    auto& ladderView = ladder.node().AddScript<LeagueLinksScrollViewBehaviour>(ui);
    ladderView.rect = engine::Handle<engine::ui::ScrollRect>(&scroll);
    ladderView.root = links.node().handle();
    Frames(1);

    contexts_.meta->isRank(true);
    contexts_.meta->rankEntity()->AddLong(10);
    LeagueEntity& entity = contexts_.league->CreateEntity();
    entity.isLeagueLink(true);
    entity.AddLeagueValue(25, 25);
    ViewDecorator view(link.node());
    entity.AddView(engine::Handle<IView>(&view));
    ladderView.CreateListeners(entity, ViewServices{contexts_, services_});
    ladderView.OnAnyLeagueLink(entity);
    Frames(1);

    EXPECT_NEAR(link.canvasRect().center().x, ladder.canvasRect().center().x, 0.5f);
    EXPECT_EQ(links.node().localPosition().z, 0);
    ladderView.DestroyListeners();
}

}  // namespace
}  // namespace game

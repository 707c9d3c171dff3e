#include "game/economy/shop/views/shop_screen_behaviours.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/base/scoped_install.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/types/type_registry.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/core/utilities/time_left_text.h"
#include "game/core/views/view_decorator.h"
#include "game/data/data_types.h"
#include "game/data/offers/offers_data.h"
#include "game/economy/shop/views/starter_pack_popup_behaviours.h"
#include "game/model/contexts.h"
#include "game/model/proposal.h"
#include "game/model/shop.h"
#include "game/model/ui.h"
#include "game/types/screen_type.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/game/ui/pop_in_expectations.h"
#include "tests/support/source_folder.h"

namespace game {
namespace {

using engine::ecs::Ref;

// The shop screen's page and tabs on plain interface nodes, bound to entities as the game binds its views.
class ShopScreenBehavioursTest : public engine::ui::UiTest {
protected:
    ShopScreenBehavioursTest() {
        engine::RegisterResourceTypes(engine::Types());
        RegisterDataTypes(engine::Types());
        RegisterOffersDataTypes(engine::Types());
        screen_.AddScreen(ScreenType::Shop);
        // The page's viewport fills the window; the column hangs from its top, in its middle.
        engine::Node& viewport = root.AddChild("Viewport");
        viewport_ = &viewport.AddScript<engine::ui::RectTransform>(ui);
        viewport_->SetAnchors({0, 0}, {1, 1});
        viewport_->SetSizeDelta({0, 0});
        engine::Node& column = viewport.AddChild("Column");
        column.AddScript<engine::ui::RectTransform>(ui).SetAnchors({0.5f, 1}, {0.5f, 1});
        columnLayout_ = &column.AddScript<engine::ui::VerticalLayoutGroup>();
        columnLayout_->SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
        engine::Node& cells = column.AddChild("Cells");
        cells.AddScript<engine::ui::RectTransform>(ui).SetSizeDelta({1260, 0});
        grid_ = &cells.AddScript<engine::ui::GridLayoutGroup>();
        grid_->SetSpacing({40, 44});
        grid_->SetPadding({0, 0, 40, 0});
        page_.cellsRoot = engine::Handle<engine::ui::RectTransform>(cells.GetScript<engine::ui::RectTransform>());
        page_.offerCellsRoot = engine::Handle<engine::ui::RectTransform>(column.GetScript<engine::ui::RectTransform>());
        page_.CreateListeners(screen_, game_);
    }

    // A cell of the screen with a view of its own, announced as the shop systems announce theirs.
    ShopEntity& Cell(bool withView = true, UiEntity* owner = nullptr) {
        ShopEntity& cell = contexts_.shop->CreateEntity();
        cell.AddUiHandler(Ref<UiEntity>(owner ? owner : &screen_));
        if (withView) {
            engine::Node& node = root.AddChild("Cell");
            views_.push_back(std::make_unique<ViewDecorator>(node));
            cell.AddView(engine::Handle<IView>(views_.back().get()));
        }
        cell.isBankCell(true);
        return cell;
    }

    std::size_t CellsInGrid() const { return page_.cellsRoot->node().childCount(); }

    // Which offers are wide is the offers' tuning: the shipped one.
    engine::Resources resources_{testsupport::SourceFolder() / "content"};
    engine::ScopedInstall<engine::Resources*> resourcesInstalled_{&engine::Resources::SetCurrent, &resources_};
    Contexts contexts_;
    UiEventSystems uiEvents_{contexts_};
    ShopEventSystems shopEvents_{contexts_};
    Services services_;
    ViewServices game_{contexts_, services_};
    UiEntity& screen_ = contexts_.ui->CreateEntity();
    engine::Node& pageNode_ = root.AddChild("Page");
    ShopScreenFillBehaviour& page_ = pageNode_.AddScript<ShopScreenFillBehaviour>();
    engine::ui::RectTransform* viewport_ = nullptr;
    engine::ui::VerticalLayoutGroup* columnLayout_ = nullptr;
    engine::ui::GridLayoutGroup* grid_ = nullptr;
    std::vector<std::unique_ptr<ViewDecorator>> views_;

    void Events() {
        uiEvents_.Execute();
        shopEvents_.Execute();
    }
};

TEST_F(ShopScreenBehavioursTest, ANewTabClearsThePageAndTheOffersTabLaysOutTwoWideColumns) {
    screen_.AddShopType(ShopType::Gem);
    Events();
    ShopEntity& pack = Cell();
    ShopEntity& elsewhere = Cell(true, &contexts_.ui->CreateEntity());
    ShopEntity& unseen = Cell(false);
    Events();
    EXPECT_EQ(CellsInGrid(), 1u) << "only this screen's cells with a view are placed";

    screen_.ReplaceShopType(ShopType::Offer);
    Events();
    EXPECT_TRUE(pack.isDestroyed());
    EXPECT_FALSE(elsewhere.isDestroyed());
    EXPECT_FALSE(unseen.isDestroyed());
    EXPECT_EQ(grid_->spacing(), (engine::Vec2{ShopScreenFillBehaviour::GridCellSpaceOffers, 44}));
    EXPECT_EQ(columnLayout_->childAlignment(), engine::ui::TextAnchor::MiddleLeft);

    // The grid takes the size of the last cell to come: an offer's.
    ShopEntity& subscription = Cell();
    subscription.isSubscriptionOffer(true);
    Events();
    EXPECT_EQ(grid_->cellSize(), page_.offerCellSize);

    screen_.ReplaceShopType(ShopType::Chest);
    Events();
    EXPECT_TRUE(subscription.isDestroyed());
    EXPECT_EQ(grid_->spacing(), (engine::Vec2{40, 44}));
    EXPECT_EQ(columnLayout_->childAlignment(), engine::ui::TextAnchor::UpperCenter);
}

// A window too narrow for the tab's columns (4:3) gets as many as its page holds; widened again, it gets them back.
TEST_F(ShopScreenBehavioursTest, TheGridTakesOnlyTheColumnsThatThePageHolds) {
    viewport_->SetSizeDelta({-700, 0});
    screen_.AddShopType(ShopType::Gem);
    Events();
    for (int i = 0; i < 3; ++i) {
        Cell();
        root.child(root.childCount() - 1).AddScript<engine::ui::RectTransform>(ui);
    }
    Events();
    const auto columns = [&] {
        Frames(2);
        std::set<float> places;
        for (std::size_t i = 0; i < CellsInGrid(); ++i) {
            places.insert(
                page_.cellsRoot->node().child(i).GetScript<engine::ui::RectTransform>()->anchoredPosition().x);
        }
        return places.size();
    };
    EXPECT_EQ(columns(), 3u) << "1220 units hold three cells of 380";
    Resize(1440, 1080);
    EXPECT_EQ(columns(), 1u) << "740 units hold one";
    Resize(1920, 1080);
    EXPECT_EQ(columns(), 3u);
}

// A page wider than its grid (21:9) keeps the column, where the wide offers stand at the left, as wide as the grid and
// in the middle, so that the strips beside the offers are even; a narrower page narrows the column with it.
TEST_F(ShopScreenBehavioursTest, TheColumnIsTheGridsWidthInTheMiddleOfThePage) {
    const auto& column = *page_.offerCellsRoot;
    screen_.AddShopType(ShopType::Offer);
    Events();
    Resize(2560, 1080);
    Frames(2);
    EXPECT_EQ(column.size().x, 1260);
    EXPECT_EQ(column.canvasRect().center().x, viewport_->canvasRect().center().x);
    viewport_->SetSizeDelta({-1700, 0});
    Frames(2);
    EXPECT_EQ(column.size().x, 860);
}

TEST_F(ShopScreenBehavioursTest, ANewTabOpensAtTheTopOfThePage) {
    engine::ui::Image& view = Panel(root, "Scroll", {0, 0}, {400, 400});
    view.node().AddScript<engine::ui::Mask>();
    auto& scroll = view.node().AddScript<engine::ui::ScrollRect>(ui);
    scroll.SetAxes(false, true);
    scroll.SetContent(&Box(view.node(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200}));
    page_.page = engine::Handle<engine::ui::ScrollRect>(&scroll);
    Frames(1);
    screen_.AddShopType(ShopType::Chest);
    Events();
    scroll.SetVerticalNormalizedPosition(0);
    scroll.SetVelocity({0, 500});

    screen_.ReplaceShopType(ShopType::Gem);
    Events();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f);
    EXPECT_EQ(scroll.velocity(), (engine::Vec2{0, 0}));
}

TEST_F(ShopScreenBehavioursTest, AWideOfferStandsAboveTheGridWithRoomUntilItLeaves) {
    screen_.AddShopType(ShopType::Offer);
    Events();
    ShopEntity& noAds = Cell();
    noAds.AddOffer("noads");
    // Wide offers are told apart by their nodes' names here.
    root.child(root.childCount() - 1).SetName("NoAds");
    ShopEntity& gears = Cell();
    gears.AddOffer("gears_offer");
    ShopEntity& starter = Cell();
    starter.AddOffer("starter_pack");
    Events();
    // The wide offers stand above the grid, the last to come on top.
    const engine::Node& column = page_.offerCellsRoot->node();
    ASSERT_EQ(column.childCount(), 3u);
    EXPECT_EQ(column.child(0).name(), "Cell") << "the starter pack, given last, comes first";
    EXPECT_EQ(column.child(1).name(), "NoAds");
    EXPECT_EQ(&column.child(2), &page_.cellsRoot->node());
    EXPECT_EQ(CellsInGrid(), 1u);
    EXPECT_EQ(columnLayout_->padding().top, ShopScreenFillBehaviour::PaddingTopOffers);
    EXPECT_EQ(grid_->padding().top, ShopScreenFillBehaviour::PaddingTopGridOffers);

    for (ShopEntity* wide : {&starter, &noAds}) {
        wide->view().value->SetParent(&root, false);
        wide->isBankCell(false);
    }
    Events();
    EXPECT_EQ(columnLayout_->padding().top, 0);
    EXPECT_EQ(grid_->padding().top, 40) << "back to the grid's own padding";
}

TEST_F(ShopScreenBehavioursTest, ATabTapShowsItsTabAndRemembersItButTheCountersOnlyShowTheirs) {
    screen_.AddShopType(ShopType::Offer);
    contexts_.ui->ReplaceShopScreenType(ShopType::Offer);
    UiEntity& chests = contexts_.ui->CreateEntity();
    chests.AddShopType(ShopType::Chest);
    chests.AddUiHandler(Ref<UiEntity>(&screen_));
    engine::Node& node = root.AddChild("Tab");
    auto& tab = node.AddScript<ShopButtonBehaviour>(tweens);
    tab.CreateListeners(chests, game_);

    tab.OnPointerClick();
    EXPECT_EQ(screen_.shopType().value, ShopType::Chest);
    EXPECT_EQ(contexts_.ui->shopScreenType().value, ShopType::Chest);

    engine::Node& bar = root.AddChild("Counters");
    auto& counters = bar.AddScript<ShopScreenCurrencyCountersBehaviour>();
    counters.CreateListeners(screen_, game_);
    counters.OpenGemsTab();
    EXPECT_EQ(screen_.shopType().value, ShopType::Gem);
    EXPECT_EQ(contexts_.ui->shopScreenType().value, ShopType::Chest) << "the shop still opens on the tab chosen";
}

// A cell that loses its place before its turn to grow in stays folded: its pending pop-in goes with the place.
TEST_F(ShopScreenBehavioursTest, ACellLeavingThePageBeforeItGrowsInStaysFolded) {
    ShopEntity& cell = Cell(false);
    engine::Node& view = root.AddChild("Pack");
    auto& popIn = view.AddScript<ShopActiveInScrollBehaviour>(tweens);
    popIn.CreateListeners(cell, game_);
    ExpectAPopInLeftBeforeItsTurnStaysFolded(popIn, cell, view, [this](int count) { Frames(count); });
    popIn.DestroyListeners();
}

// The starter-pack popup takes in the pack made for it, as a mini bank takes its packs; a cell of another screen or
// one without a view stays where it is, and once the popup is unbound it takes no more.
TEST_F(ShopScreenBehavioursTest, AStarterPackPopupTakesInOnlyThePackMadeForIt) {
    UiEntity& popup = contexts_.ui->CreateEntity();
    engine::Node& content = root.AddChild("Content");
    auto& packContent = root.AddChild("Popup").AddScript<StarterPackContentBehaviour>();
    packContent.contentRoot =
        engine::Handle<engine::ui::RectTransform>(&content.AddScript<engine::ui::RectTransform>(ui));
    packContent.CreateListeners(popup, game_);
    ShopEntity& pack = Cell(true, &popup);
    Cell(true, &contexts_.ui->CreateEntity());
    Cell(false, &popup);
    Events();
    ASSERT_EQ(content.childCount(), 1u);
    EXPECT_EQ(&content.child(0), &pack.view().value->transform());

    packContent.DestroyListeners();
    Cell(true, &popup);
    Events();
    EXPECT_EQ(content.childCount(), 1u);
}

// A pack shown in a popup has no countdown: its label's frame waits hidden until there is a time to show.
TEST_F(ShopScreenBehavioursTest, ACountdownsFrameShowsOnceThereIsATime) {
    engine::Node& cell = root.AddChild("Pack");
    engine::Node& frame = cell.AddChild("Timer");
    auto& text = frame.AddChild("Time").AddScript<engine::ui::Text>(ui);
    auto& countdown = cell.AddScript<TimeRemainingBehaviour>();
    countdown.remainingTimeText = engine::Handle<engine::ui::Text>(&text);
    countdown.timerRoot = frame.handle();
    ProposalEventSystems proposalEvents{contexts_};
    ProposalEntity& button = contexts_.proposal->CreateEntity();
    countdown.CreateListeners(button, game_);
    EXPECT_FALSE(frame.activeSelf());

    button.AddTimeRemaining(3725);
    proposalEvents.Execute();
    EXPECT_TRUE(frame.activeSelf());
    EXPECT_EQ(text.text(), "01:02:05");
    button.RemoveTimeRemaining();
    proposalEvents.Execute();
    EXPECT_EQ(text.text(), "00:00:00");
    countdown.DestroyListeners();

    // Only shop cells and proposals have its timer.
    EXPECT_THROW(countdown.CreateListeners(screen_, game_), std::invalid_argument);
}

TEST(ShopTimeFormats, HoursRunPastADay) {
    EXPECT_EQ(FormatHoursMinutesSeconds(ShopAbilityCardsHeaderBehaviour::TimeFormat, 90000), "25h 00m 00s");
    EXPECT_EQ(TimeRemainingBehaviour::GetTimeStringFormat(3599), "00:59:59");
    EXPECT_EQ(TimeRemainingBehaviour::GetTimeStringFormat(93600), "26:00:00");
}

}  // namespace
}  // namespace game

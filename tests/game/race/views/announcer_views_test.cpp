#include "game/race/views/announcer_views.h"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/model/ui.h"
#include "game/types/announcer_type.h"
#include "tests/game/race/views/car_view_fixture.h"

namespace game {
namespace {

class AnnouncerViewsTest : public CarViewTest {
protected:
    engine::Node& MakeAnnouncer(const std::string& template_, AnnouncerType type, UiEntity*& made) {
        UiEntity& entity = Contexts::sharedInstance().ui->CreateEntity();
        entity.AddAnnouncer(type);
        made = &entity;
        engine::Node& node =
            *resources_.Load<engine::Template>("Prefabs/GUI/Announcers/" + template_)->Instantiate(world_);
        ViewEntityOf<UiEntity> bound(entity);
        node.GetScript<EngineView>()->InitializeView(*Contexts::sharedInstance().ui, bound);
        return node;
    }

    UiEventSystems uiEvents_{Contexts::sharedInstance()};
};

TEST_F(AnnouncerViewsTest, ACallOutComesInStaysItsTimeGoesOutAndLetsItsEntityGo) {
    UiEntity* entity = nullptr;
    engine::Node& view = MakeAnnouncer("GUI_Announcer_default", AnnouncerType::Three, entity);
    const auto& group = *view.GetScript<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(group.alpha(), 0) << "the type's first pose";
    EXPECT_FLOAT_EQ(view.Find("Move/Scale")->localScale().x, 2.4f);
    EXPECT_FALSE(view.Find("Move/Scale/Sprite")->GetScript<engine::ui::Image>()->sprite() == engine::kNoImage);
    Run(0.2f);
    ASSERT_TRUE(entity->hasAnnouncerShowTime()) << "its time on screen starts once it has faded in";
    EXPECT_FLOAT_EQ(entity->announcerShowTime().value, 0.45f);
    EXPECT_FLOAT_EQ(group.alpha(), 1);

    entity->RemoveAnnouncerShowTime();
    uiEvents_.Execute();
    Run(0.1f);
    EXPECT_FALSE(entity->hasTimeRemaining());
    Run(0.2f);
    ASSERT_TRUE(entity->hasTimeRemaining()) << "once hidden, it is let go";
    EXPECT_FLOAT_EQ(entity->timeRemaining().value, 0);
}

TEST_F(AnnouncerViewsTest, APursuitShowsAStarForEachWaveAndHidesThemWhenTheLevelGoes) {
    UiEntity* entity = nullptr;
    engine::Node& view = MakeAnnouncer("GUI_Announcer_wanted", AnnouncerType::Wanted, entity);
    engine::Node& stars = *view.Find("Move/Scale/Stars");
    EXPECT_FALSE(stars.activeSelf());
    for (int wave : {1, 3, 2}) {
        entity->ReplaceLevel(wave);
        uiEvents_.Execute();
        EXPECT_EQ(stars.childCount(), static_cast<std::size_t>(wave));
        EXPECT_TRUE(stars.activeSelf());
    }
    entity->RemoveLevel();
    uiEvents_.Execute();
    EXPECT_FALSE(stars.activeSelf());
}

// Call-outs at rest from -50 to 250 over their root, with 400 up to the line under the panels along the window's top,
// and a margin of 10: a plate that keeps 10 under their foot leaves them be; one higher lifts them as much; one higher
// still, leaving too little room under the line, shrinks them about it too, down to half their size and no further;
// and at half their size they rise no higher than their head reaching the line, however high the plate, up to one
// over the line or out of the window.
TEST(ClearOfPlateTest, CallOutsRiseAndThenShrinkToStandOverAPlateUnderThePanels) {
    const engine::Rect callouts{-450, -50, 900, 300};
    struct Case {
        float plateTop;
        float scale, lift;
    } const cases[] = {{-100, 1, 0},     {-60, 1, 0},      {0, 1, 60},       {90, 1, 150},    {165, 0.75f, 212.5f},
                       {240, 0.5f, 275}, {300, 0.5f, 275}, {450, 0.5f, 275}, {900, 0.5f, 275}};
    for (const Case& c : cases) {
        const CalloutsClearance clearance = ClearOfPlate(callouts, c.plateTop, 400, 10, 0.5f);
        EXPECT_FLOAT_EQ(clearance.scale, c.scale) << c.plateTop;
        EXPECT_FLOAT_EQ(clearance.lift, c.lift) << c.plateTop;
        EXPECT_LE(clearance.lift + clearance.scale * 250, 400.001f) << "their head stays under the panels";
    }
}

// At their least the same call-outs stand at half their size, their head at the line and their foot 150 under it, and
// 10 more below: a plate that reaches no higher than its foot leaves them standing clear over it, one that reaches into
// it meets them.
TEST(ClearOfPlateTest, CallOutsAtTheirLeastAreWhereAPlateMeetsThemHoweverTheyRiseAndShrink) {
    const engine::Rect callouts{-450, -50, 900, 300};
    const engine::Rect least = CalloutsAtTheirLeast(callouts, 400, 10, 0.5f);
    EXPECT_FLOAT_EQ(least.x, -225);
    EXPECT_FLOAT_EQ(least.width, 450);
    EXPECT_FLOAT_EQ(least.y, 240);
    EXPECT_FLOAT_EQ(least.y + least.height, 400);
    for (const float plateTop : {least.y - 50, least.y}) {
        const CalloutsClearance clearance = ClearOfPlate(callouts, plateTop, 400, 10, 0.5f);
        EXPECT_GE(clearance.lift + clearance.scale * -50, plateTop + 10 - 0.001f) << plateTop;
    }
    const CalloutsClearance over = ClearOfPlate(callouts, least.y + 5, 400, 10, 0.5f);
    EXPECT_LT(over.lift + over.scale * -50, least.y + 5 + 10) << "a plate reaching into it meets them";
}

}  // namespace
}  // namespace game

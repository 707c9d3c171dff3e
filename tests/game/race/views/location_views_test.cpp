#include "game/race/views/location_views.h"

#include <gtest/gtest.h>

#include "game/model/location.h"
#include "tests/game/race/views/car_view_fixture.h"

namespace game {
namespace {

class LocationViewsTest : public CarViewTest {
protected:
    engine::Node& MakeLocation(const std::string& address, LocationEntity& entity) {
        engine::Node& node = *resources_.Load<engine::Template>(address)->Instantiate(world_);
        ViewEntityOf<LocationEntity> bound(entity);
        node.GetScript<EngineView>()->InitializeView(*Contexts::sharedInstance().location, bound);
        return node;
    }

    LocationContext& locations_ = *Contexts::sharedInstance().location;
    LocationEventSystems events_{Contexts::sharedInstance()};
};

TEST_F(LocationViewsTest, TheFinishStretchStandsForTheFinishLineWhileItIsShown) {
    LocationEntity& chunk = locations_.CreateEntity();
    chunk.AddPosition({320, 0, 30});
    engine::Node& view = MakeLocation("Prefabs/Locations/Suburb/RoadFinish", chunk);
    view.SetPosition({320, 0, 30});
    LocationEntity* flag = locations_.finishFlagEntity();
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->relativePosition().value, engine::Vec3(-12, 0, 0));
    EXPECT_EQ(flag->position().value, engine::Vec3(308, 0, 30)) << "the line 4 m into the stretch";
    events_.Execute();

    chunk.ReplacePosition({340, 0, 30});
    events_.Execute();
    EXPECT_EQ(view.Find("FinishFlag")->position(), engine::Vec3(328, 0, 30)) << "the flag goes with its stretch";
    flag->ReplacePosition({300, 0, 30});
    events_.Execute();
    EXPECT_EQ(view.Find("FinishFlag")->position(), engine::Vec3(300, 0, 30)) << "and with a finish pulled closer";

    view.GetScript<EngineView>()->DestroyView();
    EXPECT_EQ(locations_.finishFlagEntity(), nullptr);
}

TEST_F(LocationViewsTest, TheSkyTakesTheScaleThatFillsTheView) {
    LocationEntity& sky = locations_.CreateEntity();
    sky.AddScale({10, 10, 10});
    engine::Node& view = MakeLocation("Prefabs/Locations/Suburb/Sky", sky);
    EXPECT_EQ(view.localScale(), engine::Vec3(10, 10, 10));
    sky.ReplaceScale({4, 4, 4});
    events_.Execute();
    EXPECT_EQ(view.localScale(), engine::Vec3(4, 4, 4));
}

}  // namespace
}  // namespace game

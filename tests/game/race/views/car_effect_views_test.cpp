#include "game/race/views/car_effect_views.h"

#include <gtest/gtest.h>

#include "engine/render/sorting_group.h"
#include "tests/game/race/views/car_view_fixture.h"

namespace game {
namespace {

TEST_F(CarViewTest, ACarDrawsAtItsSortingOrderAndItsBodyLeadsBackToIt) {
    CarEventSystems events(Contexts::sharedInstance());
    engine::Node& view = MakeCar(CarType::Taxi);
    CarEntity& car = *cars_.back();
    const auto& group = *view.GetScript<engine::SortingGroup>();
    car.AddCarSortingOrder(-3);
    events.Execute();
    EXPECT_EQ(group.sortingOrder(), -3);

    const auto* trigger = view.Find("Body")->GetScript<CarTriggerProvider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->Entity(), &car);
}

TEST_F(CarViewTest, APoliceCarFlashesItsLightsWhileItIsShown) {
    engine::Node& police = MakeCar(CarType::Police);
    engine::Node& roof = *police.Find("Body/Art/RoofLight");
    ASSERT_EQ(roof.childCount(), 1u);
    EXPECT_EQ(roof.child(0).name(), "VFX_Cars_Police_flasher");
    police.SetActive(false);
    EXPECT_EQ(roof.childCount(), 0u) << "back to its pool";
    police.SetActive(true);
    EXPECT_EQ(roof.childCount(), 1u);
    EXPECT_EQ(MakeCar(CarType::Taxi).Find("Body/Art/RoofLight")->childCount(), 0u);
}

}  // namespace
}  // namespace game

#include "game/core/views/positionables_x_comparer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/model/car.h"
#include "game/model/contexts.h"

namespace game {
namespace {

// The race's places: the cars ordered from the one furthest back; cars level with each other keep their order.
TEST(PositionablesXComparerTest, OrdersFromTheLeftmostAndKeepsTheOrderOfEqualOnes) {
    Contexts contexts;
    std::vector<engine::ecs::Ref<CarEntity>> cars;
    for (const float x : {5.0f, -2.0f, 5.0f, 1.5f, -0.0f}) {
        CarEntity& car = contexts.car->CreateEntity();
        car.AddPosition({x, 10 - x, 0});
        cars.emplace_back(car);
    }
    std::vector<engine::ecs::Ref<CarEntity>> places = cars;
    std::ranges::stable_sort(places, PositionablesXComparer());
    EXPECT_EQ(places, (std::vector{cars[1], cars[4], cars[3], cars[0], cars[2]}));
}

}  // namespace
}  // namespace game

/*
 * Checks that a live component is listed under its own type and the types it derives from,
 * stopping short of the common base, and that destroying its node takes it off each list.
 */
#include "modules/framework/utilities/registered_component.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"

namespace modules::general {
namespace {

struct Vehicle : RegisteredComponent {
    static void Describe(engine::TypeBuilder<Vehicle>& type) { type.Name("Vehicle").Base<RegisteredComponent>(); }
};

struct Truck final : Vehicle {
    static void Describe(engine::TypeBuilder<Truck>& type) { type.Name("Truck").Base<Vehicle>(); }
};

TEST(RegisteredComponent, ListsALiveComponentUnderItsTypesBelowTheBase) {
    // Each type is added after its base, so the chain from Truck to Vehicle to RegisteredComponent
    // is known before a truck exists.
    engine::Types().Add<RegisteredComponent>();
    engine::Types().Add<Vehicle>();
    engine::Types().Add<Truck>();
    engine::World world;
    engine::Node& node = world.CreateNode("Garage");
    auto& truck = node.AddScript<Truck>();
    EXPECT_TRUE(truck.isRegistered());
    EXPECT_EQ(RegisteredComponentController::GetAllOfType<Truck>(), std::vector<Truck*>{&truck});
    EXPECT_EQ(RegisteredComponentController::InstanceCountOfType<Vehicle>(), 1u);
    // The base itself is not used as a key, so its count stays 0 while a truck is alive.
    EXPECT_EQ(RegisteredComponentController::InstanceCountOfType<RegisteredComponent>(), 0u);

    engine::VirtualClock clock;
    engine::FrameLoop loop(world, clock);
    node.Destroy();
    // Destroy takes effect as the frame runs, so the counts are read only after one step.
    loop.StepFrame();
    EXPECT_EQ(RegisteredComponentController::InstanceCountOfType<Truck>(), 0u);
    EXPECT_EQ(RegisteredComponentController::InstanceCountOfType<Vehicle>(), 0u);
}

}  // namespace
}  // namespace modules::general

#include "modules/framework/utilities/custom_gui.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_registry.h"
#include "modules/framework/utilities/inactivity_timer.h"
#include "modules/framework/utilities/utilities_types.h"

namespace modules::general {
namespace {

// A world on a virtual clock whose frames read injected presses on a 100 x 100 screen.
class OverlayTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterUtilitiesTypes(engine::Types());
        SingletonWorld::Set(&world_);
        CustomGUI::UseDevices(&input_, [] { return engine::Vec2{100, 100}; });
        InactivityTimer::UseInput(&input_);
        CustomGUI::SetNeedShowDebugGui(false);
    }
    void TearDown() override {
        CustomGUI::UseDevices(nullptr, {});
        InactivityTimer::UseInput(nullptr);
        SingletonWorld::Set(nullptr);
        engine::log::SetDebugEnabled(false);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) loop_.StepFrame();
    }
    // A tap at a pixel counted from the top-left, as the window reports it, and the frame it is released in.
    void Tap(engine::Vec2 pixel) {
        input_.InjectTap(pixel);
        Frames(2);
    }
    CustomGUI& PlaceOverlay() {
        engine::World::InstantiationScope scope(world_);
        auto& overlay = world_.CreateNode("Overlay").AddScript<CustomGUI>();
        overlay.clicksCount = 3;
        overlay.clicksRectMaxRelativePosition = {0.5f, 0.5f};
        return overlay;
    }

    engine::World world_;
    engine::VirtualClock clock_;
    engine::FrameLoop loop_{world_, clock_};
    engine::Input input_;
    engine::Connection inputPhase_ =
        loop_.Add(engine::FramePhase::Input, [this](const engine::GameTime&) { input_.BeginFrame(); });
};

TEST_F(OverlayTest, AGameOutOfDebugRemovesTheSwitch) {
    engine::log::SetDebugEnabled(false);
    CustomGUI& overlay = PlaceOverlay();
    EXPECT_TRUE(overlay.destroying());
    Frames(1);
    EXPECT_EQ(CustomGUI::InstanceIfExist(), nullptr);
}

TEST_F(OverlayTest, ARunOfClicksInTheAreaSwitchesTheOverlayOnce) {
    engine::log::SetDebugEnabled(true);
    CustomGUI& overlay = PlaceOverlay();
    int drawn = 0;
    auto drawer = CustomGUI::OnDebugGUI([&] { ++drawn; });
    EXPECT_TRUE(CustomGUI::IsMultipleClicksSwitchAvailable());
    EXPECT_FALSE(CustomGUI::IsSimultaneousTouchesSwitchAvailable());

    // The area is the lower-left quarter: y = 90 from the top is 10 from the bottom.
    EXPECT_TRUE(overlay.IsClickInClicksRect({50, 50}));
    EXPECT_FALSE(overlay.IsClickInClicksRect({50.5f, 10}));
    Tap({10, 90});
    Tap({10, 10});  // outside: does not count
    Tap({20, 80});
    EXPECT_FALSE(CustomGUI::needShowDebugGui());
    EXPECT_EQ(drawn, 0);
    Tap({30, 70});
    EXPECT_TRUE(CustomGUI::needShowDebugGui());
    EXPECT_GT(drawn, 0);

    // The ring was reset by the switch: another two clicks are not a run of three.
    Tap({10, 90});
    Tap({10, 90});
    EXPECT_TRUE(CustomGUI::needShowDebugGui());
    Tap({10, 90});
    EXPECT_FALSE(CustomGUI::needShowDebugGui());

    // Clicks further apart than the window never complete it.
    Tap({10, 90});
    Tap({10, 90});
    Frames(150);
    Tap({10, 90});
    EXPECT_FALSE(CustomGUI::needShowDebugGui());

    const int before = drawn;
    CustomGUI::SetNeedShowDebugGui(true);
    drawer.Reset();
    Frames(1);
    EXPECT_EQ(drawn, before);
}

TEST_F(OverlayTest, TheInactivityTimerTicksEachSecondWithoutATouch) {
    auto& timer = world_.CreateNode("Timer").AddScript<InactivityTimer>();
    int ticks = 0;
    auto tick = timer.OnUpdateInactivityTimer.Connect([&] { ++ticks; });
    Frames(61);
    EXPECT_EQ(ticks, 1);
    EXPECT_NEAR(timer.InactivityTime(), 61.0f / 60, 1e-4);

    // A frozen count stays where it is.
    bool counting = false;
    timer.UpdateTimerCondition = [&] { return counting; };
    Frames(120);
    EXPECT_EQ(ticks, 1);
    counting = true;

    // A touch starts the count again, but the next tick still waits for a whole second past the last one.
    input_.InjectTap({5, 5});
    Frames(2);
    EXPECT_EQ(timer.InactivityTime(), 0);
    Frames(62);
    EXPECT_EQ(ticks, 1);
    Frames(61);
    EXPECT_EQ(ticks, 2);
    timer.ResetInactivityTimer();
    EXPECT_EQ(timer.InactivityTime(), 0);
}

}  // namespace
}  // namespace modules::general

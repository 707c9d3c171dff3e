// The hold on a buying button after a purchase, on the scheduler's frame steps: real time, game time standing still.
#include "modules/framework/runtime/purchase_settle.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "modules/framework/runtime/scheduler.h"

namespace modules::general {
namespace {

class PurchaseSettleTest : public testing::Test {
protected:
    ~PurchaseSettleTest() override { Scheduler::Reset(); }

    // The process's scheduler, made anew for the test.
    static std::shared_ptr<IScheduler> FreshScheduler() {
        Scheduler::Reset();
        return Scheduler::Instance();
    }

    engine::ui::Button& MakeButton() {
        engine::Node& node = world.CreateNode("Buy");
        node.AddScript<engine::ui::RectTransform>(ui);
        return node.AddScript<engine::ui::Button>(ui);
    }
    // Seconds of real time while the game's time stands, as under a popup.
    void Wait(float seconds) { std::static_pointer_cast<Scheduler>(scheduler)->FrameStep(0, seconds); }

    engine::Renderer renderer{64, 64};
    engine::ThreadPool pool{0};
    engine::RasterCache rasters{renderer, pool, "."};
    engine::Graphics graphics{renderer, rasters};
    engine::Input input;
    engine::TweenRunner tweens;
    engine::ui::UiSystem ui{graphics, input, tweens};
    engine::World world;
    std::shared_ptr<IScheduler> scheduler = FreshScheduler();
};

// A second purchase within the hold, as a double click's, holds the button for the whole time again.
TEST_F(PurchaseSettleTest, TheButtonTakesNoTapUntilTheSettleTimeHasPassedSinceTheLastPurchase) {
    engine::ui::Button& button = MakeButton();
    PurchaseSettle settle;
    settle.Hold(&button);
    EXPECT_FALSE(button.interactable());
    Wait(PurchaseSettle::SettleTime - 0.1f);
    EXPECT_FALSE(button.interactable());
    settle.Hold(&button);
    Wait(PurchaseSettle::SettleTime - 0.1f);
    EXPECT_FALSE(button.interactable());
    Wait(0.2f);
    EXPECT_TRUE(button.interactable());
}

// A settle that goes with its view, its hold still running, lets the button take taps again at once.
TEST_F(PurchaseSettleTest, ASettleThatGoesLetsItsButtonGo) {
    engine::ui::Button& button = MakeButton();
    std::optional<PurchaseSettle> settle(std::in_place);
    settle->Hold(&button);
    settle.reset();
    EXPECT_TRUE(button.interactable());
    Wait(PurchaseSettle::SettleTime);
    EXPECT_TRUE(button.interactable());
}

}  // namespace
}  // namespace modules::general

/*
 * Checks the test ads that the editor draws itself, from loading to closing, along with the
 * banner's measurements and the timer class. EditorAdsTest puts the real ad manager over the
 * editor service alone; a show goes through the manager to the one shared canvas, and closing the
 * canvas sends the result back to the show's callback and to onAdHide. Time moves only when Pass
 * steps the scheduler and the canvas together, so loads, timers and answers need frames to arrive.
 */
#include "modules/advertising/ads/editor_advertising_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/input/input.h"
#include "tests/modules/advertising/ads/ad_fixture.h"

namespace modules::advertising {
namespace {

using Result = AdActionResultType;

void Pass(float seconds) {
    auto scheduler = std::dynamic_pointer_cast<general::Scheduler>(general::Scheduler::Instance());
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
        scheduler->FrameStep(0.1f, 0.1f);
        AdvertisingEditorCanvas::Prefab().Update(0.1f, 0.1f);
    }
}

// The ad manager in test mode, over the test ad service alone.
class EditorAdsTest : public ::testing::Test {
protected:
    EditorAdsTest() {
        EditorAdvertisingServiceImplementor::UseTestMode(true);
        AdvertisingEditorCanvas::UseInput(&input_);
        fixture_.Start({service_});
        hides_ = fixture_.manager->onAdHide().Connect([this](AdModule, Result result) { hidden_.push_back(result); });
    }
    ~EditorAdsTest() override {
        // The manager goes first, while the canvas and the input still exist. The canvas and the
        // test mode are shared by the whole process, and the canvas was given a pointer to input_,
        // so both are put back before the members die.
        fixture_.manager.reset();
        AdvertisingEditorCanvas::Destroy();
        AdvertisingEditorCanvas::UseInput(nullptr);
        EditorAdvertisingServiceImplementor::UseTestMode(false);
    }
    bool Available(AdModule module, const char* placement) {
        return fixture_.manager->IsAdModuleByPlacementAvailable(module, placement, nullptr);
    }

    engine::Input input_;
    // Declared before service_, whose initialiser reads it.
    AdvertisingEditorSettings settings_;
    testing::AdManagerFixture fixture_;
    std::shared_ptr<EditorAdvertisingServiceImplementor> service_ =
        std::make_shared<EditorAdvertisingServiceImplementor>(settings_);
    std::vector<Result> hidden_;
    engine::Connection hides_;
};

TEST_F(EditorAdsTest, AnInterstitialLoadsShowsAndClosesOnItsTimers) {
    EXPECT_FALSE(Available(AdModule::Interstitial, "shop_chest"));
    Pass(1.0f);
    ASSERT_TRUE(Available(AdModule::Interstitial, "shop_chest"));

    std::optional<Result> answer;
    fixture_.manager->TryShowAdByModule(AdModule::Interstitial, "shop_chest", [&](Result r) { answer = r; });
    auto& canvas = AdvertisingEditorCanvas::Prefab();
    EXPECT_TRUE(canvas.IsAdModuleShowing(AdModule::Interstitial));
    EXPECT_EQ(canvas.placementText(), "shop_chest");
    EXPECT_FALSE(canvas.isCloseButtonActive());
    // The close button comes up between 4.9 and 5.1 seconds after the show.
    Pass(4.9f);
    EXPECT_FALSE(canvas.isCloseButtonActive());
    Pass(0.2f);
    EXPECT_TRUE(canvas.isCloseButtonActive());

    canvas.CloseButton_OnClick();  // before the 15 seconds are up
    Pass(0.1f);
    EXPECT_EQ(answer, Result::Skip);
    EXPECT_EQ(hidden_, std::vector<Result>{Result::Skip});
    EXPECT_FALSE(service_->supportedAdsModules().empty());
    // Two seconds after the click the next interstitial is still not there; at 2.2 seconds it is.
    Pass(1.9f);
    EXPECT_FALSE(Available(AdModule::Interstitial, "Default_WithoutTimeAndMinLevelLimit"));
    Pass(0.2f);
    EXPECT_TRUE(Available(AdModule::Interstitial, "Default_WithoutTimeAndMinLevelLimit"));
}

TEST_F(EditorAdsTest, ARewardedVideoWatchedToTheEndSucceedsAndEscapeClosesWithSuccess) {
    Pass(1.0f);
    std::optional<Result> answer;
    fixture_.manager->TryShowAdByModule(AdModule::RewardedVideo, "double_reward", [&](Result r) { answer = r; });
    auto& canvas = AdvertisingEditorCanvas::Prefab();
    EXPECT_TRUE(canvas.isCloseButtonActive());  // at once for a rewarded video
    Pass(15.0f);
    EXPECT_EQ(canvas.timerText(), "0");
    canvas.CloseButton_OnClick();
    Pass(0.1f);
    EXPECT_EQ(answer, Result::Success);

    // Gives the next video time to load. The answer is cleared so that the first Success cannot
    // pass for the second.
    Pass(2.0f);
    answer.reset();
    fixture_.manager->TryShowAdByModule(AdModule::RewardedVideo, "double_reward", [&](Result r) { answer = r; });
    input_.InjectKey("Escape");
    input_.BeginFrame();  // the key goes down in this frame
    // One frame for the canvas to see the key and one more for the answer to arrive.
    Pass(0.1f);
    Pass(0.1f);
    EXPECT_EQ(answer, Result::Success);
    EXPECT_FALSE(canvas.IsAdModuleShowing(AdModule::RewardedVideo));
}

TEST(EditorBannerTest, TheBannerIsSizedForTheDeviceAndKeepsClearOfTheNotch) {
    const AdvertisingEditorSettings settings;
    const auto held = BannerView::GetBannerSettings(settings.customBannerSettings, ScreenOrientation::Portrait);
    EXPECT_EQ(held.size, (engine::Vec2{960, 150}));
    EXPECT_EQ(held.anchor, (engine::Vec2{0.5f, 0}));
    EXPECT_EQ(held.shift, (engine::Vec2{0, 119}));
    const auto upsideDown =
        BannerView::GetBannerSettings(settings.customBannerSettings, ScreenOrientation::PortraitUpsideDown);
    EXPECT_EQ(upsideDown.shift, (engine::Vec2{0, 182}));

    struct Case {
        std::int32_t dpi;
        std::int32_t multiplier;
    };
    // The results agree with dpi / 160 with halves rounded to the even number: 240 gives 1.5 and
    // so 2, 400 gives 2.5 and also 2, 80 gives 0.5 and so 0.
    for (const Case c : {Case{240, 2}, Case{400, 2}, Case{463, 3}, Case{80, 0}}) {
        EXPECT_EQ(BannerView::GetBannerSizeMultiplier(c.dpi), c.multiplier) << c.dpi;
    }
    CustomBannerSettings custom;
    custom.currentDeviceDPI = DeviceDPI::Custom;
    EXPECT_EQ(custom.CurrentDeviceDPI(), 463);
    custom.customDeviceDPI = 320;
    EXPECT_EQ(custom.CurrentDeviceDPI(), 320);
}

TEST(SimpleTimerTest, ReachingZeroInAFrameCallsBackInThatFrame) {
    int calls = 0;
    SimpleTimer timer(0.5f, [&] { ++calls; });
    // Quarters and halves are exact in binary, so the second step lands on zero exactly. The third
    // shows that the timer fires once.
    timer.CustomUpdate(0.25f);
    EXPECT_EQ(calls, 0);
    timer.CustomUpdate(0.25f);
    EXPECT_EQ(calls, 1);
    timer.CustomUpdate(0.25f);
    EXPECT_EQ(calls, 1);
    // A timer of zero length calls back without any update.
    SimpleTimer(0, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace modules::advertising

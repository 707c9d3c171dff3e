#include "game/core/views/ui_systems.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/time/time_service.h"
#include "game/core/views/view_types.h"
#include "game/model/contexts.h"
#include "game/model/shop.h"
#include "game/model/subscription.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"
#include "tests/game/support/shipped_content.h"
#include "tests/game/support/step_time.h"

namespace game {
namespace {

class UiSystemsTest : public testing::Test {
protected:
    UiSystemsTest() { time_.delta = 0.1f; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) systems_.Execute();
    }

    Contexts contexts_;
    testsupport::StepTime time_;
    UiSystems systems_{contexts_, time_, {}};
};

TEST_F(UiSystemsTest, ADelayRunsOutAtItsOwnTimeScaleAndStandsStillInAResetFrame) {
    UiEntity& slow = contexts_.ui->CreateEntity();
    slow.AddDelayTime(0.5f);
    slow.AddTimeScale(0.5f);
    UiEntity& held = contexts_.ui->CreateEntity();
    held.AddDelayTime(0.2f);
    held.AddTimeScale(0.0f);

    time_.ResetDeltaTime();
    Frames(1);
    EXPECT_FLOAT_EQ(slow.delayTime().value, 0.5f);
    time_.delta = 0.1f;
    Frames(9);
    EXPECT_TRUE(slow.hasDelayTime());
    Frames(1);
    EXPECT_FALSE(slow.hasDelayTime());
    EXPECT_FLOAT_EQ(held.delayTime().value, 0.2f);
}

TEST_F(UiSystemsTest, ADelayedEffectGetsItsTemplateUnderItsParentAndATimedOneGoes) {
    UiEntity& late = contexts_.ui->CreateEntity();
    late.isUiVfx(true);
    late.AddParent(engine::Handle<engine::Node>(), false);
    late.AddDelayTime(0.3f);
    late.AddUiVfxAssetDelay("VFX/GUI/VFX_GUI_Claim_Coin");
    Frames(3);
    EXPECT_FALSE(late.hasAsset());
    Frames(2);
    ASSERT_TRUE(late.hasAsset());
    EXPECT_EQ(late.asset().name, "VFX/GUI/VFX_GUI_Claim_Coin");
    EXPECT_FALSE(late.hasUiVfxAssetDelay());

    UiEntity& shine = contexts_.ui->CreateEntity();
    shine.isUiVfx(true);
    shine.AddUiVfxTimeToDestroy(0.25f);
    Frames(2);
    EXPECT_FALSE(shine.isDestroyed());
    Frames(1);
    EXPECT_TRUE(shine.isDestroyed());
}

// The same systems with the shipped templates of the loading view and the touch blocker.
class UiSystemsContentTest : public testsupport::ShippedContentTest {
protected:
    UiSystemsContentTest() {
        RegisterViewTypes(engine::Types());
        time_.delta = 0.1f;
    }
    void Frame() { systems_.Execute(); }

    engine::World world_;
    engine::Node& lateUiRoot_ = world_.CreateNode("LateUiRoot");
    testsupport::StepTime time_;
    UiSystems systems_{contexts_, time_, {.lateUiRoot = lateUiRoot_.handle()}};
};

TEST_F(UiSystemsContentTest, AWaitShowsTheLoadingViewOnTopAndItsEndFreesTheTouchesTheHangarHeldAtTheSameMoment) {
    UiContext& ui = *contexts_.ui;
    ui.isBlockUserTouch(true);  // as the hangar does when it opens
    ui.isLoading(true);
    Frame();
    UiEntity* loading = ui.loadingEntity();
    UiEntity* blocker = ui.blockUserTouchEntity();
    ASSERT_TRUE(loading && blocker);
    EXPECT_EQ(loading->asset().name, "GUI/Loading/GUI_Loading");
    EXPECT_EQ(loading->parent().value.get(), &lateUiRoot_);
    EXPECT_EQ(blocker->asset().name, "GUI/BlockInput/GUI_BlockInput");
    EXPECT_EQ(blocker->parent().value.get(), &lateUiRoot_);

    loading->isDestroyed(true);
    Frame();
    EXPECT_TRUE(blocker->isDestroyed()) << "the wait and the hangar share one blocker";
}

// A wait whose entity is gone by the time the systems run again, as after a video shown and closed between two of
// their runs, frees the touches too.
TEST_F(UiSystemsContentTest, AWaitWhoseEntityIsAlreadyGoneFreesTheTouches) {
    UiContext& ui = *contexts_.ui;
    ui.isLoading(true);
    Frame();
    ASSERT_TRUE(ui.isBlockUserTouch());
    ui.loadingEntity()->Destroy();
    Frame();
    ASSERT_NE(ui.blockUserTouchEntity(), nullptr);
    EXPECT_TRUE(ui.blockUserTouchEntity()->isDestroyed());
}

// A wait frees the touches once. Its entity, flagged to go, is gone only after these systems have run (the view
// systems follow them in the frame), and a blocker set in between, as cards flying in once a video was watched set
// one, stands until its own end.
TEST_F(UiSystemsContentTest, AWaitFreesTheTouchesOnceSoThatTheNextBlockerStands) {
    UiContext& ui = *contexts_.ui;
    ui.isLoading(true);
    Frame();
    UiEntity* loading = ui.loadingEntity();
    UiEntity* blocker = ui.blockUserTouchEntity();
    ASSERT_TRUE(loading && blocker);
    loading->isDestroyed(true);
    Frame();
    ASSERT_TRUE(blocker->isDestroyed());
    loading->Destroy();
    blocker->Destroy();
    ui.isBlockUserTouch(true);
    Frame();
    ASSERT_NE(ui.blockUserTouchEntity(), nullptr);
    EXPECT_FALSE(ui.blockUserTouchEntity()->isDestroyed());
}

// Only a wait's end frees the touches: any other interface entity that goes, whether it is still there when the systems
// run or already gone, leaves the blocker of a car driving off or of cards flying in standing.
TEST_F(UiSystemsContentTest, AnotherEntityThatGoesLeavesTheTouchesHeld) {
    UiContext& ui = *contexts_.ui;
    ui.isBlockUserTouch(true);
    Frame();
    ui.CreateEntity().isDestroyed(true);
    UiEntity& gone = ui.CreateEntity();
    gone.isDestroyed(true);
    gone.Destroy();
    Frame();
    ASSERT_NE(ui.blockUserTouchEntity(), nullptr);
    EXPECT_FALSE(ui.blockUserTouchEntity()->isDestroyed());
}

}  // namespace
}  // namespace game

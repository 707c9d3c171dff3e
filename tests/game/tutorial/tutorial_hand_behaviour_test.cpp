#include "game/tutorial/tutorial_hand_behaviour.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_runner.h"
#include "engine/animation/register_types.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/base/thread_pool.h"
#include "engine/input/input.h"
#include "engine/render/graphics.h"
#include "engine/render/raster_cache.h"
#include "engine/render/renderer.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_system.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/support/temporary_folder.h"

namespace game {
namespace {

// A hand on its rig, bound to its entity as the view service binds it, with its taps counted.
class TutorialHandBehaviourTest : public ::testing::Test {
protected:
    TutorialHandBehaviourTest() {
        engine::RegisterResourceTypes(engine::Types());
        engine::RegisterAnimationTypes(engine::Types(), animations_);
        folder_.Write("Rig.json", R"({"$type": "Template", "name": "Rig", "children": [{"name": "finger"}]})");
        folder_.Write("Hand.json", R"({"$type": "SkeletonData", "rig": "Rig", "clips": [{"name": "tap", "duration": 0.4,
            "nodes": [{"path": "finger", "scale": [{"time": 0, "value": [1, 1]}, {"time": 0.2, "value": [0.8, 0.8]},
                                                   {"time": 0.4, "value": [1, 1]}]}]}]})");
        content_ = folder_.Open();
        engine::Node& tapping = world_.CreateNode("Tapping");
        tapping.SetParent(&root_, false);
        skeleton_ = &tapping.AddScript<engine::SkeletonAnimation>(animations_);
        skeleton_->SetSkeletonData(content_->Load<engine::SkeletonData>("Hand"));
        skeleton_->Reload();
        counting_ = skeleton_->state().started.Connect([this](const engine::TrackEntry& entry) {
            if (entry.clip().name == TutorialHandBehaviour::TapAnimationName) ++taps_;
        });
        group_ = &root_.AddScript<engine::ui::CanvasGroup>();
        behaviour_ = &root_.AddScript<TutorialHandBehaviour>(tweens_, ui_);
        behaviour_->canvasGroup = engine::Handle<engine::ui::CanvasGroup>(group_);
        behaviour_->handAnimation = engine::Handle<engine::SkeletonAnimation>(skeleton_);
        behaviour_->CreateListeners(hand_, {contexts_, services_});
    }

    void Advance(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            tweens_.Update(1 / 60.0f, 1 / 60.0f);
            animations_.Update(1 / 60.0f);
        }
    }

    engine::World world_;
    engine::TweenRunner tweens_;
    testsupport::TemporaryFolder art_;
    engine::Renderer renderer_{320, 180};
    engine::ThreadPool pool_{0};
    engine::RasterCache rasters_{renderer_, pool_, art_.path()};
    engine::Graphics graphics_{renderer_, rasters_};
    engine::Input input_;
    engine::ui::UiSystem ui_{graphics_, input_, tweens_};
    engine::AnimationRunner animations_;
    testsupport::ContentFolder folder_;
    std::unique_ptr<engine::Resources> content_;
    Contexts contexts_;
    Services services_;
    GameEventSystems events_{contexts_};
    engine::Node& control_ = world_.CreateNode("Control");
    engine::Node& root_ = world_.CreateNode("Hand");
    engine::SkeletonAnimation* skeleton_ = nullptr;
    engine::ui::CanvasGroup* group_ = nullptr;
    TutorialHandBehaviour* behaviour_ = nullptr;
    GameEntity& hand_ = contexts_.game->CreateEntity();
    int taps_ = 0;
    engine::Connection counting_;
};

// The hand put on a control: hidden at first, then in, and from then on its tap clip twice and a rest, over and over,
// never fading away while it stands there.
TEST_F(TutorialHandBehaviourTest, EachPlacementFadesInFromHiddenAndStaysTapping) {
    root_.SetLocalPosition({30, 40, 0});
    root_.SetActive(false);
    hand_.AddParent(control_.handle(), false);
    events_.Execute();
    EXPECT_EQ(root_.localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(root_.activeSelf());
    EXPECT_FLOAT_EQ(group_->alpha(), 0.0f);

    const engine::Node& finger = *skeleton_->FindBone("finger");
    Advance(0.5f + TutorialHandBehaviour::DurationShowHand + 0.2f);
    EXPECT_FLOAT_EQ(group_->alpha(), 1.0f);
    EXPECT_EQ(taps_, 1);
    EXPECT_LT(finger.localScale().x, 0.9f) << "the finger pressed";
    Advance(0.4f);
    EXPECT_EQ(taps_, 2) << "and again";
    Advance(0.2f + TutorialHandBehaviour::DurationRest / 2);
    EXPECT_FLOAT_EQ(finger.localScale().x, 1.0f) << "it rests";
    EXPECT_FLOAT_EQ(group_->alpha(), 1.0f) << "and stays in sight";
    Advance(TutorialHandBehaviour::DurationRest / 2 + 0.1f);
    EXPECT_EQ(taps_, 3) << "then taps again";
    for (int round = 0; round < 3; ++round) {
        Advance(0.9f);
        EXPECT_FLOAT_EQ(group_->alpha(), 1.0f) << "in round " << round;
    }
    EXPECT_EQ(taps_, 6);

    // Put on another control, it starts over hidden.
    hand_.ReplaceParent(control_.handle(), false);
    events_.Execute();
    EXPECT_FLOAT_EQ(group_->alpha(), 0.0f);

    behaviour_->DestroyListeners();
    EXPECT_FALSE(hand_.hasGameParentListener());
}

// A hand put on a control again before it has faded in, in its wait or in its fade, starts over with one tapping of
// its own: the placement cut short leaves nothing tapping behind it, so the hand taps in one rhythm, twice a round.
TEST_F(TutorialHandBehaviourTest, APlacementCutShortLeavesNoTappingBehind) {
    for (const float cutAfter : {0.3f, 0.5f + TutorialHandBehaviour::DurationShowHand / 2}) {
        SCOPED_TRACE(cutAfter);
        hand_.ReplaceParent(control_.handle(), false);
        events_.Execute();
        Advance(cutAfter);
        hand_.ReplaceParent(control_.handle(), false);
        events_.Execute();
        taps_ = 0;
        Advance(0.5f + TutorialHandBehaviour::DurationShowHand - 0.1f);
        EXPECT_EQ(taps_, 0) << "the hand tapped before it had faded in";
        EXPECT_LT(group_->alpha(), 1.0f);
        Advance(0.2f);
        EXPECT_EQ(taps_, 1) << "the first tap of the placement";
        const float round = 0.8f + TutorialHandBehaviour::DurationRest;
        Advance(3 * round);
        EXPECT_EQ(taps_, 7) << "three rounds of two taps after the first";
    }
}

}  // namespace
}  // namespace game

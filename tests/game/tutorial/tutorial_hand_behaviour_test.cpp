#include "game/tutorial/tutorial_hand_behaviour.h"

#include <gtest/gtest.h>

#include "engine/animation/animation_runner.h"
#include "engine/animation/register_types.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/types/type_registry.h"
#include "engine/ui/canvas_group.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "tests/engine/resources/content_fixture.h"

namespace game {
namespace {

// The hand put on a control: hidden at first, then in, and from then on its tap clip twice and a rest, over and over,
// never fading away while it stands there.
TEST(TutorialHandBehaviourTest, EachPlacementFadesInFromHiddenAndStaysTapping) {
    engine::World world;
    engine::TweenRunner tweens;
    engine::AnimationRunner animations;
    engine::RegisterResourceTypes(engine::Types());
    engine::RegisterAnimationTypes(engine::Types(), animations);
    testsupport::ContentFolder folder;
    folder.Write("Rig.json", R"({"$type": "Template", "name": "Rig", "children": [{"name": "finger"}]})");
    folder.Write("Hand.json", R"({"$type": "SkeletonData", "rig": "Rig", "clips": [{"name": "tap", "duration": 0.4,
        "nodes": [{"path": "finger", "scale": [{"time": 0, "value": [1, 1]}, {"time": 0.2, "value": [0.8, 0.8]},
                                               {"time": 0.4, "value": [1, 1]}]}]}]})");
    const auto content = folder.Open();
    Contexts contexts;
    Services services;
    GameEventSystems events(contexts);
    engine::Node& control = world.CreateNode("Control");
    engine::Node& root = world.CreateNode("Hand");
    engine::Node& tapping = world.CreateNode("Tapping");
    tapping.SetParent(&root, false);
    auto& skeleton = tapping.AddScript<engine::SkeletonAnimation>(animations);
    skeleton.SetSkeletonData(content->Load<engine::SkeletonData>("Hand"));
    skeleton.Reload();
    int taps = 0;
    const engine::Connection counting = skeleton.state().started.Connect([&](const engine::TrackEntry& entry) {
        if (entry.clip().name == TutorialHandBehaviour::TapAnimationName) ++taps;
    });
    auto& group = root.AddScript<engine::ui::CanvasGroup>();
    auto& behaviour = root.AddScript<TutorialHandBehaviour>(tweens);
    behaviour.canvasGroup = engine::Handle<engine::ui::CanvasGroup>(&group);
    behaviour.handAnimation = engine::Handle<engine::SkeletonAnimation>(&skeleton);
    GameEntity& hand = contexts.game->CreateEntity();
    behaviour.CreateListeners(hand, {contexts, services});

    root.SetLocalPosition({30, 40, 0});
    root.SetActive(false);
    hand.AddParent(control.handle(), false);
    events.Execute();
    EXPECT_EQ(root.localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(root.activeSelf());
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);

    const auto advance = [&](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            tweens.Update(1 / 60.0f, 1 / 60.0f);
            animations.Update(1 / 60.0f);
        }
    };
    const engine::Node& finger = *skeleton.FindBone("finger");
    advance(0.5f + TutorialHandBehaviour::DurationShowHand + 0.2f);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(taps, 1);
    EXPECT_LT(finger.localScale().x, 0.9f) << "the finger pressed";
    advance(0.4f);
    EXPECT_EQ(taps, 2) << "and again";
    advance(0.2f + TutorialHandBehaviour::DurationRest / 2);
    EXPECT_FLOAT_EQ(finger.localScale().x, 1.0f) << "it rests";
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f) << "and stays in sight";
    advance(TutorialHandBehaviour::DurationRest / 2 + 0.1f);
    EXPECT_EQ(taps, 3) << "then taps again";
    for (int round = 0; round < 3; ++round) {
        advance(0.9f);
        EXPECT_FLOAT_EQ(group.alpha(), 1.0f) << "in round " << round;
    }
    EXPECT_EQ(taps, 6);

    // Put on another control, it starts over hidden.
    hand.ReplaceParent(control.handle(), false);
    events.Execute();
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);

    behaviour.DestroyListeners();
    EXPECT_FALSE(hand.hasGameParentListener());
}

}  // namespace
}  // namespace game

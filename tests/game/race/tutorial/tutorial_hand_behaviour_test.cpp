/*
 * Drives the hand's tap loop with the tweens stepped by hand and checks fade, press and restart at
 * computed moments. A placement is a parent component added to or replaced on the hand's entity,
 * and it reaches the behaviour when the events are executed.
 */
#include "game/race/tutorial/tutorial_hand_behaviour.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/canvas_group.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/game.h"

namespace game {
namespace {

// The hand put on a control: hidden at first, then in, two taps, out and a wait, over and over.
TEST(TutorialHandBehaviourTest, EachPlacementStartsTheTapLoopFromHidden) {
    engine::World world;
    engine::TweenRunner tweens;
    Contexts contexts;
    Services services;
    GameEventSystems events(contexts);
    engine::Node& control = world.CreateNode("Control");
    engine::Node& root = world.CreateNode("Hand");
    engine::Node& finger = world.CreateNode("Finger");
    finger.SetParent(&root, false);
    auto& group = root.AddScript<engine::ui::CanvasGroup>();
    auto& behaviour = root.AddScript<TutorialHandBehaviour>(tweens);
    behaviour.canvasGroup = engine::Handle<engine::ui::CanvasGroup>(&group);
    behaviour.handAnimation = finger.handle();
    GameEntity& hand = contexts.game->CreateEntity();
    behaviour.CreateListeners(hand, {contexts, services});

    // The root starts away from the origin and inactive, so the checks below show that the
    // placement itself resets its position and turns it on.
    root.SetLocalPosition({30, 40, 0});
    root.SetActive(false);
    hand.AddParent(control.handle(), false);
    events.Execute();
    EXPECT_EQ(root.localPosition(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(root.activeSelf());
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);

    const auto advance = [&](float seconds) { tweens.Update(seconds, seconds); };
    advance(0.5f + TutorialHandBehaviour::DurationShowHand);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    advance(TutorialHandBehaviour::TapSeconds / 2);
    EXPECT_FLOAT_EQ(finger.localScale().x, TutorialHandBehaviour::PressedScale);
    // Half a tap is already spent, so one and a half more complete the two taps, and the hide time
    // then ends exactly at alpha 0.
    advance(TutorialHandBehaviour::TapSeconds * 1.5f + TutorialHandBehaviour::DurationHideHand);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(finger.localScale().x, 1.0f);
    // Past the wait the next round shows the hand again.
    advance(2.0f + 0.5f + TutorialHandBehaviour::DurationShowHand);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);

    // Put on another control, it starts over hidden.
    hand.ReplaceParent(control.handle(), false);
    // The new parent equals the old one, yet replacing it restarts the loop: the alpha falls from
    // 1 to 0 without any tween time passing.
    events.Execute();
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);

    behaviour.DestroyListeners();
    EXPECT_FALSE(hand.hasGameParentListener());
}

}  // namespace
}  // namespace game

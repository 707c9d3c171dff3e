#include "game/tutorial/tutorial_hand_behaviour.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animation_runner.h"
#include "engine/animation/register_types.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/resources/register_types.h"
#include "engine/resources/resources.h"
#include "engine/scene/node.h"
#include "engine/types/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "tests/engine/resources/content_fixture.h"
#include "tests/engine/ui/ui_fixture.h"

namespace game {
namespace {

// A hand on its rig, bound to its entity as the view service binds it, with its taps counted.
class TutorialHandBehaviourTest : public engine::ui::UiTest {
protected:
    TutorialHandBehaviourTest() {
        engine::RegisterResourceTypes(engine::Types());
        engine::RegisterAnimationTypes(engine::Types(), animations_);
        folder_.Write("Rig.json", R"({"$type": "Template", "name": "Rig", "children": [{"name": "finger"}]})");
        folder_.Write("Hand.json", R"({"$type": "SkeletonData", "rig": "Rig", "clips": [{"name": "tap", "duration": 0.4,
            "nodes": [{"path": "finger", "scale": [{"time": 0, "value": [1, 1]}, {"time": 0.2, "value": [0.8, 0.8]},
                                                   {"time": 0.4, "value": [1, 1]}]}]}]})");
        content_ = folder_.Open();
        engine::Node& tapping = world.CreateNode("Tapping");
        tapping.SetParent(&root_, false);
        skeleton_ = &tapping.AddScript<engine::SkeletonAnimation>(animations_);
        skeleton_->SetSkeletonData(content_->Load<engine::SkeletonData>("Hand"));
        skeleton_->Reload();
        counting_ = skeleton_->state().started.Connect([this](const engine::TrackEntry& entry) {
            if (entry.clip().name == TutorialHandBehaviour::TapAnimationName) ++taps_;
        });
        group_ = &root_.AddScript<engine::ui::CanvasGroup>();
        behaviour_ = &root_.AddScript<TutorialHandBehaviour>(tweens, ui);
        behaviour_->canvasGroup = engine::Handle<engine::ui::CanvasGroup>(group_);
        behaviour_->handAnimation = engine::Handle<engine::SkeletonAnimation>(skeleton_);
        behaviour_->CreateListeners(hand_, {contexts_, services_});
    }

    void Advance(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            tweens.Update(1 / 60.0f, 1 / 60.0f);
            animations_.Update(1 / 60.0f);
        }
    }

    engine::AnimationRunner animations_;
    testsupport::ContentFolder folder_;
    std::unique_ptr<engine::Resources> content_;
    Contexts contexts_;
    Services services_;
    GameEventSystems events_{contexts_};
    engine::Node& control_ = world.CreateNode("Control");
    engine::Node& root_ = world.CreateNode("Hand");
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

// The hand on a control of the screen, from below as its step asks, keeps off the words around it: with a word under
// the control it comes from another side, and with words under it and over it, from a side that covers neither; it
// never reaches out of the window, so a control at the window's foot is tapped from above.
TEST_F(TutorialHandBehaviourTest, TheHandStandsWhereItCoversNoWords) {
    engine::ui::RectTransform& control =
        Box(root, "Control", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100});
    root_.AddScript<engine::ui::RectTransform>(ui).SetSizeDelta({0, 0});
    engine::Node& picture = root_.AddChild("Picture");
    auto& drawn = picture.AddScript<engine::ui::RectTransform>(ui);
    drawn.SetSizeDelta({160, 200});
    drawn.SetPivot({0.42f, 0.98f});
    picture.AddScript<TutorialHandPictureBehaviour>();
    const auto word = [&](std::string name, engine::Vec2 at) -> engine::ui::RectTransform& {
        engine::ui::RectTransform& box =
            Box(root, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {300, 60});
        box.node().AddScript<engine::ui::Text>(ui).SetText("Words");
        return box;
    };
    // As the tutorial service puts it there: unturned, for a step that asks for the hand from below.
    const auto placeOn = [&](engine::ui::RectTransform& target) {
        root_.SetParent(&target.node(), false);
        Frames(1);
        root_.SetLocalRotation(engine::Quat(1, 0, 0, 0));
        hand_.ReplaceParent(target.node().handle(), false);
        events_.Execute();
        Frames(2);
        return drawn.canvasRect();
    };
    const auto covers = [](const engine::Rect& hand, const engine::ui::RectTransform& words) {
        const engine::Rect met = hand.Intersection(words.canvasRect());
        return met.width > 0 && met.height > 0;
    };

    const engine::Rect clear = placeOn(control);
    const engine::Rect at = control.canvasRect();
    EXPECT_LT(clear.y + clear.height / 2, at.y) << "below the control, as its step asks";

    engine::ui::RectTransform& under = word("Under", {0, -150});
    const engine::Rect aside = placeOn(control);
    EXPECT_FALSE(covers(aside, under));

    engine::ui::RectTransform& over = word("Over", {0, 150});
    const engine::Rect between = placeOn(control);
    EXPECT_FALSE(covers(between, under));
    EXPECT_FALSE(covers(between, over));
    EXPECT_GT(between.x + between.width / 2, at.x + at.width) << "right of the control, the first side that is clear";

    engine::ui::RectTransform& foot = Box(root, "Foot", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {600, 10}, {200, 100});
    const engine::Rect above = placeOn(foot);
    const engine::Rect window = root.GetScript<engine::ui::RectTransform>()->canvasRect();
    EXPECT_GE(above.y, window.y) << "inside the window";
    EXPECT_GT(above.y + above.height / 2, foot.canvasRect().y + foot.canvasRect().height) << "above the control";

    // Other controls' pictures it keeps off as well where it can, a word under the control and a button over it
    // sending it to the right.
    over.node().GetScript<engine::ui::Text>()->SetEnabled(false);
    over.node().AddScript<engine::ui::Button>(ui);
    const engine::Rect besideTheButton = placeOn(control);
    EXPECT_FALSE(covers(besideTheButton, under));
    EXPECT_FALSE(covers(besideTheButton, over));
    EXPECT_GT(besideTheButton.x + besideTheButton.width / 2, at.x + at.width) << "right of the control";

    // With a word under a control and buttons on its other sides, close by, it stands over the button that it covers
    // the least of, smaller: the one left of it, the farthest away, not the one over it that it met first.
    engine::ui::RectTransform& crowded =
        Box(root, "Crowded", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-500, 250}, {200, 100});
    word("Below", {-500, 120});
    const auto button = [&](std::string name, engine::Vec2 position, engine::Vec2 size) -> engine::ui::RectTransform& {
        engine::ui::RectTransform& box =
            Box(root, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        box.node().AddScript<engine::ui::Button>(ui);
        return box;
    };
    const engine::ui::RectTransform& overIt = button("Above", {-500, 360}, {300, 60});
    const engine::ui::RectTransform& right = button("Right", {-300, 250}, {160, 160});
    const engine::ui::RectTransform& left = button("Left", {-730, 250}, {160, 160});
    const engine::Rect leastOver = placeOn(crowded);
    EXPECT_TRUE(covers(leastOver, left));
    EXPECT_FALSE(covers(leastOver, overIt));
    EXPECT_FALSE(covers(leastOver, right));
    EXPECT_LT(leastOver.width * leastOver.height, 0.5f * 160 * 200) << "smaller than its own size";

    // A small button at the edge of the card it stands on, as a card's info button, is pointed at from outside the
    // card, which so stays in view; a button wholly inside a panel is pointed at over the panel.
    engine::ui::RectTransform& card = Box(root, "Card", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-600, 300}, {200, 300});
    card.node().AddScript<engine::ui::Button>(ui);
    engine::ui::RectTransform& info = Box(card.node(), "Info", {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 40});
    info.node().AddScript<engine::ui::Button>(ui);
    const engine::Rect besideTheCard = placeOn(info);
    const auto area = [](const engine::Rect& rect) { return rect.width * rect.height; };
    EXPECT_LT(area(besideTheCard.Intersection(card.canvasRect())), 0.05f * area(card.canvasRect()));
    info.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const engine::Rect onTheCard = placeOn(info);
    EXPECT_LT(onTheCard.y + onTheCard.height / 2, info.canvasRect().y) << "below it, as its step asks";

    // So is any control that reaches past the one it stands on, as a popup's close button set on its panel's corner:
    // the hand points at it from beside the panel, where there is room, and leaves the panel in view.
    engine::ui::RectTransform& panel =
        Box(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {550, 250}, {400, 300});
    panel.node().AddScript<engine::ui::Button>(ui);
    engine::ui::RectTransform& close = Box(panel.node(), "Close", {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {60, 60});
    close.node().AddScript<engine::ui::Button>(ui);
    const engine::Rect besideThePanel = placeOn(close);
    EXPECT_LT(area(besideThePanel.Intersection(panel.canvasRect())), 0.05f * area(panel.canvasRect()));
}

}  // namespace
}  // namespace game

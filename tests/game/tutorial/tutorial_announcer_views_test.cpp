#include "game/tutorial/tutorial_announcer_views.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_runner.h"
#include "engine/animation/register_types.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/render/camera_view.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/register_types.h"
#include "engine/ui/text.h"
#include "game/core/views/view_decorator.h"
#include "game/model/camera.h"
#include "game/model/car.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/tutorial/tutorial_highlight_views.h"
#include "game/types/game_state.h"
#include "game/types/popup_type.h"
#include "game/types/position_provider.h"
#include "game/types/tutorial_step_type.h"
#include "game/types/tutorial_type.h"
#include "tests/game/tutorial/tutorial_views_fixture.h"

namespace game {
namespace {

// The shipped mechanic of the first race speaking its lines from his welcome, which follows the start's step with no
// cloud: the welcome and the last wait on a tap, the card's line on the card.
class TutorialAnnouncerViewsTest : public testsupport::TutorialViewsTest {
protected:
    static constexpr int WelcomeStep = 1;

    TutorialAnnouncerViewsTest() {
        engine::ui::RegisterUiTypes(engine::Types(), ui);
        engine::RegisterAnimationTypes(engine::Types(), animations_);
        contexts_.game->SetGameState(GameState::Game);
        engine::Node& mechanic = root.AddChild("Mechanic");
        mechanic.AddScript<engine::ui::RectTransform>(ui);
        engine::Node& figure = mechanic.AddChild("Figure");
        figure.AddScript<engine::ui::RectTransform>(ui);
        skeleton_ = &figure.AddScript<engine::SkeletonAnimation>(animations_);
        skeleton_->SetSkeletonData(resources_.Load<engine::SkeletonData>("Prefabs/GUI/Tutorial/Mechanic/Mechanic"));
        skeleton_->Reload();
        clipStarted_ = skeleton_->state().started.Connect(
            [this](const engine::TrackEntry& entry) { clipsStarted_.push_back(entry.clip().name); });
        engine::Node& cloud = mechanic.AddChild("Cloud");
        cloud.AddScript<engine::ui::RectTransform>(ui);
        text_ =
            &Box(cloud, "Speech", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).node().AddScript<engine::ui::Text>(ui);
        speech_ = &mechanic.AddScript<AnnouncerSpeechBehaviour>(tweens);
        speech_->speechTextMesh = engine::Handle<engine::ui::Text>(text_);
        speech_->cloud = cloud.handle();
        speech_->animation = engine::Handle<engine::SkeletonAnimation>(skeleton_);
        speech_->customIdle = {"blink", "wave", "twirl", "look"};
        screen_.CreateListeners(contexts_.ui->CreateEntity(), {contexts_, services_});
        tutorial().RunTutorial(TutorialType::RaceFirst, WelcomeStep);
        events_.Execute();
        announcer_ = tutorial().GetAnnouncer();
        speech_->CreateListeners(*announcer_, {contexts_, services_});
    }
    ~TutorialAnnouncerViewsTest() override {
        speech_->DestroyListeners();
        screen_.DestroyListeners();
    }

    TutorialService& tutorial() { return *services_.tutorialService(); }
    TutorialStepType Step() { return contexts_.game->tutorial().step.type; }

    engine::AnimationRunner animations_;
    engine::Connection animating_ = loop.Add(
        engine::FramePhase::Animation, [this](const engine::GameTime& time) { animations_.Update(time.deltaTime); });
    engine::SkeletonAnimation* skeleton_ = nullptr;
    engine::Connection clipStarted_;
    std::vector<std::string> clipsStarted_;
    engine::ui::Text* text_ = nullptr;
    AnnouncerSpeechBehaviour* speech_ = nullptr;
    TutorialAnnouncerBehaviour& screen_ = root.AddScript<TutorialAnnouncerBehaviour>();
    GameEntity* announcer_ = nullptr;
};

// The cloud waits, then grows with the line starting to fade in, a character a step, each over five steps, until it is
// whole: the cloud never stands empty, grown with no words in it. The cloud's tap hint waits for the whole line:
// neither the growing cloud nor a line still typing says "Tap to go on", and a new line hides it again until it stands
// whole, or a tap shows it whole.
TEST_F(TutorialAnnouncerViewsTest, TheFirstLineTypesItselfOutAsTheCloudGrows) {
    ASSERT_NE(announcer_, nullptr);
    auto& hint = root.AddChild("TapHint").AddScript<engine::ui::CanvasGroup>();
    speech_->DestroyListeners();
    speech_->tapHintGroup = engine::Handle<engine::ui::CanvasGroup>(&hint);
    speech_->CreateListeners(*announcer_, {contexts_, services_});
    EXPECT_EQ(text_->text(), contexts_.game->tutorial().step.mechanicParameter.speech);
    EXPECT_EQ(speech_->state(), AnnouncerSpeechBehaviour::SpeechState::Speak);
    EXPECT_EQ(speech_->cloud->localScale().x, 0.0f);
    EXPECT_EQ(hint.alpha(), 0.0f);
    Frames(11);
    EXPECT_EQ(speech_->cloud->localScale().x, 0.0f) << "the cloud waits its 0.2 s";
    Frames(14);  // two times the cloud's 0.2 s in all
    EXPECT_NEAR(speech_->cloud->localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(hint.alpha(), 0.0f) << "the line still types";
    const int characters = text_->characterCount();
    Frames(characters - 12);
    EXPECT_EQ(speech_->state(), AnnouncerSpeechBehaviour::SpeechState::Speak) << "the last characters still fade in";
    EXPECT_EQ(hint.alpha(), 0.0f) << "the line still types";
    Frames(3);
    EXPECT_EQ(speech_->state(), AnnouncerSpeechBehaviour::SpeechState::Finish)
        << "the line began with the cloud's growth, a dozen steps before the cloud was whole";
    EXPECT_EQ(hint.alpha(), 1.0f);

    speech_->OnTutorialAnnouncer(*announcer_, "A second line.");
    EXPECT_EQ(hint.alpha(), 0.0f);
    speech_->Continue();
    EXPECT_EQ(speech_->state(), AnnouncerSpeechBehaviour::SpeechState::Finish);
    EXPECT_EQ(hint.alpha(), 1.0f);
}

// A tap shows a line whole; the next moves the tutorial on, but never on a step that waits for something else. The
// mechanic takes taps, and his cloud says "Tap to go on", only on the steps that a tap moves on.
TEST_F(TutorialAnnouncerViewsTest, TapsShowTheLineWholeThenMoveOnUnlessTheStepWaits) {
    engine::Node& hint = root.AddChild("TapHint");
    auto& touch = root.AddScript<TutorialAnnouncerTouchBehaviour>();
    touch.touchGroup = engine::Handle<engine::ui::CanvasGroup>(&root.AddScript<engine::ui::CanvasGroup>());
    touch.tapHint = hint.handle();
    touch.CreateListeners(*announcer_, {contexts_, services_});
    const auto takesTaps = [&](bool expected) {
        EXPECT_EQ(touch.touchGroup->blocksRaycasts(), expected);
        EXPECT_EQ(hint.activeSelf(), expected);
    };
    takesTaps(true);
    speech_->Continue();
    EXPECT_EQ(speech_->state(), AnnouncerSpeechBehaviour::SpeechState::Finish);
    EXPECT_EQ(Step(), TutorialStepType::Announcer) << "the tap that shows the welcome whole moved on";
    speech_->Continue();  // on to the card step, whose line waits for the card
    EXPECT_EQ(Step(), TutorialStepType::UseCard);
    events_.Execute();
    EXPECT_EQ(tutorial().GetAnnouncer(), announcer_) << "one mechanic says every line";
    EXPECT_FALSE(announcer_->isBlur()) << "the card he points at is shown sharp";
    takesTaps(false);
    speech_->Continue();
    speech_->Continue();
    EXPECT_EQ(Step(), TutorialStepType::UseCard) << "the card step waits for the card";

    tutorial().NextTutorialStep();  // the rocket's flight, which no line holds
    events_.Execute();
    EXPECT_EQ(Step(), TutorialStepType::EmptyStep);

    tutorial().NextTutorialStep();  // the praise after the hit
    events_.Execute();
    EXPECT_TRUE(announcer_->isBlur());
    takesTaps(true);
    EXPECT_EQ(speech_->state(), AnnouncerSpeechBehaviour::SpeechState::Speak);
    speech_->Continue();
    speech_->Continue();
    EXPECT_TRUE(contexts_.game->tutorialEntity()->isFinished()) << "the last line's tap ends the tutorial";
    touch.DestroyListeners();
}

// The mechanic at the bottom left of a 1920 x 1080 screen with his cloud beside him, as the mechanic's template has
// them, and a control that the tutorial's hand stands on.
class AnnouncerCloudPlacementTest : public testsupport::TutorialViewsTest {
protected:
    AnnouncerCloudPlacementTest() {
        placement_.cloud = engine::Handle<engine::ui::RectTransform>(&cloud_);
        placement_.speaker = engine::Handle<engine::ui::RectTransform>(&speaker_);
        placement_.tail = engine::Handle<engine::ui::RectTransform>(&tail_);
        placement_.CreateListeners(contexts_.ui->CreateEntity(), {contexts_, services_});
    }
    ~AnnouncerCloudPlacementTest() override { placement_.DestroyListeners(); }

    // A lit control with the hand on it; its highlight names the panel it lies on when one is given.
    void PointAt(const engine::Rect& control, engine::Node* panel = nullptr) {
        engine::Node& parent = panel != nullptr ? *panel : root;
        const engine::Vec2 offset = panel != nullptr ? engine::ui::RectOf(*panel)->anchoredPosition() : engine::Vec2{};
        engine::Node& lit =
            Corner(parent, "Lit", {control.x - offset.x, control.y - offset.y}, {control.width, control.height}).node();
        auto& highlight = parent.AddScript<TutorialHighlightBehaviour>(ui);
        highlight.highlightedObject = lit.handle();
        if (panel != nullptr) highlight.cloudClearArea = panel->handle();
        hand_ = &contexts_.game->CreateEntity();
        hand_->isTutorialHand(true);
        hand_->AddParent(lit.handle(), false);
        Frames(3);
    }
    engine::ui::RectTransform& Corner(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size) {
        return Box(parent, name, {0, 0}, {0, 0}, {0, 0}, at, size);
    }

    engine::ui::RectTransform& screen_ = Box(root, "Mechanic", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    engine::ui::RectTransform& speaker_ = Corner(screen_.node(), "Face", {40, 0}, {320, 360});
    engine::ui::RectTransform& cloud_ = Corner(screen_.node(), "Cloud", {330, 270}, {760, 300});
    engine::ui::RectTransform& tail_ = Corner(cloud_.node(), "Tail", {14, -2}, {54, 34});
    AnnouncerCloudPlacementBehaviour& placement_ = screen_.node().AddScript<AnnouncerCloudPlacementBehaviour>(ui);
    GameEntity* hand_ = nullptr;
};

void ExpectNear(const engine::Rect& shown, const engine::Rect& expected) {
    EXPECT_NEAR(shown.x, expected.x, 0.5f);
    EXPECT_NEAR(shown.y, expected.y, 0.5f);
    EXPECT_NEAR(shown.width, expected.width, 0.5f);
    EXPECT_NEAR(shown.height, expected.height, 0.5f);
}

// A control under the cloud sends it above; a panel that the step speaks of, wider than the room left beside the
// mechanic, narrows it to that room; the hand's going brings it home whole.
TEST_F(AnnouncerCloudPlacementTest, TheCloudKeepsClearOfTheLitControlAndItsPanelButNotOfTheMechanic) {
    struct Case {
        const char* what;
        engine::Rect control;
        std::optional<engine::Rect> panel;
        engine::Rect cloud;
    };
    const Case cases[] = {
        {"a button under the cloud", {600, 300, 200, 100}, std::nullopt, {330, 424, 760, 300}},
        {"a button clear of it, its panel not named", {1100, 40, 200, 100}, std::nullopt, {330, 270, 760, 300}},
        {"a button clear of it on a panel under it",
         {1100, 40, 200, 100},
         engine::Rect{1000, 0, 540, 1080},
         {330, 270, 646, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node* panel =
            c.panel ? &Corner(root, "Panel", c.panel->min(), {c.panel->width, c.panel->height}).node() : nullptr;
        PointAt(c.control, panel);
        EXPECT_EQ(cloud_.canvasRect(), c.cloud);
        hand_->isFinished(true);
        Frames(3);
        EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{330, 270, 760, 300}));
        hand_->Destroy();
    }
}

// A marked part of the screen, such as a map's chapter or the duel's counters, turns the cloud away from a place that
// clears the control but covers the part, even to a narrowed place by the screen's edge or one at its foot; a part
// that no place clears gives way to the control; a hidden one counts for nothing. Where the cloud finds room only far
// from the mechanic, he steps along the screen's foot to stand beside it where he can.
TEST_F(AnnouncerCloudPlacementTest, TheCloudKeepsClearOfTheMarkedPartsWhereItCan) {
    struct Case {
        const char* what;
        engine::Rect marked;
        bool shown;
        bool pointed;
        engine::Rect cloud;
        engine::Rect speaker = {40, 0, 320, 360};
    };
    const Case cases[] = {
        // Right of the control, where he follows it, to its home beside him.
        {"a part where the cloud would go above the control",
         {300, 700, 400, 100},
         true,
         true,
         {1114, 270, 760, 300},
         {824, 0, 320, 360}},
        {"a part that covers the whole screen", {0, 0, 1920, 1080}, true, true, {330, 424, 760, 300}},
        {"a hidden part", {300, 700, 400, 100}, false, true, {330, 424, 760, 300}},
        {"a part under the cloud at home, with no control", {900, 300, 100, 100}, true, false, {330, 424, 760, 300}},
        // As the duel's pin on a 4:3 map: too little room left of it and too little for the whole cloud right of it,
        // where it would stand far from him: he steps right of it, his cloud narrowed just above him.
        {"a wide part in the cloud's row",
         {700, 200, 500, 600},
         true,
         true,
         {1224, 384, 672, 300},
         {1224, 0, 320, 360}},
        // The nearest place at the cloud's own size: above the control and left of the part, not at the screen's foot.
        {"a part above the cloud's row right of the control", {1000, 450, 500, 400}, true, true, {216, 424, 760, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node& part = Corner(root, "Part", c.marked.min(), {c.marked.width, c.marked.height}).node();
        part.AddScript<CloudClearAreaBehaviour>();
        part.SetActive(c.shown);
        if (c.pointed) {
            PointAt({600, 300, 200, 100});
        } else {
            Frames(3);
        }
        EXPECT_EQ(cloud_.canvasRect(), c.cloud);
        EXPECT_EQ(speaker_.canvasRect(), c.speaker);
        if (hand_ != nullptr) {
            hand_->Destroy();
            hand_ = nullptr;
        }
        part.Destroy();
        Frames(3);
        EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{330, 270, 760, 300})) << "home once the part is gone";
    }
}

// As on a 4:3 map between its bar and the pins under it: where the room between a part above and a part below leaves
// the cloud no place of its own height, it lowers its top to that room, down to four fifths of its height. With less
// room than that it keeps its height and covers the pins under it, the bar still clear.
TEST_F(AnnouncerCloudPlacementTest, TheCloudLowersToTheRoomBetweenTwoParts) {
    for (const float below : {230.0f, 290.0f}) {
        SCOPED_TRACE(below == 230 ? "room for four fifths of it" : "too little room even for that");
        engine::Node& bar = Corner(root, "Bar", {0, 520}, {1920, 560}).node();
        bar.AddScript<CloudClearAreaBehaviour>();
        engine::Node& pins = Corner(root, "Pins", {330, 0}, {1590, below}).node();
        pins.AddScript<CloudClearAreaBehaviour>();
        Frames(3);
        if (below == 230) {
            EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{330, 254, 760, 242}));
        } else {
            const engine::Rect cloud = cloud_.canvasRect();
            EXPECT_EQ(cloud.height, 300) << "it covers a part rather than shrink further";
            const engine::Rect overPins = cloud.Intersection({330, 0, 1590, below});
            EXPECT_GT(overPins.width * overPins.height, 0) << "the pins given up";
            EXPECT_LE(cloud.max().y, 520) << "the bar kept clear";
        }
        bar.Destroy();
        pins.Destroy();
        Frames(3);
        EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{330, 270, 760, 300})) << "its own height back at home";
    }
}

// As over a 4:3 garage's cards built into the car: the only place clear of every part at the cloud's own size stands
// far above the mechanic, and no place along the foot lets him step beside one, so the cloud comes to him, narrowed to
// the room left of the parts on its right and lowered to the room between the car's card places under it and its name
// above it, below four fifths of its height; also where what stands on its right reaches above its foot, as the
// garage's side buttons do, which would narrow it to the room before the name if it narrowed at its own height.
TEST_F(AnnouncerCloudPlacementTest, TheCloudComesToAMechanicWhoCannotStepBesideIt) {
    for (const bool buttons : {false, true}) {
        SCOPED_TRACE(buttons ? "buttons on its right reaching above its foot" : "a wall on its right");
        std::vector<engine::Node*> parts;
        const auto mark = [&](engine::Vec2 at, engine::Vec2 size) {
            parts.push_back(&Corner(root, "Part", at, size).node());
            parts.back()->AddScript<CloudClearAreaBehaviour>();
        };
        mark({40, 400}, {600, 150});
        mark({300, 830}, {500, 60});
        mark({850, 0}, {1070, 720});
        if (buttons) {
            mark({700, 0}, {150, 600});
            mark({700, 620}, {150, 300});
        } else {
            mark({700, 0}, {150, 720});
        }
        Frames(3);
        EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{66, 574, 610, 232}));
        EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{40, 0, 320, 360}));
        for (engine::Node* part : parts) part->Destroy();
        Frames(3);
        EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{330, 270, 760, 300})) << "home once the parts are gone";
    }
}

// Where no place clears every marked part, the cloud stands over the one given up first, whatever the screen's order:
// here one that covers the whole screen, made first, before one under the cloud at home, which it then keeps clear.
TEST_F(AnnouncerCloudPlacementTest, TheCloudStandsOverThePartGivenUpFirst) {
    for (const bool givenUpFirst : {false, true}) {
        SCOPED_TRACE(givenUpFirst ? "the whole screen given up first" : "both in the screen's order");
        engine::Node& whole = Corner(root, "Whole", {0, 0}, {1920, 1080}).node();
        whole.AddScript<CloudClearAreaBehaviour>().givenUpFirst = givenUpFirst;
        engine::Node& part = Corner(root, "Part", {900, 300}, {100, 100}).node();
        part.AddScript<CloudClearAreaBehaviour>();
        Frames(3);
        const engine::Rect expected =
            givenUpFirst ? engine::Rect{330, 424, 760, 300} : engine::Rect{330, 270, 760, 300};
        EXPECT_EQ(cloud_.canvasRect(), expected);
        whole.Destroy();
        part.Destroy();
        Frames(3);
    }
}

// A popup covers the screen it opens over: under it a marked part of the screen counts for nothing, while one of the
// popup's own turns the cloud away. The curtain of a change of screen covers nothing.
TEST_F(AnnouncerCloudPlacementTest, UnderAnOpenPopupOnlyItsOwnMarkedPartsCount) {
    const engine::Rect home{330, 270, 760, 300}, above{330, 424, 760, 300};
    Corner(root, "Part", {900, 300}, {100, 100}).node().AddScript<CloudClearAreaBehaviour>();
    engine::Node& shown = Corner(root, "Popup", {0, 0}, {1920, 1080}).node();
    ViewDecorator view(shown);
    UiEntity& popup = contexts_.ui->CreateEntity();
    popup.AddPopup(PopupType::SwitchPlane);
    popup.AddView(engine::Handle<IView>(&view));
    Frames(3);
    EXPECT_EQ(cloud_.canvasRect(), above) << "under the curtain";
    popup.ReplacePopup(PopupType::ModeSelectLocked);
    Frames(3);
    EXPECT_EQ(cloud_.canvasRect(), home) << "the part hidden under the popup";
    Corner(shown, "Own", {900, 300}, {100, 100}).node().AddScript<CloudClearAreaBehaviour>();
    Frames(3);
    EXPECT_EQ(cloud_.canvasRect(), above) << "the popup's own part";
    popup.Destroy();
}

// The controls that a step lights draw over the mechanic and his cloud: he steps right of one that stands over him,
// or onto it where its right is taken too, as the race's energy bar beside its card row; the cloud keeps off them,
// goes with him where it can, and both are home once the light is gone.
TEST_F(AnnouncerCloudPlacementTest, TheMechanicAndHisCloudKeepOffTheLitControls) {
    graphics.sortingLayers().SetNames({"Default", "Tutorial"});
    struct Case {
        const char* what;
        std::vector<engine::Rect> lit;
        std::vector<engine::Rect> marked;
        engine::Rect face;
        engine::Rect cloud;
        // Marked parts that he steps past in the step.
        std::vector<engine::Rect> passed = {};
    };
    const Case cases[] = {
        {"a control under the cloud", {{600, 300, 200, 100}}, {}, {40, 0, 320, 360}, {330, 424, 760, 300}},
        {"the car's card places over him and under the cloud",
         {{40, 100, 600, 200}},
         {},
         {664, 0, 320, 360},
         {954, 270, 760, 300}},
        {"the energy bar beside the card row",
         {},
         {{40, 36, 560, 90}, {640, 30, 1240, 200}},
         {40, 150, 320, 360},
         {330, 270, 760, 300}},
        // He climbs onto the low part under him there, not to the height of a low bar across the screen.
        {"the card places over him, a low part right of them and a low bar far off",
         {{40, 100, 600, 200}, {1300, 36, 560, 140}},
         {{700, 0, 300, 60}},
         {664, 84, 320, 360},
         {954, 354, 760, 300}},
        // As the garage's car panel with the side buttons right of it and "Edit cards" further on: no place clears
        // them at his own size, nor at four fifths of it; he stands right of the panel, as tall as the room under the
        // lowest button lets him, not at the next smaller size.
        {"a panel over him, a button over the room right of it",
         {{40, 36, 680, 740}},
         {{770, 270, 170, 164}, {992, 75, 380, 120}},
         {744, 0, 240, 270},
         {1034, 270, 760, 300}},
        // As the garage's car right of the room where he steps off the card places: the cloud that his step takes
        // over it stands just above him instead, by him, rather than high over the card places.
        {"the card places over him and a part where his step takes the cloud",
         {{40, 100, 600, 200}},
         {{1000, 200, 600, 400}},
         {664, 0, 320, 360},
         {216, 384, 760, 300}},
        // As the garage's front at "New cards!": the side buttons over the room above him and the car right of them
        // leave no place at the cloud's own size; it narrows into the room left of the buttons, from the screen's
        // edge, over the car's panel above its places.
        {"the card places over him, a column of buttons above him and a part right of them",
         {{40, 100, 600, 200}},
         {{660, 380, 150, 700}, {1000, 200, 920, 880}},
         {664, 0, 320, 360},
         {24, 324, 612, 300}},
        // As the garage's side buttons as he shows the slots: he steps on past them at his own size, rather than
        // stand smaller under them.
        {"a panel over him and a button right of it that he steps past",
         {{40, 36, 680, 740}},
         {},
         {964, 0, 320, 360},
         {1254, 270, 642, 300},
         {{770, 270, 170, 164}}},
    };
    UiEntity& control = contexts_.ui->CreateEntity();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::Node*> parts;
        std::vector<TutorialHighlightBehaviour*> highlights;
        for (const engine::Rect& rect : c.lit) {
            engine::Node& lit = Corner(root, "Lit", rect.min(), {rect.width, rect.height}).node();
            auto& highlight = lit.AddScript<TutorialHighlightBehaviour>(ui);
            highlight.highlightedObject = lit.handle();
            highlight.highlightInfos = {{TutorialStepType::HighlightUseButton, true, false}};
            highlight.CreateListeners(control, {contexts_, services_});
            highlights.push_back(&highlight);
            parts.push_back(&lit);
        }
        for (const engine::Rect& rect : c.marked) {
            engine::Node& part = Corner(root, "Part", rect.min(), {rect.width, rect.height}).node();
            part.AddScript<CloudClearAreaBehaviour>();
            parts.push_back(&part);
        }
        for (const engine::Rect& rect : c.passed) {
            engine::Node& part = Corner(root, "Passed", rect.min(), {rect.width, rect.height}).node();
            part.AddScript<CloudClearAreaBehaviour>().steppedPastIn = {TutorialStepType::HighlightUseButton};
            parts.push_back(&part);
        }
        TutorialStepInfo step;
        step.type = TutorialStepType::HighlightUseButton;
        contexts_.game->ReplaceTutorial(TutorialType::AbilityTake, step);
        events_.Execute();
        Frames(3);
        EXPECT_EQ(speaker_.canvasRect(), c.face);
        EXPECT_EQ(cloud_.canvasRect(), c.cloud);

        contexts_.game->RemoveTutorial();
        events_.Execute();
        for (TutorialHighlightBehaviour* highlight : highlights) highlight->DestroyListeners();
        for (engine::Node* part : parts) part->Destroy();
        Frames(3);
        EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{40, 0, 320, 360})) << "home once the light is gone";
        EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{330, 270, 760, 300}));
    }
}

// Where he steps right of the lit card places over him onto a low marked part, he climbs onto it at his own size; onto
// a marked button, such as a 4:3 garage's "Edit cards", of which his line says nothing, he climbs only where no place
// at any size clears them all (the card places reaching down near the foot), rather than stand over it. Where a
// smaller size clears them, he stands smaller under the card places instead, at home, as tall as the room under them
// lets him.
TEST_F(AnnouncerCloudPlacementTest, TheMechanicClimbsOntoAMarkedButtonOnlyWhereNothingElseClears) {
    graphics.sortingLayers().SetNames({"Default", "Tutorial"});
    const struct {
        float placesFoot;
        bool button;
        engine::Rect stands;
    } cases[] = {
        {200, false, {664, 84, 320, 360}},
        {200, true, {40, 0, 176, 198}},
        {100, true, {664, 84, 320, 360}},
    };
    Corner(root, "Far", {1000, 0}, {920, 1080}).node().AddScript<CloudClearAreaBehaviour>();
    UiEntity& control = contexts_.ui->CreateEntity();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.placesFoot) + (c.button ? ", a button" : ", a plain part"));
        engine::Node& places = Corner(root, "Places", {40, c.placesFoot}, {600, 200}).node();
        auto& highlight = places.AddScript<TutorialHighlightBehaviour>(ui);
        highlight.highlightedObject = places.handle();
        highlight.highlightInfos = {{TutorialStepType::HighlightUseButton, true, false}};
        highlight.CreateListeners(control, {contexts_, services_});
        engine::Node& low = Corner(root, "Low", {600, 0}, {400, 60}).node();
        low.AddScript<CloudClearAreaBehaviour>();
        if (c.button) low.AddScript<engine::ui::Button>(ui);
        TutorialStepInfo step;
        step.type = TutorialStepType::HighlightUseButton;
        contexts_.game->ReplaceTutorial(TutorialType::AbilityTake, step);
        events_.Execute();
        Frames(3);
        ExpectNear(speaker_.canvasRect(), c.stands);

        contexts_.game->RemoveTutorial();
        events_.Execute();
        highlight.DestroyListeners();
        places.Destroy();
        low.Destroy();
        Frames(3);
    }
}

// A screen's floor of his own, as the garage's before its car: he stands on its foot at its left end, as large as it
// holds him and a control standing on it, with its words, lets him, whatever would have him elsewhere, or right of the
// controls where he stands larger there, as right of the garage's daily missions and offer one over the other; and his
// cloud stands over his shoulder with its tail at him. A floor whose part of the screen takes no touches, as the
// garage's front behind the cards' tab, counts for nothing.
TEST_F(AnnouncerCloudPlacementTest, TheMechanicStandsOnHisFloorClearOfTheControlsOnIt) {
    struct Control {
        engine::Rect button;
        // The words it shows under it, as the offer's countdown.
        std::optional<engine::Rect> words = std::nullopt;
    };
    const struct {
        const char* what;
        std::vector<Control> controls;
        bool shown;
        engine::Rect face;
        std::optional<engine::Rect> cloud;
    } cases[] = {
        {"an empty floor", {}, true, {700, 150, 320, 360}, engine::Rect{990, 420, 760, 300}},
        {"a wide button on it above his foot",
         {{{860, 400, 600, 100}}},
         true,
         {700, 150, 220.8f, 248.4f},
         std::nullopt},
        {"a wide button with its words under it",
         {{{860, 400, 600, 100}, engine::Rect{860, 340, 600, 60}}},
         true,
         {700, 150, 166.4f, 187.2f},
         std::nullopt},
        {"two buttons one over the other at its left end",
         {{{700, 560, 200, 100}}, {{700, 330, 200, 100}}},
         true,
         {924, 150, 320, 360},
         std::nullopt},
        {"a floor that takes no touches", {}, false, {40, 0, 320, 360}, engine::Rect{330, 270, 760, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Node& part = Corner(root, "Front", {0, 0}, {1920, 1080}).node();
        part.AddScript<engine::ui::CanvasGroup>().SetBlocksRaycasts(c.shown);
        Corner(part, "Floor", {700, 150}, {900, 700}).node().AddScript<MechanicFloorBehaviour>();
        for (const Control& control : c.controls) {
            engine::Node& button =
                Corner(part, "Control", control.button.min(), {control.button.width, control.button.height}).node();
            button.AddScript<engine::ui::Button>(ui);
            if (control.words) {
                Corner(button, "Words", control.words->min() - control.button.min(),
                       {control.words->width, control.words->height})
                    .node()
                    .AddScript<engine::ui::Text>(ui);
            }
        }
        Frames(3);
        ExpectNear(speaker_.canvasRect(), c.face);
        if (c.cloud) ExpectNear(cloud_.canvasRect(), *c.cloud);
        EXPECT_TRUE(tail_.node().activeSelf());
        part.Destroy();
        Frames(3);
        EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{40, 0, 320, 360})) << "home once the floor is gone";
    }
}

// On his floor, where what stands around him leaves his cloud no room over his shoulder, as the 4:3 garage's chest
// places, round buttons and car as he asks for the chest, it stands there by him over what it cannot keep clear of,
// the last of them first, with its tail at him, rather than in the clear room under his shoulder, which its tail does
// not reach; the hand's control it keeps clear of all the same.
TEST_F(AnnouncerCloudPlacementTest, OnHisFloorTheCloudStandsByHimOverWhatLeavesItNoRoom) {
    PointAt({40, 900, 200, 100});
    Corner(root, "Floor", {700, 150}, {900, 700}).node().AddScript<MechanicFloorBehaviour>();
    Corner(root, "Left", {0, 330}, {676, 750}).node().AddScript<CloudClearAreaBehaviour>();
    Corner(root, "Over", {0, 534}, {1920, 546}).node().AddScript<CloudClearAreaBehaviour>();
    Corner(root, "Right", {1044, 330}, {876, 750}).node().AddScript<CloudClearAreaBehaviour>();
    Frames(3);
    ExpectNear(speaker_.canvasRect(), {700, 150, 320, 360});
    ExpectNear(cloud_.canvasRect(), {990, 420, 760, 300});
    EXPECT_TRUE(tail_.node().activeSelf());

    const engine::Rect overHisShoulder{990, 700, 200, 100};
    hand_->ReplaceParent(Corner(root, "Lit", overHisShoulder.min(), {200, 100}).node().handle(), false);
    Frames(3);
    const engine::Rect covered = cloud_.canvasRect().Intersection(overHisShoulder);
    EXPECT_TRUE(covered.width <= 0 || covered.height <= 0) << "the hand's control, moved to where it stood";
    EXPECT_GE(cloud_.canvasRect().y, 330.0f) << "over his shoulder";
    EXPECT_TRUE(tail_.node().activeSelf());
}

// The cloud's tail leaves its foot on the mechanic's side: its lower left corner beside him at home; where he has
// stepped right of the cloud's middle, off the car's card places, and a part of the screen right of them holds the
// cloud over him, the point of its foot above his middle, mirrored to lean his way, where from the right corner it
// pointed past him.
TEST_F(AnnouncerCloudPlacementTest, TheTailPointsAtTheMechanicFromHisSide) {
    Frames(3);
    EXPECT_TRUE(tail_.node().activeSelf());
    EXPECT_EQ(tail_.canvasRect(), (engine::Rect{344, 268, 54, 34}));

    graphics.sortingLayers().SetNames({"Default", "Tutorial"});
    engine::Node& places = Corner(root, "Places", {40, 100}, {600, 200}).node();
    auto& highlight = places.AddScript<TutorialHighlightBehaviour>(ui);
    highlight.highlightedObject = places.handle();
    highlight.highlightInfos = {{TutorialStepType::HighlightUseButton, true, false}};
    UiEntity& control = contexts_.ui->CreateEntity();
    highlight.CreateListeners(control, {contexts_, services_});
    Corner(root, "Part", {1100, 0}, {820, 1080}).node().AddScript<CloudClearAreaBehaviour>();
    TutorialStepInfo step;
    step.type = TutorialStepType::HighlightUseButton;
    contexts_.game->ReplaceTutorial(TutorialType::AbilityTake, step);
    events_.Execute();
    Frames(3);
    EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{664, 0, 320, 360}));
    EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{316, 384, 760, 300})) << "just above him, its middle left of his";
    EXPECT_TRUE(tail_.node().activeSelf());
    EXPECT_EQ(tail_.canvasRect(), (engine::Rect{756, 382, 54, 34})) << "over him, from x = 824, mirrored";
    highlight.DestroyListeners();
}

// As on a 16:9 map once its chapter is open, where the pins leave no room by him at home: he steps along the screen's
// foot to the room where his cloud stands, and it stands by him with its tail, past a pin there that the step does
// not keep clear. Where the foot there holds him off as
// well, the cloud stands across the screen from him with no tail, which would point at whatever stands between them;
// back by him, it has it again.
TEST_F(AnnouncerCloudPlacementTest, TheMechanicStepsBesideAFarCloudOrItHasNoTail) {
    engine::Node& above = Corner(root, "AboveHim", {0, 370}, {1300, 710}).node();
    above.AddScript<CloudClearAreaBehaviour>();
    engine::Node& beside = Corner(root, "BesideHim", {380, 0}, {920, 370}).node();
    beside.AddScript<CloudClearAreaBehaviour>();
    Frames(3);
    EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{1324, 0, 320, 360}));
    EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{1324, 384, 572, 300})) << "just above him";
    EXPECT_TRUE(tail_.node().activeSelf());

    // A part marked for another step, such as a pin that the line does not speak of, where he would step: he steps on
    // past it rather than stand over it, his cloud still by him.
    engine::Node& pin = Corner(root, "Pin", {1330, 0}, {100, 100}).node();
    pin.AddScript<CloudClearAreaBehaviour>().steps = {TutorialStepType::HighlightRacePlay};
    Frames(3);
    EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{1454, 0, 320, 360}));
    EXPECT_TRUE(tail_.node().activeSelf());
    pin.Destroy();
    // And where his cloud would stand over such a pin, just above him, it stands above the pin, still by him.
    engine::Node& pinAbove = Corner(root, "PinAboveHim", {1400, 400}, {100, 100}).node();
    pinAbove.AddScript<CloudClearAreaBehaviour>().steps = {TutorialStepType::HighlightRacePlay};
    Frames(3);
    EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{1324, 0, 320, 360}));
    EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{1324, 524, 572, 300}));
    EXPECT_TRUE(tail_.node().activeSelf());
    pinAbove.Destroy();

    engine::Node& foot = Corner(root, "FootThere", {1324, 0}, {596, 260}).node();
    foot.AddScript<CloudClearAreaBehaviour>();
    Frames(3);
    EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{40, 0, 320, 360}));
    EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{1324, 270, 572, 300}));
    EXPECT_FALSE(tail_.node().activeSelf());
    above.Destroy();
    beside.Destroy();
    foot.Destroy();
    Frames(3);
    EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{40, 0, 320, 360}));
    EXPECT_TRUE(tail_.node().activeSelf());
}

// Where the screen's middle is kept clear across its whole width and the foot beside him too, the cloud stands straight
// above him over the middle: with the middle low, near enough for its tail to point down at him; with the middle tall,
// so high above him that its tail would cross the middle, it has none.
TEST_F(AnnouncerCloudPlacementTest, ACloudHighAboveTheMechanicHasNoTail) {
    struct Case {
        float middleHeight;
        engine::Rect cloud;
        bool tail;
    };
    const Case cases[] = {{250, {330, 644, 760, 300}, true}, {400, {330, 794, 760, 262}, false}};
    engine::Node& beside = Corner(root, "BesideHim", {380, 0}, {1540, 370}).node();
    beside.AddScript<CloudClearAreaBehaviour>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.middleHeight);
        engine::Node& middle = Corner(root, "Middle", {0, 370}, {1920, c.middleHeight}).node();
        middle.AddScript<CloudClearAreaBehaviour>();
        Frames(3);
        EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{40, 0, 320, 360}));
        EXPECT_EQ(cloud_.canvasRect(), c.cloud);
        EXPECT_EQ(tail_.node().activeSelf(), c.tail);
        middle.Destroy();
    }
    beside.Destroy();
}

// As the map's race panel on a 4:3 screen: the mechanic has stepped off the Chapters button under him, the panel that
// the step speaks of leaves too little room for the whole cloud on its left, and the chosen race's pin stands at the
// top left, too near the panel for the whole cloud between them. The cloud narrows into the room between the pin and
// the panel, just above the mechanic, rather than giving up the pin.
TEST_F(AnnouncerCloudPlacementTest, TheCloudNarrowsAboveTheMechanicWhereNoWholePlaceIsLeft) {
    engine::Node& chapters = Corner(root, "Chapters", {32, 32}, {330, 110}).node();
    chapters.AddScript<CloudClearAreaBehaviour>();
    engine::Node& pin = Corner(root, "ChosenPin", {80, 640}, {230, 200}).node();
    pin.AddScript<CloudClearAreaBehaviour>();
    PointAt({1500, 70, 40, 40}, &Corner(root, "Panel", {1100, 0}, {800, 850}).node());
    EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{386, 0, 320, 360}));
    EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{330, 384, 746, 300}));
}

// A car body that stands where the test puts its node.
class StandingBody final : public engine::Script, public IPositionProvider {
public:
    explicit StandingBody(engine::Node& root) : root_(root) {}
    engine::Node& GetRoot() const override { return root_; }
    engine::Vec3 GetPosition() const override { return root_.position(); }

private:
    engine::Node& root_;
};

// A race's car, its body standing at that place of the road, under a game camera that looks along +z from 10 m
// before the road: at the car's depth the view spans ±10.264 m across and ±5.7735 m up, 93.5 units of the canvas to a
// metre. A car whose time scale is 0 stands still, as the race stands while the mechanic speaks; any other moves.
class AnnouncerCloudPlacementInARaceTest : public AnnouncerCloudPlacementTest {
protected:
    AnnouncerCloudPlacementInARaceTest() {
        engine::Node& eye = world.CreateNode("GameCamera");
        eye.SetPosition({0, 0, -10});
        CameraEntity& camera = contexts_.camera->CreateEntity();
        camera.isMain(true);
        camera.AddCamera(engine::Handle<engine::CameraView>(&eye.AddScript<engine::CameraView>(graphics)));
    }
    CarEntity& Car(engine::Vec3 at, bool player, bool standing) {
        engine::Node& body = world.CreateNode("Body");
        body.SetPosition(at);
        CarEntity& car = contexts_.car->CreateEntity();
        car.isPlayer(player);
        car.AddBodyPosition(engine::Handle<IPositionProvider>(&body.AddScript<StandingBody>(body)));
        if (standing) car.AddTimeScale(0);
        return car;
    }
};

// In a race the mechanic speaks of the cars, the player's and the rivals': a cloud over one goes above it, at any
// step, and comes home when the car is gone. A car's body 4 m left of the middle and 2 m down shows at (586, 353) on
// the canvas, and the box about it reaches from x = 343 to 829 and up to 2.2 m above the body, to y = 559. Where the
// car moves, the mechanic steps back to the screen's edge, his cloud beside him above the car; where it stands still,
// he steps right of it and takes his cloud with him, clear of the car at its own height.
TEST_F(AnnouncerCloudPlacementInARaceTest, TheCloudKeepsClearOfTheCars) {
    const struct {
        bool player;
        bool standing;
        engine::Rect cloud;
    } cases[] = {
        {true, false, {330, 583, 760, 300}},
        {false, false, {330, 583, 760, 300}},
        {true, true, {1143, 270, 760, 300}},
        {false, true, {1143, 270, 760, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.player ? "the player's car" : "a rival") + (c.standing ? ", standing" : ", moving"));
        CarEntity& car = Car({-4, -2, 0}, c.player, c.standing);
        Frames(3);
        ExpectNear(cloud_.canvasRect(), c.cloud);

        car.isDestroyed(true);
        Frames(3);
        EXPECT_EQ(cloud_.canvasRect(), (engine::Rect{330, 270, 760, 300}));
    }
}

// The mechanic keeps off the cars too. Where a moving car's box reaches over the right of him at home, as the road runs
// low on a 4:3 screen, he steps back to the screen's edge, and where that does not clear it, he stands smaller there,
// as large as the room under and beside the car's box lets him; where the car stands so low and so near the edge that
// no size clears it, he stays out of sight, and his cloud speaks alone with no tail. A car that stands still, as the
// race does while he speaks, he steps right of at his own size, as beside a boss on a 4:3 screen, his cloud's tail at
// him. Once the car is gone he stands at home at his own size. A body 5.2 m left of the middle and 2.5 m down shows at
// (474, 306), its box from (231, 212) to x = 717; one 8 m left and 3.5 m down reaches past the screen's edge to x = 455
// and down to y = 119.
TEST_F(AnnouncerCloudPlacementInARaceTest, TheMechanicStandsSmallerWhereHeWouldStandOverACar) {
    const struct {
        engine::Vec3 body;
        bool standing;
        engine::Rect stands;
    } cases[] = {
        {{-4, -2, 0}, false, {0, 0, 320, 360}},        {{-5.2f, -2.5f, 0}, false, {0, 0, 230.4f, 259.2f}},
        {{-8, -3.5f, 0}, false, {40, 0, 0, 0}},        {{-4, -2, 0}, true, {853, 0, 320, 360}},
        {{-5.2f, -2.5f, 0}, true, {741, 0, 320, 360}}, {{-8, -3.5f, 0}, true, {479, 0, 320, 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.body.x) + (c.standing ? ", standing" : ", moving"));
        CarEntity& car = Car(c.body, true, c.standing);
        Frames(3);
        ExpectNear(speaker_.canvasRect(), c.stands);
        EXPECT_EQ(tail_.node().activeSelf(), c.stands.width > 0) << "no tail where the cloud speaks alone";

        car.isDestroyed(true);
        Frames(3);
        EXPECT_EQ(speaker_.canvasRect(), (engine::Rect{40, 0, 320, 360}));
        EXPECT_TRUE(tail_.node().activeSelf());
    }
}

// He pops up, then idles for as long as he stands there: a plain idle, one of his own, a plain idle, and so on, never
// the same idle of his own twice in a row. A later line has him start it with a nod.
TEST_F(TutorialAnnouncerViewsTest, HeAppearsIdlesNeverTheSameWayTwiceAndNodsIntoEachLaterLine) {
    Frames(1);
    ASSERT_EQ(clipsStarted_, std::vector<std::string>{"appear"});
    Frames(60 * 40);
    ASSERT_GE(clipsStarted_.size(), 10u);
    std::string lastOwn;
    for (std::size_t i = 1; i < clipsStarted_.size(); ++i) {
        SCOPED_TRACE(i);
        if (i % 3 != 2) {
            EXPECT_EQ(clipsStarted_[i], "idle");
            continue;
        }
        EXPECT_NE(clipsStarted_[i], "idle");
        EXPECT_NE(skeleton_->FindClip(clipsStarted_[i]), nullptr);
        EXPECT_NE(clipsStarted_[i], lastOwn) << "two of his own idles in a row";
        lastOwn = clipsStarted_[i];
    }

    clipsStarted_.clear();
    tutorial().NextTutorialStep();
    events_.Execute();
    Frames(1);
    ASSERT_EQ(clipsStarted_, std::vector<std::string>{"speakBegin"});
    Frames(60);
    EXPECT_EQ(clipsStarted_.at(1), "idle") << "and he idles again after it";
}

}  // namespace
}  // namespace game

#include "game/tutorial/tutorial_highlight_views.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/scoped_install.h"
#include "engine/render/canvas.h"
#include "engine/render/sorting_layers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/core/game_controller.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/tutorial/tutorial_step_buttons.h"
#include "game/types/tutorial_step_parameters.h"
#include "tests/game/tutorial/tutorial_views_fixture.h"

namespace game {
namespace {

// A race screen of two card buttons under a dimming layer: a rocket and a turbo, each card's button carrying its
// highlight, as the race screen's card template does. The dimming draws on the tutorial's sorting layer, as its
// template does.
class TutorialHighlightViewsTest : public testsupport::TutorialViewsTest {
protected:
    TutorialHighlightViewsTest() {
        graphics.sortingLayers().SetNames({"Default", "Tutorial"});
        rocket_ = &Card(CardType::Rocket, {-100, 0});
        turbo_ = &Card(CardType::Turbo, {100, 0});
        engine::Node& fade = Panel(root, "Fade", {0, 0}, {1920, 1080}).node();
        auto& fadeCanvas = fade.AddScript<engine::Canvas>(graphics);
        fadeCanvas.SetOverrideSorting(true);
        fadeCanvas.SetSortingLayer("Tutorial");
        fadeCanvas.SetSortingOrder(-1);
        fadeGroup_ = &fade.AddScript<engine::ui::CanvasGroup>();
        fade_ = &root.AddScript<TutorialFadeBehaviour>(ui);
        fade_->tutorialCanvas = engine::Handle<engine::ui::CanvasGroup>(fadeGroup_);
        fade_->isFadeOnTutorialSteps = true;
        fade_->tutorialStepTypes = {TutorialStepType::UseCard};
        fade_->CreateListeners(screen_, {contexts_, services_});
    }
    ~TutorialHighlightViewsTest() override {
        for (auto* behaviour : {rocket_, turbo_}) behaviour->DestroyListeners();
        fade_->DestroyListeners();
    }

    TutorialHighlightBehaviour& Card(CardType type, engine::Vec2 position) {
        CardEntity& card = contexts_.card->CreateEntity();
        card.AddCard(type);
        engine::ui::Button& button =
            MakeButton(root, type == CardType::Rocket ? "Rocket" : "Turbo", position, {180, 200});
        auto& highlight = button.node().AddScript<TutorialHighlightBehaviour>(ui);
        highlight.highlightedObject = button.node().handle();
        highlight.highlightInfos = {{TutorialStepType::UseCard, false, true}};
        highlight.CreateListeners(card, {contexts_, services_});
        return highlight;
    }

    void Step(TutorialStepType type, std::shared_ptr<ITutorialStepParameter> parameter = nullptr) {
        TutorialStepInfo step;
        step.type = type;
        step.parameter = std::move(parameter);
        contexts_.game->ReplaceTutorial(TutorialType::RaceFirst, step);
        events_.Execute();
        Frames(30);
    }
    static std::shared_ptr<ITutorialStepParameter> UseCard(CardType type) {
        auto parameter = std::make_shared<TutorialUseCardStepParameter>();
        parameter->cardType = type;
        return parameter;
    }

    UiEntity& screen_ = contexts_.ui->CreateEntity();
    CardEventSystems cardEvents_{contexts_};
    engine::ui::CanvasGroup* fadeGroup_ = nullptr;
    TutorialFadeBehaviour* fade_ = nullptr;
    TutorialHighlightBehaviour* rocket_ = nullptr;
    TutorialHighlightBehaviour* turbo_ = nullptr;
};

// The step that names the rocket dims the screen and lifts the rocket alone above it; a step that points at nothing
// drops both, as does the tutorial's end.
TEST_F(TutorialHighlightViewsTest, AUseCardStepLiftsTheNamedCardAboveTheDimmedScreen) {
    int rocketTaps = 0, turboTaps = 0;
    engine::Connection a = rocket_->node().GetScript<engine::ui::Button>()->clicked().Connect([&] { ++rocketTaps; });
    engine::Connection b = turbo_->node().GetScript<engine::ui::Button>()->clicked().Connect([&] { ++turboTaps; });
    Step(TutorialStepType::Announcer);
    EXPECT_FLOAT_EQ(fadeGroup_->alpha(), 0.0f);
    EXPECT_FALSE(rocket_->isHighlighted());

    Step(TutorialStepType::UseCard, UseCard(CardType::Rocket));
    EXPECT_FLOAT_EQ(fadeGroup_->alpha(), 1.0f);
    EXPECT_TRUE(fadeGroup_->blocksRaycasts());
    EXPECT_TRUE(rocket_->isHighlighted());
    EXPECT_FALSE(turbo_->isHighlighted());
    // Only the lifted card takes a tap through the dimming.
    Tap({960 - 100, 540});
    Tap({960 + 100, 540});
    EXPECT_EQ(rocketTaps, 1);
    EXPECT_EQ(turboTaps, 0);

    Step(TutorialStepType::Announcer);
    EXPECT_FALSE(rocket_->isHighlighted());
    EXPECT_FLOAT_EQ(fadeGroup_->alpha(), 0.0f);
    EXPECT_FALSE(fadeGroup_->blocksRaycasts());
    EXPECT_EQ(rocket_->node().GetScript<engine::Canvas>(), nullptr);

    Step(TutorialStepType::UseCard, UseCard(CardType::Turbo));
    EXPECT_TRUE(turbo_->isHighlighted());
    contexts_.game->RemoveTutorial();
    events_.Execute();
    Frames(30);
    EXPECT_FALSE(turbo_->isHighlighted());
    EXPECT_FLOAT_EQ(fadeGroup_->alpha(), 0.0f);
}

// A control that the screen lifts for itself (a chosen card on a canvas of its own) stays under the dimming and
// takes no tap, while the lit card, on the tutorial's layer, stands over both.
TEST_F(TutorialHighlightViewsTest, AControlTheScreenLiftsForItselfStaysUnderTheDimming) {
    engine::ui::Button& chosen = MakeButton(root, "Chosen", {300, 0}, {180, 200});
    auto& lift = chosen.node().AddScript<engine::Canvas>(graphics);
    lift.SetOverrideSorting(true);
    lift.SetSortingOrder(1);
    int chosenTaps = 0, rocketTaps = 0;
    engine::Connection a = chosen.clicked().Connect([&] { ++chosenTaps; });
    engine::Connection b = rocket_->node().GetScript<engine::ui::Button>()->clicked().Connect([&] { ++rocketTaps; });

    Step(TutorialStepType::UseCard, UseCard(CardType::Rocket));
    Tap({960 + 300, 540});
    Tap({960 - 100, 540});
    EXPECT_EQ(chosenTaps, 0);
    EXPECT_EQ(rocketTaps, 1);
    const engine::Canvas* lit = rocket_->node().GetScript<engine::Canvas>();
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->sortingLayer(), graphics.sortingLayers().Find("Tutorial"));
}

// A control lit in a step that dims the screen draws in the screen's own stage, over the dimming; lit in a step that
// blurs the game behind the mechanic, it draws with him over the blur, so that what he speaks of reads sharp.
TEST_F(TutorialHighlightViewsTest, AControlLitBehindTheBlurringMechanicDrawsOverTheBlur) {
    rocket_->highlightInfos.push_back({TutorialStepType::Announcer, true, false});
    Step(TutorialStepType::UseCard, UseCard(CardType::Rocket));
    const engine::Canvas* lit = rocket_->node().GetScript<engine::Canvas>();
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(lit->stage(), engine::CanvasStage::Ui);

    Step(TutorialStepType::Announcer);
    ASSERT_EQ(rocket_->node().GetScript<engine::Canvas>(), lit);
    EXPECT_EQ(lit->stage(), engine::CanvasStage::LateUi);
}

// A card folded out of sight (the garage's list does so with the cards built into the car) stays folded while steps
// pass it by; the card a step lifted is set back to its full size when the step ends.
TEST_F(TutorialHighlightViewsTest, AStepThatPassesACardByLeavesItsScale) {
    rocket_->node().SetLocalScale({0, 0, 0});
    Step(TutorialStepType::UseCard, UseCard(CardType::Turbo));
    Step(TutorialStepType::Announcer);
    EXPECT_EQ(rocket_->node().localScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(turbo_->node().localScale(), (engine::Vec3{1, 1, 1}));
}

// Steps that lock the cards or wait for nothing never dim the screen, whatever the dimming's own list says.
TEST_F(TutorialHighlightViewsTest, LockingAndEmptyStepsLeaveTheScreenClear) {
    fade_->tutorialStepTypes = {TutorialStepType::UseCard, TutorialStepType::LockAllCards, TutorialStepType::EmptyStep};
    for (const TutorialStepType type : {TutorialStepType::LockAllCards, TutorialStepType::EmptyStep}) {
        Step(type);
        EXPECT_FLOAT_EQ(fadeGroup_->alpha(), 0.0f) << int(type);
        EXPECT_FALSE(fadeGroup_->blocksRaycasts()) << int(type);
    }
}

// A card shown while its step runs (a list filled, a screen entered) takes the step at once.
TEST_F(TutorialHighlightViewsTest, AControlShownDuringItsStepTakesItAtOnce) {
    Step(TutorialStepType::UseCard, UseCard(CardType::Shield));
    TutorialHighlightBehaviour& shield = Card(CardType::Shield, {300, 0});
    EXPECT_TRUE(shield.isHighlighted());
    shield.DestroyListeners();
    EXPECT_FALSE(shield.isHighlighted());
}

// A control that another part of the game names takes the light; when the hand goes to another control, the one it
// leaves gives the light up, but a control named without the hand keeps what is lit.
TEST_F(TutorialHighlightViewsTest, TheHandLeadsToOneLitControlAtATime) {
    Step(TutorialStepType::UseCard, UseCard(CardType::Rocket));
    ASSERT_TRUE(rocket_->isHighlighted());
    const auto name = [this](CardType type, bool withHand) {
        contexts_.card->GetGroup(CardMatcher::Card()).ForEach([&](CardEntity& card) {
            if (card.card().type == type) services_.tutorialService()->CreateHighlightCandidate(card, withHand);
        });
        events_.Execute();
    };
    name(CardType::Turbo, /*withHand=*/true);
    EXPECT_TRUE(turbo_->isHighlighted());
    EXPECT_FALSE(rocket_->isHighlighted());

    name(CardType::Rocket, /*withHand=*/false);
    EXPECT_TRUE(rocket_->isHighlighted());
    EXPECT_TRUE(turbo_->isHighlighted());
}

// A control that a step lights only to be seen, taking no touch, leaves the step's hand to the one it lights to be
// pressed, whichever hears the step last: the one seen only made first or second.
TEST_F(TutorialHighlightViewsTest, TheHandGoesToTheLitControlThatTakesTheTap) {
    // The hand, with no picture of its own here.
    GameEntity& hand = contexts_.game->CreateEntity();
    hand.isTutorialHand(true);
    for (const bool seenMadeFirst : {false, true}) {
        SCOPED_TRACE(seenMadeFirst ? "the control seen only made first" : "the control seen only made second");
        TutorialHighlightBehaviour& seen = seenMadeFirst ? *rocket_ : *turbo_;
        TutorialHighlightBehaviour& pressed = seenMadeFirst ? *turbo_ : *rocket_;
        seen.highlightInfos = {{TutorialStepType::UseCard, /*isBlockRaycasts=*/true, false}};
        pressed.highlightInfos = {{TutorialStepType::UseCard, false, true}};
        TutorialStepInfo step;
        step.type = TutorialStepType::UseCard;
        step.isUseTutorialHand = true;
        step.parameter = UseCard(seenMadeFirst ? CardType::Turbo : CardType::Rocket);
        contexts_.game->ReplaceTutorial(TutorialType::RaceFirst, step);
        events_.Execute();
        ASSERT_TRUE(seen.isHighlighted());
        ASSERT_TRUE(pressed.isHighlighted());
        ASSERT_TRUE(hand.hasParent());
        EXPECT_EQ(hand.parent().value.get(), &pressed.node());
    }
}

// A card of the garage's list that a step points at is marked for the list, which scrolls to it; the mark goes with
// the highlight. Neither a card that cannot be chosen nor one that the list folded away (it is in the car's deck) is
// pointed at: lit and let go, a folded card would stand at its full size over the listed ones.
TEST_F(TutorialHighlightViewsTest, AScrollCardPointedAtIsMarkedForTheList) {
    CardEntity& card = contexts_.card->CreateEntity();
    card.AddCard(CardType::Mine);
    card.AddActiveInScroll(0);
    engine::ui::Button& button = MakeButton(root, "Mine", {300, 0}, {180, 200});
    auto& highlight = button.node().AddScript<TutorialScrollCardHighlightBehaviour>(ui);
    highlight.highlightedObject = button.node().handle();
    highlight.highlightInfos = {{TutorialStepType::HighlightScrollCards, false, true}};
    highlight.CreateListeners(card, {contexts_, services_});
    Step(TutorialStepType::HighlightScrollCards);
    EXPECT_TRUE(highlight.isHighlighted());
    EXPECT_TRUE(card.isTutorialHighlight());

    card.isUnavailable(true);
    Step(TutorialStepType::HighlightScrollCards);
    EXPECT_FALSE(highlight.isHighlighted()) << "a card that cannot be chosen is not pointed at";
    EXPECT_FALSE(card.isTutorialHighlight());

    card.isUnavailable(false);
    card.RemoveActiveInScroll();
    button.node().SetLocalScale({0, 0, 0});
    Step(TutorialStepType::HighlightScrollCards);
    EXPECT_FALSE(highlight.isHighlighted()) << "a card folded out of the list is not pointed at";
    Step(TutorialStepType::Announcer);
    EXPECT_EQ(button.node().localScale(), (engine::Vec3{0, 0, 0})) << "and stays folded";
    highlight.DestroyListeners();
}

// A tap on a button that ends a step moves the tutorial on; a finished tutorial is cleared; without one the tap
// does only its own work.
TEST_F(TutorialHighlightViewsTest, AStepButtonMovesTheTutorialOn) {
    const ViewServices game{contexts_, services_};
    engine::ScopedInstall<const ViewServices*> running{&GameController::UseRunningGame, &game};
    auto& next = root.AddScript<TutorialNextStepBehaviour>();
    next.NextTutorialStep();
    EXPECT_FALSE(contexts_.game->hasTutorial());

    contexts_.game->ReplaceGameState(GameState::HangarMain);
    TutorialService& tutorial = *services_.tutorialService();
    ASSERT_NE(tutorial.RunTutorial(TutorialType::AbilityTake, 0), nullptr);
    next.NextTutorialStep();
    EXPECT_EQ(contexts_.game->tutorial().step.type, TutorialStepType::HighlightScrollCards);

    contexts_.game->tutorialEntity()->isFinished(true);
    next.NextTutorialStep();
    EXPECT_TRUE(contexts_.game->tutorialEntity()->isDestroyed());
}

// A button that ends one step, as a map's chapter ends the map lesson's first, moves the tutorial on from that step
// only: tapped at the first step of another lesson, or again at the next step, which asks for something else, it
// leaves the tutorial there.
TEST_F(TutorialHighlightViewsTest, AStepButtonOfOneStepMovesTheTutorialOnFromThatStepOnly) {
    const ViewServices game{contexts_, services_};
    engine::ScopedInstall<const ViewServices*> running{&GameController::UseRunningGame, &game};
    auto& next = root.AddScript<TutorialNextStepBehaviour>();
    next.tutorialType = TutorialType::AbilityTake;
    next.stepIndex = 0;
    contexts_.game->ReplaceGameState(GameState::HangarMain);
    TutorialService& tutorial = *services_.tutorialService();
    ASSERT_NE(tutorial.RunTutorial(TutorialType::ChestOpenFirst, 0), nullptr);
    next.NextTutorialStep();
    EXPECT_EQ(tutorial.RunningStep(), (TutorialStateSave{TutorialType::ChestOpenFirst, 0}))
        << "another lesson's first step moved on";
    ASSERT_NE(tutorial.RunTutorial(TutorialType::AbilityTake, 0), nullptr);
    next.NextTutorialStep();
    EXPECT_EQ(tutorial.RunningStep().stepIndex, 1);
    next.NextTutorialStep();
    EXPECT_EQ(tutorial.RunningStep().stepIndex, 1);
    EXPECT_EQ(contexts_.game->tutorial().step.type, TutorialStepType::HighlightScrollCards);
}

// A button's highlight that no entity binds hears the running game's steps.
TEST_F(TutorialHighlightViewsTest, AScreensButtonHearsTheRunningGamesSteps) {
    const ViewServices game{contexts_, services_};
    engine::ScopedInstall<const ViewServices*> running{&GameController::UseRunningGame, &game};
    engine::ui::Button& button = MakeButton(root, "Cards", {300, 0}, {180, 100});
    auto& highlight = button.node().AddScript<TutorialHighlightBehaviour>(ui);
    highlight.highlightedObject = button.node().handle();
    highlight.highlightInfos = {{TutorialStepType::HighlightCardsButton, false, false}};
    button.node().SetActive(false);
    button.node().SetActive(true);
    Step(TutorialStepType::HighlightCardsButton);
    EXPECT_TRUE(highlight.isHighlighted());
    Step(TutorialStepType::HighlightScrollCards);
    EXPECT_FALSE(highlight.isHighlighted());
}

// A spare card waiting for its place dims the list and lets a tap there put it back; a deck place waiting to be
// filled leaves the list clear.
TEST_F(TutorialHighlightViewsTest, ASpareCardWaitingForAPlaceDimsTheList) {
    engine::ui::Button& back = MakeButton(root, "Dim", {0, 0}, {1920, 1080});
    engine::ui::Image& dim = *back.node().GetScript<engine::ui::Image>();
    auto& fade = root.AddScript<UseCandidateFadeBehaviour>(ui);
    fade.fade = engine::Handle<engine::ui::Image>(&dim);
    fade.unselectButton = engine::Handle<engine::ui::Button>(&back);
    fade.CreateListeners(screen_, {contexts_, services_});
    EXPECT_FALSE(dim.node().activeSelf());
    EXPECT_FALSE(back.interactable());

    CardEntity& place = contexts_.card->CreateEntity();
    place.AddCard(CardType::None);
    place.AddSlotHandler(nullptr);
    place.isUseCandidate(true);
    cardEvents_.Execute();
    EXPECT_FALSE(dim.node().activeSelf()) << "a deck place";
    place.isUseCandidate(false);
    cardEvents_.Execute();

    CardEntity& spare = contexts_.card->CreateEntity();
    spare.AddCard(CardType::Mine);
    spare.isUseCandidate(true);
    cardEvents_.Execute();
    Frames(30);
    EXPECT_TRUE(dim.node().activeSelf());
    EXPECT_NEAR(dim.color().a, fade.alpha, 1e-3);
    EXPECT_TRUE(back.interactable());

    auto& unselect = root.AddScript<UnselectBehaviour>();
    unselect.CreateListeners(screen_, {contexts_, services_});
    unselect.RemoveUseCandidate();
    cardEvents_.Execute();
    EXPECT_FALSE(spare.isUseCandidate());
    EXPECT_FALSE(dim.node().activeSelf());
    EXPECT_FALSE(back.interactable());
    unselect.DestroyListeners();
    fade.DestroyListeners();
}

}  // namespace
}  // namespace game

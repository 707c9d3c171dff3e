#include "game/race/tutorial/tutorial_highlight_views.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/model/card.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/types/tutorial_step_parameters.h"
#include "tests/game/race/tutorial/tutorial_views_fixture.h"

namespace game {
namespace {

// A race screen of two card buttons under a dimming layer: a rocket and a turbo, each card's button carrying its
// highlight, as the race screen's card template does.
class TutorialHighlightViewsTest : public testsupport::TutorialViewsTest {
protected:
    TutorialHighlightViewsTest() {
        rocket_ = &Card(CardType::Rocket, {-100, 0});
        turbo_ = &Card(CardType::Turbo, {100, 0});
        fadeGroup_ = &Panel(root, "Fade", {0, 0}, {1920, 1080}).node().AddScript<engine::ui::CanvasGroup>();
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

// Steps that lock the cards or wait for nothing never dim the screen, whatever the dimming's own list says.
TEST_F(TutorialHighlightViewsTest, LockingAndEmptyStepsLeaveTheScreenClear) {
    fade_->tutorialStepTypes = {TutorialStepType::UseCard, TutorialStepType::LockAllCards, TutorialStepType::EmptyStep};
    for (const TutorialStepType type : {TutorialStepType::LockAllCards, TutorialStepType::EmptyStep}) {
        Step(type);
        EXPECT_FLOAT_EQ(fadeGroup_->alpha(), 0.0f) << int(type);
        EXPECT_FALSE(fadeGroup_->blocksRaycasts()) << int(type);
    }
}

}  // namespace
}  // namespace game

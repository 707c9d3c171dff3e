#include "game/race/tutorial/tutorial_announcer_views.h"

#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/types/game_state.h"
#include "game/types/tutorial_step_type.h"
#include "tests/game/race/tutorial/tutorial_views_fixture.h"

namespace game {
namespace {

// The mechanic of the shipped first race speaking its lines: the first waits on the scenario, the last on a tap.
class TutorialAnnouncerViewsTest : public testsupport::TutorialViewsTest {
protected:
    TutorialAnnouncerViewsTest() {
        contexts_.game->SetGameState(GameState::Game);
        engine::Node& mechanic = root.AddChild("Mechanic");
        mechanic.AddScript<engine::ui::RectTransform>(ui);
        engine::Node& cloud = mechanic.AddChild("Cloud");
        cloud.AddScript<engine::ui::RectTransform>(ui);
        text_ =
            &Box(cloud, "Speech", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).node().AddScript<engine::ui::Text>(ui);
        speech_ = &mechanic.AddScript<AnnouncerSpeechBehaviour>(tweens);
        speech_->speechTextMesh = engine::Handle<engine::ui::Text>(text_);
        speech_->cloud = cloud.handle();
        screen_.CreateListeners(contexts_.ui->CreateEntity(), {contexts_, services_});
        tutorial().RunTutorial(TutorialType::RaceFirst, 0);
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

    engine::ui::Text* text_ = nullptr;
    AnnouncerSpeechBehaviour* speech_ = nullptr;
    TutorialAnnouncerBehaviour& screen_ = root.AddScript<TutorialAnnouncerBehaviour>();
    GameEntity* announcer_ = nullptr;
};

// The cloud grows first, then the line fades in a character a step, each over five steps, until it is whole.
TEST_F(TutorialAnnouncerViewsTest, TheFirstLineTypesItselfOutOnceTheCloudHasGrown) {
    ASSERT_NE(announcer_, nullptr);
    EXPECT_EQ(text_->text(), contexts_.game->tutorial().step.mechanicParameter.speech);
    EXPECT_EQ(speech_->state(), AnnouncerSpeechBehaviour::SpeechState::Speak);
    EXPECT_EQ(speech_->cloud->localScale().x, 0.0f);
    Frames(25);  // two times the cloud's 0.2 s
    EXPECT_NEAR(speech_->cloud->localScale().x, 1.0f, 1e-3f);
    const int characters = text_->characterCount();
    Frames(characters);
    EXPECT_EQ(speech_->state(), AnnouncerSpeechBehaviour::SpeechState::Speak) << "the last characters still fade in";
    Frames(5);
    EXPECT_EQ(speech_->state(), AnnouncerSpeechBehaviour::SpeechState::Finish);
}

// A tap shows a line whole; the next moves the tutorial on, but never on a step that waits for something else.
TEST_F(TutorialAnnouncerViewsTest, TapsShowTheLineWholeThenMoveOnUnlessTheStepWaits) {
    speech_->Continue();
    EXPECT_EQ(speech_->state(), AnnouncerSpeechBehaviour::SpeechState::Finish);
    speech_->Continue();
    EXPECT_EQ(Step(), TutorialStepType::Announcer) << "the welcome waits for the scenario";

    tutorial().NextTutorialStep();  // the card step, whose line waits for the card
    events_.Execute();
    EXPECT_EQ(tutorial().GetAnnouncer(), announcer_) << "one mechanic says every line";
    EXPECT_FALSE(announcer_->isBlur()) << "the card he points at is shown sharp";
    speech_->Continue();
    speech_->Continue();
    EXPECT_EQ(Step(), TutorialStepType::UseCard) << "the card step waits for the card";

    tutorial().NextTutorialStep();  // the praise after the hit
    events_.Execute();
    EXPECT_TRUE(announcer_->isBlur());
    EXPECT_EQ(speech_->state(), AnnouncerSpeechBehaviour::SpeechState::Speak);
    speech_->Continue();
    speech_->Continue();
    EXPECT_TRUE(contexts_.game->tutorialEntity()->isFinished()) << "the last line's tap ends the tutorial";
}

}  // namespace
}  // namespace game

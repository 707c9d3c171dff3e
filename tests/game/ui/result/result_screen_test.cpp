/*
 * Checks both ends of the pause that opens the result screen. The first test lets the screen's
 * systems react to a new screen entity and reads the delay they give it; the second binds the
 * panels script by hand, takes the delay away and looks for the blur and the panel that follow.
 * Both lay down a finished race first, since the outcome is read from the player's record.
 */
#include "game/ui/result/result_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "game/core/services.h"
#include "game/core/views/asset_paths_data.h"
#include "game/core/views/view_types.h"
#include "game/data/data.h"
#include "game/data/other/camera_data.h"
#include "game/data/other/other_data_types.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/types/game_mode.h"
#include "game/types/race_result_type.h"
#include "game/types/screen_type.h"
#include "tests/game/support/shipped_content.h"

namespace game {
namespace {

class ResultScreenTest : public testsupport::ShippedContentTest {
protected:
    ResultScreenTest() {
        RegisterOtherDataTypes(engine::Types());
        RegisterViewTypes(engine::Types());
    }

    // Leaves the model as a finished race does: the mode on the active-race entity, the place and
    // result on a separate record flagged as the player's.
    static void Race(Contexts& contexts, GameMode mode, int place, RaceResultType result) {
        contexts.game->isActiveRace(true);
        contexts.game->activeRaceEntity()->AddGameMode(mode);
        GameEntity& record = contexts.game->CreateEntity();
        record.AddPlace(place);
        record.AddRaceResult(result);
        record.isPlayer(true);
    }
    static UiEntity& Screen(Contexts& contexts) {
        UiEntity& screen = contexts.ui->CreateEntity();
        screen.AddScreen(ScreenType::Result);
        return screen;
    }

    Services services_;
};

// The screen waits for the camera, longer after a wreck; a race whose reward has no step of its own lets the place
// be announced at once, a won boss race first has its act's cards to show.
TEST_F(ResultScreenTest, TheFirstPauseFollowsHowThePlayerFinished) {
    struct Case {
        GameMode mode;
        int place;
        RaceResultType result;
        float delay;
        bool rewardReceived;
    };
    // The expected delays are read from the same data as the systems use, so retuning the content
    // does not break the cases.
    const CameraData& camera = *Data::Camera();
    for (const Case& c :
         {Case{GameMode::Duel, 2, RaceResultType::PlayerDestroyed, camera.onPlayerTargetKilledAnnouncerDelay, true},
          Case{GameMode::Online, 1, RaceResultType::FirstPlace, camera.onPlayerTargetAliveAnnouncerDelay, true},
          Case{GameMode::Boss, 1, RaceResultType::FirstPlace, camera.onPlayerTargetAliveAnnouncerDelay, false},
          Case{GameMode::Boss, 2, RaceResultType::SecondPlace, camera.onPlayerTargetAliveAnnouncerDelay, true},
          Case{GameMode::Pursuit, 1, RaceResultType::AllBotsDestroyed, camera.onPlayerTargetAliveAnnouncerDelay,
               false}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Contexts contexts;
        Race(contexts, c.mode, c.place, c.result);
        ResultScreenSystems systems(contexts, services_);
        // Activation comes before the screen entity is made, so that its arrival is a change the
        // systems collect; each case has its own contexts and leaves nothing to the next.
        systems.ActivateReactiveSystems();
        UiEntity& screen = Screen(contexts);
        systems.Execute();
        ASSERT_TRUE(screen.hasDelayTime());
        EXPECT_FLOAT_EQ(screen.delayTime().value, c.delay);
        EXPECT_EQ(screen.isAllRewardReceived(), c.rewardReceived);
        systems.DeactivateReactiveSystems();
    }
}

TEST_F(ResultScreenTest, ThePanelOfThePlaceComesOnceThePauseIsOverWithTheRaceBlurredBehind) {
    Race(contexts_, GameMode::Default, 3, RaceResultType::ThirdPlace);
    UiEntity& screen = Screen(contexts_);
    screen.AddDelayTime(0.6f);
    engine::World world;
    engine::Node& root = world.CreateNode("Screen");
    auto& panels = root.AddScript<ResultScreenPanelsBehaviour>();
    panels.CreateListeners(screen, ViewServices{contexts_, services_});
    UiEventSystems events(contexts_);
    // A delay that merely counts down, 0.6 to 0.3, must not bring the panel; its removal is the
    // signal.
    screen.ReplaceDelayTime(0.3f);
    events.Execute();
    EXPECT_FALSE(screen.isBlur());

    screen.RemoveDelayTime();
    events.Execute();
    EXPECT_TRUE(screen.isBlur());
    std::vector<engine::ecs::Ref<UiEntity>> buffer;
    // The test itself gives no entity an asset, so the single match is the panel that the script
    // asked for.
    const auto shown = contexts_.ui->GetGroup(UiMatcher::Asset()).GetEntities(buffer);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->asset().name, Data::Assets()->loseLeaderboardPanel);
    EXPECT_TRUE(shown[0]->isPoolView());
    panels.DestroyListeners();
}

}  // namespace
}  // namespace game

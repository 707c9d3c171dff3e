// The entry object's state machine on the real game services: the features controller of a state takes over in the
// late update after the state changes, and states of one group keep theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/application.h"
#include "engine/base/clock.h"
#include "engine/base/game_timers.h"
#include "engine/base/log.h"
#include "engine/base/scoped_install.h"
#include "engine/net/http_client.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/storage/settings_store.h"
#include "engine/types/type_registry.h"
#include "game/app/app_composition.h"
#include "game/app/application_state_behaviour.h"
#include "game/app/view_paths.h"
#include "game/core/core_types.h"
#include "game/core/custom_modules_sampling_ab_test_data.h"
#include "game/core/game_controller.h"
#include "game/core/time/time_service.h"
#include "game/model/analytics.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "modules/advertising/ads/advertising_types.h"
#include "modules/analytics/backends/analytics_backends_types.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/abstraction/abstraction_types.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "modules/platform/native_library.h"
#include "modules/platform/platform_types.h"
#include "tests/engine/render/offscreen_graphics.h"
#include "tests/game/support/fresh_contexts.h"
#include "tests/support/logged_errors.h"

namespace game {
namespace {

class GameControllerTest : public ::testing::Test {
protected:
    GameControllerTest() {
        game::RegisterViewPaths();
        modules::general::Services::Reset();
        RegisterCoreTypes(engine::Types(), offscreen.graphics);
        RegisterGameAnalyticsTypes(engine::Types());
        modules::advertising::RegisterAdvertisingTypes(engine::Types());
        modules::general::abstraction::RegisterAbstractionTypes(engine::Types());
        modules::analytics::RegisterAnalyticsBackendsTypes(engine::Types());
        modules::platform::RegisterPlatformTypes(engine::Types());
    }

    void Enter(GameState state) {
        Contexts::sharedInstance().game->ReplaceGameState(state);
        loop.StepFrame();
    }

    testsupport::OffscreenGraphics offscreen;
    testsupport::FreshContexts freshContexts;
    engine::ApplicationInfo application{.identifier = "com.hollowmere.brakkon", .name = "Brakkon", .version = "1.0.0"};
    engine::storage::SettingsStore store;
    engine::net::HttpClient http{engine::net::ServiceTable{}};
    engine::GameTimers timers;
    engine::World world;
    engine::VirtualClock clock;
    engine::FrameLoop loop{world, clock};
    AppComposition composition;
    engine::ScopedInstall<engine::storage::SettingsStore*> storeInstalled{
        &modules::general::CustomPlayerPrefs::UseStore, &store};
    engine::ScopedInstall<const engine::ApplicationInfo*> applicationInstalled{
        &modules::general::TargetSettings::UseApplication, &application};
    engine::ScopedInstall<engine::World*> worldInstalled{&modules::general::SingletonWorld::Set, &world};
    engine::ScopedInstall<engine::FrameLoop*, const engine::Clock*> engineInstalled{&EngineTimeService::UseEngine,
                                                                                    &loop, &clock};
    engine::ScopedInstall<engine::net::HttpClient*, engine::GameTimers*> httpInstalled{
        &modules::http::HttpEnvironment::Use, &http, &timers};
    engine::ScopedInstall<const GameComposition*> compositionInstalled{&GameController::UseComposition, &composition};
    // Without content the ad network has no settings either, and the game's ad settings say so.
    testsupport::ExpectedError noAdNetwork{"Need KvMaxSettings"};
};

TEST_F(GameControllerTest, ASwitchTakesEffectInTheLateUpdateAndStatesOfOneGroupShareTheirController) {
    // No content is open here, so the modules never start: the test starts the game itself.
    testsupport::ExpectedError noContent("no content is open");
    testsupport::ExpectedError noScreens("Missing prefab");  // each state's screen is asked for all the same
    // The hangar's first feature reads the player's cards, which no content tunes, and so stops the hangar's start
    // before its scenery is asked for.
    testsupport::ExpectedError noGarage("before the content has");
    // The map's first feature, the tutorial's, asks for the tutorials, which no content lists.
    testsupport::ExpectedError noTutorial("The tutorial asset Data/Tutorial/TutorialData does not load");
    auto& controller = world.CreateNode("GameController").AddScript<GameController>();
    loop.StepFrame();
    EXPECT_FALSE(Contexts::sharedInstance().game->hasGameState()) << "nothing runs before the modules are up";

    controller.StartGame();
    EXPECT_EQ(Contexts::sharedInstance().game->gameState().state, GameState::SubscriptionWeek);
    EXPECT_EQ(controller.activeFeaturesController(), nullptr) << "only the common features until the late update";
    loop.StepFrame();
    const auto* offer = controller.activeFeaturesController();
    ASSERT_NE(offer, nullptr);

    Enter(GameState::HangarMain);
    const auto* hangar = controller.activeFeaturesController();
    EXPECT_NE(hangar, offer);
    Enter(GameState::HangarCars);
    EXPECT_EQ(controller.activeFeaturesController(), hangar);
    Enter(GameState::Map);
    EXPECT_NE(controller.activeFeaturesController(), hangar);
    Enter(GameState::HangarMain);
    EXPECT_EQ(controller.activeFeaturesController(), hangar) << "a controller built once is taken again";
}

TEST_F(GameControllerTest, FocusReachesThePlayTimeAndLeavingForTheBackgroundLeavesTheRace) {
    testsupport::ExpectedError noContent("no content is open");
    auto& node = world.CreateNode("GameController");
    auto& controller = node.AddScript<GameController>();
    node.AddScript<ApplicationStateBehaviour>();
    world.BroadcastFocusChanged(false);  // before the services exist: applied once they are made
    loop.StepFrame();
    controller.StartGame();
    auto& contexts = Contexts::sharedInstance();
    EXPECT_FALSE(contexts.game->isGameFocus());
    world.BroadcastFocusChanged(true);
    EXPECT_TRUE(contexts.game->isGameFocus());

    const auto events = [&](const std::string& name) {
        std::vector<engine::ecs::Ref<AnalyticsEntity>> entities;
        contexts.analytics->GetEntities(entities);
        std::erase_if(entities, [&](const auto& entity) {
            return !entity->hasFirebaseEvent() || entity->firebaseEvent().name != name;
        });
        return entities;
    };
    world.BroadcastPauseChanged(true);
    world.BroadcastPauseChanged(false);
    EXPECT_TRUE(events("match_leave").empty()) << "no race, nothing left";

    contexts.game->isActiveRace(true);
    contexts.game->activeRaceEntity()->AddName("race_7");
    world.BroadcastPauseChanged(true);
    const auto left = events("match_leave");
    ASSERT_EQ(left.size(), 1u);
    const auto& parameters = *left.front()->firebaseEvent().parameters;
    EXPECT_EQ(std::any_cast<std::string>(parameters.At("leave_type")), "PauseApp");
    EXPECT_EQ(std::any_cast<std::string>(parameters.At("race_details")), R"({"race_id":"race_7"})");
}

// Hears which native methods are called, and answers each with the native null.
struct RecordingNativeLibrary final : modules::platform::INativeLibrary {
    std::vector<std::pair<std::string, modules::platform::NativeArgs>> calls;
    modules::platform::NativeValue CallStatic(const std::string&, const std::string& methodName,
                                              const modules::platform::NativeArgs& args) override {
        calls.emplace_back(methodName, args);
        return {};
    }
};

// With debug logging on, the start switches the device's debug output on, and a run without a native library goes on
// without it.
TEST_F(GameControllerTest, DebugLoggingSwitchesTheNativeDebugOutputOnWhenThereIsANativeLibrary) {
    testsupport::ExpectedError noContent("no content is open");
    const bool debugWasEnabled = engine::log::DebugEnabled();
    engine::log::SetDebugEnabled(true);
    auto device = std::make_shared<RecordingNativeLibrary>();
    for (const bool loaded : {false, true}) {
        const engine::ScopedInstall native(&modules::platform::NativeLibrary::Install,
                                           loaded ? device : std::shared_ptr<RecordingNativeLibrary>());
        engine::World runWorld;
        modules::general::SingletonWorld::Set(&runWorld);
        runWorld.CreateNode("GameController").AddScript<GameController>();
        engine::FrameLoop{runWorld, clock}.StepFrame();
        modules::general::SingletonWorld::Set(&world);
        modules::general::Services::Reset();  // as a game's end does, so that the next game registers its own
    }
    engine::log::SetDebugEnabled(debugWasEnabled);

    const std::vector<engine::LogRecord> lines = testsupport::LoggedLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogRecord& line) {
        return line.level == engine::LogLevel::Debug && line.message.find("no native library") != std::string::npos;
    }));
    ASSERT_FALSE(device->calls.empty());
    EXPECT_EQ(device->calls.front().first, "KvActivitySetDebugEnable");
    EXPECT_EQ(device->calls.front().second, modules::platform::NativeArgs{true});
}

}  // namespace
}  // namespace game

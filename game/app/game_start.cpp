#include "game/app/game_start.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/base/application.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/signal.h"
#include "engine/resources/resources.h"
#include "engine/scene/frame_loop.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_system.h"
#include "game/app/app_composition.h"
#include "game/app/view_paths.h"
#include "game/chance/game_random.h"
#include "game/core/game_controller.h"
#include "game/core/lifecycle/game_mode_systems.h"
#include "game/core/lifecycle/quality_setup.h"
#include "game/core/lifecycle/scene_loader.h"
#include "game/core/service_initialization.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/core/utilities/game_tweens.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "game/race/camera/camera_service.h"
#include "modules/analytics/abtest/ab_test_random.h"
#include "modules/devmenu/widgets/dev_content.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/scheduler.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/runtime/thread_dispatcher.h"
#include "modules/framework/startup/initialization_queue.h"
#include "modules/framework/startup/services_initializer.h"
#include "modules/framework/utilities/async_operation_extension.h"
#include "modules/framework/utilities/inactivity_timer.h"
#include "modules/framework/utilities/path_utils.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"
#include "modules/platform/application_state.h"

namespace game {

namespace {

// The start is over for the player once the first state is entered, nothing holds touches back, and something on
// screen (of a screen, a popup or a dialog) would take a tap: before that the game only shows itself.
bool FirstScreenTakesInput(Contexts& contexts, const engine::ui::UiSystem& ui) {
    if (!contexts.game->hasGameState() || contexts.ui->isBlockUserTouch()) return false;
    return std::ranges::any_of(ui.Items(), &engine::ui::UiItem::tappable);
}

}  // namespace

struct GameStart::State {
    explicit State(std::uint64_t seed) : random(seed), gameRandom(~seed) {}
    // A/B group draws and sampling follow the run's seed, so that a driven run repeats.
    engine::Random random;
    // So do the game's own draws, from a stream of their own, so that neither shifts the other.
    engine::Random gameRandom;
    // What the entry object makes the game of.
    AppComposition composition;
    // Looks at the end of each frame, once drawn, until the first screen takes input.
    engine::Connection firstScreenWatch;
    // How long touches were held back during the start (the garage holds them for a moment as it opens, a loading
    // view for as long as it is up), on the game's clock, which the garage's hold counts on; and since when they are
    // held now.
    double touchesHeldSeconds = 0;
    std::optional<double> touchesHeldSince;
    bool takesInput = false;
};

GameStart::GameStart(const GameHost& host) : state_(std::make_unique<State>(host.application.seed)) {
    using namespace modules::general;
    RegisterViewPaths();
    SingletonWorld::Set(&host.world);
    EngineTimeService::UseEngine(&host.loop, &host.clock);
    CustomPlayerPrefs::UseStore(&host.settings);
    Scheduler::UseFrameLoop(&host.loop);
    services_initialization::ServicesInitializer::UseThreadPool(&host.pool);
    ThreadDispatcher::Initialize();
    AsyncOperationExtension::UseRoutineRunner(&host.routines);
    PathUtils::SetDataRoot(host.application.contentFolder);
    TargetSettings::UseApplication(&host.application);
    modules::devmenu::DevContent::UseApplication(host.application.version, host.application.dataFolder);
    InactivityTimer::UseInput(&host.input);
    modules::abtest::AbTestRandom::Use(&state_->random);
    GameRandom::Use(&state_->gameRandom, ~host.application.seed);
    GameTweens::Use(&host.ui.tweens());
    initialization_queue::InitializationQueue::Instance().SetEngineObjects(
        initialization_queue::InitializationQueue::EngineObjects::Of(host.world));
    ServiceInitialization::UseProblemWindow(host.showProblem);
    GameModeSystems::UseScreen(&host.screenSleep);
    SceneLoader::UseFrameLoop(&host.loop);
    GameController::UseComposition(&state_->composition);
    GameController::UseRestart(host.restart);
    modules::devmenu::DevContent::UseRestart(host.restart);
    // The loader scene brings in the game's scene, which holds the entry object and the interface parents.
    QualitySetup::Execute(host.loop);
    state_->firstScreenWatch =
        host.loop.Add(engine::FramePhase::Saving, [this, &loop = host.loop, &ui = host.ui, &settings = host.settings,
                                                   startedAt = host.startedAt](const engine::GameTime& time) {
            Contexts& contexts = Contexts::sharedInstance();
            const bool held = contexts.ui->isBlockUserTouch();
            if (held && !state_->touchesHeldSince) state_->touchesHeldSince = time.unscaledTime;
            if (!held && state_->touchesHeldSince) {
                state_->touchesHeldSeconds +=
                    time.unscaledTime - *std::exchange(state_->touchesHeldSince, std::nullopt);
            }
            if (!FirstScreenTakesInput(contexts, ui)) return;
            loop.EndHurry();
            // By now the services have read the saved state through its ranges: unless one found a value that
            // cannot be, it is the copy that a damaged save falls back on.
            settings.KeepStartAsCopy();
            // And they and the first screen have parsed the tuning they need of what the start's check read.
            if (auto* resources = engine::Resources::Current()) resources->ForgetUnparsedCheckedText();
            const std::chrono::duration<double, std::milli> sinceStart = std::chrono::steady_clock::now() - startedAt;
            // The frame's number tells the start's hops apart from a busy machine's slowness, and the time that
            // touches were held back tells the waits that the screens make on purpose apart from the game's work.
            engine::log::Info("GameStart",
                              fmt::format("first screen takes input {:.0f} ms after start, in frame {}; "
                                          "touches were held back for {:.0f} ms of it",
                                          sinceStart.count(), time.frameCount, state_->touchesHeldSeconds * 1000));
            state_->takesInput = true;
            state_->firstScreenWatch.Disconnect();
        });
}

bool GameStart::takesInput() const { return state_->takesInput; }

// The settings, the pool and the routines outlive the world, whose scripts may still use them as it goes; the frame
// loop, its clock and the seed do not. The game's services and then its model end with it, the services first since
// they hold the model's groups; then the module services, which hold the host's store, content and scheduler. So a
// second game in the process starts from nothing.
GameStart::~GameStart() {
    Services::ResetSharedInstance();
    Contexts::SetSharedInstance(nullptr);
    modules::general::initialization_queue::InitializationQueue::Instance().Reset();
    modules::general::Services::Reset();
    ServiceInitialization::UseProblemWindow(nullptr);
    GameModeSystems::UseScreen(nullptr);
    SceneLoader::UseFrameLoop(nullptr);
    GameController::UseComposition(nullptr);
    GameController::UseRestart(nullptr);
    modules::devmenu::DevContent::UseRestart(nullptr);
    modules::abtest::AbTestRandom::Use(nullptr);
    GameRandom::Use(nullptr);
    GameTweens::Use(nullptr);
    modules::general::Scheduler::UseFrameLoop(nullptr);
    EngineTimeService::UseEngine(nullptr, nullptr);
    modules::platform::ReachabilityHandler::Reset();  // it watches this game's web client through this game's scheduler
}

}  // namespace game

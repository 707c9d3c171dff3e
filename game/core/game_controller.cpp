#include "game/core/game_controller.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/render/graphics.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "engine/types/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_composition.h"
#include "game/core/game_state_features_controllers_cache.h"
#include "game/core/in_game_ab_test_data.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/service_initialization.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "game/model/enumerations.h"
#include "game/model/game.h"
#include "modules/devmenu/widgets/v1_bridge.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/kv_activity.h"
#include "modules/platform/native_library.h"

namespace game {
namespace {

// The device's own diagnostics follow the modules' debug logging. A run without a native library (tests, tools) has
// none to switch on, so it only says so.
void SwitchNativeDebugOutput() {
    if (!modules::general::CustomDebug::Enable()) return;
    if (modules::platform::NativeLibrary::IsLoaded()) {
        modules::platform::KvActivity::SetDebugEnable(true);
    } else {
        engine::log::Debug("GameController", "no native library is loaded, so its debug output stays off");
    }
}

const GameComposition*& Composition() {
    static const GameComposition* composition = nullptr;
    return composition;
}

}  // namespace

GameController::GameController() = default;

GameController::GameController(engine::Graphics& graphics) : graphics_(&graphics) {}

GameController::~GameController() = default;

engine::Handle<engine::Node> GameController::UiRootNode() {
    const GameController* controller = InstanceIfExist();
    if (!controller || !controller->uiRoot()) return {};
    return &controller->uiRoot()->node();
}

void GameController::Describe(engine::TypeBuilder<GameController>& type) {
    type.Name("GameController")
        .Field("UiRoot", &GameController::UiRoot_)
        .Required()
        .Field("LateUiRoot", &GameController::LateUiRoot_)
        .Required()
        .Field("Game", &GameController::Game_)
        .Required();
}

namespace {

const ViewServices*& InstalledGame() {
    static const ViewServices* game = nullptr;
    return game;
}

}  // namespace

const ViewServices* GameController::RunningGame() { return InstalledGame(); }

void GameController::UseRunningGame(const ViewServices* game) { InstalledGame() = game; }

void GameController::UseComposition(const GameComposition* composition) { Composition() = composition; }

const InGameAbTestData& GameController::inGameAbTestData() const { return serviceInitialization_->inGameAbTestData(); }

void GameController::OnStarted() {
    composition_ = Composition();
    if (!composition_) throw std::logic_error("GameController needs the game's composition");
    serviceInitialization_ = std::make_unique<ServiceInitialization>();
    SwitchNativeDebugOutput();
    contexts_ = &Contexts::sharedInstance();
    services_ = &Services::sharedInstance();
    // Held out before the services are made, so that a script told of their making finds them.
    viewServices_.emplace(ViewServices{*contexts_, *services_});
    runningGame_.emplace(&GameController::UseRunningGame, &*viewServices_);
    services_->Initialize(*contexts_, *composition_);
    composition_->MigrateAppVersion(*services_);
    servicesInitialized_ = serviceInitialization_->OnServicesInitialized().Connect([this] { OnServicesInitialized(); });
    serviceInitialization_->Initialize(*services_->prefsService());
}

void GameController::OnServicesInitialized() {
    composition_->SendStartAnalytics(*services_);
    world().UnloadScene(kLoaderSceneName);
    onManagersInitComplete_.Emit();
    StartGame();
    waitingForStore_ = !ProcessPendingPurchasesIfTheStoreIsReady();
}

// Purchases that an earlier run left unconfirmed are handed out as soon as the store knows its catalogue, once the
// game has started, so that what they give reaches the loaded balances and the rewards screen; until then this is
// asked once a frame, and the game does not wait for it. True once they were handed out.
bool GameController::ProcessPendingPurchasesIfTheStoreIsReady() {
    const auto store = modules::general::Services::StoreManager();
    if (!store || !(store->isInitialized() || !store->storeItems().empty())) return false;
    composition_->ProcessPendingPurchases(*services_);
    return true;
}

void GameController::StartGame() {
    gameStateGroup_ = contexts_->game->GetSharedGroup(GameMatcher::GameState());
    gameStateGroup_->AddObserver(*this);
    featuresControllersCache_ =
        std::make_unique<GameStateFeaturesControllersCache>(*contexts_, *services_, *composition_);
    commonFeaturesController_ = composition_->CreateCommonFeatures(*contexts_, *services_);
    commonFeaturesController_->ActivateReactiveSystems();
    commonFeaturesController_->Initialize();
    LaunchGame();
    devContent_ = composition_->CreateDevContent(*contexts_, *services_);
}

// The subscription offer opens the game until the player has closed it once; after that the tutorial decides, which
// is the hangar once no step of its main chain is pending.
void GameController::LaunchGame() {
    GameState state = GameState::SubscriptionWeek;
    if (ReadSavedFlag(*services_->prefsService(), ServiceInitialization::kSubscriptionBuyPopupClosed, false, "Game") ||
        !inGameAbTestData().showStartSubscriptionScreen()) {
        state = composition_->TutorialGameState(*services_);
    }
    contexts_->game->ReplaceGameState(state);
    if (state == GameState::Start) contexts_->game->isActiveRace(true);
    engine::log::Info("GameController",
                      fmt::format("the game opens in {} after {:.0f} ms", ToString(state), time().unscaledTime * 1000));
}

namespace {
std::function<void()>& Restart() {
    static std::function<void()> restart;
    return restart;
}
}  // namespace

void GameController::UseRestart(std::function<void()> restart) { Restart() = std::move(restart); }

void GameController::ResetPrefs() {
    modules::general::CustomPlayerPrefs::DeleteAll();
    if (Restart()) Restart()();
}

void GameController::OnEntityAdded(engine::ecs::Entity&, int, engine::ecs::Component*) { ReadNewState(); }

void GameController::OnEntityRemoved(engine::ecs::Entity&, int, engine::ecs::Component*) { ReadNewState(); }

void GameController::OnEntityUpdated(engine::ecs::Entity&, int, engine::ecs::Component*, engine::ecs::Component*) {
    ReadNewState();
}

// The state entity is never removed; a replace passes through a moment in which the group is empty.
void GameController::ReadNewState() {
    if (GameEntity* entity = gameStateGroup_->GetSingleEntity()) newState_ = entity->gameState().state;
}

void GameController::OnFixedStep() { Run(UpdateType::Fixed); }

void GameController::OnUpdate() {
    if (waitingForStore_) {
        waitingForStore_ = false;  // a fault while handing them out ends the wait
        waitingForStore_ = !ProcessPendingPurchasesIfTheStoreIsReady();
    }
    Run(UpdateType::Update);
}

void GameController::OnLateUpdate() {
    Run(UpdateType::Late);
    if (commonFeaturesController_) SwitchState();
}

void GameController::Run(UpdateType updateType) {
    if (!contexts_ || !contexts_->game->hasGameState() || !commonFeaturesController_) return;
    // Outside a race the common features follow the frame alone, as the menus' own features do.
    if (updateType == UpdateType::Fixed &&
        !(activeFeaturesController_ && activeFeaturesController_->runsInFixedSteps())) {
        return;
    }
    if (updateType == UpdateType::Fixed) commonFeaturesController_->CatchUpBeforeFixedStep();
    if (activeFeaturesController_) activeFeaturesController_->Execute(updateType);
    commonFeaturesController_->Execute(updateType);
    if (activeFeaturesController_) activeFeaturesController_->Cleanup(updateType);
    commonFeaturesController_->Cleanup(updateType);
}

// The fixed list is left to the fixed steps, which alone move it by whole steps: run here it would take the frame's
// length, and a race would begin otherwise at another frame rate.
void GameController::ExecuteFrameLists(GameStateFeaturesController& controller) {
    controller.Execute(UpdateType::Update);
    controller.Execute(UpdateType::Late);
}

// A state asked for while the switch runs only moves newState, so the next late update switches again.
void GameController::SwitchState() {
    const GameState state = newState_;
    if (state == previousState_) return;
    GameStateFeaturesController* controller = featuresControllersCache_->GetController(state);
    if (controller == activeFeaturesController_) {
        previousState_ = state;
        return;
    }
    if (activeFeaturesController_) {
        activeFeaturesController_->TearDown();
        activeFeaturesController_->DeactivateReactiveSystems();
        ExecuteFrameLists(*commonFeaturesController_);
        // The screen of the state left is gone for good: its art goes once the next screen's first frame has asked
        // for what it draws, the pictures the two share kept.
        if (graphics_) graphics_->LetGoOfArtLeftBehind();
    }
    activeFeaturesController_ = controller;
    if (activeFeaturesController_) {
        activeFeaturesController_->ActivateReactiveSystems();
        activeFeaturesController_->Initialize();
        ExecuteFrameLists(*activeFeaturesController_);
    }
    ExecuteFrameLists(*commonFeaturesController_);
    previousState_ = state;
}

void GameController::OnDestroyed() {
    if (gameStateGroup_) gameStateGroup_->RemoveObserver(*this);
    devContent_.reset();
    runningGame_.reset();
    SingletonBehaviour::OnDestroyed();
}

}  // namespace game

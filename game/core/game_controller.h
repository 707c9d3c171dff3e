#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/base/handle.h"
#include "engine/base/scoped_install.h"
#include "engine/base/signal.h"
#include "engine/ecs/group.h"
#include "game/core/game_state_features_controller.h"
#include "game/core/views/event_listener.h"
#include "game/types/game_state.h"
#include "modules/framework/utilities/singletons/singleton_behaviour.h"

namespace engine {
class Graphics;
class Node;
template <class T>
class TypeBuilder;
}  // namespace engine
namespace engine::ui {
class RectTransform;
}
namespace modules::devmenu {
class V1Bridge;
}

namespace game {

class Contexts;
class GameComposition;
class GameEntity;
class GameStateFeaturesControllersCache;
class InGameAbTestData;
class ServiceInitialization;
class Services;

// The object the game starts with and that lives as long as it runs. It makes the game services, starts the modules,
// picks the first game state and then, on every physics step, frame and late update, runs the features of the
// current state and the common ones, swapping the state's features when the state changes. It also holds the parents
// that the rest of the game puts its interface and race objects under.
class GameController final : public modules::general::SingletonBehaviour<GameController>,
                             private engine::ecs::GroupObserver {
public:
    // The loader scene, unloaded once the modules are ready.
    static constexpr const char* kLoaderSceneName = "LoadingScene";

    GameController();
    // Tells the graphics when the screen of one state gives way to another's, so that the art of the screen left
    // is not held beside the next one's.
    explicit GameController(engine::Graphics& graphics);
    ~GameController() override;

    static void Describe(engine::TypeBuilder<GameController>& type);
    // What the game is made of, which the composition root hands over before the game's scene is loaded; it must
    // outlive every entry object.
    static void UseComposition(const GameComposition* composition);

    engine::ui::RectTransform* uiRoot() const { return UiRoot_.get(); }
    engine::ui::RectTransform* lateUiRoot() const { return LateUiRoot_.get(); }
    engine::Node* game() const { return Game_.get(); }
    // The node that ordinary popups open under: the running game's UiRoot, or none while no game runs.
    static engine::Handle<engine::Node> UiRootNode();
    const InGameAbTestData& inGameAbTestData() const;
    // The running game's entity model and services, for the scripts that no entity binds (those of the game's scene,
    // a button's click sound); null while no entry object has made the services. A bound script is handed them.
    static const ViewServices* RunningGame();
    // Puts a game in place for those scripts: an entry object does while it runs, and a test of such a script through
    // an `engine::ScopedInstall`.
    static void UseRunningGame(const ViewServices* game);
    engine::Signal<>& OnManagersInitComplete() { return onManagersInitComplete_; }

    // The controller of the current state: none until the first late update after StartGame.
    const GameStateFeaturesController* activeFeaturesController() const { return activeFeaturesController_; }

    // Sets up the state machine and the common features, then picks the first state. Once.
    void StartGame();
    // Picks the state the game opens with from the stored settings, the A/B data and the tutorial.
    void LaunchGame();
    // Clears the settings store, and the game starts again in place on it once the frame is over: the running game
    // holds its state in memory and would otherwise write it back.
    void ResetPrefs();
    // How the host starts the game again in place; none where no host runs the game.
    static void UseRestart(std::function<void()> restart);

protected:
    void OnStarted() override;
    void OnFixedStep() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    using UpdateType = GameStateFeaturesController::UpdateType;

    void OnEntityAdded(engine::ecs::Entity& entity, int index, engine::ecs::Component* component) override;
    void OnEntityRemoved(engine::ecs::Entity& entity, int index, engine::ecs::Component* component) override;
    void OnEntityUpdated(engine::ecs::Entity& entity, int index, engine::ecs::Component* previous,
                         engine::ecs::Component* next) override;
    void ReadNewState();
    void OnServicesInitialized();
    bool ProcessPendingPurchasesIfTheStoreIsReady();
    void Run(UpdateType updateType);
    void ExecuteFrameLists(GameStateFeaturesController& controller);
    void SwitchState();

    engine::Handle<engine::ui::RectTransform> UiRoot_;
    engine::Handle<engine::ui::RectTransform> LateUiRoot_;
    engine::Handle<engine::Node> Game_;

    engine::Graphics* graphics_ = nullptr;
    const GameComposition* composition_ = nullptr;
    Contexts* contexts_ = nullptr;
    Services* services_ = nullptr;
    std::optional<ViewServices> viewServices_;
    std::optional<engine::ScopedInstall<const ViewServices*>> runningGame_;
    std::unique_ptr<ServiceInitialization> serviceInitialization_;
    std::unique_ptr<GameStateFeaturesControllersCache> featuresControllersCache_;
    std::unique_ptr<GameStateFeaturesController> commonFeaturesController_;
    std::unique_ptr<modules::devmenu::V1Bridge> devContent_;
    GameStateFeaturesController* activeFeaturesController_ = nullptr;
    GameState previousState_ = GameState::None;
    GameState newState_ = GameState::None;
    std::shared_ptr<engine::ecs::Group<GameEntity>> gameStateGroup_;
    engine::Signal<> onManagersInitComplete_;
    engine::Connection servicesInitialized_;
    bool waitingForStore_ = false;
};

}  // namespace game

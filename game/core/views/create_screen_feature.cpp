#include "game/core/views/create_screen_feature.h"

#include <memory>

#include "engine/ecs/reactive_system.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/core/views/asset_paths.h"
#include "game/data/races/race_data.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "modules/framework/runtime/scheduler.h"

namespace game {

namespace {

// How long the hangar holds touches after it is shown, so that a tap meant for the old screen does not land on it.
constexpr float kHangarTouchBlockSeconds = 0.1f;

engine::Node* UiRoot() {
    auto* controller = GameController::InstanceIfExist();
    engine::ui::RectTransform* root = controller ? controller->uiRoot() : nullptr;
    return root ? &root->node() : nullptr;
}

class CreateScreenSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    explicit CreateScreenSystem(Contexts& contexts)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})), contexts_(contexts) {}

    // The pending release reads the contexts, which need not outlive this system: it goes with it.
    ~CreateScreenSystem() override {
        auto scheduler = modules::general::Scheduler::InstanceIfExist();
        if (scheduler) scheduler->UnscheduleTask(touchRelease_);
    }

protected:
    bool Filter(GameEntity& entity) override { return entity.hasGameState(); }
    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override {
        GameEntity* race = contexts_.game->activeRaceEntity();
        std::optional<GameMode> mode;
        if (race && race->hasGameMode()) mode = race->gameMode().value;
        if (auto type = CreateScreenFeature::ScreenFor(entities.front()->gameState().state, mode)) {
            TryCreateScreen(*type);
        }
    }

private:
    void TryCreateScreen(ScreenType type) {
        if (UiEntity* current = contexts_.ui->screenEntity()) {
            if (current->screen().type == type) return;
            // The old screen gives up its kind at once, so that the new one is the only current screen.
            current->isDestroyed(true);
            current->RemoveScreen();
        }
        CreateScreenWithType(type);
    }

    void CreateScreenWithType(ScreenType type) {
        UiContext& ui = *contexts_.ui;
        UiEntity& screen = ui.CreateEntity();
        screen.AddScreen(type);
        std::string path = AssetsPathScreens::Screens().at(type).screen;
        if (type == ScreenType::Game) path += CreateScreenFeature::GameScreenSuffix(RaceDataMode());
        screen.AddAsset(std::move(path));
        engine::Node* root = UiRoot();
        screen.AddParent(root ? root->handle() : engine::Handle<engine::Node>(), false);
        if (type != ScreenType::Hangar) return;

        ui.isBlockUserTouch(true);
        UiContext* context = &ui;
        auto release = [context] {
            if (context->isLoading()) return;
            if (UiEntity* blocker = context->blockUserTouchEntity()) blocker->isDestroyed(true);
        };
        // On the entry object when there is one, as everything the game schedules; the context serves otherwise.
        GameController* controller = GameController::InstanceIfExist();
        auto target =
            controller ? modules::general::SchedulerTarget(controller) : modules::general::SchedulerTarget(context);
        if (auto scheduler = modules::general::Scheduler::Instance()) {
            // A hangar shown again within the tenth holds touches its own full tenth.
            scheduler->UnscheduleTask(touchRelease_);
            touchRelease_ = scheduler->CallMethodWithDelay(
                target, modules::general::SchedulerAction(std::function<void()>(release)), kHangarTouchBlockSeconds,
                false);
        }
        screen.isPoolView(true);
    }

    // The race's mode as its race data tells it, which picks the race screen's template.
    std::optional<GameMode> RaceDataMode() const {
        GameEntity* race = contexts_.game->activeRaceEntity();
        if (!race || !race->hasRaceData() || !race->raceData().value) return std::nullopt;
        return race->raceData().value->GameMode();
    }

    Contexts& contexts_;
    std::shared_ptr<modules::general::SchedulerTask> touchRelease_;
};

}  // namespace

CreateScreenFeature::CreateScreenFeature(Contexts& contexts, Services&) : Feature("Create Screen") {
    Add(std::make_unique<CreateScreenSystem>(contexts));
}

std::optional<ScreenType> CreateScreenFeature::ScreenFor(GameState state, std::optional<GameMode> activeRaceMode) {
    switch (state) {
        case GameState::HangarMain:
        case GameState::HangarCards:
        case GameState::HangarCars: return ScreenType::Hangar;
        case GameState::Game:
        case GameState::Start: return ScreenType::Game;
        case GameState::Result: return activeRaceMode == GameMode::Pursuit ? ScreenType::Pursuit : ScreenType::Result;
        case GameState::Reward: return ScreenType::Reward;
        case GameState::League: return ScreenType::League;
        case GameState::Shop: return ScreenType::Shop;
        case GameState::Collection: return ScreenType::Collection;
        case GameState::Map: return ScreenType::Map;
        default: return std::nullopt;
    }
}

std::string CreateScreenFeature::GameScreenSuffix(std::optional<GameMode> raceDataMode) {
    if (!raceDataMode) return "_Default";
    switch (*raceDataMode) {
        case GameMode::Online:
        case GameMode::Boss:
        case GameMode::Default: return "_Default";
        case GameMode::Pursuit: return "_Pursuit";
        case GameMode::Duel: return "_Duel";
        default: return "";
    }
}

}  // namespace game

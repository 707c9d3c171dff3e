#include "game/core/lifecycle/game_mode_systems.h"

#include "engine/ecs/reactive_system.h"
#include "engine/render/screen_sleep.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/types/game_state.h"

namespace game {

namespace {

engine::ScreenSleep* usedScreen = nullptr;

// Keeps the screen from dimming while a race starts and runs, when the player may watch without touching it; in
// every other state the device's own sleep setting holds.
class ScreenSleepTimeoutSystem final : public engine::ecs::ReactiveSystem<GameEntity> {
public:
    ScreenSleepTimeoutSystem(Contexts& contexts, engine::ScreenSleep& screen)
        : ReactiveSystem(contexts.game->CreateCollector({GameMatcher::GameState().Added()})), screen_(screen) {}
    using ReactiveSystem::Execute;

protected:
    bool Filter(GameEntity& entity) override { return entity.hasGameState(); }

    void Execute(std::span<const engine::ecs::Ref<GameEntity>> entities) override {
        const GameState state = entities.front()->gameState().state;
        screen_.KeepScreenAwake(state == GameState::Start || state == GameState::Game);
    }

private:
    engine::ScreenSleep& screen_;
};

}  // namespace

GameModeSystems::GameModeSystems(Contexts& contexts, Services&) : Feature("GameModeSystems") {
    if (usedScreen) Add<ScreenSleepTimeoutSystem>(contexts, *usedScreen);
}

void GameModeSystems::UseScreen(engine::ScreenSleep* screen) { usedScreen = screen; }

}  // namespace game

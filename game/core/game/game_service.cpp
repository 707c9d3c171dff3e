/*
 * Turns a request for a race into state that other systems act on: StartGame fills the active race
 * entity, reports a win milestone for a map race, and creates a curtain entity carrying the wanted
 * state. The game state itself is not changed here. CanStartRace reads the same active race and
 * curtains back, so callers should ask it before StartGame, which makes no such check itself.
 */
#include "game/core/game/game_service.h"

#include <algorithm>

#include "engine/base/handle.h"
#include "engine/base/log.h"
#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"
#include "engine/scene/node.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/core/views/asset_paths.h"
#include "game/model/contexts.h"
#include "game/model/game.h"
#include "game/model/ui.h"
#include "modules/analytics/backends/adjust_analytics_service_implementor.h"
#include "modules/analytics/backends/firebase_analytics_service_implementor.h"
#include "modules/analytics/core/analytics_manager.h"
#include "modules/framework/ioc/object.h"

namespace game {

const std::array<int, 23>& GameService::MatchCountNumber() {
    static const std::array<int, 23> numbers = [] {
        std::array<int, 23> values{1, 3, 7, 10};
        // Fills the 19 places after the four listed values: i = 0 puts 20 at index 4, and i = 18
        // puts 200 at index 22, the last one. The array size, the offset and the loop bound must
        // change together.
        for (int i = 0; i < 19; ++i) values[4 + i] = 20 + i * 10;
        return values;
    }();
    return numbers;
}

GameService::GameService(Contexts& contexts, PrefsService& prefsService)
    : Service(contexts), prefsService_(prefsService) {}

void GameService::StartGame(const RaceData* raceData, MiniEventType miniEventType) {
    GameContext& game = *contexts_.game;
    // Setting the flag comes first because the next line dereferences the active race entity,
    // which must exist by then.
    game.isActiveRace(true);
    GameEntity& race = *game.activeRaceEntity();
    if (miniEventType != MiniEventType::None) race.AddMiniEventType(miniEventType);
    if (raceData != nullptr) {
        race.AddRaceData(raceData);
        // The saved count is read when a race starts, so a milestone goes out with a start and not
        // with the win itself, and again with each start made at the same count.
        const int wins = ReadSavedCount(prefsService_, WinPlayerCountKey, "GameService");
        SendMatchcountEvent(wins);
        engine::log::Info("GameService", "Sending matchcount - " + std::to_string(wins));
    }
    SetGameStateWithSwitchPlane(GameState::Start);
}

bool GameService::CanStartRace() const {
    GameContext& game = *contexts_.game;
    if (game.isActiveRace() || game.hasDelayedState()) return false;
    const GameState current = game.hasGameState() ? game.gameState().state : GameState::None;
    const auto& curtains = contexts_.ui->GetGroup(
        engine::ecs::Matcher::AllOf({UiMatcher::SwitchPlane()}).NoneOf({UiMatcher::Destroyed()}));
    bool closing = false;
    // A curtain blocks only while its target differs from the current state. One bound for Start
    // blocks until the state is Start; after that it may still be on screen but no longer counts.
    curtains.ForEach([&](const UiEntity& curtain) { closing = closing || curtain.switchPlane().gameState != current; });
    return !closing;
}

void GameService::SendMatchcountEvent(int level) {
    const auto& numbers = MatchCountNumber();
    // Counts off the list end here: 5 sends nothing, while 20 goes on to send "matchcount20" to
    // both back ends.
    if (std::find(numbers.begin(), numbers.end(), level) == numbers.end()) return;
    const auto manager = modules::analytics::AnalyticsManager::Instance();
    if (!manager) return;
    namespace ioc = modules::general::ioc;
    const std::string name = MatchCountPrefix + std::to_string(level);
    manager->SendEvent(ioc::TypeOf<modules::firebase::FirebaseAnalyticsServiceImplementor>(), name, {});
    manager->SendEvent(ioc::TypeOf<modules::adjust::AdjustAnalyticsServiceImplementor>(), name, {});
}

void GameService::SetGameStateWithSwitchPlane(GameState state) {
    UiEntity& popup = contexts_.ui->CreateEntity();
    popup.AddPopup(PopupType::SwitchPlane);
    // This component carries the target state, and it is also what CanStartRace looks for until
    // the popup is marked destroyed.
    popup.AddSwitchPlane(state);
    popup.AddAsset(AssetsPathPopups::Popups().at(PopupType::SwitchPlane).popup);
    const GameController* controller = GameController::InstanceIfExist();
    // Without a controller or a late root the popup is still created, with a null parent handle.
    engine::ui::RectTransform* lateRoot = controller != nullptr ? controller->lateUiRoot() : nullptr;
    popup.AddParent(engine::Handle<engine::Node>(lateRoot != nullptr ? &lateRoot->node() : nullptr), false);
    popup.isPoolView(true);
}

std::string GameService::GetModeString(GameMode mode) {
    switch (mode) {
        case GameMode::Online: return "Online race";
        case GameMode::Pursuit: return "Pursuit";
        case GameMode::Boss: return "Boss";
        case GameMode::Duel: return "Duel";
        // Default is a real mode with its own name; the switch's default label catches the modes
        // not listed.
        case GameMode::Default: return "Race";
        default: return "";
    }
}

std::string GameService::GetRaceResult(RaceResultType type) {
    switch (type) {
        case RaceResultType::FirstPlace: return "1_place";
        case RaceResultType::SecondPlace: return "2_place";
        case RaceResultType::ThirdPlace: return "3_place";
        case RaceResultType::FourthPlace: return "4_place";
        case RaceResultType::AllBotsDestroyed: return "bots_dead";
        case RaceResultType::PlayerDestroyed: return "player_death";
        default: return "";
    }
}

bool GameService::IsSimulatedMultiplayerMode(GameMode mode) { return mode == GameMode::Online; }

}  // namespace game

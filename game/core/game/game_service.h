#pragma once

#include <array>
#include <string>

#include "game/core/service.h"
#include "game/types/game_mode.h"
#include "game/types/game_state.h"
#include "game/types/mini_event_type.h"
#include "game/types/race_result_type.h"

namespace game {

class PrefsService;
class RaceData;

// Starts races: it marks the active race with the chosen map race and mini event and sends the game through the
// curtain into the race. It also names modes and results for screens and analytics, and tells which modes pretend
// to be played against people online.
class GameService final : public Service {
public:
    static constexpr const char* MatchCountPrefix = "matchcount";
    static constexpr const char* WinPlayerCountKey = "win_player_count";
    // The win counts at which the match-count milestone is reported: 1, 3, 7, 10, then every ten from 20 to 200.
    static const std::array<int, 23>& MatchCountNumber();

    GameService(Contexts& contexts, PrefsService& prefsService);

    // raceData may be null (a tutorial race, set up by its scenario); MiniEventType::None attaches no event.
    void StartGame(const RaceData* raceData, MiniEventType miniEventType);
    // Whether a race may be started now: none is under way, and no change of state waits for its curtain or its time.
    bool CanStartRace() const;
    void SendMatchcountEvent(int level);
    // Opens the curtain popup that changes the game state while it is closed.
    void SetGameStateWithSwitchPlane(GameState state);

    static std::string GetModeString(GameMode mode);
    static std::string GetRaceResult(RaceResultType type);
    static bool IsSimulatedMultiplayerMode(GameMode mode);

private:
    PrefsService& prefsService_;
};

}  // namespace game

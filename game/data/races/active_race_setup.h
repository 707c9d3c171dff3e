#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/data/rewards/race_reward.h"
#include "game/types/mini_event_type.h"
#include "game/types/shell.h"

namespace engine {
class Random;
}  // namespace engine

namespace game {

class IBotPresetProviderGenerator;
class IBotShellProviderGenerator;

// What setting up the active race needs of the game besides the race's own asset: the services that the bots read,
// the rewards feature that makes the race's reward, the dice, the map's chapter numbers and the race flow's
// generators of online bots.
struct ActiveRaceSetup {
    RaceRewardServices services;
    const IRaceRewardFactory& rewards;
    engine::Random& random;
    // The chapter that names the race (the champion chapter's number in a champion chapter), and the chapter the
    // player has reached, which opens the locations of online races.
    int chapter = 1;
    bool isChampionChapter = false;
    int actualChapter = 1;
    // The shell in the player's active slot, which bots avoid and a boss measures itself by; none before the player
    // has a car there.
    std::optional<Shell> playerShell;
    // The bots of an online race; a mini event whose bots are generated makes its own shells.
    IBotShellProviderGenerator* onlineShells = nullptr;
    IBotPresetProviderGenerator* onlinePresets = nullptr;
    std::function<std::unique_ptr<IBotShellProviderGenerator>(MiniEventType)> miniEventShells;
};

}  // namespace game

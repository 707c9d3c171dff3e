#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/sound_recording.h"
#include "game/types/card_type.h"

namespace desktop {
class Host;
}

namespace listen {

// One part of the game that the listener plays and records: driver commands, and whether the rival cars hold their
// cards meanwhile, so that every card sound heard is the player's card's.
struct Scene {
    std::string name;
    std::vector<std::string> commands;
    std::optional<game::CardType> card;  // the only card played, by the player alone
};

// The garage, a race of each mode and a race for each kind of card, the player's deck holding that card alone.
std::vector<Scene> GameScenes();

// What one scene sounded like: how long it lasted, the loudest sample of its mix, how long nothing could be heard
// and the loudest sample then, the sounds started, and the driver's answers that were failures.
struct HeardScene {
    Scene scene;
    double seconds = 0;
    float peak = 0;
    double silentSeconds = 0;
    float peakInSilence = 0;
    std::vector<engine::SoundRecording::Start> starts;
    std::vector<std::string> failures;
};

// Plays the scenes in turn in one game of a returning player, recording each: the game is driven on its virtual clock,
// so the recording is what a sound card would have played in as much real time. When `waves` names a folder, each scene
// is also written there as a wave file to hear.
std::vector<HeardScene> ListenTo(desktop::Host& host, const std::vector<Scene>& scenes,
                                 const std::optional<std::filesystem::path>& waves);

}  // namespace listen

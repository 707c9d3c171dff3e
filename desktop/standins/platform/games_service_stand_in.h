#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "modules/platform/native_library.h"

namespace desktop::standins {

class DialogLayer;
class NativeLibraryStandIn;

// The games service on this machine: one local player, signed in at once and granted every permission, whose
// unlocked achievements and best scores are kept in games_service.json and whose saved game is saved_game.json, both
// in the data folder. Its achievements and leaderboard screens are dialogs. It answers each request once, at once,
// on the thread that asked (the main thread). Without a data folder nothing outlives the process.
class GamesServiceStandIn {
public:
    static constexpr const char* kSocialClass = "com.orvanite.KvSocialGPGS.KvSocialGPGS";
    static constexpr const char* kLocalUserClass = "com.orvanite.KvSocialGPGS.KvLocalUserGPGS";
    static constexpr const char* kSavedGamesClass = "com.orvanite.KvSocialGPGS.KvSavedGamesGPGS";
    static constexpr const char* kPlayerId = "local-player";

    // Defines the three classes' methods on the device.
    GamesServiceStandIn(NativeLibraryStandIn& device, DialogLayer* dialogs, std::filesystem::path dataFolder);
    ~GamesServiceStandIn();

private:
    struct State;
    void DefineSocial(NativeLibraryStandIn& device);
    void DefineLocalUser(NativeLibraryStandIn& device);
    void DefineSavedGames(NativeLibraryStandIn& device);
    // A screen of the service as a dialog; only logged without a dialog layer.
    void Show(const std::string& title, const std::string& message) const;

    std::shared_ptr<State> state_;
    DialogLayer* dialogs_;
};

}  // namespace desktop::standins

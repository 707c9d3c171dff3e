#pragma once

#include <memory>
#include <string>

#include "modules/framework/abstraction/android_target.h"
#include "modules/framework/abstraction/contracts_games_service.h"

namespace engine {
template <class T>
class TypeBuilder;
class TypeRegistry;
}  // namespace engine

namespace modules::platform::games {

namespace gpgs = general::abstraction::google_play_game_services;

// Whether the games service is on for the game, and its identifiers; a settings asset loaded by its type's name.
struct KvGPGSSettings final : gpgs::IGpgsSettings {
    bool enabled = false;
    std::string applicationId;
    std::string webClientIdentifier;

    // On only for a build for the main store.
    bool isGpgsEnabled() const override;
    std::string appId() const override { return applicationId; }
    std::string webClientId() const override { return webClientIdentifier; }

    static void Describe(engine::TypeBuilder<KvGPGSSettings>& type);
};

// The games service's three objects: the social platform, its player and the saved game. On a build for another
// store they are dummies that do nothing.
class GpgsManager {
public:
    // Built on first use, for the store this build targets; meant for the main thread.
    static const GpgsManager& Instance();
    static GpgsManager BuildFor(general::abstraction::AndroidTarget target);
    // The main store's build, with the settings asset that enables the service.
    static bool IsGpgsAvailable();

    std::shared_ptr<gpgs::ISocialGpgs> socialGpgs;
    std::shared_ptr<gpgs::ILocalUserGpgs> localUserGpgs;
    std::shared_ptr<gpgs::ISavedGamesGpgs> savedGamesGpgs;
};

void RegisterGamesTypes(engine::TypeRegistry& types);

}  // namespace modules::platform::games

#pragma once

#include <memory>
#include <vector>

#include "game/core/services.h"
#include "game/types/game_state.h"

namespace modules::devmenu {
class V1Bridge;
}

namespace game {

class Contexts;
class GameStateFeaturesController;

// What the game is made of: the class of every service, the features of every state, and the four start-up steps
// that belong to services of the folders built on the core. Only the composition root knows these, so it supplies
// the composition and the entry object runs the game through it; that keeps the core free of every folder above it.
class GameComposition {
public:
    virtual ~GameComposition() = default;

    // Makes every service in the creation order, storing each as soon as it exists, so that one made later is handed
    // those it depends on.
    virtual void CreateServices(Contexts& contexts, Services::Properties& services) const = 0;
    // The features that run in every state.
    virtual std::unique_ptr<GameStateFeaturesController> CreateCommonFeatures(Contexts& contexts,
                                                                              Services& services) const = 0;
    // The features of a state, with servedStates set to every state that shares them; null for None, the state that
    // is never entered.
    virtual std::unique_ptr<GameStateFeaturesController> CreateStateFeatures(GameState state,
                                                                             std::vector<GameState>& servedStates,
                                                                             Contexts& contexts,
                                                                             Services& services) const = 0;

    // Brings what an earlier version of the game saved up to this one.
    virtual void MigrateAppVersion(Services& services) const = 0;
    // Hands out the purchases that an earlier run left unconfirmed; called once the store knows its catalogue.
    virtual void ProcessPendingPurchases(Services& services) const = 0;
    // Reports the start to analytics: a first start, the days in the game, the test group and the build; called once
    // the modules have started.
    virtual void SendStartAnalytics(Services& services) const = 0;
    // The state that the tutorial opens the game in: the hangar once no step of its main chain is pending.
    virtual GameState TutorialGameState(Services& services) const = 0;
    // The game's tools in the developer menu, made as the last step of the game's start; none for a composition
    // without them.
    virtual std::unique_ptr<modules::devmenu::V1Bridge> CreateDevContent(Contexts& contexts, Services& services) const;
};

}  // namespace game

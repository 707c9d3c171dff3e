#pragma once

#include "game/core/game_composition.h"

namespace game {

// The game as it ships: every service in its creation order, the features of each state, and the services that
// migrate the saved progress, hand out pending purchases and pick the tutorial's state.
class AppComposition final : public GameComposition {
public:
    void CreateServices(Contexts& contexts, Services::Properties& services) const override;
    std::unique_ptr<GameStateFeaturesController> CreateCommonFeatures(Contexts& contexts,
                                                                      Services& services) const override;
    std::unique_ptr<GameStateFeaturesController> CreateStateFeatures(GameState state,
                                                                     std::vector<GameState>& servedStates,
                                                                     Contexts& contexts,
                                                                     Services& services) const override;
    void MigrateAppVersion(Services& services) const override;
    void ProcessPendingPurchases(Services& services) const override;
    void SendStartAnalytics(Services& services) const override;
    GameState TutorialGameState(Services& services) const override;
    std::unique_ptr<modules::devmenu::V1Bridge> CreateDevContent(Contexts& contexts, Services& services) const override;
};

}  // namespace game

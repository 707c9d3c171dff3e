/*
 * Checks that a Services object is empty when built and is filled by Initialize from the
 * GameComposition it is given. The composition here makes the prefs service alone, which lets the
 * test tell made services from absent ones. A listener on the completion signal records what it
 * sees at the moment of the call, so the order of making and announcing is tested too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/game_composition.h"
#include "game/core/game_state_features_controller.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/model/contexts.h"

namespace game {
namespace {

// Makes the prefs service alone: enough to see what Initialize hands over and when it tells the game.
class PrefsOnlyComposition final : public GameComposition {
public:
    void CreateServices(Contexts& contexts, Services::Properties& services) const override {
        services.prefsService = std::make_shared<PrefsService>(contexts);
    }
    std::unique_ptr<GameStateFeaturesController> CreateCommonFeatures(Contexts&, Services&) const override {
        return nullptr;
    }
    std::unique_ptr<GameStateFeaturesController> CreateStateFeatures(GameState, std::vector<GameState>&, Contexts&,
                                                                     Services&) const override {
        return nullptr;
    }
    void MigrateAppVersion(Services&) const override {}
    void ProcessPendingPurchases(Services&) const override {}
    void SendStartAnalytics(Services&) const override {}
    GameState TutorialGameState(Services&) const override { return GameState::HangarMain; }
};

TEST(Services, AreEmptyUntilInitializeAndAnnouncedOnceTheCompositionHasMadeThem) {
    Contexts contexts;
    Services services;
    EXPECT_EQ(services.prefsService(), nullptr);

    // One entry is added per announcement, so comparing with a vector holding a single true checks
    // both that it fired once and that the prefs service existed by then.
    std::vector<bool> madeWhenAnnounced;
    const engine::Connection announced = Services::OnInitializationComplete().Connect(
        [&] { madeWhenAnnounced.push_back(services.prefsService() != nullptr); });
    services.Initialize(contexts, PrefsOnlyComposition());

    EXPECT_EQ(madeWhenAnnounced, std::vector<bool>{true});
    EXPECT_EQ(&services.prefsService()->contexts(), &contexts);
    EXPECT_EQ(services.gameService(), nullptr) << "what the composition does not make stays empty";
}

}  // namespace
}  // namespace game

/*
 * Stands in for the game's composition with one callback: the constructor stores it,
 * CreateServices runs it on the caller's contexts and properties, and the other overrides do
 * nothing or return a fixed value.
 */
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/core/game_composition.h"
#include "game/core/game_state_features_controller.h"
#include "game/core/services.h"
#include "game/types/game_state.h"

namespace testsupport {

// A composition that makes only the services that a test names, and no features: the test puts its systems and
// scripts on them itself.
class ServicesComposition final : public game::GameComposition {
public:
    using Make = std::function<void(game::Contexts&, game::Services::Properties&)>;
    explicit ServicesComposition(Make make) : make_(std::move(make)) {}

    // Each call runs the callback again; an empty one throws std::bad_function_call here, not in
    // the constructor.
    void CreateServices(game::Contexts& contexts, game::Services::Properties& services) const override {
        make_(contexts, services);
    }
    std::unique_ptr<game::GameStateFeaturesController> CreateCommonFeatures(game::Contexts&,
                                                                            game::Services&) const override {
        return nullptr;
    }
    // The state list is left as the caller passed it, and the result is null for every state, so
    // callers must not dereference it.
    std::unique_ptr<game::GameStateFeaturesController> CreateStateFeatures(game::GameState,
                                                                           std::vector<game::GameState>&,
                                                                           game::Contexts&,
                                                                           game::Services&) const override {
        return nullptr;
    }
    void MigrateAppVersion(game::Services&) const override {}
    void ProcessPendingPurchases(game::Services&) const override {}
    void SendStartAnalytics(game::Services&) const override {}
    // The same state whatever the services hold, so tutorial progress set by a test cannot change
    // it.
    game::GameState TutorialGameState(game::Services&) const override { return game::GameState::HangarMain; }

private:
    // Anything it captures by reference must outlive the last CreateServices call.
    Make make_;
};

}  // namespace testsupport

// Which states share their features, as the game is composed: the cache keeps one controller per group of states.
#include <gtest/gtest.h>

#include "engine/base/scoped_install.h"
#include "engine/storage/settings_store.h"
#include "game/app/app_composition.h"
#include "game/core/game_state_features_controller.h"
#include "game/core/game_state_features_controllers_cache.h"
#include "game/core/services.h"
#include "game/model/contexts.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "tests/modules/analytics/support/http_test_loop.h"

namespace game {
namespace {

// One row of the table: two states that are asked of the same cache, and whether both must come
// back as the same pointer.
struct ControllerCase {
    GameState first;
    GameState second;
    bool shared;
};

// The features are made over the game's own services, as the entry object makes them.
class ComposedServices {
protected:
    // The body runs once every member below exists, so the services get finished contexts and a
    // finished composition. As a base class constructor it also runs before the fixture's cache is
    // built.
    ComposedServices() { services.Initialize(contexts, composition); }

    testsupport::HttpTestLoop http_;
    engine::storage::SettingsStore store_;
    // Holds the address of store_, so it stays declared after it. The contexts, services and
    // composition come later still: they are built with the store in place and destroyed before
    // this member.
    engine::ScopedInstall<engine::storage::SettingsStore*> storeInstalled_{
        &modules::general::CustomPlayerPrefs::UseStore, &store_};
    Contexts contexts;
    Services services;
    AppComposition composition;
};

// The base order matters: ComposedServices must be complete before the cache member takes its
// contexts, services and composition.
class ControllersCache : public ::testing::TestWithParam<ControllerCase>, protected ComposedServices {
protected:
    GameStateFeaturesControllersCache cache{contexts, services, composition};
};

TEST_P(ControllersCache, StatesOfOneGroupShareTheirController) {
    const auto [first, second, shared] = GetParam();
    GameStateFeaturesController* a = cache.GetController(first);
    // Both controllers come from one cache, so equal pointers mean one shared object. HangarMain
    // and HangarCards must give the same pointer, HangarMain and Map two different ones.
    GameStateFeaturesController* b = cache.GetController(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a == b, shared);
    // Asked again after the second state was served, so serving another group must not replace the
    // first one's controller.
    EXPECT_EQ(cache.GetController(first), a) << "a built controller is kept";
}

// Each row runs with a fresh fixture and a fresh cache. The rows for Start with Result and Game
// with Start together put those three states in one group.
INSTANTIATE_TEST_SUITE_P(Groups, ControllersCache,
                         ::testing::Values(ControllerCase{GameState::HangarMain, GameState::HangarCards, true},
                                           ControllerCase{GameState::HangarCarsDusting, GameState::HangarCars, true},
                                           ControllerCase{GameState::Start, GameState::Result, true},
                                           ControllerCase{GameState::Game, GameState::Start, true},
                                           ControllerCase{GameState::HangarMain, GameState::Map, false},
                                           ControllerCase{GameState::Start, GameState::HangarMain, false},
                                           ControllerCase{GameState::Reward, GameState::League, false},
                                           ControllerCase{GameState::Shop, GameState::Collection, false},
                                           ControllerCase{GameState::SubscriptionWeek, GameState::Map, false}));

TEST(ControllersCacheNone, TheStateNeverEnteredHasNoController) {
    Contexts contexts;
    Services services;
    AppComposition composition;
    // These services are never initialized, so the answer for None must not depend on them. The
    // second call checks that the first one left nothing behind.
    GameStateFeaturesControllersCache cache(contexts, services, composition);
    EXPECT_EQ(cache.GetController(GameState::None), nullptr);
    EXPECT_EQ(cache.GetController(GameState::None), nullptr);
}

}  // namespace
}  // namespace game

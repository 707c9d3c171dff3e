/*
 * Hands out one controller per group of states, built by the composition on the first request.
 * Ownership sits in controllers_, while byState_ holds plain pointers, several of which may lead
 * to the same controller.
 */
#include "game/core/game_state_features_controllers_cache.h"

#include "game/core/game_composition.h"
#include "game/core/game_state_features_controller.h"

namespace game {
namespace {

// The number of game states, None included.
constexpr std::size_t kStateCount = 14;

}  // namespace

GameStateFeaturesControllersCache::GameStateFeaturesControllersCache(Contexts& contexts, Services& services,
                                                                     const GameComposition& composition)
    : contexts_(contexts), services_(services), composition_(composition) {
    byState_.reserve(kStateCount);
}

GameStateFeaturesControllersCache::~GameStateFeaturesControllersCache() = default;

GameStateFeaturesController* GameStateFeaturesControllersCache::GetController(GameState state) {
    if (const auto found = byState_.find(state); found != byState_.end()) return found->second;
    std::vector<GameState> served{state};
    auto controller = composition_.CreateStateFeatures(state, served, contexts_, services_);
    // A null result is not remembered, so the composition is asked again on the next request for
    // that state.
    if (!controller) return nullptr;
    // If served ends up holding A and B, both lead to this controller and a later request for B
    // builds nothing.
    for (const GameState each : served) byState_[each] = controller.get();
    return controllers_.emplace_back(std::move(controller)).get();
}

}  // namespace game

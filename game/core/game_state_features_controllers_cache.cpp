#include "game/core/game_state_features_controllers_cache.h"

#include "game/core/features_controllers.h"

namespace game {
namespace {

// The number of game states, None included.
constexpr std::size_t kStateCount = 14;

}  // namespace

GameStateFeaturesControllersCache::GameStateFeaturesControllersCache(Contexts& contexts, Services& services)
    : contexts_(contexts), services_(services) {
    byState_.reserve(kStateCount);
}

GameStateFeaturesControllersCache::~GameStateFeaturesControllersCache() = default;

GameStateFeaturesController* GameStateFeaturesControllersCache::GetController(GameState state) {
    if (const auto found = byState_.find(state); found != byState_.end()) return found->second;
    std::vector<GameState> served{state};
    auto controller = Build(state, served);
    if (!controller) return nullptr;
    for (const GameState each : served) byState_[each] = controller.get();
    return controllers_.emplace_back(std::move(controller)).get();
}

std::unique_ptr<GameStateFeaturesController> GameStateFeaturesControllersCache::Build(
    GameState state, std::vector<GameState>& servedStates) {
    switch (state) {
        case GameState::HangarMain:
        case GameState::HangarCards:
        case GameState::HangarCars:
        case GameState::HangarCarsDusting:
            servedStates = {GameState::HangarMain, GameState::HangarCards, GameState::HangarCars,
                            GameState::HangarCarsDusting};
            return std::make_unique<HangarFeaturesController>(contexts_, services_);
        case GameState::Start:
        case GameState::Game:
        case GameState::Result:
            servedStates = {GameState::Start, GameState::Game, GameState::Result};
            return std::make_unique<GameFeaturesController>(contexts_, services_);
        case GameState::Map: return std::make_unique<MapFeaturesController>(contexts_, services_);
        case GameState::Reward: return std::make_unique<RewardFeaturesController>(contexts_, services_);
        case GameState::League: return std::make_unique<LeagueFeaturesController>(contexts_, services_);
        case GameState::Shop: return std::make_unique<ShopFeaturesController>(contexts_, services_);
        case GameState::Collection: return std::make_unique<CollectionFeaturesController>(contexts_, services_);
        case GameState::SubscriptionWeek:
            return std::make_unique<SubscriptionWeekFeaturesController>(contexts_, services_);
        case GameState::None: break;
    }
    return nullptr;
}

}  // namespace game

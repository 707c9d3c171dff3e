#pragma once

#include <memory>

#include "engine/ecs/systems.h"
#include "game/data/rewards/race_reward.h"

namespace game {

class BotService;
class Contexts;
class GameEntity;
class GameService;
class MapService;
class MiniEventsService;
class OnlineBotPresetProviderGenerator;
class OnlineBotShellProviderGenerator;
class RaceRewards;
class Services;

// Whether the player may hand the car to the auto battle: its A/B switch is on and the player has raced enough.
bool CanAutoBattle(Contexts& contexts);

// Fills the active race when the race's states begin: its mode, cars, bots, length, boost, reward and location, from
// the tutorial's scenario, the chosen map race, or else a default online race. A race that its content cannot set up
// is reported by its asset and the game goes back to the garage with nothing spent.
class ActiveRaceConfigurationSystem final : public engine::ecs::System {
public:
    ActiveRaceConfigurationSystem(Contexts& contexts, Services& services);
    ActiveRaceConfigurationSystem(Contexts& contexts, GameService& gameService, MapService& mapService,
                                  MiniEventsService& miniEventsService, BotService& botService,
                                  const RaceRewardServices& rewardServices);
    ~ActiveRaceConfigurationSystem() override;

    void Initialize() override;

private:
    void Configure(GameEntity& race);

    Contexts& contexts_;
    GameService& gameService_;
    MapService& mapService_;
    MiniEventsService& miniEventsService_;
    RaceRewardServices rewardServices_;
    std::unique_ptr<RaceRewards> rewards_;
    std::unique_ptr<OnlineBotShellProviderGenerator> onlineShells_;
    std::unique_ptr<OnlineBotPresetProviderGenerator> onlinePresets_;
};

}  // namespace game

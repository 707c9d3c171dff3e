#pragma once

namespace engine::ecs {
template <class E>
class Group;
}

namespace game {

class GameContext;
class GameEntity;

// The race's records that many screens and systems watch: the player's finish record, which ends the race for the
// player and which the result screens, the rewards and the finish effects read.
class GameContextExtension {
public:
    // Entities with Place, RaceResult and Player: the player's finish record, once there is one.
    static engine::ecs::Group<GameEntity>& GetPlayerFinishDataGroup(GameContext& context);
    // The player's finish record, or none while the race goes on for the player.
    static GameEntity* PlayerFinishRecord(GameContext& context);
    // Whether the player's finish record is that of a race the player left from the pause panel: such a race counts
    // as a loss and earns nothing.
    static bool HasPlayerLeftRace(GameContext& context);
};

}  // namespace game

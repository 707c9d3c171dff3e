#pragma once

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

class BotPreset;
class Contexts;

// Auto battle, in which a bot drives the player's car: after how many races its button shows.
class AutoBattleData {
public:
    // The player has raced at least countRaceShow times.
    bool HasRacedEnough(Contexts& contexts) const;

    static void Describe(engine::TypeBuilder<AutoBattleData>& type);

    int countRaceShow = 0;
    // How the bot plays the player's cards.
    const BotPreset* botPreset = nullptr;
};

}  // namespace game

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/rarity_type.h"
#include "game/types/slot.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// A bot's cards with their levels; the order of the entries is the order of the car's cards.
using AbilitiesWithLevel = std::vector<std::pair<CardType, int>>;

// An opponent car before it is created: its model, rarity, level and health, its cards, and how its boosts, armour
// and size differ from a player's car. Each bot gets a fresh one from a shell factory.
class BotShell {
public:
    // The slot that car creation gives the bot: a shell without built-in cards, and the cards at their levels.
    Slot CreateSlot() const;
    // Debug text over several lines, for logs.
    std::string ToString() const;

    CarType carType{};
    RarityType rarityType = RarityType::Common;
    int level = 0;
    float health = 0;
    AbilitiesWithLevel abilitiesWithLevel;
    // The factors below apply only where they differ from 1.
    float cooldownBoost = 1;
    float energyBoost = 1;
    float damageResistance = 1;
    engine::Vec3 viewScale{1, 1, 1};
};

// A fixed bot car, as tutorial scenarios and pursuit waves name it; its health is the model's at its rarity and level.
class BotShellData {
public:
    virtual ~BotShellData() = default;

    // A copy that the caller may change.
    AbilitiesWithLevel GetAbilities() const { return abilitiesWithLevel; }

    static void Describe(engine::TypeBuilder<BotShellData>& type);

    CarType carType{};
    RarityType shellRarityType = RarityType::Common;
    int level = 1;
    AbilitiesWithLevel abilitiesWithLevel;
};

// The boss of a boss race: a fixed car with its own health and boosts, drawn larger than the others.
class BossShellData final : public BotShellData {
public:
    static constexpr int BossModeCooldown = 10800;
    static constexpr int BossModeGemsPrice = 10;
    static constexpr float BossViewScale = 1.5f;
    // The boss starts in this cell of the row, ahead of the player.
    static constexpr int BossStartCellIdx = 2;

    static void Describe(engine::TypeBuilder<BossShellData>& type);

    int health = 0;
    float cooldownBoost = 1;
    float energyBoost = 1;
};

// Makes the shells of a race's bots, each call a new one.
class IBotShellFactory {
public:
    virtual ~IBotShellFactory() = default;
    virtual BotShell Create() = 0;
};

class BotShellDefaultFactory final : public IBotShellFactory {
public:
    explicit BotShellDefaultFactory(const BotShellData& shellData) : shellData_(shellData) {}
    BotShell Create() override;

private:
    const BotShellData& shellData_;
};

class BossShellFactory final : public IBotShellFactory {
public:
    // The player's car level is kept for the boss race's set-up; the shell does not depend on it.
    BossShellFactory(const BossShellData& shellData, int playerCarLevel)
        : shellData_(shellData), playerCarLevel_(playerCarLevel) {}
    BotShell Create() override;
    int PlayerCarLevel() const { return playerCarLevel_; }

private:
    const BossShellData& shellData_;
    int playerCarLevel_;
};

// The model's health at a rarity and level, from the cars asset; 0 for a model the asset lacks.
float CarModelHealth(CarType carType, RarityType rarityType, int level);

}  // namespace game

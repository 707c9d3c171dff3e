#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/types/rarity_type.h"
#include "game/types/shell.h"

namespace game {

// What raising a car's level costs in gears, by rarity, and what a car gives back when it is taken apart.
class ShellsUpgradeData {
public:
    // Whether the shell has a level left and the player holds its price; uses the shipped asset.
    static bool CanUpgradeCar(const Shell& shell, std::int64_t currentGears);
    // The price of raising a car of this rarity from `level` in the shipped asset; none at the top.
    static std::optional<int> NextLevelPrice(RarityType rarity, int level);
    bool CanUpgrade(const Shell& shell, std::int64_t currentGears) const;
    // The price of raising a shell of this rarity from `level`; none at the top.
    std::optional<int> UpgradePrice(RarityType rarity, int level) const;
    // A share of the prices of the car's next upgrades, at least one gear.
    int GetDustingGears(int carLevel, RarityType rarity) const;

    static void Describe(engine::TypeBuilder<ShellsUpgradeData>& type);

    // Element i is the price from level i + 1 to i + 2.
    std::map<RarityType, std::vector<int>> upgradeValues;
    std::map<RarityType, float> dustRatio;
    std::map<RarityType, int> compensations;
    int levelSum = 1;
    float dustingRatio = 0;

private:
    const std::vector<int>& PricesOf(RarityType rarity) const;
};

}  // namespace game

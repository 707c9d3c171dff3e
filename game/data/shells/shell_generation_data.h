#pragma once

#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/chance/probability_calculator.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/rarity_type.h"
#include "game/types/shell.h"

namespace engine {
class Random;
class TypeRegistry;
}  // namespace engine

namespace game {

class IPlayerCollection;

// The shell levels that a new car of one league is drawn from, by weight.
class LeagueShellGenerationInfo {
public:
    int GenerateShellLevel(engine::Random& random) const;

    static void Describe(engine::TypeBuilder<LeagueShellGenerationInfo>& type);

    std::map<int, int> levelsWeights;
};

// Makes the new cars that chests, daily gifts and the shop hand out: an unlocked car model by weight, a rarity, a
// level that grows with the player's league, and two different unlocked cards whose rarities suit the shell's.
class ShellGenerationData {
public:
    static constexpr const char* NewShellPrefix = "new_shell_";
    static constexpr const char* ParentFolderPath = "Data/Shells/Generation/League";
    static constexpr const char* GenerationInfosFileName = "Data_Shells_Generation_League_";

    // Draws, in this order, the car, the rarity, the level and the cards.
    Shell GenerateShell(int league, const IPlayerCollection& collection, engine::Random& random) const;
    // The car is another model than those named in `otherCars` while an unlocked one is left, so that offers shown
    // side by side are different cars.
    Shell GenerateShellWithRarity(RarityType rarity, int league, const IPlayerCollection& collection,
                                  engine::Random& random, std::span<const CarType> otherCars = {}) const;
    CarType GenerateCarType(const IPlayerCollection& collection, engine::Random& random,
                            std::span<const CarType> otherCars = {}) const;
    RarityType GenerateRarityType(engine::Random& random) const;
    // The level table of a league, the last one serving every league above it; null when the content lacks it.
    const LeagueShellGenerationInfo* GetGenerationInfo(int league) const;
    std::vector<CardType> GenerateCards(RarityType rarity, const IPlayerCollection& collection,
                                        engine::Random& random) const;
    // The unlocked cards with their weights, grouped by the cards' rarity.
    std::map<RarityType, std::map<CardType, int>> GenerateUnlockedCardWeights(
        const IPlayerCollection& collection) const;

    static void Describe(engine::TypeBuilder<ShellGenerationData>& type);

    int generationLeagueInfosCount = 1;
    std::map<CarType, int> carWeights;
    std::map<RarityType, int> rarityWeights;
    std::map<RarityType, std::map<RarityType, int>> cardRarityWeights;
    std::map<CardType, int> cardWeights;

private:
    Shell Generate(std::optional<RarityType> rarity, int league, const IPlayerCollection& collection,
                   engine::Random& random, std::span<const CarType> otherCars) const;
};

// Describes the shell generators, so that content can name them.
void RegisterShellsDataTypes(engine::TypeRegistry& types);

}  // namespace game

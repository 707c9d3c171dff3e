#pragma once

#include <map>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/chance/probability_calculator.h"
#include "game/types/car_class_type.h"
#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/rarity_type.h"
#include "game/types/shell.h"

namespace engine {
class Random;
}

namespace game {

class CardsData;
class IPlayerCollection;

// Makes the shell offered when the player rerolls a car reward: a car and a card pair that differ from the latest
// offers, a rarity drawn from the latest one, and a level that shifts with the change of rarity.
class ShellGenerationReplaceData {
public:
    // An unordered pair of cards.
    struct AbilitiesCombination {
        CardType firstAbilityType = CardType::None;
        CardType secondAbilityType = CardType::None;

        AbilitiesCombination() = default;
        AbilitiesCombination(CardType first, CardType second) : firstAbilityType(first), secondAbilityType(second) {}
        explicit AbilitiesCombination(const std::vector<CardType>& cards)
            : AbilitiesCombination(cards.at(0), cards.at(1)) {}
        static AbilitiesCombination CreateFromShell(const Shell& shell) {
            return AbilitiesCombination(shell.abilities);
        }

        bool Equals(const AbilitiesCombination& other) const;
        bool HasCardOfCarClass(const CardsData& cards, CarClassType carClassType) const;
        bool HasMatchAbilitiesInShell(const AbilitiesCombination& other) const;
    };

    struct Chance {
        float valueChance = 0;

        static void Describe(engine::TypeBuilder<Chance>& type);
    };

    int GemsForReplaceCar() const { return gemsForReplaceCar; }

    // `shellsHistory`: the shells offered so far for this reward, oldest first, at least one.
    Shell GenerateShell(const std::vector<Shell>& shellsHistory, const IPlayerCollection& collection,
                        engine::Random& random) const;
    std::vector<CarType> UnlockedCars(const IPlayerCollection& collection) const;
    CarType GenerateCarType(const std::vector<Shell>& shellsHistory, const IPlayerCollection& collection,
                            engine::Random& random) const;
    RarityType GenerateCarRarity(RarityType latestCarRarity, engine::Random& random) const;
    int GenerateCarLevel(RarityType oldCarRarity, int oldCarLevel, RarityType newCarRarity,
                         engine::Random& random) const;
    std::vector<CardType> GenerateCarCards(CarType generatedCarType, const std::vector<Shell>& shellsHistory,
                                           const IPlayerCollection& collection, engine::Random& random) const;
    // Every unordered pair of the cards, in list order.
    static void FillAbilityCombinations(const std::vector<CardType>& canGetCards,
                                        std::vector<AbilitiesCombination>& abilitiesCombinations);

    static void Describe(engine::TypeBuilder<ShellGenerationReplaceData>& type);

    int gemsForReplaceCar = 10;
    std::map<RarityType, std::vector<WeightedValue<RarityType>>> newRarityWeights;
    std::map<RarityType, Chance> increaseLevelChances;
    std::vector<RarityType> orderRarities;
};

void Describe(engine::TypeBuilder<WeightedValue<RarityType>>& type);

}  // namespace game

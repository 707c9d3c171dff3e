/*
 * Rerolls a shell from the ones offered before it, newest last. The car and the cards avoid recent
 * offers, while the rarity and level start from the latest shell's. `GenerateShell` runs the steps
 * in a fixed order, because the level needs the new rarity and the cards need the new car's class.
 * When avoiding repeats leaves no choice, the car and card steps fall back on the history, so it
 * must hold at least one shell.
 */
#include "game/data/shells/shell_generation_replace_data.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/car_data.h"
#include "game/data/garage/cars_data.h"
#include "game/types/player_collection.h"

namespace game {

namespace {

Data::CacheSlot shellGenerationReplaceData;

// Gives each element the same chance. The vector must not be empty, and the size serves as the end
// of the range, not as an index that may be drawn.
template <class T>
const T& Uniform(const std::vector<T>& items, engine::Random& random) {
    return items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
}

}  // namespace

const ShellGenerationReplaceData* Data::ShellsReplaceGeneration() {
    return Cached<ShellGenerationReplaceData>(&Data::shellsGenerationReplace, shellGenerationReplaceData);
}

// Order does not matter: A with B equals B with A.
bool ShellGenerationReplaceData::AbilitiesCombination::Equals(const AbilitiesCombination& other) const {
    return (firstAbilityType == other.firstAbilityType && secondAbilityType == other.secondAbilityType) ||
           (firstAbilityType == other.secondAbilityType && secondAbilityType == other.firstAbilityType);
}

bool ShellGenerationReplaceData::AbilitiesCombination::HasCardOfCarClass(const CardsData& cards,
                                                                         CarClassType carClassType) const {
    return cards.GetCardClass(firstAbilityType) == carClassType ||
           cards.GetCardClass(secondAbilityType) == carClassType;
}

// One shared card is enough: A with B matches B with C here, though `Equals` tells them apart.
bool ShellGenerationReplaceData::AbilitiesCombination::HasMatchAbilitiesInShell(
    const AbilitiesCombination& other) const {
    return firstAbilityType == other.firstAbilityType || firstAbilityType == other.secondAbilityType ||
           secondAbilityType == other.firstAbilityType || secondAbilityType == other.secondAbilityType;
}

Shell ShellGenerationReplaceData::GenerateShell(const std::vector<Shell>& shellsHistory,
                                                const IPlayerCollection& collection, engine::Random& random) const {
    // Calling `back()` on an empty vector is undefined, so the caller must pass at least one
    // shell.
    const Shell& latest = shellsHistory.back();
    Shell shell;
    shell.carType = GenerateCarType(shellsHistory, collection, random);
    shell.rarityType = GenerateCarRarity(latest.rarityType, random);
    shell.level = GenerateCarLevel(latest.rarityType, latest.level, shell.rarityType, random);
    shell.abilities = GenerateCarCards(shell.carType, shellsHistory, collection, random);
    // Taken from the same random source as the steps above, so its place in the order affects what
    // a seed yields.
    shell.id = random.NewGuid().ToString();
    return shell;
}

// Only models are returned, without weights: each unlocked car has an equal chance in a reroll.
std::vector<CarType> ShellGenerationReplaceData::UnlockedCars(const IPlayerCollection& collection) const {
    const CarsData* cars = Data::Cars();
    std::vector<CarType> unlocked;
    for (CarType car : cars->AllPlayerCars()) {
        if (collection.IsCarUnlocked(car)) unlocked.push_back(car);
    }
    return unlocked;
}

CarType ShellGenerationReplaceData::GenerateCarType(const std::vector<Shell>& shellsHistory,
                                                    const IPlayerCollection& collection, engine::Random& random) const {
    std::vector<CarType> cars = UnlockedCars(collection);
    // The beetle is left out of rerolls.
    if (const auto beetle = std::ranges::find(cars, CarType::Beetle); beetle != cars.end()) cars.erase(beetle);
    // The limit keeps the subtraction below from wrapping round. A history of one shell gives
    // `recent` 1 and a start at 0, where a fixed 2 would give a huge index.
    const std::size_t recent = std::min<std::size_t>(2, shellsHistory.size());
    for (std::size_t i = shellsHistory.size() - recent; i < shellsHistory.size(); ++i) {
        std::erase(cars, shellsHistory[i].carType);
    }
    if (!cars.empty()) return Uniform(cars, random);
    // Every shell of the history counts, not just the last two, so a model offered more often is
    // likelier to return. The beetle can come back this way if it is in the history.
    return Uniform(shellsHistory, random).carType;
}

RarityType ShellGenerationReplaceData::GenerateCarRarity(RarityType latestCarRarity, engine::Random& random) const {
    const auto found = newRarityWeights.find(latestCarRarity);
    // A rarity without a row of weights stays as it was, as does one whose row yields no choice.
    if (found == newRarityWeights.end()) return latestCarRarity;
    const int index = ProbabilityCalculator::GetChoiceIndexWithWeights(found->second, random);
    return index < 0 ? latestCarRarity : found->second[static_cast<std::size_t>(index)].value;
}

int ShellGenerationReplaceData::GenerateCarLevel(RarityType oldCarRarity, int oldCarLevel, RarityType newCarRarity,
                                                 engine::Random& random) const {
    // With the rarity unchanged, the level stays or rises by one. For a chance of 0.25 at level 4,
    // a value of 0.2 gives 5 and 0.6 gives 4. A rarity without an entry has a chance of 0.
    if (oldCarRarity == newCarRarity) {
        const auto chance = increaseLevelChances.find(oldCarRarity);
        const float valueChance = chance == increaseLevelChances.end() ? 0 : chance->second.valueChance;
        return random.Value() <= valueChance ? oldCarLevel + 1 : oldCarLevel;
    }
    // The index in `orderRarities`, or -1 for a rarity that is not listed, which the check below
    // logs.
    auto position = [&](RarityType rarity) {
        const auto found = std::ranges::find(orderRarities, rarity);
        return found == orderRarities.end() ? -1 : static_cast<int>(found - orderRarities.begin());
    };
    // The level moves by the distance between the two places. From place 0 at level 5 to place 2
    // gives 5 + 0 - 2 = 3, and the way back from level 5 gives 7. From level 1 the first move
    // would give -1, which is raised to 1.
    const int oldPosition = position(oldCarRarity);
    const int newPosition = position(newCarRarity);
    if (oldPosition < 0 || newPosition < 0) {
        const RarityType missing = oldPosition < 0 ? oldCarRarity : newCarRarity;
        engine::log::Error(
            "shells", "Wrong car rarity " + engine::TypeOf<RarityType>().EnumName(static_cast<std::int64_t>(missing)));
    }
    // A rarer car comes a little lower, a commoner one a little higher.
    return std::max(1, oldCarLevel + oldPosition - newPosition);
}

// Starting `j` after `i` yields each pair once and no card paired with itself: A, B and C give AB,
// AC and BC. Fewer than two cards add nothing. Pairs are appended to what the vector already
// holds.
void ShellGenerationReplaceData::FillAbilityCombinations(const std::vector<CardType>& canGetCards,
                                                         std::vector<AbilitiesCombination>& abilitiesCombinations) {
    for (std::size_t i = 0; i < canGetCards.size(); ++i) {
        for (std::size_t j = i + 1; j < canGetCards.size(); ++j) {
            abilitiesCombinations.emplace_back(canGetCards[i], canGetCards[j]);
        }
    }
}

// Lists all pairs of collected cards and narrows them in stages: first by the car's class, then by
// recent offers, and last by preference for cards the latest shell lacks.
std::vector<CardType> ShellGenerationReplaceData::GenerateCarCards(CarType generatedCarType,
                                                                   const std::vector<Shell>& shellsHistory,
                                                                   const IPlayerCollection& collection,
                                                                   engine::Random& random) const {
    const CardsData& cards = *Data::Cards();
    const CarClassType carClass = Data::Cars()->GetCarData(generatedCarType)->classType;
    std::vector<AbilitiesCombination> pairs;
    FillAbilityCombinations(collection.CollectedCards(), pairs);
    // One card of the car's class is enough to keep a pair.
    std::erase_if(pairs, [&](const AbilitiesCombination& pair) { return !pair.HasCardOfCarClass(cards, carClass); });
    // Card pairs look back three shells, where the car looks back two; the limit again protects
    // the subtraction.
    const std::size_t recent = std::min<std::size_t>(3, shellsHistory.size());
    for (std::size_t i = shellsHistory.size() - recent; i < shellsHistory.size(); ++i) {
        const AbilitiesCombination offered = AbilitiesCombination::CreateFromShell(shellsHistory[i]);
        std::erase_if(pairs, [&](const AbilitiesCombination& pair) { return pair.Equals(offered); });
    }
    const AbilitiesCombination latest = AbilitiesCombination::CreateFromShell(shellsHistory.back());
    // A preference, not a requirement. If the latest shell has A and B, then CD is preferred to
    // AC; if only AC is left, `fresh` stays empty and AC is used.
    std::vector<AbilitiesCombination> fresh;
    std::ranges::copy_if(pairs, std::back_inserter(fresh),
                         [&](const AbilitiesCombination& pair) { return !pair.HasMatchAbilitiesInShell(latest); });
    // A reference, so the shuffle below reorders the chosen local vector without copying it.
    std::vector<AbilitiesCombination>& pool = fresh.empty() ? pairs : fresh;
    AbilitiesCombination chosen;
    if (!pool.empty()) {
        // The shuffle and the pick both use `random`, so removing either would change the results
        // for a given seed.
        random.Shuffle(std::span(pool));
        chosen = Uniform(pool, random);
    } else {
        // Reached when no pair survives, for instance with fewer than two collected cards. The
        // pair is then taken whole from any earlier shell, without checking it against the new
        // car's class.
        chosen = AbilitiesCombination::CreateFromShell(Uniform(shellsHistory, random));
    }
    return {chosen.firstAbilityType, chosen.secondAbilityType};
}

void ShellGenerationReplaceData::Chance::Describe(engine::TypeBuilder<Chance>& type) {
    type.Name("ShellGenerationReplaceData.Chance").Constructor<>().Field("valueChance", &Chance::valueChance);
}

// Serves `WeightedValue` for rarities only, the element type of the rows in `newRarityWeights`.
void Describe(engine::TypeBuilder<WeightedValue<RarityType>>& type) {
    type.Name("WeightedValue<RarityType>")
        .Constructor<>()
        .Field("value", &WeightedValue<RarityType>::value)
        .Field("weight", &WeightedValue<RarityType>::weight);
}

// `orderRarities` has to run from the commonest to the rarest and list each rarity that a reroll
// can move between, since `GenerateCarLevel` counts places in it. The other two tables may omit a
// rarity.
void ShellGenerationReplaceData::Describe(engine::TypeBuilder<ShellGenerationReplaceData>& type) {
    type.Name("ShellGenerationReplaceData")
        .Constructor<>()
        .Field("gemsForReplaceCar", &ShellGenerationReplaceData::gemsForReplaceCar)
        .Field("newRarityWeights", &ShellGenerationReplaceData::newRarityWeights)
        .Field("increaseLevelChances", &ShellGenerationReplaceData::increaseLevelChances)
        .Field("orderRarities", &ShellGenerationReplaceData::orderRarities);
}

}  // namespace game

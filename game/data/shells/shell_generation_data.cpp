/*
 * Builds new shells by weighted draws from tables that content supplies. Both public generators
 * lead to `Generate`, which picks the car, rarity, level and cards in turn from one random source;
 * the rarity must come before the cards because it selects their table. Locked cars and cards are
 * filtered out before a draw, and a draw with nothing to choose from throws `std::out_of_range`.
 * The type rule at the end requests the level tables that generation loads later.
 */
#include "game/data/shells/shell_generation_data.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/random.h"
#include "engine/resources/content_requests.h"
#include "engine/types/type_registry.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "game/data/garage/cars_data.h"
#include "game/data/shells/shell_generation_replace_data.h"
#include "game/types/player_collection.h"

namespace game {

namespace {

Data::CacheSlot shellGenerationData;

// One weighted draw over a map's entries, in the map's order; an empty map or all-zero weights are errors of the data.
template <class Key>
Key Draw(const std::map<Key, int>& weights, engine::Random& random, const char* what) {
    // Two parallel vectors, because the calculator takes bare weights and answers with an index:
    // for A:1 and B:3, index 1 stands for B in both.
    std::vector<int> values;
    std::vector<Key> keys;
    for (const auto& [key, weight] : weights) {
        keys.push_back(key);
        values.push_back(weight);
    }
    const int index = ProbabilityCalculator::GetChoiceIndexWithWeights(std::span<const int>(values), random);
    // Must come before the cast below, which would turn a negative index into a huge one.
    if (index < 0) throw std::out_of_range(std::string("ShellGenerationData: ") + what + ": no weight to draw from");
    return keys[static_cast<std::size_t>(index)];
}

}  // namespace

const ShellGenerationData* Data::ShellsGeneration() {
    return Cached<ShellGenerationData>(&Data::shellsGeneration, shellGenerationData);
}

int LeagueShellGenerationInfo::GenerateShellLevel(engine::Random& random) const {
    return Draw(levelsWeights, random, "levelsWeights");
}

// No rarity is given, so it is drawn, and the empty list of other cars leaves every unlocked model
// in play.
Shell ShellGenerationData::GenerateShell(int league, const IPlayerCollection& collection,
                                         engine::Random& random) const {
    return Generate(std::nullopt, league, collection, random, {});
}

Shell ShellGenerationData::GenerateShellWithRarity(RarityType rarity, int league, const IPlayerCollection& collection,
                                                   engine::Random& random, std::span<const CarType> otherCars) const {
    return Generate(rarity, league, collection, random, otherCars);
}

Shell ShellGenerationData::Generate(std::optional<RarityType> rarity, int league, const IPlayerCollection& collection,
                                    engine::Random& random, std::span<const CarType> otherCars) const {
    Shell shell;
    // The id comes from the same random source as the draws after it, so moving this line would
    // change the shell that a given seed yields.
    shell.id = random.NewGuid().ToString();
    shell.carType = GenerateCarType(collection, random, otherCars);
    // A rarity passed in skips this draw entirely.
    shell.rarityType = rarity ? *rarity : GenerateRarityType(random);
    const LeagueShellGenerationInfo* levels = GetGenerationInfo(league);
    if (!levels) throw std::out_of_range("ShellGenerationData: no level table for league " + std::to_string(league));
    shell.level = levels->GenerateShellLevel(random);
    shell.abilities = GenerateCards(shell.rarityType, collection, random);
    return shell;
}

CarType ShellGenerationData::GenerateCarType(const IPlayerCollection& collection, engine::Random& random,
                                             std::span<const CarType> otherCars) const {
    std::map<CarType, int> unlocked;
    for (const auto& [car, weight] : carWeights) {
        if (collection.IsCarUnlocked(car)) unlocked.emplace(car, weight);
    }
    std::map<CarType, int> others = unlocked;
    // Erasing a model that is absent does nothing, so `otherCars` may name locked models or repeat
    // one.
    for (const CarType car : otherCars) others.erase(car);
    // With every unlocked model named already, a repeat is better than no car at all.
    const bool otherLeft = std::ranges::any_of(others, [](const auto& entry) { return entry.second > 0; });
    // The choice rests on weights, not on emptiness. With A:5 and B:0 unlocked and A already
    // named, `others` still holds B but has no weight, so the draw goes back to `unlocked` and
    // gives A. If `unlocked` itself has no weight, the draw throws.
    return Draw(otherLeft ? others : unlocked, random, "carWeights");
}

RarityType ShellGenerationData::GenerateRarityType(engine::Random& random) const {
    return Draw(rarityWeights, random, "rarityWeights");
}

namespace {

// League 3 gives "Data/Shells/Generation/League/Data_Shells_Generation_League_3". Loading and the
// type rule share this function, so the address requested is the address read.
std::string GenerationInfoPath(int league) {
    return std::string(ShellGenerationData::ParentFolderPath) + "/" + ShellGenerationData::GenerationInfosFileName +
           std::to_string(league);
}

}  // namespace

const LeagueShellGenerationInfo* ShellGenerationData::GetGenerationInfo(int league) const {
    // With a count of 5, league 7 reads table 5 and league 0 reads table 1. The inner `max` keeps
    // the upper bound at 1 or more, since `std::clamp` is undefined when its bounds are reversed.
    return Data::Load<LeagueShellGenerationInfo>(
        GenerationInfoPath(std::clamp(league, 1, std::max(generationLeagueInfosCount, 1))));
}

std::map<RarityType, std::map<CardType, int>> ShellGenerationData::GenerateUnlockedCardWeights(
    const IPlayerCollection& collection) const {
    const CardsData* cards = Data::Cards();
    std::map<RarityType, std::map<CardType, int>> byRarity;
    for (const auto& [card, weight] : cardWeights) {
        if (card == CardType::None || !collection.IsCardUnlocked(card)) continue;
        // A rarity gets an entry only when its first unlocked card arrives, so a key in the result
        // means at least one card. `GenerateCards` relies on that.
        byRarity[cards->GetCardData(card)->cardRarityType].emplace(card, weight);
    }
    return byRarity;
}

std::vector<CardType> ShellGenerationData::GenerateCards(RarityType rarity, const IPlayerCollection& collection,
                                                         engine::Random& random) const {
    std::map<RarityType, std::map<CardType, int>> unlocked = GenerateUnlockedCardWeights(collection);
    std::map<RarityType, int> rarities;
    // A shell rarity without a table leaves `rarities` empty, and the first draw below then
    // throws.
    const auto table = cardRarityWeights.find(rarity);
    if (table != cardRarityWeights.end()) {
        for (const auto& [cardRarity, weight] : table->second) {
            // Rarities with no unlocked card are dropped, or the draw could land on one whose pool
            // is empty.
            if (unlocked.contains(cardRarity)) rarities.emplace(cardRarity, weight);
        }
    }
    std::vector<CardType> chosen;
    // Each round draws a card rarity first and then a card within it, so card weights compete only
    // inside their own rarity. The loop ends with two cards or by an exception: a player with a
    // single unlocked card gets the first round, then no rarity is left for the second.
    while (chosen.size() < 2) {
        const RarityType cardRarity = Draw(rarities, random, "cardRarityWeights");
        std::map<CardType, int>& pool = unlocked[cardRarity];
        const CardType card = Draw(pool, random, "cardWeights");
        chosen.push_back(card);
        // A card is taken once, so the two always differ.
        pool.erase(card);
        // An exhausted rarity must go too, or the next round might choose it and find nothing to
        // draw.
        if (pool.empty()) rarities.erase(cardRarity);
    }
    return chosen;
}

void LeagueShellGenerationInfo::Describe(engine::TypeBuilder<LeagueShellGenerationInfo>& type) {
    type.Name("LeagueShellGenerationInfo")
        .Constructor<>()
        .Field("levelsWeights", &LeagueShellGenerationInfo::levelsWeights);
}

void ShellGenerationData::Describe(engine::TypeBuilder<ShellGenerationData>& type) {
    type.Name("ShellGenerationData")
        .Constructor<>()
        .Field("generationLeagueInfosCount", &ShellGenerationData::generationLeagueInfosCount)
        .Field("carWeights", &ShellGenerationData::carWeights)
        .Field("rarityWeights", &ShellGenerationData::rarityWeights)
        .Field("cardRarityWeights", &ShellGenerationData::cardRarityWeights)
        .Field("cardWeights", &ShellGenerationData::cardWeights);
    // The loop runs at least once, so a count of 0 still requests table 1, matching the clamp in
    // `GetGenerationInfo`.
    type.Rule([](const ShellGenerationData& data, engine::RuleSink& sink) {
        // A shell found in a league reads that league's table of levels.
        for (int league = 1; league <= std::max(data.generationLeagueInfosCount, 1); ++league) {
            engine::ContentRequests::Address(GenerationInfoPath(league), engine::TypeOf<LeagueShellGenerationInfo>(),
                                             "ShellGenerationData.generationLeagueInfosCount");
        }
        for (const auto& [rarity, weight] : data.rarityWeights) {
            // A shell rarity of weight 0 may go without a table of card rarities.
            if (weight > 0 && !data.cardRarityWeights.contains(rarity)) {
                sink.Fail("cardRarityWeights",
                          "no card rarities for shells of rarity " +
                              engine::TypeOf<RarityType>().EnumName(static_cast<std::int64_t>(rarity)));
            }
        }
    });
}

// Registers the replacement generator's types as well, including the `WeightedValue<RarityType>`
// that its rarity table is made of.
void RegisterShellsDataTypes(engine::TypeRegistry& types) {
    types.Add<LeagueShellGenerationInfo>();
    types.Add<ShellGenerationData>();
    Data::RequestSubAsset<ShellGenerationData>("shellsGeneration", &Data::shellsGeneration);
    types.Add<WeightedValue<RarityType>>();
    types.Add<ShellGenerationReplaceData::Chance>();
    types.Add<ShellGenerationReplaceData>();
    Data::RequestSubAsset<ShellGenerationReplaceData>("shellsGenerationReplace", &Data::shellsGenerationReplace);
}

}  // namespace game

/*
 * Draws random bot shells from weighted designer data. BotShellGeneratorFactory::Create picks a
 * level, a car and the cards, then a rarity that the cards can raise, and looks up the health last
 * because it depends on the earlier picks. Cards come from BotShellGeneratorAbilities::Yield,
 * which serves the required categories first and fills the rest by weight. The weighted picks go
 * through ValidChoiceIndex, which turns a draw that hit nothing into a usable index.
 * BotShellGeneratorWeighter stands one step earlier and gives several generator assets weights
 * read from their names.
 */
#include "game/data/bot/bot_shell_generator.h"

#include <algorithm>
#include <regex>
#include <set>
#include <stdexcept>

#include "engine/base/random.h"
#include "engine/resources/resources.h"
#include "engine/types/type_builder.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/data.h"
#include "modules/framework/utilities/collection_extensions.h"

namespace game {

namespace {

bool Contains(const AbilitiesWithLevel& cards, CardType card) {
    // Levels are ignored, so a card held at level 1 also blocks the same card at level 3.
    return std::ranges::any_of(cards, [card](const auto& entry) { return entry.first == card; });
}

// The cards of a category that the bot does not hold yet.
std::vector<CardType> Remaining(const std::vector<CardType>& category, const AbilitiesWithLevel& chosen) {
    std::vector<CardType> remaining;
    for (CardType card : category) {
        if (!Contains(chosen, card)) remaining.push_back(card);
    }
    return remaining;
}

int DrawLevel(const BotShellGeneratorAbilities::CategorySetup& entry, engine::Random& random) {
    // Range leaves out its upper bound, so 1 is added to make abilityLevelHi reachable: levels 2
    // to 4 are drawn with Range(2, 5).
    return random.Range(entry.abilityLevelLo, entry.abilityLevelHi + 1);
}

CardType PickCard(const std::vector<CardType>& cards, engine::Random& random) {
    return modules::general::ArrayExtension::RandomObject(cards, random);
}

template <class T>
const T& WeightedPick(const std::vector<WeightedValue<T>>& entries, engine::Random& random) {
    // The result refers into the caller's list, so it must be copied before that list goes away;
    // Create does so by assigning it to a shell field.
    return entries[static_cast<std::size_t>(
                       ValidChoiceIndex(WeightListWeightProvider<WeightedValue<T>>(entries), random))]
        .value;
}

RarityType CardRarity(CardType card) {
    const CardsData* cards = Data::Cards();
    const CardData* data = cards ? cards->GetCardData(card) : nullptr;
    // A card without data counts as Common instead of stopping the draw.
    return data ? data->cardRarityType : RarityType::Common;
}

}  // namespace

int ValidChoiceIndex(const IWeightProvider& weights, engine::Random& random) {
    const int index = ProbabilityCalculator::GetChoiceIndexWithWeights(weights, random);
    if (index >= 0) return index;
    // Only a draw of exactly 0 (or all weights 0) lands here; the last entry that can be drawn stands in for it.
    for (int i = weights.Count() - 1; i >= 0; --i) {
        // With weights 0, 5, 0 this skips index 2 and returns 1, so an entry of weight 0 is not
        // picked while another has a positive weight.
        if (weights.GetWeightAtIdx(i) > 0) return i;
    }
    // With no positive weight at all, the last entry is taken, so a non-empty list still gives a
    // valid index.
    return weights.Count() - 1;
}

AbilitiesWithLevel BotShellGeneratorAbilities::Yield(int count, const CardFilter& cardsFilter,
                                                     engine::Random& random) const {
    AbilitiesWithLevel result;
    for (const CategorySetup& entry : setup) {
        if (!entry.isRequired) continue;
        // Cards already taken are left out, so two required categories that share a card cannot
        // both give it. A category name missing from the map makes at() throw std::out_of_range.
        std::vector<CardType> remaining = Remaining(categories.at(entry.category), result);
        if (cardsFilter) std::erase_if(remaining, [&](CardType card) { return !cardsFilter(card); });
        // A required category with nothing left is passed over without an error; the weighted
        // picks below make up the number.
        if (remaining.empty()) continue;
        // The level is drawn before the card here, but after it in the loop below. Swapping either
        // order would give different bots from the same random sequence.
        const int level = DrawLevel(entry, random);
        result.emplace_back(PickCard(remaining, random), level);
    }

    std::vector<const CategorySetup*> open;
    // Required categories take part again, so a bot can get a second card from one of them. The
    // pointers stay valid because setup does not change during the call.
    for (const CategorySetup& entry : setup) open.push_back(&entry);
    // The count is a lower bound: three required cards with a count of 2 give three cards, and
    // this loop does not run.
    while (static_cast<int>(result.size()) < count) {
        // Used-up categories go before the weights are read, so the choice cannot land on one and
        // PickCard has at least one card to take from.
        std::erase_if(open, [&](const CategorySetup* entry) {
            return Remaining(categories.at(entry->category), result).empty();
        });
        if (open.empty()) {
            throw std::logic_error(
                "Can't generate abilities. Check abilitiesCount to be not greater than various abilities count");
        }
        // Weights 3 and 1 give the first category about three picks in four while both are open.
        // Once just one is left, it is taken whatever its weight, even 0.
        const CategorySetup& entry = *open[static_cast<std::size_t>(
            ValidChoiceIndex(WeightListWeightProvider<const CategorySetup*>(open), random))];
        const CardType card = PickCard(Remaining(categories.at(entry.category), result), random);
        result.emplace_back(card, DrawLevel(entry, random));
    }
    return result;
}

bool BotShellGeneratorAbilities::ValidateCategories() const {
    // An empty map passes, as there is no empty category in it.
    return std::ranges::none_of(categories, [](const auto& category) { return category.second.empty(); });
}

bool BotShellGeneratorAbilities::ValidateSetup() const {
    return !setup.empty() && std::ranges::all_of(setup, [this](const CategorySetup& entry) {
        return !entry.category.empty() && categories.contains(entry.category);
    });
}

bool BotShellGeneratorAbilities::ValidateAbilitiesCount(int value) const {
    // A set counts a card shared by categories once: one with cards A and B and another with B and
    // C make 3, not 4.
    std::set<CardType> distinct;
    for (const CategorySetup& entry : setup) {
        const auto category = categories.find(entry.category);
        // Unknown names are skipped instead of throwing, because the data rule calls this even
        // after it has reported such a name.
        if (category != categories.end()) distinct.insert(category->second.begin(), category->second.end());
    }
    return static_cast<int>(distinct.size()) >= value;
}

void BotShellGeneratorAbilities::SetCategoriesSetupPools() {
    std::vector<std::string> names;
    // The map is sorted by key, so the names are offered in alphabetical order.
    for (const auto& category : categories) names.push_back(category.first);
    for (CategorySetup& entry : setup) entry.CategoriesPool = names;
}

BotShellGeneratorFactory::BotShellGeneratorFactory(const BotShellGeneratorData& data, CarFilter carsFilter,
                                                   CardFilter cardsFilter, engine::Random& random)
    : data_(data), carsFilter_(std::move(carsFilter)), cardsFilter_(std::move(cardsFilter)), random_(random) {}

BotShellGeneratorFactory::BotShellGeneratorFactory(const BotShellGeneratorData& data, int abilitiesCount,
                                                   CarFilter carsFilter, CardFilter cardsFilter, engine::Random& random)
    : BotShellGeneratorFactory(data, std::move(carsFilter), std::move(cardsFilter), random) {
    // From here on this count replaces the asset's own, even if it is 0; the other constructor
    // leaves it unset. Data and random source are held by reference in both cases and must outlive
    // the factory.
    abilitiesCount_ = abilitiesCount;
}

BotShell BotShellGeneratorFactory::Create() {
    BotShell shell;
    shell.level = WeightedPick(data_.levels, random_);

    // Filtering erases entries, so it works on a copy and leaves the shared asset whole for the
    // next bot. If the filter rejects all the cars, the pick below throws std::out_of_range.
    std::vector<WeightedValue<CarType>> cars = data_.carTypes;
    if (carsFilter_) std::erase_if(cars, [this](const auto& car) { return !carsFilter_(car.value); });
    shell.carType = WeightedPick(cars, random_);

    shell.abilitiesWithLevel =
        data_.abilities.Yield(abilitiesCount_.value_or(data_.abilities.abilitiesCount), cardsFilter_, random_);

    shell.rarityType = WeightedPick(data_.rarityTypes, random_);
    for (const auto& [card, level] : shell.abilitiesWithLevel) {
        // The drawn rarity is a minimum: a Common draw with one card of a higher rarity gives a
        // shell of that higher rarity.
        shell.rarityType = std::max(shell.rarityType, CardRarity(card));
    }
    // This must follow the loop above, or the health would belong to the drawn rarity and not to
    // the raised one.
    shell.health = CarModelHealth(shell.carType, shell.rarityType, shell.level);
    return shell;
}

BotShellGeneratorWeighter::BotShellGeneratorWeighter(std::vector<const BotShellGeneratorData*> weightedDatas)
    : datas_(std::move(weightedDatas)) {
    // Being static, the pattern is compiled once and shared by later weighters.
    static const std::regex weightPattern(WeightRegex);
    const engine::Resources* resources = engine::Resources::Current();
    for (const BotShellGeneratorData* data : datas_) {
        const std::string address = resources ? resources->AddressOf(data).value_or("") : "";
        // The name is what follows the last slash or hash, so "bots/easy_w25" gives "easy_w25".
        // Without either, find_last_of returns npos, adding 1 wraps to 0, and the whole address is
        // the name.
        const std::string name = address.substr(address.find_last_of("/#") + 1);
        std::smatch match;
        // The first w followed by digits counts, wherever it stands in the name. The match refers
        // into name, which must therefore stay alive until the number is read.
        if (!std::regex_search(name, match, weightPattern)) {
            throw std::invalid_argument("The shell generator '" + address + "' carries no weight in its name");
        }
        // One weight is added per asset in the same order, so an index chosen by weight also fits
        // operator[].
        weights_.push_back(std::stof(match[1].str()));
    }
}

void BotShellGeneratorAbilities::CategorySetup::Describe(engine::TypeBuilder<CategorySetup>& type) {
    // CategoriesPool is not registered, since SetCategoriesSetupPools rebuilds it from the
    // category names.
    type.Name("BotShellGeneratorAbilities.CategorySetup")
        .Constructor<>()
        .Field("category", &CategorySetup::category)
        .Field("isRequired", &CategorySetup::isRequired)
        .Field("weight", &CategorySetup::weight)
        .Field("abilityLevelLo", &CategorySetup::abilityLevelLo)
        .Field("abilityLevelHi", &CategorySetup::abilityLevelHi);
}

void BotShellGeneratorAbilities::Describe(engine::TypeBuilder<BotShellGeneratorAbilities>& type) {
    type.Name("BotShellGeneratorAbilities")
        .Constructor<>()
        .Field("categories", &BotShellGeneratorAbilities::categories)
        .Field("setup", &BotShellGeneratorAbilities::setup)
        .Field("abilitiesCount", &BotShellGeneratorAbilities::abilitiesCount);
}

void BotShellGeneratorData::Describe(engine::TypeBuilder<BotShellGeneratorData>& type) {
    type.Name("BotShellGeneratorData")
        .Constructor<>()
        .Field("levels", &BotShellGeneratorData::levels)
        .Field("carTypes", &BotShellGeneratorData::carTypes)
        .Field("rarityTypes", &BotShellGeneratorData::rarityTypes)
        .Field("abilities", &BotShellGeneratorData::abilities);
    type.Rule([](const BotShellGeneratorData& data, engine::RuleSink& sink) {
        // Each draw needs an entry that can be drawn.
        const auto drawable = [](const auto& entries) {
            // An empty list fails as well, since any_of finds nothing in it.
            return std::ranges::any_of(entries, [](const auto& entry) { return entry.weight > 0; });
        };
        if (!drawable(data.levels)) sink.Fail("levels", "no level has a weight above 0");
        if (!drawable(data.carTypes)) sink.Fail("carTypes", "no car has a weight above 0");
        if (!drawable(data.rarityTypes)) sink.Fail("rarityTypes", "no rarity has a weight above 0");
        const BotShellGeneratorAbilities& abilities = data.abilities;
        for (std::size_t i = 0; i < abilities.setup.size(); ++i) {
            if (!abilities.categories.contains(abilities.setup[i].category)) {
                sink.Fail("abilities.setup[" + std::to_string(i) + "].category",
                          "\"" + abilities.setup[i].category + "\" is not one of the categories");
            }
        }
        // This counts the cards before a race's card filter is applied, so it checks the asset by
        // itself.
        if (!abilities.ValidateAbilitiesCount(abilities.abilitiesCount)) {
            sink.Fail("abilities.abilitiesCount",
                      "the categories of the setup hold fewer different cards than a bot gets (" +
                          std::to_string(abilities.abilitiesCount) + ")");
        }
    });
}

void Describe(engine::TypeBuilder<WeightedValue<int>>& type) {
    type.Name("WeightedValue<int>")
        .Constructor<>()
        .Field("value", &WeightedValue<int>::value)
        .Field("weight", &WeightedValue<int>::weight);
}

void Describe(engine::TypeBuilder<WeightedValue<CarType>>& type) {
    type.Name("WeightedValue<CarType>")
        .Constructor<>()
        .Field("value", &WeightedValue<CarType>::value)
        .Field("weight", &WeightedValue<CarType>::weight);
}

}  // namespace game

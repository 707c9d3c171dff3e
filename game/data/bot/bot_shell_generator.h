#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/chance/probability_calculator.h"
#include "game/data/bot/bot_shell.h"

namespace engine {
class Random;
}  // namespace engine

namespace game {

using CarFilter = std::function<bool(CarType)>;
using CardFilter = std::function<bool(CardType)>;

// How a generated bot gets its cards: cards grouped in named categories, and for each category whether a bot always
// gets one, how likely it is otherwise, and the levels its cards come at.
class BotShellGeneratorAbilities {
public:
    struct CategorySetup final : IWeight {
        float GetWeight() const override { return static_cast<float>(weight); }

        static void Describe(engine::TypeBuilder<CategorySetup>& type);

        std::string category;
        // The bot always gets one card of this category, while one is left.
        bool isRequired = false;
        int weight = 0;
        int abilityLevelLo = 1;
        int abilityLevelHi = 1;
        // The category names the editor offers; not read while playing.
        std::vector<std::string> CategoriesPool;
    };

    AbilitiesWithLevel Yield(const CardFilter& cardsFilter, engine::Random& random) const {
        return Yield(abilitiesCount, cardsFilter, random);
    }
    // One card of each required category that passes the filter, then weighted picks of categories until there are
    // `count` cards. Throws std::logic_error when the categories run out of cards first.
    AbilitiesWithLevel Yield(int count, const CardFilter& cardsFilter, engine::Random& random) const;

    // Checks for the asset editor.
    bool ValidateCategories() const;
    bool ValidateSetup() const;
    bool ValidateAbilitiesCount(int value) const;
    void SetCategoriesSetupPools();

    static void Describe(engine::TypeBuilder<BotShellGeneratorAbilities>& type);

    std::map<std::string, std::vector<CardType>> categories;
    std::vector<CategorySetup> setup;
    int abilitiesCount = 0;
};

// The designer's recipe for random bots of one kind: weighted levels, car models and rarities, and their cards.
class BotShellGeneratorData {
public:
    static void Describe(engine::TypeBuilder<BotShellGeneratorData>& type);

    std::vector<WeightedValue<int>> levels;
    std::vector<WeightedValue<CarType>> carTypes;
    std::vector<WeightedValue<RarityType>> rarityTypes;
    BotShellGeneratorAbilities abilities;
};

// Draws a new random bot from a generator asset on every call. A shell is never of a lower rarity than its rarest
// card, and its health is the model's at that rarity.
class BotShellGeneratorFactory final : public IBotShellFactory {
public:
    BotShellGeneratorFactory(const BotShellGeneratorData& data, CarFilter carsFilter, CardFilter cardsFilter,
                             engine::Random& random);
    BotShellGeneratorFactory(const BotShellGeneratorData& data, int abilitiesCount, CarFilter carsFilter,
                             CardFilter cardsFilter, engine::Random& random);

    BotShell Create() override;

private:
    const BotShellGeneratorData& data_;
    CarFilter carsFilter_;
    CardFilter cardsFilter_;
    std::optional<int> abilitiesCount_;
    engine::Random& random_;
};

// Lets a caller choose among several generator assets by the weight that each one's name carries ("..._w25").
class BotShellGeneratorWeighter final : public IWeightProvider {
public:
    static constexpr const char* WeightRegex = "w(\\d+)";

    // Throws std::invalid_argument for an asset whose name has no weight.
    explicit BotShellGeneratorWeighter(std::vector<const BotShellGeneratorData*> weightedDatas);

    int Count() const override { return static_cast<int>(datas_.size()); }
    float GetWeightAtIdx(int idx) const override { return weights_.at(static_cast<std::size_t>(idx)); }
    const BotShellGeneratorData& operator[](int idx) const { return *datas_.at(static_cast<std::size_t>(idx)); }

private:
    std::vector<const BotShellGeneratorData*> datas_;
    std::vector<float> weights_;
};

// The index of a weighted choice that is safe to use: a draw that falls into no entry takes the last entry of a
// positive weight. Throws std::out_of_range for no entries, as the choice does.
int ValidChoiceIndex(const IWeightProvider& weights, engine::Random& random);

void Describe(engine::TypeBuilder<WeightedValue<int>>& type);
void Describe(engine::TypeBuilder<WeightedValue<CarType>>& type);

}  // namespace game

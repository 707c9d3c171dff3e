/*
 * Answers what the next level of a shell costs, whether the player can pay for it, and how many
 * gears a dismantled car returns. These answers rest on one price table per rarity, reached
 * through PricesOf, which throws if the table is missing or empty. The static methods ask the
 * shipped asset and give false or no price when there is none.
 */
#include "game/data/garage/shells_upgrade_data.h"

#include <algorithm>
#include <stdexcept>

#include "game/data/data.h"

namespace game {

namespace {

Data::CacheSlot shellsUpgradeData;

}  // namespace

const ShellsUpgradeData* Data::ShellsUpgrade() {
    return Cached<ShellsUpgradeData>(&Data::shellsUpgrade, shellsUpgradeData);
}

// Callers rely on the table having at least one price: GetDustingGears would otherwise clamp to an
// upper end below its lower one.
const std::vector<int>& ShellsUpgradeData::PricesOf(RarityType rarity) const {
    const auto found = upgradeValues.find(rarity);
    if (found == upgradeValues.end() || found->second.empty()) {
        throw std::out_of_range("ShellsUpgradeData: upgradeValues: no prices for rarity " +
                                engine::TypeOf<RarityType>().EnumName(static_cast<std::int64_t>(rarity)));
    }
    return found->second;
}

std::optional<int> ShellsUpgradeData::UpgradePrice(RarityType rarity, int level) const {
    const std::vector<int>& prices = PricesOf(rarity);
    // With prices 10, 20, 30, level 1 costs 10 and level 3 costs 30, while levels 0 and 4 have no
    // price. A rarity without a table throws instead of giving no price.
    const int index = level - 1;
    if (index < 0 || index >= static_cast<int>(prices.size())) return std::nullopt;
    return prices[static_cast<std::size_t>(index)];
}

bool ShellsUpgradeData::CanUpgrade(const Shell& shell, std::int64_t currentGears) const {
    const std::optional<int> price = UpgradePrice(shell.rarityType, shell.level);
    // The price is tested first, as it must not be read at the top level. Holding exactly the
    // price is enough.
    return price && currentGears >= *price;
}

bool ShellsUpgradeData::CanUpgradeCar(const Shell& shell, std::int64_t currentGears) {
    const ShellsUpgradeData* data = Data::ShellsUpgrade();
    return data && data->CanUpgrade(shell, currentGears);
}

std::optional<int> ShellsUpgradeData::NextLevelPrice(RarityType rarity, int level) {
    const ShellsUpgradeData* data = Data::ShellsUpgrade();
    return data ? data->UpgradePrice(rarity, level) : std::nullopt;
}

int ShellsUpgradeData::GetDustingGears(int carLevel, RarityType rarity) const {
    const std::vector<int>& prices = PricesOf(rarity);
    const int length = static_cast<int>(prices.size());
    // Prices 10, 20, 30 with a levelSum of 3 and a car at level 2 add 20, 30 and 30 again, 80 in
    // all; a dustingRatio of 0.5 then returns 40. The sum is 64 bits wide so that adding large
    // prices does not overflow an int.
    std::int64_t sum = 0;
    for (int i = 0; i < levelSum; ++i) {
        // Past the table the last price repeats.
        sum += prices[static_cast<std::size_t>(std::clamp(std::min(carLevel + i, length) - 1, 0, length - 1))];
    }
    // The fraction is cut off, not rounded, and a result of 0 is raised to 1, as happens when
    // levelSum or dustingRatio is 0.
    return std::max(1, static_cast<int>(dustingRatio * static_cast<float>(sum)));
}

void ShellsUpgradeData::Describe(engine::TypeBuilder<ShellsUpgradeData>& type) {
    type.Name("ShellsUpgradeData")
        .Constructor<>()
        .Field("upgradeValues", &ShellsUpgradeData::upgradeValues)
        .Field("dustRatio", &ShellsUpgradeData::dustRatio)
        .Field("compensations", &ShellsUpgradeData::compensations)
        .Field("levelSum", &ShellsUpgradeData::levelSum)
        .Field("dustingRatio", &ShellsUpgradeData::dustingRatio);
    type.Rule([](const ShellsUpgradeData& data, engine::RuleSink& sink) {
        // Covers the numbers from 0 through Legendary, so a rarity numbered above it would need
        // this bound moved. Data that passes cannot make PricesOf throw for these rarities.
        for (int rarity = 0; rarity <= static_cast<int>(RarityType::Legendary); ++rarity) {
            const auto found = data.upgradeValues.find(static_cast<RarityType>(rarity));
            if (found == data.upgradeValues.end() || found->second.empty()) {
                sink.Fail("upgradeValues", "no prices for rarity " + engine::TypeOf<RarityType>().EnumName(rarity));
            }
        }
    });
}

}  // namespace game

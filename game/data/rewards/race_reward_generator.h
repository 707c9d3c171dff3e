#pragma once

#include <string>

#include "game/types/currency_type.h"

namespace engine {
class TypeRegistry;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game {

// What a race gives: an amount of a currency, a fixed chest, or a chest chosen by the place of an online race. Map
// races also give their regular coins beside it; an online win gives extra coins once a day.
class RaceRewardGenerator final {
public:
    static constexpr const char* MapRewardAssetPrefix =
        "GUI/Screens/Map/SidePanel/Reward/GUI_Screens_Map_SidePanel_Reward_";
    static constexpr const char* BoxName = "Reward";

    enum class Mode : int { None = 0, Currency = 1, FixedChest = 2, LeagueBasedChest = 3 };

    static void Describe(engine::TypeBuilder<RaceRewardGenerator>& type);

    Mode mode = Mode::None;
    CurrencyType currencyType = CurrencyType::None;
    int currencyQuantity = 0;
    bool isDoubleRewardAvailable = false;
    // The chest giver of a fixed chest.
    std::string chestGiverPath;
    bool isChestAlwaysAvailable = false;
    // The coins that each finished map race of this kind gives besides its main reward.
    int regularReward = 0;
};

void Describe(engine::TypeBuilder<RaceRewardGenerator::Mode>& type);

// Registers the race reward types that content names.
void RegisterRewardsDataTypes(engine::TypeRegistry& types);

}  // namespace game

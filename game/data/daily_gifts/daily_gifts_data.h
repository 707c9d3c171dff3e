#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/types/chest_type.h"
#include "game/types/currency_type.h"
#include "game/types/rarity_type.h"
#include "game/types/reward_card_result.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class DailyGiftGenerator;

// One day's gift of the daily-gift calendar: how it looks and reads in its cell, how analytics name it, and how it
// reaches the player.
class IDailyGiftReward {
public:
    virtual ~IDailyGiftReward() = default;

    // The address of the gift's icon template.
    virtual std::string AssetIcon() const = 0;
    // The two-line caption under the icon.
    virtual std::string Info() const = 0;
    virtual std::string AnalyticInfoRewardJson() const = 0;
    // "none" for a gift that is no chest.
    virtual std::string AnalyticInfoChestTypeString() const = 0;
    virtual void Give() const = 0;
};

// Makes the gift of one day from its description; the rewards feature knows how each kind reaches the player.
class IDailyGiftRewardFactory {
public:
    virtual ~IDailyGiftRewardFactory() = default;
    // Null for a day without a gift.
    virtual std::shared_ptr<IDailyGiftReward> CreateDailyGiftReward(const DailyGiftGenerator& gift) const = 0;
};

// The designer's description of one day's gift: money, a fixed or league-based chest, a shell or card copies. The
// gift is made once and kept, so that a drawn shell or card stays the same while the day is shown.
class DailyGiftGenerator {
public:
    enum class Mode : int {
        None = 0,
        Currency = 1,
        FixedChest = 2,
        Shell = 3,
        Card = 4,
        LeagueBasedChest = 5,
    };

    static constexpr const char* PathIcon = "GUI/Popups/DailyGifts/Cell/Icon/GUI_Popups_Daily_Gifts_Cell_Icon_";
    static constexpr const char* BoxName = "Reward";

    // The day's gift, made by the rewards on first request; none for a generator without a mode.
    const IDailyGiftReward* DailyGiftReward(const IDailyGiftRewardFactory& rewards) const;

    // Which fields count for the mode, as the asset's editor shows them.
    bool ShowQuantity() const { return mode == Mode::Currency || mode == Mode::Card; }
    bool ShowShellRarityType() const { return mode == Mode::Shell && !shellRewardCardResult; }
    // A fixed chest's path must name a chest giver once its extension is dropped.
    bool ValidateChestGiverPath(const std::string& path) const;

    static void Describe(engine::TypeBuilder<DailyGiftGenerator>& type);

    Mode mode = Mode::None;
    int quantity = 0;
    CurrencyType currencyType = CurrencyType::None;
    std::string chestGiverPath;
    std::shared_ptr<ShellRewardCardResult> shellRewardCardResult;
    RarityType shellRarityType = RarityType::Common;
    RarityType cardRarityType = RarityType::Common;
    ChestType chestType = ChestType::Common;  // not read by the game
    std::string chestGiverID;

private:
    mutable std::shared_ptr<IDailyGiftReward> dailyGiftReward_;
};

void Describe(engine::TypeBuilder<DailyGiftGenerator::Mode>& type);

// One day of a reward group.
class RewardDayInfo {
public:
    static void Describe(engine::TypeBuilder<RewardDayInfo>& type);

    DailyGiftGenerator dailyGiftGenerator;
};

// The daily-gift calendar: groups of days that follow one another, the first again after the last.
class DailyGiftsData {
public:
    static constexpr const char* RewardGroupsFolder = "Data/DailyGifts/RewardGroups/";

    // The days of group n (from 1), in the folder's order.
    static std::vector<const RewardDayInfo*> GetRewardDays(int group);
    static std::vector<const RewardDayInfo*> GetAllRewardDays();

    static void Describe(engine::TypeBuilder<DailyGiftsData>& type);

    int numberGroups = 1;
    int showAfterRaces = 0;  // races to finish before the calendar opens by itself
};

// Describes the daily gifts' assets, so that content can name them.
void RegisterDailyGiftsDataTypes(engine::TypeRegistry& types);

}  // namespace game

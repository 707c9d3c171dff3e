#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/data/chests/chest_content_description.h"
#include "game/data/chests/chest_data.h"

namespace game {

// A chest as it is handed out: its kind, how long it takes to open, what is inside and whether its boost popup opens
// by itself.
class ChestGiverResult {
public:
    ChestGiverResult(ChestType chestType, float openingTime,
                     std::vector<std::shared_ptr<BaseRewardCardResult>> rewardCards, bool isChestBoostPopupForced)
        : chestType_(chestType),
          openingTime_(openingTime),
          rewardCards_(std::move(rewardCards)),
          isChestBoostPopupForced_(isChestBoostPopupForced) {}

    ChestType chestType() const { return chestType_; }
    float openingTime() const { return openingTime_; }
    const std::vector<std::shared_ptr<BaseRewardCardResult>>& rewardCards() const { return rewardCards_; }
    bool isChestBoostPopupForced() const { return isChestBoostPopupForced_; }

private:
    ChestType chestType_;
    float openingTime_;
    std::vector<std::shared_ptr<BaseRewardCardResult>> rewardCards_;
    bool isChestBoostPopupForced_;
};

// Produces chests: it decides a chest's kind and, when the chest is opened, fills it afresh. A giver's chest may
// depend on the league the player races in.
class IChestGiver {
public:
    virtual ~IChestGiver() = default;

    virtual ChestType GenerateChestType(int league) const = 0;
    virtual ChestGiverResult GenerateResult(const ContentDraw& draw) const = 0;
    virtual bool IsFreeChest(int league) const = 0;
    // The chest of that league and the reward positions, for the description of a chest's content.
    virtual const ChestData& GetChestData(int league) const = 0;
    virtual const std::vector<ChestGiverSlot>& GetSlots() const = 0;
    // What the chest of that league holds, as shown before it is opened.
    ChestContentDescription GetContentDescription(int league, const IPlayerCollection& collection) const {
        return SlotBasedChestContentDescriptionFactory(GetSlots(), GetChestData(league)).Create(collection);
    }

    static void Describe(engine::TypeBuilder<IChestGiver>& type);
};

// Fills the reward positions of a chest one after another, each drawn alternative followed at once by its reward,
// so that a later card position never repeats a card of an earlier one.
ChestGiverResult GenerateChest(const ChestData& chest, const std::vector<ChestGiverSlot>& slots,
                               const ContentDraw& draw);

// A giver of one fixed chest.
class FixedChestGiverData final : public IChestGiver {
public:
    ChestType GenerateChestType(int) const override { return chestData.chestType; }
    ChestGiverResult GenerateResult(const ContentDraw& draw) const override;
    bool IsFreeChest(int) const override { return chestData.isFreeChest; }
    const ChestData& GetChestData(int) const override { return chestData; }
    const std::vector<ChestGiverSlot>& GetSlots() const override { return slots; }

    static void Describe(engine::TypeBuilder<FixedChestGiverData>& type);

    std::vector<ChestGiverSlot> slots;
    ChestData chestData;
};

// A giver whose chest grows with the player's league; the content must name every league the player can reach.
class LeagueBasedChestGiverData final : public IChestGiver {
public:
    ChestType GenerateChestType(int league) const override { return GetChestData(league).chestType; }
    ChestGiverResult GenerateResult(const ContentDraw& draw) const override;
    bool IsFreeChest(int league) const override { return GetChestData(league).isFreeChest; }
    // An unlisted league is an error of the data.
    const ChestData& GetChestData(int league) const override;
    const std::vector<ChestGiverSlot>& GetSlots() const override { return slots; }

    static void Describe(engine::TypeBuilder<LeagueBasedChestGiverData>& type);

    std::vector<ChestGiverSlot> slots;
    std::map<int, ChestData> leaguesChestContents;
};

}  // namespace game

#pragma once

#include <vector>

#include "engine/ecs/ordered_map.h"
#include "game/types/rarity_type.h"

namespace game {

class ChestData;
class ChestGiverSlot;
class IPlayerCollection;

// What a chest holds, as the player sees it before opening: how many items, how many of them are cars, and the card
// copies it is sure to give of each rarity from Rare up.
class ChestContentDescription {
public:
    ChestContentDescription(int commonCount, int shellsCount,
                            engine::ecs::OrderedMap<RarityType, int> cardsCountByRarity)
        : commonCount_(commonCount), shellsCount_(shellsCount), cardsCountByRarity_(std::move(cardsCountByRarity)) {}

    int commonCount() const { return commonCount_; }
    int shellsCount() const { return shellsCount_; }
    const engine::ecs::OrderedMap<RarityType, int>& cardsCountByRarity() const { return cardsCountByRarity_; }

private:
    int commonCount_;
    int shellsCount_;
    engine::ecs::OrderedMap<RarityType, int> cardsCountByRarity_;
};

// Tells what a chest holds before it is opened.
class IChestContentDescriptionFactory {
public:
    virtual ~IChestContentDescriptionFactory() = default;
    virtual ChestContentDescription Create(const IPlayerCollection& collection) const = 0;
};

// Sums up a chest from its reward positions: each position gives one reward, so it counts once; a position whose
// alternatives differ in kind, or cards that differ in rarity, cannot be told in advance and is left out. A card
// position counts the fewest copies it can give of a rarity this player can be given.
class SlotBasedChestContentDescriptionFactory final : public IChestContentDescriptionFactory {
public:
    // Common and uncommon cards count toward the total but get no line of their own.
    static constexpr RarityType ExcludedRarities[] = {RarityType::Common, RarityType::Uncommon};

    SlotBasedChestContentDescriptionFactory(const std::vector<ChestGiverSlot>& slots, const ChestData& chestData)
        : slots_(slots), chestData_(chestData) {}

    ChestContentDescription Create(const IPlayerCollection& collection) const override;

private:
    const std::vector<ChestGiverSlot>& slots_;
    const ChestData& chestData_;
};

}  // namespace game

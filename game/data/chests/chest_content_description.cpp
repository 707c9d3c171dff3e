/*
 * Works out what a chest is sure to give without drawing anything at random. Create goes through
 * the reward positions once, lets KindOf settle each one's kind, and asks ChestData whether this
 * player can get cards of the rarity. Money, shells and the fewest card copies are added up
 * separately and joined into the total at the end.
 */
#include "game/data/chests/chest_content_description.h"

#include <algorithm>
#include <optional>

#include "game/data/chests/chest_data.h"

namespace game {

namespace {

// The one kind of reward that all of a position's alternatives give, if they agree on it.
std::optional<RewardEntityType> KindOf(const ChestGiverSlot& slot) {
    // An empty position has no first alternative to compare the others with.
    if (slot.entitiesSlot.empty()) return std::nullopt;
    const RewardEntityType kind = slot.entitiesSlot.front().rewardEntityType;
    const bool agree = std::ranges::all_of(
        slot.entitiesSlot, [kind](const ChestGiverSlotEntity& entity) { return entity.rewardEntityType == kind; });
    if (!agree || kind == RewardEntityType::None) return std::nullopt;
    return kind;
}

}  // namespace

ChestContentDescription SlotBasedChestContentDescriptionFactory::Create(const IPlayerCollection& collection) const {
    int money = 0;
    int shells = 0;
    engine::ecs::OrderedMap<RarityType, int> cards;
    for (const ChestGiverSlot& slot : slots_) {
        const std::optional<RewardEntityType> kind = KindOf(slot);
        if (kind == RewardEntityType::Money) {
            ++money;
        } else if (kind == RewardEntityType::Shell) {
            ++shells;
        } else if (kind == RewardEntityType::AbilityCard) {
            const RarityType rarity = slot.entitiesSlot.front().cardRarityType;
            const bool oneRarity = std::ranges::all_of(slot.entitiesSlot, [rarity](const ChestGiverSlotEntity& entity) {
                return entity.cardRarityType == rarity;
            });
            // This check also proves that the rarity has a quantity range, so the at() below
            // cannot throw.
            if (oneRarity && chestData_.CanCardRarityBeRewarded(rarity, collection)) {
                // Two Rare positions with a range of 2 to 5 copies add up to 4.
                cards[rarity] += chestData_.chestAbilities.rangeQuantityCards.at(rarity).min;
            }
        }
    }
    int total = money + shells;
    engine::ecs::OrderedMap<RarityType, int> shown;
    for (const auto& [rarity, count] : cards) {
        // Counted before the exclusion: 1 money, 1 shell, 10 Common and 2 Rare copies make a total
        // of 14, with a line only for the 2 Rare.
        total += count;
        if (std::ranges::count(ExcludedRarities, rarity) == 0) shown.Set(rarity, count);
    }
    return ChestContentDescription(total, shells, std::move(shown));
}

}  // namespace game

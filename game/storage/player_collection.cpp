/*
 * Answers questions about the player's cards and cars by passing them on to the progress records
 * and the owned shells over one settings service, and keeps no results of its own.
 */
#include "game/storage/player_collection.h"

#include <algorithm>

#include "game/storage/car_prefs_storage.h"
#include "game/storage/card_storage.h"
#include "game/storage/shells_storage.h"

namespace game {

bool PlayerCollection::IsCardUnlocked(CardType card) const {
    return CardsProgress::GetPrefsStorage(card, prefs_).IsUnlocked();
}

// `Quantity` holds what is left after upgrades, so the copies spent on each level passed are added
// back. At level 3 with 4 copies left and steps of 2 and 5, the sum is 4 + 2 + 5 = 11.
int PlayerCollection::GatheredCopies(CardType card) const {
    const CardPrefsStorage& progress = CardsProgress::GetPrefsStorage(card, prefs_);
    int count = progress.Quantity();
    if (progress.Level() > 1) {
        const CardUpgradeStorage& upgrade = CardsProgress::GetUpgradeStorage(card, prefs_);
        for (int level = 1; level < progress.Level(); ++level) count += upgrade.GetUpgradeQuantityFromLevel(level);
    }
    return count;
}

std::vector<CardType> PlayerCollection::CollectedCards() const { return CardsProgress::GetCollectedCards(prefs_); }

std::vector<CardType> PlayerCollection::CollectedCardsByRarity(RarityType rarity) const {
    return CardsProgress::GetCollectedCardsByRarity(rarity, prefs_);
}

std::vector<CardType> PlayerCollection::UsableCollectedCardsByRarity(RarityType rarity) const {
    std::vector<CardType> cards = CollectedCardsByRarity(rarity);
    std::erase_if(cards, [this](CardType card) { return !HasCarForCard(card); });
    return cards;
}

bool PlayerCollection::IsCarUnlocked(CarType car) const {
    return CarsProgress::GetPrefsStorage(car, prefs_).IsUnlocked();
}

// True as soon as one owned shell, in a slot or in the garage, does not have the card built in;
// false when no shell is owned.
bool PlayerCollection::HasCarForCard(CardType card) const {
    return ShellsStorage::Player(prefs_).AnyOwned(
        [card](const Shell& shell) { return std::ranges::find(shell.abilities, card) == shell.abilities.end(); });
}

}  // namespace game

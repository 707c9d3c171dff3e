#pragma once

#include <vector>

#include "game/types/car_type.h"
#include "game/types/card_type.h"
#include "game/types/rarity_type.h"

namespace game {

// What the player holds and may be offered, as content drawn for them asks it: the cards and car models open to
// them and the copies of each card they have gathered. The garage keeps that progress; the tuning reads it only
// through this, so that drawing a chest, a shell or a shop offer depends on no saved state of its own.
class IPlayerCollection {
public:
    virtual ~IPlayerCollection() = default;

    virtual bool IsCardUnlocked(CardType card) const = 0;
    // Every copy of the card that has come in, the ones spent on its upgrades included.
    virtual int GatheredCopies(CardType card) const = 0;
    // Cards with at least one copy, in the cards' order.
    virtual std::vector<CardType> CollectedCards() const = 0;
    virtual std::vector<CardType> CollectedCardsByRarity(RarityType rarity) const = 0;
    // The collected cards of a rarity that a car the player owns can take into its card places (`HasCarForCard`): the
    // cards that missions and daily gifts give, as copies of a card built into every car would count for nothing.
    virtual std::vector<CardType> UsableCollectedCardsByRarity(RarityType rarity) const = 0;
    virtual bool IsCarUnlocked(CarType car) const = 0;
    // Whether a car the player owns, in a slot or in the garage's list, can take the card into its card places: one
    // that does not have it built in. Copies of a card built into every car the player owns count for nothing yet.
    virtual bool HasCarForCard(CardType card) const = 0;
};

}  // namespace game

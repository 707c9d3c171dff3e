#pragma once

#include "game/types/player_collection.h"

namespace game {

class PrefsService;

// The player's collection as the garage keeps it in the settings: the cards' and car models' records answer each
// question, so it always shows the latest state.
class PlayerCollection final : public IPlayerCollection {
public:
    explicit PlayerCollection(PrefsService& prefs) : prefs_(prefs) {}

    bool IsCardUnlocked(CardType card) const override;
    int GatheredCopies(CardType card) const override;
    std::vector<CardType> CollectedCards() const override;
    std::vector<CardType> CollectedCardsByRarity(RarityType rarity) const override;
    std::vector<CardType> UsableCollectedCardsByRarity(RarityType rarity) const override;
    bool IsCarUnlocked(CarType car) const override;
    bool HasCarForCard(CardType card) const override;

private:
    PrefsService& prefs_;
};

}  // namespace game

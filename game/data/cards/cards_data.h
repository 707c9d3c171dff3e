#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/types/type_builder.h"
#include "game/data/cards/card_data.h"
#include "game/types/car_class_type.h"
#include "game/types/card_feature_type.h"
#include "game/types/card_type.h"
#include "game/types/rarity_type.h"

namespace engine {
class TypeRegistry;
}

namespace game {

class CardAbilityData;

// The 34 ability cards: each one's id, class, rarity and highest level, which cards every player starts with, how
// their features are labelled, and each card's own assets. The player's progress with them is the garage's.
class CardsData {
public:
    // The card's assets, loaded on first request; an unknown card is an error of the data.
    const CardData* GetCardData(CardType type) const;
    const CardInGameData* GetInGameData(CardType type) const;
    const CardUiData* GetUiData(CardType type) const;
    // The card's ability: its tuning at each level and its feature table.
    const CardAbilityData* GetCardAbilityData(CardType type) const;
    const CardFeatureData* GetCardFeatureData(CardFeatureType type) const;
    // The highest level the card reaches; an unknown card is an error of the data.
    int GetMaxLevel(CardType type) const;
    // Whether a card is in the loadout that a new player starts with.
    static bool InDefaultLoadout(CardType card);
    // In the asset's order.
    std::vector<CardType> GetCardsByRarity(RarityType rarity) const;
    RarityType GetCardRarityByType(CardType card) const;
    CarClassType GetCardClass(CardType card) const;
    const std::string& GetCardId(CardType card) const;

    static void Describe(engine::TypeBuilder<CardsData>& type);

    std::vector<std::pair<CardType, std::string>> cardIdsByType;
    std::map<CardType, std::string> cardDataPathsByType;
    std::map<CardType, CarClassType> cardClassDictionary;
    std::map<CardType, int> maxLevelsByType;
    std::vector<std::pair<CardType, RarityType>> raritiesByType;
    std::vector<CardType> unlockedByDefaultTypes;
    std::vector<CardType> unlockedAfterTutorialTypes;
    std::map<CardFeatureType, const CardFeatureData*> cardFeatures;
    engine::Color energyReducedBySlotColor;
    std::map<RarityType, std::string> rarityShirts;

private:
    mutable std::map<CardType, const CardData*> cardDataCache_;
    mutable std::map<CardType, const CardInGameData*> inGameDataCache_;
    mutable std::map<CardType, const CardUiData*> uiDataCache_;
    mutable std::map<CardType, const CardAbilityData*> cardAbilitiesCache_;
};

// The cards of the game, counted and listed.
class CardsDataExtension {
public:
    // Every card but None, in the order the enumeration declares them (ascending).
    static const std::vector<CardType>& AllCardTypes();
    static int GetAllCardsCount(const CardsData& cardsData);
    static std::set<EmitterType> GetCardEmitters(const CardsData& cardsData, CardType card);
};

// The level at which a shell of level `shellLevel` plays its built-in card at `position`: the first two built-in
// cards share shellLevel + 1 levels, the first taking the larger half, held within 0 to the card's highest level.
int BuiltInCardLevel(int shellLevel, int position, int maxLevel);

// Describes the cards' assets, so that content can name them.
void RegisterCardsDataTypes(engine::TypeRegistry& types);

}  // namespace game

#pragma once

#include <string>
#include <vector>

#include "engine/types/type_builder.h"
#include "game/types/emitter_type.h"
#include "game/types/rarity_type.h"

namespace game {

class RarityData;

// One ability card as a whole: what it costs in a race, how far it can be upgraded, which mount point of the car
// fires it and how rare it is.
class CardData {
public:
    static constexpr const char* CustomSetupDataFolder = "Data/Cards/CustomSetup";

    int MaxLevel() const { return maxLevel; }
    const RarityData* Rarity() const;
    // Where a card's own in-race, display and upgrade assets live: "Data/Cards/CustomSetup/" + id + suffix.
    static std::string GetCustomSetupResourcesPath(const std::string& cardId, const std::string& fileSuffix);

    static void Describe(engine::TypeBuilder<CardData>& type);

    float energy = 0;
    int maxLevel = 0;
    EmitterType emitterType = EmitterType::Gun;
    RarityType cardRarityType = RarityType::Common;
};

// What a race needs of a card beyond its ability: the wait between using it and its start, and any further mount
// points its ability uses.
class CardInGameData {
public:
    static constexpr const char* FileSuffix = "_in_game";
    static const CardInGameData* Load(const std::string& cardId);

    static void Describe(engine::TypeBuilder<CardInGameData>& type);

    float delay = 0;
    std::vector<EmitterType> additionalEmitters;
};

// How a card is shown: its title, description and icon.
class CardUiData {
public:
    static constexpr const char* FileSuffix = "_ui";
    static const CardUiData* Load(const std::string& cardId);

    static void Describe(engine::TypeBuilder<CardUiData>& type);

    std::string title;
    std::string description;
    std::string icon;
};

struct CardUpgradeInfo {
    int quantity = 0;         // copies needed
    int coinsForUpgrade = 0;  // and the coins it costs

    static void Describe(engine::TypeBuilder<CardUpgradeInfo>& type);
};

// What each upgrade of a card asks: element i serves the upgrade from level i + 1.
class CardUpgradeData {
public:
    static constexpr const char* FileSuffix = "_upgrade";
    static const CardUpgradeData* Load(const std::string& cardId);

    static void Describe(engine::TypeBuilder<CardUpgradeData>& type);

    std::vector<CardUpgradeInfo> quantities;
};

// How the card screens label one feature of a card: its icon, name and unit.
class CardFeatureData {
public:
    static void Describe(engine::TypeBuilder<CardFeatureData>& type);

    std::string icon;
    std::string name;
    std::string unit;
};

}  // namespace game

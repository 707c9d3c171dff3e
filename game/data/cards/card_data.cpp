/*
 * Ties the fields of the card assets to the names content uses for them, and loads the three
 * assets that each card keeps under its own id. The Load functions differ only in type and suffix:
 * each builds a path with GetCustomSetupResourcesPath and hands it to Data::Load. None of them
 * keeps the result; CardsData does so for the in-race and display data.
 */
#include "game/data/cards/card_data.h"

#include "engine/resources/holds_content_path.h"
#include "game/data/data.h"
#include "game/data/garage/garage_looks_data.h"

namespace game {

const RarityData* CardData::Rarity() const {
    const RaritiesData* rarities = Data::Rarities();
    // Null when the rarity table is not available, so callers check the result before using it.
    return rarities ? rarities->GetRarityData(cardRarityType) : nullptr;
}

std::string CardData::GetCustomSetupResourcesPath(const std::string& cardId, const std::string& fileSuffix) {
    // No separator is added before the suffix, so the suffix brings its own underscore: id "X"
    // with "_ui" gives "Data/Cards/CustomSetup/X_ui".
    return std::string(CustomSetupDataFolder) + "/" + cardId + fileSuffix;
}

const CardInGameData* CardInGameData::Load(const std::string& cardId) {
    return Data::Load<CardInGameData>(CardData::GetCustomSetupResourcesPath(cardId, FileSuffix));
}

const CardUiData* CardUiData::Load(const std::string& cardId) {
    return Data::Load<CardUiData>(CardData::GetCustomSetupResourcesPath(cardId, FileSuffix));
}

const CardUpgradeData* CardUpgradeData::Load(const std::string& cardId) {
    return Data::Load<CardUpgradeData>(CardData::GetCustomSetupResourcesPath(cardId, FileSuffix));
}

void CardData::Describe(engine::TypeBuilder<CardData>& type) {
    type.Name("CardData")
        .Constructor<>()
        .Field("energy", &CardData::energy)
        .Field("maxLevel", &CardData::maxLevel)
        .Field("emitterType", &CardData::emitterType)
        .Field("cardRarityType", &CardData::cardRarityType);
}

void CardInGameData::Describe(engine::TypeBuilder<CardInGameData>& type) {
    type.Name("CardInGameData")
        .Constructor<>()
        .Field("delay", &CardInGameData::delay)
        .Field("additionalEmitters", &CardInGameData::additionalEmitters);
}

void CardUiData::Describe(engine::TypeBuilder<CardUiData>& type) {
    type.Name("CardUiData")
        .Constructor<>()
        .Field("title", &CardUiData::title)
        .Field("description", &CardUiData::description)
        .Field("icon", &CardUiData::icon)
        .Attribute(engine::HoldsContentPath{});
}

void CardUpgradeInfo::Describe(engine::TypeBuilder<CardUpgradeInfo>& type) {
    type.Name("CardUpgradeInfo")
        .Constructor<>()
        .Field("quantity", &CardUpgradeInfo::quantity)
        .Field("coinsForUpgrade", &CardUpgradeInfo::coinsForUpgrade);
}

void CardUpgradeData::Describe(engine::TypeBuilder<CardUpgradeData>& type) {
    type.Name("CardUpgradeData").Constructor<>().Field("quantities", &CardUpgradeData::quantities);
    // CardUpgradeStorage::StepOf throws on an empty list. One step is enough, since levels past
    // the end reuse the last one.
    type.Rule([](const CardUpgradeData& data, engine::RuleSink& sink) {
        if (data.quantities.empty()) sink.Fail("quantities", "a card needs at least one upgrade step");
    });
}

// The content path attribute comes straight after the icon field it belongs to; a field added
// between the two would take it over.
void CardFeatureData::Describe(engine::TypeBuilder<CardFeatureData>& type) {
    type.Name("CardFeatureData")
        .Constructor<>()
        .Field("icon", &CardFeatureData::icon)
        .Attribute(engine::HoldsContentPath{})
        .Field("name", &CardFeatureData::name)
        .Field("unit", &CardFeatureData::unit);
}

}  // namespace game

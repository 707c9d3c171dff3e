/*
 * Registers the A/B constants with the engine's type description, pairing a text name with the
 * member that holds each value.
 */
#include "game/core/in_game_ab_test_data.h"

#include "engine/types/type_builder.h"

namespace game {

// The strings are the members' names without the trailing underscore, and they are separate from
// the C++ names: renaming a member leaves them as they were, while editing a string breaks the
// match with the manifest. A new constant needs its own entry here to be reachable by name.
void InGameAbTestData::Describe(engine::TypeBuilder<InGameAbTestData>& type) {
    type.Name("InGameAbTestData").Base<modules::general::abstraction::IAbTestData>().Constructor<>();
    type.Field("FuelUnitFillTimeSeconds", &InGameAbTestData::FuelUnitFillTimeSeconds_)
        .Field("GemPricePerFuel", &InGameAbTestData::GemPricePerFuel_)
        .Field("ChestSecondsPerGem", &InGameAbTestData::ChestSecondsPerGem_)
        .Field("ChestSecondsPerRv", &InGameAbTestData::ChestSecondsPerRv_)
        .Field("InterstitialIntervalSeconds", &InGameAbTestData::InterstitialIntervalSeconds_)
        .Field("InterstitialIdleIntervalSeconds", &InGameAbTestData::InterstitialIdleIntervalSeconds_)
        .Field("DailyGiftRestoreGemPrice", &InGameAbTestData::DailyGiftRestoreGemPrice_)
        .Field("ShowStartSubscriptionScreen", &InGameAbTestData::ShowStartSubscriptionScreen_)
        .Field("AutoBattleEnabled", &InGameAbTestData::AutoBattleEnabled_)
        .Field("DisabledMiniEvents", &InGameAbTestData::DisabledMiniEvents_);
}

}  // namespace game

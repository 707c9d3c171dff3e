/*
 * Serves the cached button pauses and the advertising asset, and gives a button's pause straight
 * from its kind.
 */
#include "game/data/other/button_animation_data.h"

#include "engine/types/type_builder.h"
#include "game/data/data.h"

namespace game {

namespace {

Data::CacheSlot buttonAnimationData;
Data::CacheSlot adsData;

}  // namespace

const ButtonAnimationData* Data::ButtonAnimationData() {
    // Inside a Data member the plain name ButtonAnimationData means this method, so the type needs
    // its game:: prefix.
    return Cached<game::ButtonAnimationData>(&Data::buttonAnimation, buttonAnimationData);
}

const AdsData* Data::Ads() { return Cached<AdsData>(&Data::ads, adsData); }

void ButtonAnimationData::Describe(engine::TypeBuilder<ButtonAnimationData>& type) {
    type.Name("ButtonAnimationData").Constructor<>().Field("buttonsDelays", &ButtonAnimationData::buttonsDelays);
}

// Static, so a button needs no data pointer of its own. Absent data and a kind without an entry
// both give 0, which a caller cannot tell from a pause that is set to 0.
float ButtonAnimationData::RestSeconds(ButtonType type) {
    const ButtonAnimationData* data = Data::ButtonAnimationData();
    if (!data) return 0;
    const auto rest = data->buttonsDelays.find(type);
    return rest == data->buttonsDelays.end() ? 0 : rest->second;
}

// An enum cannot hold a static Describe, so its description is a free function beside the class's.
void Describe(engine::TypeBuilder<ButtonAnimationData::ButtonType>& type) {
    using ButtonType = ButtonAnimationData::ButtonType;
    type.Name("ButtonAnimationData.ButtonType")
        .Value("Default", ButtonType::Default)
        .Value("League", ButtonType::League)
        .Value("MissionsActive", ButtonType::MissionsActive)
        .Value("UpgradeCardBar", ButtonType::UpgradeCardBar)
        .Value("Rate", ButtonType::Rate);
}

void AdsData::Describe(engine::TypeBuilder<AdsData>& type) { type.Name("AdsData").Constructor<>(); }

}  // namespace game

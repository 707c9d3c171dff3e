#include "game/data/other/button_animation_data.h"

#include "engine/types/type_builder.h"
#include "game/data/data.h"

namespace game {

namespace {

Data::CacheSlot buttonAnimationData;
Data::CacheSlot adsData;

}  // namespace

const ButtonAnimationData* Data::ButtonAnimationData() {
    return Cached<game::ButtonAnimationData>(&Data::buttonAnimation, buttonAnimationData);
}

const AdsData* Data::Ads() { return Cached<AdsData>(&Data::ads, adsData); }

void ButtonAnimationData::Describe(engine::TypeBuilder<ButtonAnimationData>& type) {
    type.Name("ButtonAnimationData").Constructor<>().Field("buttonsDelays", &ButtonAnimationData::buttonsDelays);
}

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

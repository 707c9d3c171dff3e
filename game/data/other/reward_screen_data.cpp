/*
 * Serves the cached looks and motion of the reward screen and picks a card's shirts by rarity. The
 * nested types build up from small parts: scale, rotation and bounce go into the appear settings,
 * and RewardScreenData gathers those with the shirts, card templates and effects. Apart from the
 * shirt lookup, the code describes data and runs none of the motion itself.
 */
#include "game/data/other/reward_screen_data.h"

#include <stdexcept>

#include "engine/resources/holds_content_path.h"
#include "engine/types/type_builder.h"
#include "game/data/data.h"
#include "game/model/enumerations.h"
#include "game/types/template_folder.h"

namespace game {

namespace {

Data::CacheSlot rewardScreenData;

}  // namespace

const RewardScreenData* Data::RewardScreen() { return Cached<RewardScreenData>(&Data::rewardScreen, rewardScreenData); }

// Ability and shell cards have separate maps, so a rarity found in one may still be missing from
// the other, and there is no falling back between them. The result refers into the chosen map and
// lasts no longer than this data.
const RewardScreenData::RewardShirts& RewardScreenData::GetShirts(RarityType rarity, bool isAbility) const {
    // Both maps have the same type, so the reference binds to the chosen one without copying it,
    // and the returned reference stays valid after the call.
    const auto& shirts = isAbility ? abilityShirts : shellShirts;
    const auto found = shirts.find(rarity);
    if (found == shirts.end()) {
        // The text tells which of the two maps lacked the entry, but not the rarity that was asked
        // for.
        throw std::out_of_range(isAbility ? "[RewardScreenData] Not found ability shirts by rarity!"
                                          : "[RewardScreenData] Not found shell shirts by rarity!");
    }
    return found->second;
}

// An Attribute call marks the field described just before it, so it has to stay right behind its
// own Field. A field slipped in between the two would take the mark instead.
void RewardScreenData::RewardShirts::Describe(engine::TypeBuilder<RewardShirts>& type) {
    type.Name("RewardScreenData.RewardShirts")
        .Constructor<>()
        .Field("frontShirt", &RewardShirts::frontShirt)
        .Attribute(engine::HoldsContentPath{})
        .Field("backShirt", &RewardShirts::backShirt)
        .Attribute(engine::HoldsContentPath{});
}

// These fields name templates, so they carry HoldsTemplatePath where the shirts carry
// HoldsContentPath. A new kind of card added here needs the same mark after its field.
void RewardScreenData::ChestSizeCardPath::Describe(engine::TypeBuilder<ChestSizeCardPath>& type) {
    type.Name("RewardScreenData.ChestSizeCardPath")
        .Constructor<>()
        .Field("money", &ChestSizeCardPath::money)
        .Attribute(HoldsTemplatePath)
        .Field("ability", &ChestSizeCardPath::ability)
        .Attribute(HoldsTemplatePath)
        .Field("shell", &ChestSizeCardPath::shell)
        .Attribute(HoldsTemplatePath);
}

void RewardScreenData::RewardScale::Describe(engine::TypeBuilder<RewardScale>& type) {
    type.Name("RewardScreenData.RewardScale")
        .Constructor<>()
        .Field("flightPercentPath", &RewardScale::flightPercentPath)
        .Field("scaleCurve", &RewardScale::scaleCurve);
}

// No rule ties the flags to the values beside them, so any mix is accepted here, for example a
// duration while isCustomDuration is false.
void RewardScreenData::RewardRotation::Describe(engine::TypeBuilder<RewardRotation>& type) {
    type.Name("RewardScreenData.RewardRotation")
        .Constructor<>()
        .Field("isOpenedCard", &RewardRotation::isOpenedCard)
        .Field("flightPercentPath", &RewardRotation::flightPercentPath)
        .Field("isCustomDuration", &RewardRotation::isCustomDuration)
        .Field("duration", &RewardRotation::duration)
        .Field("isRotateBySpeed", &RewardRotation::isRotateBySpeed)
        .Field("countTurns", &RewardRotation::countTurns)
        .Field("curveSpeed", &RewardRotation::curveSpeed)
        .Field("maxSpeedDegreesRotate", &RewardRotation::maxSpeedDegreesRotate);
}

void RewardScreenData::RewardBounce::Describe(engine::TypeBuilder<RewardBounce>& type) {
    type.Name("RewardScreenData.RewardBounce")
        .Constructor<>()
        .Field("indentation", &RewardBounce::indentation)
        .Field("scaleData", &RewardBounce::scaleData);
}

// The rotation and bounce parts are described whatever isRotation and isUseBounce say, so their
// values can stay in the data while a flag is off.
void RewardScreenData::RewardAppearSettings::Describe(engine::TypeBuilder<RewardAppearSettings>& type) {
    type.Name("RewardScreenData.RewardAppearSettings")
        .Constructor<>()
        .Field("isBlockUserInput", &RewardAppearSettings::isBlockUserInput)
        .Field("heightFlightCard", &RewardAppearSettings::heightFlightCard)
        .Field("durationFlightCard", &RewardAppearSettings::durationFlightCard)
        .Field("rewardScale", &RewardAppearSettings::rewardScale)
        .Field("isRotation", &RewardAppearSettings::isRotation)
        .Field("rewardRotation", &RewardAppearSettings::rewardRotation)
        .Field("isUseBounce", &RewardAppearSettings::isUseBounce)
        .Field("rewardBounce", &RewardAppearSettings::rewardBounce);
}

void RewardScreenData::VfxChestCardPath::Describe(engine::TypeBuilder<VfxChestCardPath>& type) {
    type.Name("RewardScreenData.VfxChestCardPath")
        .Constructor<>()
        .Field("shinesIdle", &VfxChestCardPath::shinesIdle)
        .Field("shinesRare", &VfxChestCardPath::shinesRare);
}

// Of the fields here only chestShadow carries a path mark; the shirts and the card templates mark
// their paths in their own descriptions. Money, ability and shell cards have separate settings, so
// changing how one appears leaves the other two alone.
void RewardScreenData::Describe(engine::TypeBuilder<RewardScreenData>& type) {
    type.Name("RewardScreenData")
        .Constructor<>()
        .Field("abilityShirts", &RewardScreenData::abilityShirts)
        .Field("shellShirts", &RewardScreenData::shellShirts)
        .Field("moneyRewardShirts", &RewardScreenData::moneyRewardShirts)
        .Field("rewardBigCard", &RewardScreenData::rewardBigCard)
        .Field("rewardSmallCard", &RewardScreenData::rewardSmallCard)
        .Field("chestShadow", &RewardScreenData::chestShadow)
        .Attribute(HoldsTemplatePath)
        .Field("cardShellRotations", &RewardScreenData::cardShellRotations)
        .Field("moneyCardSettings", &RewardScreenData::moneyCardSettings)
        .Field("abilityCardSettings", &RewardScreenData::abilityCardSettings)
        .Field("shellCardSettings", &RewardScreenData::shellCardSettings)
        .Field("chestCardsVfx", &RewardScreenData::chestCardsVfx);
}

}  // namespace game

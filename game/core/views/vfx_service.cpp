/*
 * Builds interface effects as ui entities and works out which template each one shows. The chest
 * and card makers look a path up in the data tables, pass it to CreateVfxEffect, and then tag the
 * new entity with the chest or card it belongs to and the kind of shine. Those tags are the only
 * record kept: a group over chest effects finds them again when a shine has to go. Data that is
 * absent gives an empty path or a default value, not an error.
 */
#include "game/core/views/vfx_service.h"

#include "engine/ecs/group.h"
#include "engine/particles/particle_system.h"
#include "game/data/cards/card_data.h"
#include "game/data/cards/cards_data.h"
#include "game/data/chests/chests_data.h"
#include "game/data/data.h"
#include "game/data/other/reward_screen_data.h"
#include "game/model/card.h"
#include "game/model/chest.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/types/chest_type.h"
#include "game/types/rarity_type.h"
#include "game/types/reward_card_result.h"
#include "game/types/reward_entity_type.h"
#include "game/types/screen_type.h"
#include "game/types/vfx_card_type.h"
#include "game/types/vfx_chest_type.h"
#include "modules/framework/utilities/value_extensions.h"

namespace game {

// The group matches on the two components that CreateVfxChest adds, so effects made for cards or
// directly through CreateVfxEffect never enter it.
VfxService::VfxService(Contexts& contexts)
    : Service(contexts),
      chestEffects_(contexts.ui->GetGroup(UiMatcher::AllOf({UiMatcher::VfxChestType(), UiMatcher::ChestHandler()}))) {
    buffer_.reserve(5);
}

VfxService::~VfxService() = default;

UiEntity& VfxService::CreateVfxEffect(const std::string& vfxPath, float delay) {
    UiEntity& effect = contexts_.ui->CreateEntity();
    effect.isUiVfx(true);
    // A delay of about zero sets the asset at once, which is what MultiViewSystem reacts to. Any
    // other delay leaves the entity without an asset, so no view is made for it until one is
    // added.
    if (modules::general::NumericExtension::Approximately(delay, 0)) {
        effect.AddAsset(vfxPath);
    } else {
        effect.AddDelayTime(delay);
        effect.AddUiVfxAssetDelay(vfxPath);
    }
    return effect;
}

std::optional<std::string> VfxService::GetVfxChestPath(ChestType chestType, VfxChestType vfxChestType) const {
    const ChestsData* chests = Data::Chests();
    if (!chests) return std::nullopt;
    const UiEntity* screen = contexts_.ui->screenEntity();
    // With no screen entity this is false, so the hangar table is used.
    const bool opening = screen && screen->screen().type == ScreenType::Reward;
    const auto& table = opening ? chests->openChestVfx : chests->hangarVfx;
    const auto found = table.find(chestType);
    if (found == table.end()) return std::nullopt;
    for (const VfxChest& vfx : found->second) {
        if (vfx.chestVfxType == vfxChestType) return vfx.path;
    }
    return std::nullopt;
}

void VfxService::CreateVfxChest(ChestType chestType, VfxChestType vfxChestType, ChestEntity& chestEntity,
                                bool isDestroyExistVfx, float delay) {
    // Has to come before the new effect is made: afterwards the new one would match the same chest
    // and kind and be marked as well.
    if (isDestroyExistVfx) DestroyVfxChest(vfxChestType, chestEntity);
    // When no template is found the effect entity is still made and tagged, with an empty path.
    UiEntity& effect = CreateVfxEffect(GetVfxChestPath(chestType, vfxChestType).value_or(""), delay);
    effect.AddChestHandler(engine::ecs::Ref<ChestEntity>(chestEntity));
    effect.AddVfxChestType(vfxChestType);
}

void VfxService::DestroyVfxChest(VfxChestType vfxChestType, ChestEntity& chestEntity) {
    for (const auto& effect : chestEffects_.GetEntities(buffer_)) {
        // The chest is compared by address. Effects still waiting out their delay match too, since
        // the group does not look at the asset.
        if (effect->chestHandler().value.get() == &chestEntity && effect->vfxChestType().value == vfxChestType) {
            // Only marks the effect; MultiDestroyViewSystem later removes its view and the entity.
            effect->isDestroyed(true);
        }
    }
}

RewardEntityType VfxService::GetChestEntityType(const CardEntity& cardEntity) {
    if (!cardEntity.hasRewardCardResult()) return RewardEntityType::None;
    // A null result fails each cast below and ends as None.
    const BaseRewardCardResult* result = cardEntity.rewardCardResult().value.get();
    if (dynamic_cast<const MoneyRewardCardResult*>(result)) return RewardEntityType::Money;
    if (dynamic_cast<const AbilityRewardCardResult*>(result)) return RewardEntityType::AbilityCard;
    if (dynamic_cast<const ShellRewardCardResult*>(result)) return RewardEntityType::Shell;
    return RewardEntityType::None;
}

RarityType VfxService::GetCardRarityType(const CardEntity& cardEntity) {
    const BaseRewardCardResult* result =
        cardEntity.hasRewardCardResult() ? cardEntity.rewardCardResult().value.get() : nullptr;
    if (const auto* ability = dynamic_cast<const AbilityRewardCardResult*>(result)) {
        const CardsData* cards = Data::Cards();
        const CardData* card = cards ? cards->GetCardData(ability->abilityType) : nullptr;
        // An ability whose card is not in the data counts as Common, as does a card with no result
        // at all.
        return card ? card->cardRarityType : RarityType::Common;
    }
    if (const auto* shell = dynamic_cast<const ShellRewardCardResult*>(result)) return shell->shell.rarityType;
    return RarityType::Common;
}

// Takes three lookups: reward type, shine kind, rarity. A shell card of rarity R asked for
// ShineRare gets the Shell entry's shinesRare at R; a kind other than ShineRare reads shinesIdle.
// If a step finds nothing, the effect is made with an empty path.
UiEntity& VfxService::CreateVfxChestCard(VfxCardType vfxCardType, CardEntity& cardEntity, float delay) {
    std::string path;
    if (const RewardScreenData* screen = Data::RewardScreen()) {
        const auto paths = screen->chestCardsVfx.find(GetChestEntityType(cardEntity));
        if (paths != screen->chestCardsVfx.end()) {
            const auto& shines =
                vfxCardType == VfxCardType::ShineRare ? paths->second.shinesRare : paths->second.shinesIdle;
            const auto shine = shines.find(GetCardRarityType(cardEntity));
            if (shine != shines.end()) path = shine->second;
        }
    }
    UiEntity& effect = CreateVfxEffect(path, delay);
    effect.AddCardHandler(engine::ecs::Ref<CardEntity>(cardEntity));
    effect.AddVfxCardType(vfxCardType);
    return effect;
}

void VfxService::SetZeroEmission(std::span<engine::ParticleSystem* const> systems) {
    for (engine::ParticleSystem* system : systems) {
        if (!system) continue;
        system->emission().rateOverTime = {0, 0};
        // Bursts emit apart from the rate, so zeroing the rate alone would leave them firing. The
        // old counts and rate are not kept, so this class cannot restore them.
        for (engine::ParticleBurst& burst : system->emission().bursts) burst.count = 0;
    }
}

}  // namespace game

#include "game/garage/cards/card_preload_paths.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/log.h"
#include "game/core/views/asset_paths.h"
#include "game/core/views/asset_paths_data.h"
#include "game/model/enumerations.h"
#include "game/types/ability_element_type.h"
#include "game/types/ability_vfx_type.h"
#include "game/types/view_preload_paths.h"

namespace game {

namespace {

using Element = AbilityElementType;
using Vfx = AbilityVfxType;

// One template of an ability: an element that the designer places in the asset paths, or an effect of the fixed
// table.
using AbilityTemplate = std::variant<AbilityElementType, AbilityVfxType>;

// The paths of the templates in the order given. An element that the asset paths do not place has no template to
// load ahead: it is named, and the rest of the list is loaded.
std::vector<std::string> PathsOf(const AssetPaths& assets, const std::vector<AbilityTemplate>& templates) {
    std::vector<std::string> paths;
    paths.reserve(templates.size());
    for (const AbilityTemplate& ability : templates) {
        if (const auto* element = std::get_if<AbilityElementType>(&ability)) {
            if (const auto placed = assets.abilityElements.find(*element); placed != assets.abilityElements.end()) {
                paths.push_back(placed->second);
            } else {
                engine::log::Error("AbilityPreloadPaths",
                                   "Data/Assets/AssetPaths: abilityElements: no template for the element " +
                                       std::string(ToString(*element)));
            }
        } else {
            paths.push_back(AssetsPathVfx::Ability().at(std::get<AbilityVfxType>(ability)));
        }
    }
    return paths;
}

// The templates of one card's ability, in the order the ability needs them.
class AbilityPreloadPaths final : public IViewPreloadPaths {
public:
    explicit AbilityPreloadPaths(std::vector<AbilityTemplate> templates) : templates_(std::move(templates)) {}

    std::vector<std::string> GetPaths(const AssetPaths& assets) const override { return PathsOf(assets, templates_); }

private:
    std::vector<AbilityTemplate> templates_;
};

}  // namespace

CardPreloadPaths CardAbilityPreloadPaths() {
    const auto of = [](std::vector<AbilityTemplate> templates) {
        return std::make_shared<const AbilityPreloadPaths>(std::move(templates));
    };
    // Slowdown, Ghost, OverchargedShield and ClusterBomb are only loaded for their level. The harpoon's and the chain
    // strike's lists are loaded too, so that their first use does not wait for their templates.
    return {
        {CardType::Turbo, of({Vfx::TurboFlame, Vfx::TurboTrail})},
        {CardType::Rocket, of({Element::Rocket, Vfx::DamageEmitter, Vfx::RocketAimEnemy, Vfx::RocketAimPlayer,
                               Vfx::RocketFlame, Vfx::RocketBang})},
        {CardType::AbsorbingShield, of({Vfx::AbsorbingShield, Vfx::AbsorbingShieldDestroy})},
        {CardType::Shield, of({Vfx::Shield, Vfx::ShieldDestroy})},
        {CardType::Shock, of({Vfx::ShockTarget, Vfx::ShockHit})},
        {CardType::Mine, of({Element::Mine, Vfx::MineBang})},
        {CardType::RocketSwarm, of({Element::RocketSwarmRocket, Vfx::DamageEmitter, Vfx::RocketAimEnemy,
                                    Vfx::RocketAimPlayer, Vfx::RocketSwarmFlame, Vfx::RocketSwarmBang})},
        {CardType::TurboSlam, of({Vfx::TurboSlam, Vfx::TurboSlamTrail})},
        {CardType::Spikes, of({Element::Spikes})},
        {CardType::Regeneration, of({Vfx::Regeneration})},
        {CardType::Flash, of({Vfx::FlashTrail})},
        {CardType::Flamethrower, of({Vfx::FlamethrowerFire})},
        {CardType::Drone, of({Element::Drone, Element::DroneBullet, Vfx::DroneShot, Vfx::DroneHit})},
        {CardType::SelfDestruction, of({Vfx::SelfDestructionExplosion, Vfx::ShockHit})},
        {CardType::Emp, of({Vfx::Emp})},
        {CardType::SmartRocket, of({Element::SmartRocket, Vfx::DamageEmitter, Vfx::RocketAimEnemy, Vfx::RocketAimPlayer,
                                    Vfx::SmartRocketTrail, Vfx::RocketBang})},
        {CardType::HealingShield, of({Vfx::HealingShieldIdle})},
        {CardType::AbsorbingTurbo, of({Vfx::AbsorbingTurbo, Vfx::TurboFlame})},
        {CardType::AtomicRocket, of({Element::AtomicRocket, Vfx::AtomicRocketShot, Vfx::AtomicRocketTrail,
                                     Vfx::RocketBang, Vfx::AtomicRocketExplosion, Vfx::AtomicRocketAreaDamage})},
        {CardType::FrozenRocket, of({Element::FrozenRocket, Vfx::DamageEmitter, Vfx::RocketAimEnemy,
                                     Vfx::RocketAimPlayer, Vfx::FrozenRocketTrail, Vfx::FrozenRocketBang})},
        {CardType::Beacon, of({Element::Beacon, Vfx::BeaconShot})},
        {CardType::Harpoon, of({Element::Harpoon, Element::HarpoonHook, Vfx::HarpoonShot, Vfx::HarpoonSparkles})},
        {CardType::Roll, of({Vfx::RollRotation, Vfx::RollGroundHit})},
        {CardType::EnergySpeedUp, of({Vfx::EnergySpeedUp})},
        {CardType::BoomJump, of({Vfx::BoomJumpTrail})},
        {CardType::Grenade, of({Element::Grenade, Vfx::GrenadeBang})},
        {CardType::QuickRepair, of({Vfx::QuickRepair})},
        {CardType::Overdrive, of({Vfx::OverdriveFlame, Vfx::OverdriveIdle})},
        {CardType::ChainStrike, of({Vfx::ChainStrikeHit, Vfx::ChainStrikeCore})},
        {CardType::AirStrike, of({Vfx::AirStrikeTrail, Vfx::AirStrikeAimEnemy, Vfx::AirStrikeAimPlayer,
                                  Vfx::AirStrikeBang, Vfx::AirStrikeCall, Element::AirStrikeRocket})},
    };
}

}  // namespace game

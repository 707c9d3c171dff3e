#include "game/garage/cards/card_preload_paths.h"

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "game/core/views/asset_paths.h"
#include "game/core/views/asset_paths_data.h"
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
// load ahead; the ability that makes it reports that when it is played.
std::vector<std::string> PathsOf(const AssetPaths& assets, std::initializer_list<AbilityTemplate> templates) {
    std::vector<std::string> paths;
    paths.reserve(templates.size());
    for (const AbilityTemplate& ability : templates) {
        if (const auto* element = std::get_if<AbilityElementType>(&ability)) {
            if (const auto placed = assets.abilityElements.find(*element); placed != assets.abilityElements.end()) {
                paths.push_back(placed->second);
            }
        } else {
            paths.push_back(AssetsPathVfx::Ability().at(std::get<AbilityVfxType>(ability)));
        }
    }
    return paths;
}

class TurboPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::TurboFlame, Vfx::TurboTrail});
    }
};

class RocketPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Element::Rocket, Vfx::DamageEmitter, Vfx::RocketAimEnemy, Vfx::RocketAimPlayer,
                                Vfx::RocketFlame, Vfx::RocketBang});
    }
};

class AbsorbingShieldPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::AbsorbingShield, Vfx::AbsorbingShieldDestroy});
    }
};

class ShieldPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::Shield, Vfx::ShieldDestroy});
    }
};

class ShockPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::ShockTarget, Vfx::ShockHit});
    }
};

class MinePreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Element::Mine, Vfx::MineBang});
    }
};

class RocketSwarmPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Element::RocketSwarmRocket, Vfx::DamageEmitter, Vfx::RocketAimEnemy,
                                Vfx::RocketAimPlayer, Vfx::RocketSwarmFlame, Vfx::RocketSwarmBang});
    }
};

class TurboSlamPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::TurboSlam, Vfx::TurboSlamTrail});
    }
};

class SpikesPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Element::Spikes});
    }
};

class RegenerationPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::Regeneration});
    }
};

class FlashPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::FlashTrail});
    }
};

class FlamethrowerPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::FlamethrowerFire});
    }
};

class DronePreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Element::Drone, Element::DroneBullet, Vfx::DroneShot, Vfx::DroneHit});
    }
};

class SelfDestructionPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::SelfDestructionExplosion, Vfx::ShockHit});
    }
};

class EmpPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override { return PathsOf(assets, {Vfx::Emp}); }
};

class SmartRocketPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Element::SmartRocket, Vfx::DamageEmitter, Vfx::RocketAimEnemy, Vfx::RocketAimPlayer,
                                Vfx::SmartRocketTrail, Vfx::RocketBang});
    }
};

class HealingShieldPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::HealingShieldIdle});
    }
};

class AbsorbingTurboPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::AbsorbingTurbo, Vfx::TurboFlame});
    }
};

class AtomicRocketPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Element::AtomicRocket, Vfx::AtomicRocketShot, Vfx::AtomicRocketTrail, Vfx::RocketBang,
                                Vfx::AtomicRocketExplosion, Vfx::AtomicRocketAreaDamage});
    }
};

class FrozenRocketPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Element::FrozenRocket, Vfx::DamageEmitter, Vfx::RocketAimEnemy, Vfx::RocketAimPlayer,
                                Vfx::FrozenRocketTrail, Vfx::FrozenRocketBang});
    }
};

class BeaconPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Element::Beacon, Vfx::BeaconShot});
    }
};

class RollPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::RollRotation, Vfx::RollGroundHit});
    }
};

class EnergySpeedUpPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::EnergySpeedUp});
    }
};

class BoomJumpPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::BoomJumpTrail});
    }
};

class GrenadePreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Element::Grenade, Vfx::GrenadeBang});
    }
};

class QuickRepairPreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::QuickRepair});
    }
};

class OverdrivePreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::OverdriveFlame, Vfx::OverdriveIdle});
    }
};

class AirStrikePreloadPaths final : public IViewPreloadPaths {
public:
    std::vector<std::string> GetPaths(const AssetPaths& assets) const override {
        return PathsOf(assets, {Vfx::AirStrikeTrail, Vfx::AirStrikeAimEnemy, Vfx::AirStrikeAimPlayer,
                                Vfx::AirStrikeBang, Vfx::AirStrikeCall, Element::AirStrikeRocket});
    }
};

}  // namespace

CardPreloadPaths CardAbilityPreloadPaths() {
    // Slowdown, Harpoon, Ghost, OverchargedShield, ChainStrike and ClusterBomb are only loaded for their level.
    return {
        {CardType::Turbo, std::make_shared<TurboPreloadPaths>()},
        {CardType::Rocket, std::make_shared<RocketPreloadPaths>()},
        {CardType::AbsorbingShield, std::make_shared<AbsorbingShieldPreloadPaths>()},
        {CardType::Shield, std::make_shared<ShieldPreloadPaths>()},
        {CardType::Shock, std::make_shared<ShockPreloadPaths>()},
        {CardType::Mine, std::make_shared<MinePreloadPaths>()},
        {CardType::RocketSwarm, std::make_shared<RocketSwarmPreloadPaths>()},
        {CardType::TurboSlam, std::make_shared<TurboSlamPreloadPaths>()},
        {CardType::Spikes, std::make_shared<SpikesPreloadPaths>()},
        {CardType::Regeneration, std::make_shared<RegenerationPreloadPaths>()},
        {CardType::Flash, std::make_shared<FlashPreloadPaths>()},
        {CardType::Flamethrower, std::make_shared<FlamethrowerPreloadPaths>()},
        {CardType::Drone, std::make_shared<DronePreloadPaths>()},
        {CardType::SelfDestruction, std::make_shared<SelfDestructionPreloadPaths>()},
        {CardType::Emp, std::make_shared<EmpPreloadPaths>()},
        {CardType::SmartRocket, std::make_shared<SmartRocketPreloadPaths>()},
        {CardType::HealingShield, std::make_shared<HealingShieldPreloadPaths>()},
        {CardType::AbsorbingTurbo, std::make_shared<AbsorbingTurboPreloadPaths>()},
        {CardType::AtomicRocket, std::make_shared<AtomicRocketPreloadPaths>()},
        {CardType::FrozenRocket, std::make_shared<FrozenRocketPreloadPaths>()},
        {CardType::Beacon, std::make_shared<BeaconPreloadPaths>()},
        {CardType::Roll, std::make_shared<RollPreloadPaths>()},
        {CardType::EnergySpeedUp, std::make_shared<EnergySpeedUpPreloadPaths>()},
        {CardType::BoomJump, std::make_shared<BoomJumpPreloadPaths>()},
        {CardType::Grenade, std::make_shared<GrenadePreloadPaths>()},
        {CardType::QuickRepair, std::make_shared<QuickRepairPreloadPaths>()},
        {CardType::Overdrive, std::make_shared<OverdrivePreloadPaths>()},
        {CardType::AirStrike, std::make_shared<AirStrikePreloadPaths>()},
    };
}

}  // namespace game

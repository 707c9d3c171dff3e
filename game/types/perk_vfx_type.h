#pragma once

namespace game {

// The effects of perks.
enum class PerkVfxType : int {
    None = 0,
    ForceCooldownPerkVfx = 1,
    ShieldAbsorbDuration = 2,
    AbsorbingShieldAbsorbDuration = 3,
    AbsorbingTurboAbsorbDuration = 4,
    BoomJumpExplosionPerk = 5,
    EmpUpgradePerk = 6,
};

}  // namespace game

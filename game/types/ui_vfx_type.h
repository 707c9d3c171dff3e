#pragma once

namespace game {

// The effects of user-interface elements (counters, league, slots, cards).
enum class UiVfxType : int {
    CoinNew = 0,
    GemNew = 1,
    RankNew = 2,
    PursuitStarNew = 3,
    GearNew = 4,
    NewEmptySlot = 5,
    RedundantRemoved = 6,
    DropGlow = 7,
    LeagueUpgrade = 8,
    LeagueShine = 9,
    CardLockDestroyed = 10,
    DustButton = 11,
};

}  // namespace game

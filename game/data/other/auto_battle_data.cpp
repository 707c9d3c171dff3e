/*
 * Serves the cached auto-battle tuning and decides from the stats context whether the player has
 * enough races behind them.
 */
#include "game/data/other/auto_battle_data.h"

#include "engine/types/type_builder.h"
#include "game/data/bot/bot_preset.h"
#include "game/data/data.h"
#include "game/model/contexts.h"
#include "game/model/stats.h"

namespace game {

namespace {

Data::CacheSlot autoBattleData;

}  // namespace

const AutoBattleData* Data::AutoBattle() { return Cached<AutoBattleData>(&Data::autoBattle, autoBattleData); }

bool AutoBattleData::HasRacedEnough(Contexts& contexts) const {
    const StatsEntity* races = contexts.stats->raceCountEntity();
    // A missing entity or a missing integer counts as not enough, even when countRaceShow is 0;
    // both tests must come before the value is read.
    return races && races->hasInteger() && races->integer().value >= countRaceShow;
}

void AutoBattleData::Describe(engine::TypeBuilder<AutoBattleData>& type) {
    type.Name("AutoBattleData")
        .Constructor<>()
        .Field("countRaceShow", &AutoBattleData::countRaceShow)
        .Field("botPreset", &AutoBattleData::botPreset);
}

}  // namespace game

/*
 * Puts the script types of the achievements panel, the daily missions list and its cells into the
 * engine's type registry in a single call, so that one function covers the whole screen.
 */
#include "game/progression/daily/register_types.h"

#include "engine/resources/script_types.h"
#include "game/progression/daily/achievements_panel.h"
#include "game/progression/daily/daily_mission_views.h"
#include "game/ui/ui_script_types.h"

namespace game {

void RegisterDailyMissionScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<SwithToDailyBehaviour>(types);
    engine::AddScriptType<SwitchToQuestBehaviour>(types);
    // This is the one type here that goes through AddTweening, which takes the UI system as well;
    // ui has no other use in this function.
    AddTweening<AchievementPanelMoveBehaviour>(types, ui);
    // This type and the two visuals nested in MissionCellRewardBehaviour go in through the
    // registry's own Add, not through AddScriptType like the behaviours around them.
    types.Add<MissionVisualDef>();
    types.Add<MissionCellRewardBehaviour::MissionCurrencyRewardVisual>();
    types.Add<MissionCellRewardBehaviour::MissionRarityRewardVisual>();
    engine::AddScriptType<DailyMissionsHandlerBehaviour>(types);
    engine::AddScriptType<DailyMissionCellVisualBehaviour>(types);
    engine::AddScriptType<DailyRewardProgressImageBehaviour>(types);
    engine::AddScriptType<DailyMissionRewardAnimationBehaviour>(types);
    engine::AddScriptType<DailyMissionsSliderBehaviour>(types);
    engine::AddScriptType<MissionCellInfoBehaviour>(types);
    engine::AddScriptType<MissionCellLayoutBehaviour>(types);
    engine::AddScriptType<MissionCellRewardBehaviour>(types);
    engine::AddScriptType<MissionCellTimerBehaviour>(types);
    engine::AddScriptType<MissionCellClaimBehaviour>(types);
    engine::AddScriptType<RefreshDailyMissionsBehaviour>(types);
}

}  // namespace game

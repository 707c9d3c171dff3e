/*
 * Adds the view scripts of the race's result to the engine's type registry in one call, from the
 * screen's own panels and side panels to the chest, the leaderboard with its rows and the popup of
 * unlocked content. The systems that time the screen are features, not scripts, so they have no
 * entry here.
 */
#include "game/race/result/register_types.h"

#include "engine/resources/script_types.h"
#include "game/race/result/leaderboard_panel.h"
#include "game/race/result/result_screen.h"
#include "game/race/result/result_side_panels.h"
#include "game/race/result/unlocked_content_popup.h"
#include "game/ui/ui_script_types.h"

namespace game {

void RegisterResultScreenScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<ResultScreenPanelsBehaviour>(types);
    engine::AddScriptType<ResultScreenPursuitPanelsBehaviour>(types);
    engine::AddScriptType<ResultScreenContinueBehaviour>(types);
    engine::AddScriptType<SidePanelCurrencyRewardBehaviour>(types);
    engine::AddScriptType<SidePanelRegularRewardBehaviour>(types);
    engine::AddScriptType<SidePanelOnlineDailyWinBehaviour>(types);
    engine::AddScriptType<SidePanelBossCarBehaviour>(types);
    engine::AddScriptType<SidePanelSetPremiumBehaviour>(types);
    engine::AddScriptType<SidePanelRewardClaimBehaviour>(types);
    // The one type that goes through AddTweening, and the only use of ui in this function.
    AddTweening<SidePanelDoubleRewardBehaviour>(types, ui);
    engine::AddScriptType<ResultScreenChestBehaviour>(types);
    engine::AddScriptType<ResultScreenChestOpenBehaviour>(types);
    engine::AddScriptType<ResultScreenChestForVideoState>(types);
    engine::AddScriptType<LeaderboardPanelBehaviour>(types);
    engine::AddScriptType<LeaderboardPanelPlaceBehaviour>(types);
    engine::AddScriptType<LeaderboardPanelWinAnimationBehaviour>(types);
    // The five row scripts share a row without holding pointers to one another: each has its own
    // listeners on UI entities.
    engine::AddScriptType<LeaderboardPanelRowNameBehaviour>(types);
    engine::AddScriptType<LeaderboardPanelRowPlaceBehaviour>(types);
    engine::AddScriptType<LeaderboardPanelRowRankBehaviour>(types);
    engine::AddScriptType<LeaderboardPanelRowStatusBehaviour>(types);
    engine::AddScriptType<LeaderboardPanelRowDividerBehaviour>(types);
    // Unlike the leaderboard's rows, this one is no event listener: its values come through its
    // setters.
    engine::AddScriptType<CarTableRow>(types);
    engine::AddScriptType<PopupUnlockedNewContentSetCellsRootBehaviour>(types);
}

}  // namespace game

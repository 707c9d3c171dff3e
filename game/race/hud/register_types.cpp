/*
 * Enters the script types of the race screen into the caller's type registry, in one straight run
 * of calls with no conditions. The calls take three forms: engine::AddScriptType and AddWithUi,
 * the second of which is also handed the UI system, and the registry's own Add.
 */
#include "game/race/hud/register_types.h"

#include "game/race/hud/card_button_behaviours.h"
#include "game/race/hud/pursuit_screens.h"
#include "game/race/hud/race_hud_panels.h"
#include "game/ui/ui_script_types.h"

namespace game {

void RegisterRaceHudScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<CardIconBehaviour>(types);
    engine::AddScriptType<CardEnergyBehaviour>(types);
    // AddWithUi takes ui beside the registry, so a type listed this way is registered with both at
    // hand.
    AddWithUi<CardButtonBehaviour>(types, ui);
    AddWithUi<CardCooldownBehaviour>(types, ui);
    AddWithUi<CardAutoBattleTriggerBehaviour>(types, ui);
    engine::AddScriptType<GameCardDeckBehaviour>(types);
    engine::AddScriptType<CardRowFitter>(types);
    AddWithUi<EnergyAmountBehaviour>(types, ui);
    AddWithUi<AutoBattleButtonBehaviour>(types, ui);
    engine::AddScriptType<DistanceFinishBehaviour>(types);
    // Entered through the registry's plain Add, not a script helper, as is
    // PursuitStatsWaveNumberBehaviour below; both stand ahead of the longer-named types that
    // follow them.
    types.Add<DuelCounter>();
    engine::AddScriptType<DuelCounterBehaviour>(types);
    engine::AddScriptType<PursuitGameScreenBehaviour>(types);
    AddWithUi<PursuitStatsWaveInfoBehaviour>(types, ui);
    types.Add<PursuitStatsWaveNumberBehaviour>();
    AddWithUi<PursuitStatsWaveNumberGameBehaviour>(types, ui);
    AddWithUi<PursuitStatsWaveNumberResultBehaviour>(types, ui);
    engine::AddScriptType<PursuitStarBehaviour>(types);
    engine::AddScriptType<PursuitScreenBehaviour>(types);
    engine::AddScriptType<ShowMiniEventPanel>(types);
    AddWithUi<MiniEventPanelMoveBehaviour>(types, ui);
    AddWithUi<GamePausePanelMoveBehaviour>(types, ui);
    AddWithUi<GamePauseQuestionPanelMoveBehaviour>(types, ui);
    engine::AddScriptType<GamePauseQuestionResultBehaviour>(types);
    engine::AddScriptType<HideGamePausePanel>(types);
    engine::AddScriptType<GamePauseBehaviour>(types);
}

}  // namespace game

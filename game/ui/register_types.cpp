/*
 * Registers the UI scripts and a few supporting types, picking for each the way its instances are
 * set up. Plain scripts go through AddScriptType, while AddWithUi and AddTweening also receive the
 * UI system. InterstitialIdleResetBehaviour gets a factory written out here, and types added with
 * types.Add alone get no script factory in this function. Both arguments are taken by reference,
 * so the registry and the UI system must exist before the call.
 */
#include "game/ui/register_types.h"

#include "engine/resources/script_types.h"
#include "engine/ui/ui_system.h"
#include "game/ui/arrowed_bubble.h"
#include "game/ui/button_behaviours.h"
#include "game/ui/card_and_car_pictures.h"
#include "game/ui/centered_label_on_car_behaviour.h"
#include "game/ui/font_material.h"
#include "game/ui/integer_dynamic_label_behaviour.h"
#include "game/ui/interstitial_idle_reset_behaviour.h"
#include "game/ui/loading_bar.h"
#include "game/ui/loading_spinner_behaviour.h"
#include "game/ui/popup_close_button_behaviour.h"
#include "game/ui/popup_scale_behaviour.h"
#include "game/ui/reward_screen_gems_label_behaviour.h"
#include "game/ui/scroll_items.h"
#include "game/ui/state_tweens.h"
#include "game/ui/subscription_state_enable_behaviour.h"
#include "game/ui/switch_plane_behaviour.h"
#include "game/ui/switch_plane_curtain.h"
#include "game/ui/text_value_behaviour.h"
#include "game/ui/ui_script_types.h"
#include "game/ui/wide_parent_placement.h"

namespace game {

void RegisterUiScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    AddTweening<ArrowedBubble>(types, ui);
    engine::AddScriptType<LoadingBar>(types);
    engine::AddScriptType<ButtonSoundBehaviour>(types);
    AddTweening<ButtonScaleBehaviour>(types, ui);
    AddTweening<ButtonScaler>(types, ui);
    engine::AddScriptType<ButtonPressBehaviour>(types);
    AddTweening<ButtonFlareBehaviour>(types, ui);
    AddTweening<ButtonAnimationBehaviour>(types, ui);
    AddWithUi<ButtonHighlightBehaviour>(types, ui);
    AddWithUi<AnimatedButtonScaleBehaviour>(types, ui);
    AddWithUi<CenteredLabelOnCarBehaviour>(types, ui);
    engine::AddScriptType<PopupCloseButtonBehaviour>(types);
    AddTweening<PopupScaleBehaviour>(types, ui);
    AddWithUi<SwitchPlaneBehaviour>(types, ui);
    AddTweening<CoinsLabelBehaviour>(types, ui);
    AddTweening<LoadingSpinnerBehaviour>(types, ui);
    AddTweening<ClockhandBehaviour>(types, ui);
    AddTweening<LoadingWheelBehaviour>(types, ui);
    engine::AddScriptType<SubscriptionStateEnableBehaviour>(types);
    engine::AddScriptType<RewardScreenGemsLabelBehaviour>(types);
    AddTweening<TweenFadeBehaviour>(types, ui);
    AddTweening<TweenMoveBehaviour>(types, ui);
    AddTweening<TweenPreferredSizeBehaviour>(types, ui);
    AddTweening<TweenScaleBehaviour>(types, ui);
    AddTweening<TweenSpriteFadeBehaviour>(types, ui);
    engine::AddScriptType<StateDependentCanvasBehaviour>(types);
    engine::AddScriptType<StateDependentTweenBehaviour>(types);
    AddTweening<TweenFadeMapChapterBehaviour>(types, ui);
    // AddScriptType names just the script itself, so the nested Place type needs a registration of
    // its own. It comes ahead of the script that it belongs to, as Mode does for
    // BaseCarIconBehaviour further down.
    types.Add<WideParentPlacement::Place>();
    engine::AddScriptType<WideParentPlacement>(types);
    // This script is constructed with the UI system's input, so its type is added first and the
    // TypeInfo that comes back is then given a matching factory.
    const engine::TypeInfo& idleReset = types.Add<InterstitialIdleResetBehaviour>();
    // The factory is kept after this function returns, so it holds a copy of this handle instead
    // of a reference to a local. The UI system must still exist whenever the factory runs.
    engine::Handle<engine::ui::UiSystem> owner(&ui);
    // The input is fetched when a node receives the script, not at registration, so each new
    // script gets what the UI system returns at that moment.
    engine::SetScriptFactory(idleReset, [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<InterstitialIdleResetBehaviour>(owner->input());
    });
    AddTweening<GemsLabelBehaviour>(types, ui);
    AddTweening<GearsLabelBehaviour>(types, ui);
    engine::AddScriptType<SwitchPlaneCurtain>(types);
    engine::AddScriptType<HeadingValueBehaviour>(types);
    engine::AddScriptType<BaseCardBorderBehaviour>(types);
    engine::AddScriptType<BaseCardIconBehaviour>(types);
    types.Add<BaseCarIconBehaviour::Mode>();
    engine::AddScriptType<BaseCarIconBehaviour>(types);
    engine::AddScriptType<CarByCarTypeImageBehaviour>(types);
    engine::AddScriptType<TextValueBehaviour>(types);
    engine::AddScriptType<ScrollItems>(types);
    engine::AddScriptType<ScrollItem>(types);
    // FontMaterial is described to the registry as a plain type, with no script factory attached
    // here.
    types.Add<FontMaterial>();
}

}  // namespace game

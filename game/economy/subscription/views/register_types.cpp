/*
 * Registers the script types of the subscription popups with the type registry, so that they can
 * be looked up by the names their Describe methods give. Describe also lists their fields and
 * button handlers.
 */
#include "game/economy/subscription/views/register_types.h"

#include "game/economy/subscription/views/subscription_popup_behaviours.h"
#include "game/ui/ui_script_types.h"

namespace game {

void RegisterSubscriptionPopupScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<SubscriptionProductParentBehaviour>(types);
    engine::AddScriptType<SubscriptionPriceBehaviour>(types);
    engine::AddScriptType<SubscriptionSelectBehaviour>(types);
    engine::AddScriptType<SubscriptionDurationBehaviour>(types);
    engine::AddScriptType<CloseAllSubscriptionBuyPopupsBehaviour>(types);
    engine::AddScriptType<SubscriptionUnlimitedPopupCreateBehaviour>(types);
    engine::AddScriptType<SelectedSubscriptionPurchaseBehaviour>(types);
    engine::AddScriptType<SubscriptionPopupRestorePurchasesBehaviour>(types);
    engine::AddScriptType<OpenUrlButtonBehaviour>(types);
    engine::AddScriptType<SubscriptionAnalyticSkipBehaviour>(types);
    engine::AddScriptType<SubscriptionRewardPopupBehaviour>(types);
    // The enum is a type of its own, since the `type` field of the description script holds it.
    types.Add<SubscriptionDescriptionBehaviour::Type>();
    engine::AddScriptType<SubscriptionDescriptionBehaviour>(types);
    engine::AddScriptType<SubscriptionBuyPopupAnimationBehaviour>(types);
    // The slide-in moves its panel with `tweens_`, so it is registered through AddTweening, which
    // also takes the UI system.
    AddTweening<FullScreenSlideInBehaviour>(types, ui);
}

}  // namespace game

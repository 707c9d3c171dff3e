/*
 * Adds each script class of the quest list and the banners to the type registry.
 */
#include "game/progression/trophies/views/register_types.h"

#include "engine/resources/script_types.h"
#include "game/progression/trophies/views/entities_group_scroll_view.h"
#include "game/progression/trophies/views/trophy_views.h"
#include "game/ui/ui_script_types.h"

namespace game {

void RegisterTrophyScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    engine::AddScriptType<EntitiesGroupRecyclingScrollViewCell>(types);
    engine::AddScriptType<TrophyScrollView>(types);
    engine::AddScriptType<TrophyCellIconRewardViewBehaviour>(types);
    engine::AddScriptType<TrophyCellRewardQuantityViewBehaviour>(types);
    engine::AddScriptType<TrophyHeadingBehaviour>(types);
    engine::AddScriptType<TrophyProgressBehaviour>(types);
    engine::AddScriptType<TrophyCellRewardClaimBehaviour>(types);
    // The banner's constructor takes a TweenRunner, which the other scripts here do without, so it
    // goes through AddTweening with the UI system as well. A new script that plays tweens belongs
    // on this path too.
    AddTweening<TrophyToastBehaviour>(types, ui);
    engine::AddScriptType<TrophyToastParentBehaviour>(types);
}

}  // namespace game

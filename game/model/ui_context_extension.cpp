/*
 * Selects achievements panels, leaving out one already marked Destroyed though its entity remains.
 */
#include "game/model/ui_context_extension.h"

#include "game/model/ui.h"

namespace game {

engine::ecs::Group<UiEntity>& UiContextExtension::GetOpenAchievementsPanels(UiContext& context) {
    return context.GetGroup(UiMatcher::AllOf({UiMatcher::AchievementsPanel()}).NoneOf({UiMatcher::Destroyed()}));
}

}  // namespace game

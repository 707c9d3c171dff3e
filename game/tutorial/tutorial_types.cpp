/*
 * Makes the tutorial's view scripts known to the type registry, so that they can be created on
 * nodes. Scripts that need nothing from outside are added plainly, others are registered together
 * with the interface system, and the hand gets a factory written out here.
 */
#include "game/tutorial/tutorial_types.h"

#include "engine/resources/script_types.h"
#include "engine/types/type_registry.h"
#include "engine/ui/ui_system.h"
#include "game/tutorial/tutorial_announcer_views.h"
#include "game/tutorial/tutorial_hand_behaviour.h"
#include "game/tutorial/tutorial_highlight_views.h"
#include "game/tutorial/tutorial_step_buttons.h"
#include "game/ui/ui_script_types.h"

namespace game {

void RegisterTutorialScripts(engine::TypeRegistry& types, engine::ui::UiSystem& ui) {
    const engine::TypeInfo& hand = types.Add<TutorialHandBehaviour>();
    // The factory runs after this function has returned, so it captures this handle by value; the
    // tweens are fetched through it when a hand is created, not at registration.
    engine::Handle<engine::ui::UiSystem> owner(&ui);
    engine::SetScriptFactory(hand, [owner](engine::Node& node) -> engine::Script& {
        return node.AddScript<TutorialHandBehaviour>(owner->tweens(), *owner);
    });
    engine::AddScriptType<TutorialHandPictureBehaviour>(types);
    AddTweening<AnnouncerSpeechBehaviour>(types, ui);
    engine::AddScriptType<TutorialAnnouncerTouchBehaviour>(types);
    engine::AddScriptType<CloudClearAreaBehaviour>(types);
    engine::AddScriptType<MechanicFloorBehaviour>(types);
    AddWithUi<AnnouncerCloudPlacementBehaviour>(types, ui);
    engine::AddScriptType<TutorialAnnouncerBehaviour>(types);
    // Added as a bare type: unlike the hand's, its returned description is not given a script
    // factory here.
    types.Add<TutorialHighlightInfo>();
    AddWithUi<TutorialHighlightBehaviour>(types, ui);
    AddWithUi<TutorialScrollCardHighlightBehaviour>(types, ui);
    engine::AddScriptType<TutorialHandHoldBehaviour>(types);
    AddWithUi<TutorialFadeBehaviour>(types, ui);
    AddWithUi<UseCandidateFadeBehaviour>(types, ui);
    engine::AddScriptType<TutorialNextStepBehaviour>(types);
    engine::AddScriptType<UnselectBehaviour>(types);
}

}  // namespace game

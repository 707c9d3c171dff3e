/*
 * Turns the application's pause and quit callbacks into a flag on the game context and a moment in
 * the saved settings. Clearing the flag is what AdjustPausedAppTimeSystem waits for, and it then
 * reads the moment stored here.
 */
#include "game/core/lifecycle/application_state_behaviour.h"

#include "engine/types/type_builder.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/services.h"
#include "game/core/time/time_service.h"
#include "game/model/contexts.h"
#include "game/model/game.h"

namespace game {

void ApplicationStateBehaviour::Describe(engine::TypeBuilder<ApplicationStateBehaviour>& type) {
    type.Name("ApplicationStateBehaviour");
}

void ApplicationStateBehaviour::OnFocusChanged(bool hasFocus) { onFocus_ = hasFocus; }

// The services exist from the entry object's start; a pause before it has nothing to note.
void ApplicationStateBehaviour::OnPauseChanged(bool paused) {
    auto& services = Services::sharedInstance();
    if (!services.prefsService() || !services.timeService()) return;
    Contexts::sharedInstance().game->isGamePause(paused);
    // Written only on leaving: a write on the return would replace the moment that the time away
    // is measured from.
    if (paused) services.prefsService()->SetLong(kAppPauseTimestamp, services.timeService()->Timestamp());
}

void ApplicationStateBehaviour::OnQuitting() {
    if (PrefsService* prefs = Services::sharedInstance().prefsService()) prefs->DeleteKey(kAppPauseTimestamp);
}

}  // namespace game

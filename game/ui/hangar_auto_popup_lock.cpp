/*
 * Keeps two process-wide flags, both false at the start, and scans the popups not yet marked
 * destroyed for one that counts as covering the screen.
 */
#include "game/ui/hangar_auto_popup_lock.h"

#include "game/model/ui.h"
#include "game/types/popup_type.h"

namespace game {

bool HangarAutoPopupLock::isLocked = false;
bool HangarAutoPopupLock::isOffering = false;

bool StandsOverScreen(const UiEntity& popup) {
    const PopupType type = popup.popup().type;
    return type != PopupType::SwitchPlane && type != PopupType::IntegerDynamic;
}

bool PopupStands(UiContext& ui) {
    bool stands = false;
    ui.GetGroup(UiMatcher::Popup().NoneOf({UiMatcher::Destroyed()})).ForEach([&stands](const UiEntity& popup) {
        // ForEach visits the rest after a hit, so a later popup must not clear the answer.
        stands = stands || StandsOverScreen(popup);
    });
    return stands;
}

}  // namespace game

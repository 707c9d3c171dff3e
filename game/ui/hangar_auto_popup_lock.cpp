#include "game/ui/hangar_auto_popup_lock.h"

#include "game/model/ui.h"
#include "game/types/popup_type.h"

namespace game {

bool HangarAutoPopupLock::isLocked = false;
bool HangarAutoPopupLock::isOffering = false;

bool PopupStands(UiContext& ui) {
    bool stands = false;
    ui.GetGroup(UiMatcher::Popup().NoneOf({UiMatcher::Destroyed()})).ForEach([&stands](const UiEntity& popup) {
        const PopupType type = popup.popup().type;
        stands = stands || (type != PopupType::SwitchPlane && type != PopupType::IntegerDynamic);
    });
    return stands;
}

}  // namespace game

#include "game/ui/hangar_auto_popup_lock.h"

namespace game {

bool HangarAutoPopupLock::isLocked = false;

}  // namespace game

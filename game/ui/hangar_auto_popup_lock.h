#pragma once

namespace game {

// Holds back the popups that the main garage opens by itself: the garage sets it once one has shown and as the game
// goes to a race or another screen, and a tutorial holds it while it runs. The lock is the process's, so the first
// return of a start may show one.
struct HangarAutoPopupLock {
    static bool isLocked;
};

}  // namespace game

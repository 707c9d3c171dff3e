#pragma once

namespace game {

class UiContext;
class UiEntity;

// Holds back the popups that the main garage opens by itself: the garage sets it once one has shown and as the game
// goes to a race or another screen, and a tutorial holds it while it runs. The lock is the process's, so the first
// return of a start may show one. While the garage has still to offer its popup on a return, the main chain's lesson
// of the garage waits, so that it comes after the popup rather than under it.
struct HangarAutoPopupLock {
    static bool isLocked;
    static bool isOffering;
};

// Whether a popup stands over the screen. The curtain of a change of screen and a counter's flying figures go by
// themselves and count for none.
bool PopupStands(UiContext& ui);
// Whether this popup, open, stands over the screen: every one but those two.
bool StandsOverScreen(const UiEntity& popup);

}  // namespace game

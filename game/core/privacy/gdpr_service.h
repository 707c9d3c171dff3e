#pragma once

#include "engine/base/signal.h"
#include "game/core/service.h"

namespace game {

class ITimeService;
class InternetService;

// The game's side of the player's privacy: the settings screen's terms-and-privacy entry (hidden in this game) and
// what the game does when it learns that the player's personal data was deleted.
class GdprService final : public Service {
public:
    GdprService(Contexts& contexts, InternetService& internetService, ITimeService& timeService);

    // The settings screen shows its terms-and-privacy button only when this is true; it never is in this game.
    bool IsPrivacyButtonAvailable() const { return false; }
    // With a connection, holds the player's taps while the terms are open; without one, says there is none.
    void OpenTermsAndPrivacy();
    void ShowSomethingWentWrongPopup();
    // The game stops, and takes no taps, once the player's personal data is gone.
    void KvPrivacyManager_OnPersonalDataDeletingDetect();

    // Raised when the player presses the terms-of-use button, which opens the terms outside the game.
    engine::Signal<GdprService&>& OnTermsOfUseButtonClick() { return onTermsOfUseButtonClick_; }

private:
    InternetService& internetService_;
    ITimeService& timeService_;
    engine::Signal<GdprService&> onTermsOfUseButtonClick_;
};

}  // namespace game

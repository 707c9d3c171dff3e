/*
 * Answers the privacy events of the game by way of two shared switches, the time scale and the
 * touch block in the UI context. Neither switch is set back here.
 */
#include "game/core/privacy/gdpr_service.h"

#include "game/core/internet/internet_service.h"
#include "game/core/internet/message_popup.h"
#include "game/core/time/time_service.h"
#include "game/model/contexts.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"

namespace game {

GdprService::GdprService(Contexts& contexts, InternetService& internetService, ITimeService& timeService)
    : Service(contexts), internetService_(internetService), timeService_(timeService) {}

void GdprService::OpenTermsAndPrivacy() {
    if (internetService_.IsInternetAvailable()) {
        contexts_.ui->isBlockUserTouch(true);
    } else {
        internetService_.ShowNoInternetPopup();
    }
}

void GdprService::ShowSomethingWentWrongPopup() {
    CreateMessagePopup(contexts_, PopupType::Message, "Something went wrong");
}

// Both steps are needed: a time scale of 0 halts what runs on scaled time, but taps do not depend
// on it and need their own block.
void GdprService::KvPrivacyManager_OnPersonalDataDeletingDetect() {
    timeService_.SetTimeScale(0);
    contexts_.ui->isBlockUserTouch(true);
}

}  // namespace game

/*
 * Answers whether a network is reachable from a briefly kept reading, and raises the popups that
 * tell the player about a loss. The constructor takes the first reading and IsInternetAvailable
 * replaces it once it has aged. Both fixed notices check the last popup opened here, so they do
 * not stack on one that is still shown.
 */
#include "game/core/internet/internet_service.h"

#include "game/model/contexts.h"

#include "game/core/internet/message_popup.h"
#include "game/core/time/time_service.h"
#include "game/model/ui.h"
#include "game/types/popup_type.h"
#include "modules/analytics/http/http_environment.h"

namespace game {

InternetService::InternetService(Contexts& contexts, ITimeService& timeService)
    : Service(contexts),
      timeService_(timeService),
      cacheIsAvailable_(modules::http::HttpEnvironment::isInternetReachable()),
      cacheTime_(timeService.RealtimeSinceStartup()) {}

bool InternetService::IsInternetAvailable() {
    const float now = timeService_.RealtimeSinceStartup();
    // A reading taken at 10.0 s still answers at 10.1 s; a call at 10.3 s asks again and restarts
    // the age.
    if (now - cacheTime_ < CacheValiditySeconds) return cacheIsAvailable_;
    cacheIsAvailable_ = modules::http::HttpEnvironment::isInternetReachable();
    cacheTime_ = now;
    return cacheIsAvailable_;
}

bool InternetService::IsPopupShown() const { return popupEntity_ && popupEntity_->hasPopup(); }

void InternetService::ShowNoInternetPopup() {
    if (!IsPopupShown()) ShowMessagePopup(PopupType::Message, "No Internet connection");
}

void InternetService::ShowConnectionLostPopup() {
    if (!IsPopupShown()) ShowMessagePopup(PopupType::ConnectionLost, "Connection lost");
}

void InternetService::ShowMessagePopup(PopupType popupType, std::string text) {
    popupEntity_ = CreateMessagePopup(contexts_, popupType, std::move(text));
}

}  // namespace game

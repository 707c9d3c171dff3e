/*
 * Keeps the rating prompt's counter and rated flag in the preferences, opens the prompt and sends
 * the player to the store page. The page address is put together from the HTTP environment's
 * service address, the store path and the application identifier.
 */
#include "game/economy/rate/rate_service.h"

#include "engine/net/http_client.h"
#include "game/core/internet/message_popup.h"
#include "game/core/prefs/prefs_service.h"
#include "game/core/prefs/saved_values.h"
#include "game/types/popup_type.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/platform/in_app_update_checker.h"
#include "modules/platform/system_services.h"

namespace game {

RateService::RateService(Contexts& contexts, PrefsService& prefs) : Service(contexts), prefs_(prefs) {}

int RateService::PopupShowCount() const { return ReadSavedCount(prefs_, RateUsCounterKey, "Rate"); }

void RateService::CreateRateUsPopup() {
    // Counted before the popup exists, so the number already includes this showing: with 2 saved,
    // the prompt's closing report sends 3.
    prefs_.SetInt(RateUsCounterKey, PopupShowCount() + 1);
    CreatePopup(contexts_, PopupType::RateUs);
}

void RateService::RateApp() {
    prefs_.SetBool(RateUsWasRatedKey, true);
    modules::platform::ExternalUrl::Open(StorePageUrl());
}

// The page that the update check reads is the one the player rates on.
std::string RateService::StorePageUrl() {
    using modules::platform::InAppUpdateChecker;
    return modules::http::HttpEnvironment::client().AddressOf(InAppUpdateChecker::StorePageService) +
           std::string(InAppUpdateChecker::StorePagePath) + modules::general::TargetSettings::ApplicationIdentifier();
}

}  // namespace game

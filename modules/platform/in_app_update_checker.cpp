/*
 * Reads the version shown on the store page, compares it with the running and forced ones, and
 * either lets the start go on or shows an update popup. A check flows from CheckForUpdates through
 * RequestStoreVersion and CheckStoreVersion to Decide, which works on the three versions that
 * SetVersions has just stored. SendOutsideRequest may run earlier and leave its task in storePage_
 * for the next check to take. The caller's answer waits in callback_: it is called with true when
 * no popup is due, and otherwise only once the player presses the skip button.
 */
#include "modules/platform/in_app_update_checker.h"

#include <regex>
#include <utility>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/types/type_builder.h"
#include "modules/analytics/http/http_environment.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/custom_player_prefs.h"
#include "modules/framework/runtime/target_settings.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/platform/application_state.h"
#include "modules/platform/device_clock.h"
#include "modules/platform/kv_activity.h"
#include "modules/platform/system_services.h"

namespace modules::platform {
namespace {

using general::DateTime;
using general::ExtendedVersion;

// Turns missing, empty and unreadable text alike into none, so the comparisons below need a single
// test for an unknown version.
std::optional<ExtendedVersion> VersionOf(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    try {
        return ExtendedVersion(*text);
    } catch (const std::exception&) {
        // A version that does not read is one we do not know: no popup rests on it.
        return std::nullopt;
    }
}

}  // namespace

void IInAppUpdateChecker::Describe(engine::TypeBuilder<IInAppUpdateChecker>& type) {
    type.Name("Modules.General.Abstraction.IInAppUpdateChecker");
}

void InAppUpdateAbTestData::Describe(engine::TypeBuilder<InAppUpdateAbTestData>& type) {
    type.Name("Modules.General.InAppUpdateAbTestData").Base<general::abstraction::IAbTestData>();
    type.Field("IsSoftUpdateEnabled", &InAppUpdateAbTestData::IsSoftUpdateEnabled)
        .Field("ForcedUpdateVersion", &InAppUpdateAbTestData::ForcedUpdateVersion);
}

// The identifier is appended last, so "com.example.game" gives an address ending in
// "/store/apps/details?id=com.example.game". Reading it can throw, which RequestStoreVersion
// catches.
std::string InAppUpdateChecker::AppUpdateUrl() const {
    return http::HttpEnvironment::client().AddressOf(StorePageService) + std::string(StorePagePath) +
           general::TargetSettings::ApplicationIdentifier();
}

// The path already opens the query with "?", so the language is joined with "&".
std::string InAppUpdateChecker::AppInfoUrl() const { return AppUpdateUrl() + "&hl=en"; }

const std::string& InAppUpdateChecker::VersionSearchPattern() {
    static const std::string pattern = R"(\[\[\[")" + std::string(VersionPattern) + R"("\]\])";
    return pattern;
}

// Searches twice: first for the number with its quotes and brackets, which passes over other
// numbers on the page, then inside that match for the number alone. A page holding [[["1.23.4"]]
// gives 1.23.4, while a bare 1.23.4 gives none. The first match on the page wins.
std::optional<std::string> InAppUpdateChecker::GetVersion(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Both expressions are static, so they are compiled on the first call only.
    static const std::regex kVersion{std::string(VersionPattern)};
    static const std::regex kSearch{VersionSearchPattern()};
    std::cmatch match;
    if (!std::regex_search(text.begin(), text.end(), match, kSearch)) return std::nullopt;
    const std::string found = match.str();
    std::smatch version;
    if (!std::regex_search(found, version, kVersion)) return std::nullopt;
    return version.str();
}

// Replaces all three versions, also with none, so nothing from an earlier check takes part in the
// next decision.
void InAppUpdateChecker::SetVersions(std::optional<std::string> store, std::optional<std::string> forced,
                                     std::optional<std::string> app) {
    storeVersion_ = VersionOf(store);
    forcedUpdateVersion_ = VersionOf(forced);
    appVersion_ = VersionOf(app);
}

void InAppUpdateChecker::InitializeService(general::ioc::IServiceContainer&, std::function<void()> onComplete,
                                           InitializationErrorCallback onError) {
    if (auto abTest = general::Services::AbTestService())
        inAppUpdateAbTestData_ = abTest->GetTestData<InAppUpdateAbTestData>();
    // Default data has soft updates off and no forced version, so without an A/B answer no popup
    // appears and the start goes on.
    if (!inAppUpdateAbTestData_) inAppUpdateAbTestData_ = std::make_shared<InAppUpdateAbTestData>();
    CheckForUpdates([this, onComplete = std::move(onComplete), onError = std::move(onError)](bool passed) {
        if (passed) {
            onComplete();
        } else if (onError) {
            onError(*this, InitializationStatus::Failed);
        }
    });
}

void InAppUpdateChecker::SendOutsideRequest() {
    // Leaves storePage_ as it is when offline; the check tests the network again in its own turn.
    if (ReachabilityHandler::Instance().networkStatus() == NetworkStatus::NotReachable) return;
    storePage_ = RequestStoreVersion();
}

void InAppUpdateChecker::CheckForUpdates(std::function<void(bool)> callback) {
    callback_ = std::move(callback);
    if (!inAppUpdateAbTestData_) inAppUpdateAbTestData_ = std::make_shared<InAppUpdateAbTestData>();
    // A page asked for ahead serves this check alone; a later check asks again.
    const auto askedAhead = std::exchange(storePage_, {});
    // Offline, the check passes at once, and a page asked for ahead is dropped with it.
    if (ReachabilityHandler::Instance().networkStatus() == NetworkStatus::NotReachable) {
        callback_(true);
        return;
    }
    // An empty task means that nothing was sent ahead, so the page is requested now.
    CheckStoreVersion(askedAhead.valid() ? askedAhead : RequestStoreVersion());
}

engine::Task<std::optional<std::string>> InAppUpdateChecker::RequestStoreVersion() {
    engine::net::HttpRequest request;
    try {
        request.url = AppInfoUrl();
    } catch (const std::exception& error) {
        // Without the application's identity there is no page to read; the start must not wait for one.
        general::CustomDebug::LogError(std::string("[InAppUpdateChecker - CheckVersion] ") + error.what());
        return engine::Task<std::optional<std::string>>::FromError(std::current_exception());
    }
    request.totalTimeout = StorePageTimeoutSeconds;
    engine::TaskSource<std::optional<std::string>> version;
    http::HttpEnvironment::client().Send(
        std::move(request), engine::Owner(*this), [version](engine::net::HttpResponse page) mutable {
            // An error page, such as a 404, is never searched for a version.
            if (page.answered() && page.status < 400) {
                version.SetResult(GetVersion(page.body));
            } else {
                general::CustomDebug::Log("[InAppUpdateChecker - CheckVersion] request aborted");
                // The task still succeeds, with none as its value, so the check reaches Decide;
                // there an unknown store version rules out both popups and callback_ gets true.
                version.SetResult(std::nullopt);
            }
        });
    return version.task();
}

void InAppUpdateChecker::CheckStoreVersion(const engine::Task<std::optional<std::string>>& storeVersion) {
    storeVersion.Then(engine::Owner(*this), [this](const engine::Task<std::optional<std::string>>& page) {
        if (!page.succeeded()) {
            if (callback_) callback_(true);  // no page came (the application has no identity): nothing to wait for
            return;
        }
        // The forced version is read now, from the A/B data as they stand in the checker's turn, however early the
        // page came.
        SetVersions(page.Get(), inAppUpdateAbTestData_->ForcedUpdateVersion, general::TargetSettings::VersionName());
        Decide();
    });
}

// The forced case is tested first because a version below the forced one is often below the
// store's too, and the soft popup would let the player skip it.
void InAppUpdateChecker::Decide() {
    if (IsForcedUpdateEnabled()) {
        isForcedUpdate_ = true;
        ShowUpdatePopup();
    } else if (IsSoftUpdateEnabled()) {
        isForcedUpdate_ = false;
        ShowUpdatePopup();
    } else if (callback_) {
        callback_(true);
    }
}

// The store must already offer the forced version, or the player would be stuck with nothing to
// install. Running 1.2.0 with 1.3.0 forced, a store at 1.4.0 gives true and a store at 1.2.5 gives
// false.
bool InAppUpdateChecker::IsForcedUpdateEnabled() const {
    return forcedUpdateVersion_ && storeVersion_ && appVersion_ && *appVersion_ < *forcedUpdateVersion_ &&
           *forcedUpdateVersion_ <= *storeVersion_;
}

bool InAppUpdateChecker::IsSoftUpdateEnabled() const {
    if (!inAppUpdateAbTestData_ || !inAppUpdateAbTestData_->IsSoftUpdateEnabled) return false;
    if (!storeVersion_ || !appVersion_ || !(*appVersion_ < *storeVersion_)) return false;
    if (!general::CustomPlayerPrefs::HasKey(LastSoftUpdateDateKey)) return true;
    const DateTime last = general::CustomPlayerPrefs::GetDateTime(LastSoftUpdateDateKey);
    // The popup returns once seven full days have passed: after 6 days and 23 hours the answer is
    // still false.
    return (DeviceClock::LocalNow().ticks() - last.ToLocalTime().ticks()) / DateTime::kTicksPerDay >=
           SoftUpdateCooldown;
}

void InAppUpdateChecker::ShowUpdatePopup() {
    std::vector<KvAndroidButtonOnPopup> buttons;
    if (!isForcedUpdate_) {
        // The cooldown starts when the popup is shown, whichever button is pressed afterwards.
        general::CustomPlayerPrefs::SetDateTime(LastSoftUpdateDateKey, DeviceClock::LocalNow());
        buttons.push_back({std::string(SkipButtonText), [this] { OnSkipButtonClick(); }, ButtonIndex::Neutral});
    }
    buttons.push_back({std::string(UpdateButtonText), [this] { OnUpdateButtonClick(); }, ButtonIndex::Positive});
    KvActivity::ShowPopup(std::string(HeaderText), std::string(MessageText), false, buttons, true);
}

void InAppUpdateChecker::OnSkipButtonClick() {
    if (callback_) callback_(true);
}

// Shows the popup again behind the opened store page and leaves callback_ alone, so pressing
// update does not let the start go on.
void InAppUpdateChecker::OnUpdateButtonClick() {
    ExternalUrl::Open(AppUpdateUrl());
    ShowUpdatePopup();
}

void InAppUpdateChecker::Describe(engine::TypeBuilder<InAppUpdateChecker>& type) {
    type.Name("Modules.General.InAppUpdateChecker").Base<IInAppUpdateChecker>();
    type.Base<general::initialization_queue::IInitializableService>()
        .Base<general::initialization_queue::IOutsideRequestService>()
        .Constructor<>();
    type.Attribute(
        general::initialization_queue::InitQueueServiceAttribute(3, general::ioc::TypeOf<IInAppUpdateChecker>()));
}

}  // namespace modules::platform

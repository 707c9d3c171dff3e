/*
 * Connects the analytics service interface to the static FirebaseManager facade and feeds ad
 * impressions into the revenue tracker. Initialize starts the facade and creates the tracker;
 * OnFacadeInitialized then sends the install data and user id that were saved meanwhile and
 * reports success. Events share one SendEvent overload, which picks the worker thread or a direct
 * call. An impression goes out as an event first and is then counted as revenue, which can lead to
 * a further event when a threshold is reached.
 */
#include "modules/analytics/backends/firebase_analytics_service_implementor.h"

#include <nlohmann/json.hpp>

#include "engine/resources/json_reader.h"
#include "modules/analytics/backends/ad_revenue_tracker.h"
#include "modules/analytics/backends/firebase_manager.h"
#include "modules/analytics/backends/platform_sdks.h"
#include "modules/framework/ioc/services.h"
#include "modules/framework/runtime/device_info.h"
#include "modules/framework/utilities/logger/custom_debug.h"
#include "modules/framework/utilities/number_format.h"

namespace modules::firebase {
namespace {

using general::CustomDebug;
using Status = general::services_initialization::InitializationStatus;

// The country that an impression's record names, or none.
std::string CountryCodeOf(const std::string& impressionJsonData) {
    nlohmann::ordered_json json;
    try {
        json = engine::ParseContent(impressionJsonData);
    } catch (const std::runtime_error&) {
        // An unreadable record costs only the country; the caller still counts the revenue.
        return {};
    }
    if (!json.is_object()) return {};
    const auto found = json.find("country_code");
    if (found == json.end() || found->is_null()) return {};
    // A value that is not a string is given as its JSON text, so the number 49 becomes "49".
    return found->is_string() ? found->get<std::string>() : found->dump();
}

std::string RevenueEventName(const std::string& countryGroup, float reachedRevenue) {
    std::string threshold = general::FormatRoundTrip(reachedRevenue);
    // Firebase event names allow letters, digits and underscores but no point. Group "tier1" with
    // a threshold written as 0.5 gives "tier1_revenue_0_5".
    std::replace(threshold.begin(), threshold.end(), '.', '_');
    return countryGroup + "_revenue_" + threshold;
}

}  // namespace

void FirebaseAnalyticsServiceImplementor::Describe(engine::TypeBuilder<FirebaseAnalyticsServiceImplementor>& type) {
    type.Name("Modules.Firebase.FirebaseAnalyticsServiceImplementor");
}

// The settings pointer is not owned and must still be valid when Initialize passes it on.
FirebaseAnalyticsServiceImplementor::FirebaseAnalyticsServiceImplementor(const KvFirebaseSettings* firebaseSettings)
    : settings_(firebaseSettings) {}

// Defined here, where AdRevenueTracker is a complete type, as deleting it through its owning
// pointer requires.
FirebaseAnalyticsServiceImplementor::~FirebaseAnalyticsServiceImplementor() = default;

void FirebaseAnalyticsServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    FirebaseManager::SetUserConsent(isConsentAvailable);
}

void FirebaseAnalyticsServiceImplementor::Initialize() {
    // Subscribes before the start, so that a facade which reports during the call is heard.
    facadeInitialized_ = FirebaseManager::OnInitialize([this] { OnFacadeInitialized(); });
    FirebaseManager::Initialize(settings_);
    std::shared_ptr<const analytics::AdRevenueAbTestData> data;
    if (const auto abTest = general::Services::AbTestService())
        data = abTest->GetTestData<analytics::AdRevenueAbTestData>();
    // Without A/B data the tracker gets an empty group list: it still adds up and stores the
    // revenue but reaches no threshold.
    if (!data) data = std::make_shared<analytics::AdRevenueAbTestData>();
    adRevenueTracker_ = std::make_unique<analytics::AdRevenueTracker>(std::move(data));
}

void FirebaseAnalyticsServiceImplementor::OnFacadeInitialized() {
    facadeInitialized_.Disconnect();
    // Must be set before the calls below, since SetInstallData and SetDeviceId reach Firebase only
    // when it is true.
    isInitialized_ = true;
    if (savedInstallData_) SetInstallData(*savedInstallData_);
    // An id given earlier through SetDeviceId takes precedence; the device is asked only when
    // there is none.
    if (!savedDeviceId_) general::DeviceInfo::RequestDeviceId([this](const std::string& id) { savedDeviceId_ = id; });
    SetDeviceId(savedDeviceId_.value_or(std::string()));
    // Comes last, so listeners find the install data and user id already handed to the facade.
    onServiceInitialized_.Emit(*this, Status::Success);
}

void FirebaseAnalyticsServiceImplementor::SetDeviceId(const std::string& userId) {
    // Before the facade is up the id is only remembered, and OnFacadeInitialized sends it later.
    // The last id set before that wins.
    savedDeviceId_ = userId;
    if (isInitialized_) FirebaseManager::SetUserId(userId);
}

void FirebaseAnalyticsServiceImplementor::SetInstallData(const general::abstraction::InstallData& data) {
    // Saved first in either case. During the replay the argument is the saved value itself, and
    // the assignment leaves it unchanged.
    savedInstallData_ = data;
    if (!isInitialized_) return;
    FirebaseManager::SetUserProperty(std::string(InstallUidKey), data.uid);
    FirebaseManager::SetUserProperty(std::string(InstallDateKey), data.date);
}

void FirebaseAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                    const general::abstraction::EventParameters& parameters) {
    FirebaseParameters objects;
    objects.reserve(parameters.size());
    // Rebuilds the list in the facade's parameter type, in the same order, so that both kinds of
    // caller end in the overload below.
    for (const auto& [name, value] : parameters) objects.emplace_back(name, value);
    SendEvent(eventName, objects);
}

void FirebaseAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                    const FirebaseParameters& parameters) {
    if (isAsyncWorkAvailable_) {
        // The task holds copies and does not capture this object, so it depends on neither the
        // caller's values nor the service's lifetime.
        analytics::PlatformSdks::RunInBackground(
            [eventName, parameters] { FirebaseManager::LogEvent(eventName, parameters); });
    } else {
        FirebaseManager::LogEvent(eventName, parameters);
    }
}

void FirebaseAnalyticsServiceImplementor::SendConversionEvent(
    const std::string& eventName, const general::abstraction::ConversionParameters& parameters) {
    // Conversions are ordinary events here, with no separate revenue call as in the Adjust back
    // end.
    SendEvent(eventName, parameters);
}

void FirebaseAnalyticsServiceImplementor::SendImpressionEvent(const std::string& eventName,
                                                              const std::string& impressionJsonData,
                                                              const std::string& adIdentifier, float revenue,
                                                              const std::string& sessionId) {
    SendEvent(eventName, FirebaseParameters{{"unit_id", adIdentifier},
                                            {"session_id", sessionId},
                                            {"value", static_cast<double>(revenue)},
                                            {"currency", std::string("USD")}});
    // Runs after the impression event is handed over; the record's text serves only to find the
    // country.
    SendRevenueEvent(impressionJsonData, revenue);
}

void FirebaseAnalyticsServiceImplementor::SendRevenueEvent(const std::string& impressionJsonData, float revenue) {
    const std::string code = CountryCodeOf(impressionJsonData);
    CustomDebug::Log("Ad Revenue Tracker: impression with country code " + code + ", revenue " +
                     general::FormatRoundTrip(revenue));
    // The tracker exists only once Initialize has run. Revenue that comes earlier is logged and
    // not added to the total.
    if (!adRevenueTracker_) {
        CustomDebug::Log("[FirebaseAnalyticsServiceImplementor] adRevenueTracker not initialized");
        return;
    }
    // The tracker calls back later on the engine thread, and only when the reached threshold
    // changes. The callback uses this object, which owns the tracker.
    adRevenueTracker_->AddRevenue(revenue, code, [this](const std::string& countryGroup, float reachedRevenue) {
        const std::string name = RevenueEventName(countryGroup, reachedRevenue);
        CustomDebug::Log("Ad Revenue Tracker: send event " + name);
        SendEvent(name, FirebaseParameters{});
    });
}

void FirebaseAnalyticsServiceImplementor::SetUserProperty(const std::string& propertyName,
                                                          const std::string& propertyValue) {
    // Handed on at once, without the check for a started facade that SetDeviceId and
    // SetInstallData make; nothing is saved for later here.
    FirebaseManager::SetUserProperty(propertyName, propertyValue);
}

// The remote settings getters keep no copy and add no default of their own, so the result for an
// unknown key is whatever the facade gives.
float FirebaseAnalyticsServiceImplementor::GetRemoteSettingsFloat(const std::string& key) const {
    return FirebaseManager::GetRemoteSettingsFloat(key);
}
std::int32_t FirebaseAnalyticsServiceImplementor::GetRemoteSettingsInt(const std::string& key) const {
    return FirebaseManager::GetRemoteSettingsInt(key);
}
bool FirebaseAnalyticsServiceImplementor::GetRemoteSettingsBool(const std::string& key) const {
    return FirebaseManager::GetRemoteSettingsBool(key);
}
std::string FirebaseAnalyticsServiceImplementor::GetRemoteSettingsString(const std::string& key) const {
    return FirebaseManager::GetRemoteSettingsString(key);
}
bool FirebaseAnalyticsServiceImplementor::IsLoggedIn() const { return FirebaseManager::IsLoggedIn(); }
// The callback is moved into the facade, which alone decides when it is called; the same holds for
// the other methods here that take one.
void FirebaseAnalyticsServiceImplementor::SignIn(const std::string& token, std::function<void(bool)> callback) {
    FirebaseManager::SignIn(token, std::move(callback));
}
void FirebaseAnalyticsServiceImplementor::SetUserData(const std::string& data, std::function<void(bool)> callback) {
    FirebaseManager::SetUserData(data, std::move(callback));
}
void FirebaseAnalyticsServiceImplementor::GetUserData(std::function<void(const std::string&)> callback) {
    FirebaseManager::GetUserData(std::move(callback));
}
// The crash-reporting calls also go straight through. The Crashlytics user id is separate from the
// one SetDeviceId sends, so setting one leaves the other as it was.
void FirebaseAnalyticsServiceImplementor::SetCrashlyticsUserMetadata(const std::string& dataKey,
                                                                     const std::string& dataValue) {
    FirebaseManager::SetCrashlyticsUserMetadata(dataKey, dataValue);
}
void FirebaseAnalyticsServiceImplementor::SetCrashlyticsUserId(const std::string& userId) {
    FirebaseManager::SetCrashlyticsUserId(userId);
}
void FirebaseAnalyticsServiceImplementor::LogException(const std::exception& exception) {
    FirebaseManager::LogException(exception);
}
void FirebaseAnalyticsServiceImplementor::Log(const std::string& message) { FirebaseManager::Log(message); }
void FirebaseAnalyticsServiceImplementor::FetchInstanceId(std::function<void(const std::string&)> callback) {
    FirebaseManager::FetchInstanceId(std::move(callback));
}

}  // namespace modules::firebase

/*
 * Connects the analytics service interface to the static KvAdjustManager facade. Device id and
 * install data are only held here until Initialize hands them over, so they must be set before it.
 * The facade's answer is then passed on as this service's own status.
 */
#include "modules/analytics/backends/adjust_analytics_service_implementor.h"

#include "modules/analytics/backends/kv_adjust_manager.h"
#include "modules/analytics/backends/kv_adjust_settings.h"
#include "modules/analytics/backends/platform_sdks.h"

namespace modules::adjust {

using Status = general::services_initialization::InitializationStatus;

void AdjustAnalyticsServiceImplementor::Describe(engine::TypeBuilder<AdjustAnalyticsServiceImplementor>& type) {
    type.Name("Modules.Adjust.AdjustAnalyticsServiceImplementor");
}

// The settings are kept by reference and must outlive this object.
AdjustAnalyticsServiceImplementor::AdjustAnalyticsServiceImplementor(const KvAdjustSettings& settings)
    : adjustSettings_(settings) {}

void AdjustAnalyticsServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    KvAdjustManager::SetUserConsent(isConsentAvailable);
}

void AdjustAnalyticsServiceImplementor::Initialize() {
    // Connected before the start, so an answer given during Initialize is not missed. The handler
    // disconnects itself first and so reports one result per connection.
    adjustInit_ = KvAdjustManager::OnAdjustInit([this](bool result) {
        adjustInit_.Disconnect();
        onServiceInitialized_.Emit(*this, result ? Status::Success : Status::Failed);
    });
    KvAdjustManager::SetInstallData(installData_);
    KvAdjustManager::Initialize(adjustSettings_, deviceId_);
}

void AdjustAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                  const general::abstraction::EventParameters& parameters) {
    analytics::PlatformSdks::RunInBackground(
        [eventName, parameters] { KvAdjustManager::LogRichEvent(eventName, parameters); });
}

void AdjustAnalyticsServiceImplementor::SendConversionEvent(
    const std::string& eventName, const general::abstraction::ConversionParameters& parameters) {
    // Called directly on the caller's thread, unlike SendEvent.
    KvAdjustManager::TrackAdRevenue(eventName, parameters);
}

std::string AdjustAnalyticsServiceImplementor::GetAdjustUID() const { return KvAdjustManager::GetAdjustUID(); }

}  // namespace modules::adjust

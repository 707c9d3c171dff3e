#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/signal.h"
#include "engine/types/type_builder.h"
#include "modules/analytics/backends/platform_sdks.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/abstraction/module_records.h"

namespace modules::adjust {

class KvAdjustSettings;

// The door to the device's attribution SDK: consent, the start, events by token, ad revenue and what the SDK found
// out about the installation's origin. It refuses to start before the player's consent has been given.
class KvAdjustManager {
public:
    static constexpr std::string_view AdjustIdKey = "adjustIdKey";

    static void SetUserConsent(bool isConsentAvailable);
    // Runs once per process; later calls do nothing.
    static void Initialize(const KvAdjustSettings& adjustSettings, const std::string& deviceId);
    // With the device id of the framework.
    static void Initialize();
    [[nodiscard]] static engine::Connection OnAdjustInit(std::function<void(bool)> handler);

    static void LogRichEvent(const std::string& eventName, const general::abstraction::EventParameters& parameters);
    static void LogEvent(const std::string& eventName, const std::optional<std::string>& value);
    // Every conversion is ad revenue here; the name is not used.
    static void TrackAdRevenue(const std::string& eventName,
                               const general::abstraction::ConversionParameters& parameters);

    static std::optional<std::string> GetEventTokenByEventName(const std::string& eventName);
    static std::string GetAdjustUID();
    static void SetAjIdToFirebase();
    static std::optional<analytics::AttributionRecord> GetConversionData();
    static std::string GetCampaignName();
    static void SetInstallData(const general::abstraction::InstallData& data);
    // The consent vendor that the privacy service answers for this SDK.
    static std::string GetVendorId() { return "2822"; }

    static const std::string& cachedDeviceId();
    // Back to a process that has not started the SDK (tests).
    static void Reset();

    // Marks the class as a consent class whose SetUserConsent and GetVendorId the privacy service calls by name.
    static void Describe(engine::TypeBuilder<KvAdjustManager>& type);

private:
    static void OnApplicationEnteredBackground(bool isEntered);
};

}  // namespace modules::adjust

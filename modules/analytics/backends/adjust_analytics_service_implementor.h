#pragma once

#include <string>

#include "modules/framework/abstraction/contracts_analytics.h"

namespace modules::adjust {

class KvAdjustSettings;

// The attribution back end that the analytics processor drives: it starts the attribution SDK with the device id
// and the installation's identity, sends each event that has a token in the settings from a worker thread, and
// tracks every conversion as ad revenue. It reports itself up as soon as the SDK has started.
class AdjustAnalyticsServiceImplementor final : public general::abstraction::IAnalyticsService {
public:
    explicit AdjustAnalyticsServiceImplementor(const KvAdjustSettings& settings);

    bool isAsyncWorkAvailable() const override { return true; }
    void SetDeviceId(const std::string& deviceId) override { deviceId_ = deviceId; }
    void SetInstallData(const general::abstraction::InstallData& data) override { installData_ = data; }

    engine::Signal<general::services_initialization::IInitializable&,
                   general::services_initialization::InitializationStatus>&
    onServiceInitialized() override {
        return onServiceInitialized_;
    }
    bool isAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;

    void SendEvent(const std::string& eventName, const general::abstraction::EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName,
                             const general::abstraction::ConversionParameters& parameters) override;
    void SendImpressionEvent(const std::string&, const std::string&, const std::string&, float,
                             const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}

    std::string GetAdjustUID() const;

    static void Describe(engine::TypeBuilder<AdjustAnalyticsServiceImplementor>& type);

private:
    engine::Signal<general::services_initialization::IInitializable&,
                   general::services_initialization::InitializationStatus>
        onServiceInitialized_;
    std::string deviceId_;
    general::abstraction::InstallData installData_;
    const KvAdjustSettings& adjustSettings_;
    engine::Connection adjustInit_;
};

}  // namespace modules::adjust

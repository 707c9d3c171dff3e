#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/framework/abstraction/ab_test_data.h"
#include "modules/framework/abstraction/contracts_ab_testing.h"
#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/startup/initializable_service.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace modules::general {
class IDataStateService;
}

namespace modules::abtest {

// One back end's stored decision: the events it drops, and whether this player is sampled out (none: undecided).
struct SamplingServiceStorageDatum {
    std::vector<std::string> EventSamplingData;
    std::optional<bool> IsEventSamplingEnabled;
};

// The player's sampling decisions, kept across starts under "app.sampling.new".
struct SamplingServiceStorage {
    bool IsEventSamplingMigrated = false;
    std::map<std::string, SamplingServiceStorageDatum> DataPerModule;

    std::string ToJson() const;
    // An unreadable text gives an empty storage.
    static SamplingServiceStorage FromJson(std::string_view text);
};

// Decides once per player and per analytics back end whether the player sends that back end only part of its
// events, with the shares that the A/B test data give; the analytics processor asks it before it hands an event on.
class SamplingService final : public general::initialization_queue::IInitializableService,
                              public general::abstraction::IEventsSamplingService {
public:
    static constexpr std::string_view StorageKey = "app.sampling.new";

    void InitializeService(
        general::ioc::IServiceContainer& container, std::function<void()> onComplete,
        std::function<void(IInitializableService&, general::initialization_queue::InitializationStatus)> onError)
        override;
    bool IsBlockingEventsEnabledForModule(const std::string& moduleName) override;
    std::vector<std::string> FindBlockedEventsListForModule(const std::string& moduleName) override;

    const SamplingServiceStorage& storage() const { return storage_; }

    static void Describe(engine::TypeBuilder<SamplingService>& type);

private:
    void SetupSampling();
    void PopulateSamplingData();
    // The module's status, and whether it was drawn now.
    std::pair<bool, bool> TryJoinEventsSamplingForModule(const general::abstraction::SamplingAbTestData& testData,
                                                         bool isSamplingMigrationAllowed,
                                                         const std::string& moduleName);
    void Save();

    std::shared_ptr<general::abstraction::ModulesSamplingAbTestData> samplingTable_;
    std::map<std::string, std::optional<bool>> blockingStatus_;
    std::map<std::string, std::vector<std::string>> droppedEvents_;
    std::shared_ptr<general::abstraction::IAnalyticsManager> analyticsManager_;
    std::shared_ptr<general::abstraction::IAbTestService> abTestService_;
    std::shared_ptr<general::IDataStateService> dataState_;
    SamplingServiceStorage storage_;
};

}  // namespace modules::abtest

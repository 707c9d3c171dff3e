#include "modules/framework/ioc/services.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "modules/framework/abstraction/contracts_analytics.h"
#include "modules/framework/abstraction/contracts_in_app_purchase.h"
#include "modules/framework/abstraction/contracts_platform.h"
#include "modules/framework/runtime/statistics_manager.h"

namespace modules::general {
namespace {

// How to forget each service that is kept outside the container: by a short getter or by a module.
struct KeptServices {
    std::mutex lock;
    std::vector<void (*)()> forget;
};
KeptServices& Kept() {
    static KeptServices kept;
    return kept;
}

// Lock-free: two threads may both look up and store, and the container gives both the same singleton.
template <class T>
std::shared_ptr<T> Cached() {
    static std::atomic<std::shared_ptr<T>> slot;
    [[maybe_unused]] static const bool forgettable = [] {
        Services::ForgetOnReset([] { slot.store(nullptr); });
        return true;
    }();
    if (auto found = slot.load()) return found;
    auto found = Services::GetService<T>();
    if (found) slot.store(found);
    return found;
}

}  // namespace

ioc::ServiceContainer& Services::Container() {
    // Never destroyed: module services are reached from anywhere until the process ends.
    static auto* container = new ioc::ServiceContainer();
    return *container;
}

void Services::Reset() {
    Container().Reset();
    std::vector<void (*)()> forget;
    {
        std::lock_guard guard(Kept().lock);
        forget = Kept().forget;
    }
    // Outside the lock: letting go of a service may run its destructor, which may look up another.
    for (const auto each : forget) each();
}

void Services::ForgetOnReset(void (*forget)()) {
    std::lock_guard guard(Kept().lock);
    Kept().forget.push_back(forget);
}

std::shared_ptr<abstraction::IAdvertisingManager> Services::AdvertisingManager() {
    return Cached<abstraction::IAdvertisingManager>();
}
std::shared_ptr<abstraction::IAbTestService> Services::AbTestService() { return Cached<abstraction::IAbTestService>(); }
std::shared_ptr<abstraction::IAdvertisingManagerSettings> Services::AdvertisingManagerSettings() {
    return Cached<abstraction::IAdvertisingManagerSettings>();
}
std::shared_ptr<IStatisticsManager> Services::StatisticsManager() { return Cached<IStatisticsManager>(); }
std::shared_ptr<abstraction::IAtTrackingManager> Services::AtTrackingManager() {
    return Cached<abstraction::IAtTrackingManager>();
}
std::shared_ptr<abstraction::IAnalyticsManager> Services::AnalyticsManager() {
    return Cached<abstraction::IAnalyticsManager>();
}
std::shared_ptr<abstraction::IAnalyticsProcessor> Services::AnalyticsProcessor() {
    return Cached<abstraction::IAnalyticsProcessor>();
}
std::shared_ptr<abstraction::IAnalyticsManagerSettings> Services::AnalyticsManagerSettings() {
    return Cached<abstraction::IAnalyticsManagerSettings>();
}
std::shared_ptr<abstraction::INotificationManager> Services::NotificationManager() {
    return Cached<abstraction::INotificationManager>();
}
std::shared_ptr<abstraction::IPrivacyManager> Services::PrivacyManager() {
    return Cached<abstraction::IPrivacyManager>();
}
std::shared_ptr<abstraction::IPrivacyPopupContentTexts> Services::PrivacyPopupContentTexts() {
    return Cached<abstraction::IPrivacyPopupContentTexts>();
}
std::shared_ptr<abstraction::ISystemPopupService> Services::SystemPopupService() {
    return Cached<abstraction::ISystemPopupService>();
}
std::shared_ptr<abstraction::IEventsSamplingService> Services::EventsSamplingService() {
    return Cached<abstraction::IEventsSamplingService>();
}
std::shared_ptr<abstraction::in_app_purchase::IStoreManager> Services::StoreManager() {
    return Cached<abstraction::in_app_purchase::IStoreManager>();
}

}  // namespace modules::general
